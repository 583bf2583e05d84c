// A view that owns child views, draws them in order (later ones on top) and hands them the
// mouse, the topmost first. Children's sizes are in the container's own coordinates.
#pragma once

#include "ccolor.h"
#include "cview.h"

#include <functional>
#include <memory>
#include <vector>

namespace VSTGUI
{

enum CDrawStyleBackground
{
    kDrawBackgroundStroked = 0,
    kDrawBackgroundFilled,
    kDrawBackgroundFilledAndStroked
};

class CViewContainer : public CView
{
public:
    explicit CViewContainer(const CRect& size);
    ~CViewContainer() override;

    void addView(std::unique_ptr<CView> view);
    size_t getNbViews() const { return children.size(); }
    CView* getView(size_t index) const;
    // Every descendant, depth first in drawing order.
    void forEachDescendant(const std::function<void(CView*)>& visit) const;

    void setBackgroundColor(const CColor& color);
    const CColor& getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColorDrawStyle(CDrawStyleBackground style);
    CDrawStyleBackground getBackgroundColorDrawStyle() const { return backgroundDrawStyle; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

protected:
    void drawBackground(CDrawContext* context);
    void drawChildren(CDrawContext* context);

private:
    std::vector<std::unique_ptr<CView>> children;
    CView* mouseDownView = nullptr;
    CColor backgroundColor = kBlackCColor;
    CDrawStyleBackground backgroundDrawStyle = kDrawBackgroundFilledAndStroked;
};

} // namespace VSTGUI
