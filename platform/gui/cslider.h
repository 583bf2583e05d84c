// A fader: a handle bitmap that moves along the view, vertically or horizontally.
#pragma once

#include "ccolor.h"
#include "ccontrol.h"

#include <memory>

namespace VSTGUI
{

class CSlider : public CControl
{
public:
    enum Mode
    {
        kTouchMode,         // drags only when the click hits the handle
        kRelativeTouchMode, // a click anywhere drags from where the handle is
        kFreeClickMode      // the handle jumps to the click and follows
    };
    enum Style
    {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1,
        kReverse = 1 << 2 // vertical: minimum at the top; horizontal: minimum at the right
    };
    enum DrawStyle
    {
        kDrawFrame = 1 << 0,
        kDrawBack = 1 << 1,
        kDrawValue = 1 << 2,
        kDrawValueFromCenter = 1 << 3,
        kDrawInverted = 1 << 4
    };

    CSlider(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    void setHandle(std::shared_ptr<CBitmap> bitmap);
    CBitmap* getHandle() const { return handle.get(); }
    void setStyle(int32_t style);
    int32_t getStyle() const { return style; }
    void setSliderMode(Mode m) { mode = m; }
    Mode getSliderMode() const { return mode; }
    // Shift divides the mouse's travel by this.
    void setZoomFactor(float factor) { zoomFactor = factor > 0 ? factor : 1; }
    float getZoomFactor() const { return zoomFactor; }
    void setOffsetHandle(const CPoint& offset);
    const CPoint& getOffsetHandle() const { return offsetHandle; }
    void setDrawStyle(int32_t s);
    int32_t getDrawStyle() const { return drawStyle; }
    void setBackColor(const CColor& c);
    const CColor& getBackColor() const { return backColor; }
    void setFrameColor(const CColor& c);
    const CColor& getFrameColor() const { return frameColor; }
    void setValueColor(const CColor& c);
    const CColor& getValueColor() const { return valueColor; }
    // Kept for the description; the handle bitmap always draws with its own alpha.
    void setDrawTransparentHandle(bool state) { transparentHandle = state; }
    bool getDrawTransparentHandle() const { return transparentHandle; }

    // Where the handle is drawn for the current value, in the parent's coordinates.
    CRect getHandleRect() const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

private:
    bool isVertical() const { return (style & kHorizontal) == 0; }
    CPoint handleSize() const;
    // The handle's travel in pixels.
    CCoord range() const;
    // The value whose handle is centred on the point.
    float valueAt(const CPoint& where) const;
    // Travel from `from` to `to` as a share of the range, positive towards the maximum.
    float travel(const CPoint& from, const CPoint& to) const;
    void anchor(const CPoint& where, bool fine);

    std::shared_ptr<CBitmap> handle;
    int32_t style = kVertical;
    Mode mode = kFreeClickMode;
    float zoomFactor = 10;
    CPoint offsetHandle;
    int32_t drawStyle = 0;
    CColor backColor = kBlackCColor;
    CColor frameColor = kWhiteCColor;
    CColor valueColor = kWhiteCColor;
    bool transparentHandle = true;

    CPoint anchorPoint;
    CPoint lastPoint;
    float anchorValue = 0;
    bool anchorFine = false;
};

} // namespace VSTGUI
