// Knobs: CKnobBase turns mouse movement into a value by the host's knob mode; CAnimKnob draws
// one frame of a vertical strip of images for the value.
#pragma once

#include "ccontrol.h"

namespace VSTGUI
{

class CKnobBase : public CControl
{
public:
    CKnobBase(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    // Degrees, clockwise from the right (y grows downwards): 135 is the lower left.
    void setStartAngle(float degrees) { startAngle = degrees; }
    float getStartAngle() const { return startAngle; }
    void setRangeAngle(float degrees) { rangeAngle = degrees; }
    float getRangeAngle() const { return rangeAngle; }
    void setInsetValue(CCoord inset) { insetValue = inset; }
    CCoord getInsetValue() const { return insetValue; }
    // Shift divides the mouse's travel by this.
    void setZoomFactor(float factor) { zoomFactor = factor > 0 ? factor : 1; }
    float getZoomFactor() const { return zoomFactor; }

    // The normalised value whose angle points at the point (circular modes).
    float valueFromPoint(const CPoint& where) const;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

    // Pixels of vertical travel for the whole range in linear mode.
    static constexpr CCoord kLinearRange = 200;

private:
    // Degrees from the start angle, within 0..360.
    float angleFromStart(const CPoint& where) const;
    void setFromUser(float normalized);

    float startAngle = 135;
    float rangeAngle = 270;
    CCoord insetValue = 0;
    float zoomFactor = 1.5f;

    int32_t dragMode = 0;
    CPoint anchorPoint;
    CPoint lastPoint;
    float anchorValue = 0;
    float anchorAngle = 0;
    bool anchorFine = false;
};

class CAnimKnob : public CKnobBase
{
public:
    CAnimKnob(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    // 0 means the view's height.
    void setHeightOfOneImage(CCoord height);
    CCoord getHeightOfOneImage() const;
    // 0 means as many as the bitmap holds.
    void setNumSubPixmaps(int32_t count);
    int32_t getNumSubPixmaps() const { return subPixmaps; }
    int32_t getEffectiveSubPixmaps() const;

    // Which image shows: 0 for the first.
    int32_t getFrameIndex() const;

    void draw(CDrawContext* context) override;

private:
    CCoord heightOfOneImage = 0;
    int32_t subPixmaps = 0;
};

} // namespace VSTGUI
