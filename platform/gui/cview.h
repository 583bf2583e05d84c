// The base of every view: a rectangle in its parent's coordinates that draws itself and may
// take the mouse and the keyboard. Views never see the description they were made from.
#pragma once

#include "crect.h"
#include "events.h"

#include <cstdint>
#include <memory>

namespace VSTGUI
{

class CBitmap;
class CDrawContext;
class CFrame;
class CViewContainer;

class CView
{
public:
    explicit CView(const CRect& size);
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // Draws the background bitmap, if any.
    virtual void draw(CDrawContext* context);

    // Points are in the parent's coordinates, like the view's own size.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    // True when the view used the wheel.
    virtual bool onWheel(const CPoint& where, float distance, const CButtonState& buttons);
    // 1 when handled, -1 when not.
    virtual int32_t onKeyDown(VstKeyCode& key);
    virtual int32_t onKeyUp(VstKeyCode& key);

    // Called by the frame when the view gains or loses the keyboard focus.
    virtual void takeFocus() {}
    virtual void looseFocus() {}
    // Time passing while the view holds the focus (a blinking cursor).
    virtual void onTick(uint32_t /*elapsedMs*/) {}

    virtual bool hitTest(const CPoint& where) const { return size.pointInside(where); }

    const CRect& getViewSize() const { return size; }
    virtual void setViewSize(const CRect& rect);
    // The view's rect in frame coordinates.
    CRect getFrameRect() const;

    void setMouseEnabled(bool state) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }
    void setTransparency(bool state);
    bool getTransparency() const { return transparent; }
    void setWantsFocus(bool state) { focusable = state; }
    bool wantsFocus() const { return focusable; }
    void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }
    void setBackground(std::shared_ptr<CBitmap> bitmap);
    CBitmap* getBackground() const { return background.get(); }
    void setBackgroundOffset(const CPoint& offset);
    const CPoint& getBackgroundOffset() const { return backgroundOffset; }

    CViewContainer* getParentView() const { return parent; }
    CFrame* getFrame() const;
    // Set by the container that holds the view.
    void setParentView(CViewContainer* container) { parent = container; }

    // Asks the frame to redraw the view.
    void invalid();

protected:
    CRect size;

private:
    CViewContainer* parent = nullptr;
    std::shared_ptr<CBitmap> background;
    CPoint backgroundOffset;
    float alphaValue = 1.f;
    bool mouseEnabled = true;
    bool transparent = false;
    bool focusable = false;
};

} // namespace VSTGUI
