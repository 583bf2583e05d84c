/*
 * Turns mouse drags and wheel steps into normalised knob values and picks the strip image that
 * shows the value. A press fixes the drag mode, opens an edit and records anchors; moves compute
 * the new value from the point or from those anchors, and the release closes the edit. The angle
 * helpers serve the two circular modes, while linear mode uses vertical travel only. CAnimKnob
 * adds drawing and derives its image from the same normalised value.
 */
#include "cknob.h"

#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

float wrapDegrees(float degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become 270.
    degrees = std::fmod(degrees, 360.f);
    return degrees < 0 ? degrees + 360.f : degrees;
}
} // namespace

CKnobBase::CKnobBase(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag)
{
}

float CKnobBase::angleFromStart(const CPoint& where) const
{
    const CPoint c = size.getCenter();
    const double degrees = std::atan2(where.y - c.y, where.x - c.x) * kDegreesPerRadian;
    // With the default start of 135, a point straight right of the centre is at 0 degrees, giving
    // -135, wrapped to 225.
    return wrapDegrees(static_cast<float>(degrees) - startAngle);
}

float CKnobBase::valueFromPoint(const CPoint& where) const
{
    if (rangeAngle <= 0)
    {
        return getValueNormalized();
    }
    const float a = angleFromStart(where);
    if (a <= rangeAngle)
    {
        return a / rangeAngle;
    }
    // Outside the travel: the nearer end.
    return a < rangeAngle + (360 - rangeAngle) / 2 ? 1.f : 0.f;
}

void CKnobBase::setFromUser(float normalized)
{
    normalized = std::clamp(normalized, 0.f, 1.f);
    // Moves that leave the value as it is, such as dragging on past an end, do not reach the
    // listener.
    if (normalized != getValueNormalized())
    {
        setValueNormalized(normalized);
        valueChanged();
    }
}

CMouseEventResult CKnobBase::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
    {
        return kMouseEventNotHandled;
    }
    if (checkDefaultValue(buttons))
    {
        // The reset was already a complete edit, so no drag is opened.
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    CFrame* frame = getFrame();
    // Read once per press, so a change of the host's mode takes effect with the next drag.
    dragMode = frame ? frame->getKnobMode() : kCircularMode;
    beginEdit();
    anchorPoint = where;
    lastPoint = where;
    anchorFine = (buttons & kShift) != 0;
    anchorAngle = angleFromStart(where);
    if (dragMode == kCircularMode)
    {
        setFromUser(valueFromPoint(where));
    }
    // Taken after the circular jump above, so the anchor matches the value now shown.
    anchorValue = getValueNormalized();
    return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isEditing())
    {
        return kMouseEventNotHandled;
    }
    const bool fine = (buttons & kShift) != 0;
    if (dragMode == kCircularMode)
    {
        setFromUser(valueFromPoint(where));
        return kMouseEventHandled;
    }
    if (fine != anchorFine)
    {
        // The speed changes from the last point on.
        anchorPoint = lastPoint;
        anchorValue = getValueNormalized();
        anchorFine = fine;
    }
    lastPoint = where;
    const float scale = fine ? zoomFactor : 1.f;
    if (dragMode == kRelativCircularMode)
    {
        // Angle change since the last move, taking the short way round.
        float delta = angleFromStart(where) - anchorAngle;
        // Crossing the start angle makes the raw difference jump: from 350 to 10 degrees is -340,
        // corrected to +20.
        if (delta > 180)
        {
            delta -= 360;
        }
        else if (delta < -180)
        {
            delta += 360;
        }
        anchorAngle = angleFromStart(where);
        if (rangeAngle > 0)
        {
            // A turn of 27 degrees over a range of 270 adds 0.1, or about 0.067 with Shift at the
            // default zoom factor. The clamp drops travel beyond an end, so turning back acts at
            // once.
            anchorValue = std::clamp(anchorValue + delta / rangeAngle / scale, 0.f, 1.f);
        }
        setFromUser(anchorValue);
    }
    else
    {
        // Up raises the value.
        const float delta = static_cast<float>((anchorPoint.y - where.y) / kLinearRange) / scale;
        setFromUser(anchorValue + delta);
    }
    return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
    {
        endEdit();
    }
    return kMouseEventHandled;
}

bool CKnobBase::onWheel(const CPoint&, float distance, const CButtonState& buttons)
{
    float step = distance * getWheelInc();
    if (buttons & kShift)
    {
        step /= zoomFactor;
    }
    // One wheel event is one complete edit, reported even when the value is already at its end.
    stepTo(std::clamp(getValueNormalized() + step, 0.f, 1.f));
    return true;
}

CAnimKnob::CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag)
    : CKnobBase(size, listener, tag)
{
}

void CAnimKnob::setHeightOfOneImage(CCoord height)
{
    heightOfOneImage = height;
    invalid();
}

CCoord CAnimKnob::getHeightOfOneImage() const
{
    return heightOfOneImage > 0 ? heightOfOneImage : size.getHeight();
}

void CAnimKnob::setNumSubPixmaps(int32_t count)
{
    subPixmaps = count;
    invalid();
}

int32_t CAnimKnob::getEffectiveSubPixmaps() const
{
    if (subPixmaps > 0)
    {
        return subPixmaps;
    }
    const CBitmap* bitmap = getBackground();
    const CCoord h = getHeightOfOneImage();
    // A partial image at the bottom of the strip is not counted: height 100 with images of 30
    // gives 3. The minimum of 1 keeps the last offset in getFrameIndex from going negative.
    return bitmap && h > 0 ? std::max<int32_t>(1, static_cast<int32_t>(bitmap->getHeight() / h))
                           : 1;
}

int32_t CAnimKnob::getFrameIndex() const
{
    // The whole part of value × the strip's last offset, lowered to a whole image.
    const auto h = static_cast<int32_t>(getHeightOfOneImage());
    if (h <= 0)
    {
        return 0;
    }
    // Five images of 40 pixels have a last offset of 160. A value of 0.6 gives 96, lowered to 80,
    // which is image 2; the last image appears only at the top of the range.
    const auto offset = static_cast<int32_t>(
        getValueNormalized() * static_cast<float>((getEffectiveSubPixmaps() - 1) * h));
    return (offset - offset % h) / h;
}

void CAnimKnob::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        // The background offset is added on top, shifting the source within the strip.
        const CPoint offset(0, getFrameIndex() * getHeightOfOneImage());
        context->drawBitmap(*bitmap, size, offset + getBackgroundOffset());
    }
}

} // namespace VSTGUI
