/*
 * Converts between a value from 0 to 1 and pixels along the view, for drawing and for dragging.
 * getHandleRect multiplies by range, while valueAt and travel divide by it, so the handle and the
 * mouse stay in step. A press opens the edit and sets an anchor, each move works out the value
 * from that anchor, and the release closes the edit. Moves outside an edit are not handled.
 */
#include "cslider.h"

#include "cbitmap.h"
#include "cdrawcontext.h"

#include <algorithm>

namespace VSTGUI
{

CSlider::CSlider(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag)
{
}

// A null bitmap removes the handle; handleSize then supplies a size for the geometry.
void CSlider::setHandle(std::shared_ptr<CBitmap> bitmap)
{
    handle = std::move(bitmap);
    invalid();
}

void CSlider::setStyle(int32_t s)
{
    style = s;
    invalid();
}

void CSlider::setOffsetHandle(const CPoint& offset)
{
    offsetHandle = offset;
    invalid();
}

void CSlider::setDrawStyle(int32_t s)
{
    drawStyle = s;
    invalid();
}

void CSlider::setBackColor(const CColor& c)
{
    backColor = c;
    invalid();
}

void CSlider::setFrameColor(const CColor& c)
{
    frameColor = c;
    invalid();
}

void CSlider::setValueColor(const CColor& c)
{
    valueColor = c;
    invalid();
}

// Without a bitmap the handle counts as a strip one pixel thick across the view, so hit tests and
// travel still work.
CPoint CSlider::handleSize() const
{
    if (handle)
    {
        return {handle->getWidth(), handle->getHeight()};
    }
    return isVertical() ? CPoint(size.getWidth(), 1) : CPoint(1, size.getHeight());
}

CCoord CSlider::range() const
{
    const CPoint h = handleSize();
    // The offset is kept free at both ends: a height of 120 with a handle of 20 and an offset of 5
    // leaves 90.
    const CCoord r = isVertical() ? size.getHeight() - h.y - 2 * offsetHandle.y
                                  : size.getWidth() - h.x - 2 * offsetHandle.x;
    // Callers divide by this, so a handle that fills the view must not give zero.
    return r > 0 ? r : 1;
}

CRect CSlider::getHandleRect() const
{
    const CPoint h = handleSize();
    const bool reverse = (style & kReverse) != 0;
    const float v = getValueNormalized();
    CRect rect(size.getTopLeft() + offsetHandle, h);
    if (isVertical())
    {
        // The maximum sits at the top unless reversed.
        rect.offset(0, (reverse ? v : 1 - v) * range());
    }
    else
    {
        rect.offset((reverse ? 1 - v : v) * range(), 0);
    }
    return rect;
}

float CSlider::valueAt(const CPoint& where) const
{
    const CPoint h = handleSize();
    const bool reverse = (style & kReverse) != 0;
    float v = 0;
    if (isVertical())
    {
        // Half the handle comes off so that its centre lands on the point. With offset 5, handle
        // 20 and range 90, a click 60 below the top gives 45 / 90, or 0.5.
        const CCoord pos = where.y - size.top - offsetHandle.y - h.y / 2;
        v = static_cast<float>(pos / range());
        v = reverse ? v : 1 - v;
    }
    else
    {
        const CCoord pos = where.x - size.left - offsetHandle.x - h.x / 2;
        v = static_cast<float>(pos / range());
        v = reverse ? 1 - v : v;
    }
    return std::clamp(v, 0.f, 1.f);
}

float CSlider::travel(const CPoint& from, const CPoint& to) const
{
    const bool reverse = (style & kReverse) != 0;
    // y grows downwards, so the vertical difference is taken the other way round to make upward
    // travel positive.
    const CCoord d = isVertical() ? from.y - to.y : to.x - from.x;
    return static_cast<float>((reverse ? -d : d) / range());
}

void CSlider::anchor(const CPoint& where, bool fine)
{
    anchorPoint = where;
    anchorValue = getValueNormalized();
    anchorFine = fine;
}

void CSlider::draw(CDrawContext* context)
{
    if (drawStyle & kDrawBack)
    {
        context->setFillColor(backColor);
        context->drawRect(size, kDrawFilled);
    }
    CView::draw(context);
    if (drawStyle & kDrawValue)
    {
        float from = (drawStyle & kDrawValueFromCenter) ? 0.5f : 0.f;
        float to = getValueNormalized();
        // Mirrors both ends: a value of 0.3 drawn from 0 becomes a bar from 0.7 to 1.
        if (drawStyle & kDrawInverted)
        {
            from = 1 - from;
            to = 1 - to;
        }
        // From the centre, the value can lie on either side, so the ends are sorted before they
        // become edges.
        const float lo = std::min(from, to);
        const float hi = std::max(from, to);
        CRect bar = size;
        if (isVertical())
        {
            bar.top = size.bottom - hi * size.getHeight();
            bar.bottom = size.bottom - lo * size.getHeight();
        }
        else
        {
            bar.left = size.left + lo * size.getWidth();
            bar.right = size.left + hi * size.getWidth();
        }
        context->setFillColor(valueColor);
        context->drawRect(bar, kDrawFilled);
    }
    if (drawStyle & kDrawFrame)
    {
        context->setFrameColor(frameColor);
        context->setLineWidth(1);
        context->drawRect(size, kDrawStroked);
    }
    if (handle)
    {
        context->drawBitmap(*handle, getHandleRect());
    }
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
    {
        return kMouseEventNotHandled;
    }
    // Both early returns come before beginEdit, because they ask for no release and so nothing
    // would end the edit.
    if (checkDefaultValue(buttons))
    {
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const bool fine = (buttons & kShift) != 0;
    if (mode == kTouchMode && !getHandleRect().pointInside(where))
    {
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    beginEdit();
    // A fine drag starts where the handle is, so Shift never makes it jump.
    if (mode == kFreeClickMode && !fine)
    {
        const float v = valueAt(where);
        if (v != getValueNormalized())
        {
            setValueNormalized(v);
            valueChanged();
        }
    }
    // Taken after the jump, so that the drag counts from the new value.
    anchor(where, fine);
    lastPoint = where;
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isEditing())
    {
        return kMouseEventNotHandled;
    }
    const bool fine = (buttons & kShift) != 0;
    // Without a new anchor the whole drag would be rescaled: with a zoom factor of 10, 50 pixels
    // already travelled would shrink to 5 and the handle would leap.
    if (fine != anchorFine)
    {
        // Pressing or releasing Shift mid-drag changes the speed from the last point on.
        anchor(lastPoint, fine);
    }
    // Updated only now, since the new anchor needs the previous point.
    lastPoint = where;
    float delta = travel(anchorPoint, where);
    if (fine)
    {
        delta /= zoomFactor;
    }
    // The anchor stays put when the result is clamped, so after overshooting an end the mouse must
    // come back that far before the value moves again.
    const float v = std::clamp(anchorValue + delta, 0.f, 1.f);
    if (v != getValueNormalized())
    {
        setValueNormalized(v);
        valueChanged();
    }
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
    {
        endEdit();
    }
    return kMouseEventHandled;
}

bool CSlider::onWheel(const CPoint&, float distance, const CButtonState& buttons)
{
    float step = distance * getWheelInc();
    // Shift slows the wheel by the same factor as a drag.
    if (buttons & kShift)
    {
        step /= zoomFactor;
    }
    stepTo(std::clamp(getValueNormalized() + step, 0.f, 1.f));
    return true;
}

} // namespace VSTGUI
