/*
 * Paints one half of a two-image strip to show the value and flips the value on a left click. The
 * press does the whole toggle inside an edit that the release closes.
 */
#include "cmoviebutton.h"

#include "cbitmap.h"
#include "cdrawcontext.h"

namespace VSTGUI
{

CMovieButton::CMovieButton(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag)
{
}

void CMovieButton::setHeightOfOneImage(CCoord height)
{
    heightOfOneImage = height;
    invalid();
}

CCoord CMovieButton::getHeightOfOneImage() const
{
    return heightOfOneImage > 0 ? heightOfOneImage : size.getHeight();
}

void CMovieButton::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        // With an image height of 20, on reads the strip from y 20 and off from y 0.
        const CPoint offset(0, isOn() ? getHeightOfOneImage() : 0);
        context->drawBitmap(*bitmap, size, offset + getBackgroundOffset());
    }
}

CMouseEventResult CMovieButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
    {
        return kMouseEventNotHandled;
    }
    beginEdit();
    // A value between the two ends counts as off, so it goes to the maximum.
    setValue(isOn() ? getMin() : getMax());
    valueChanged();
    return kMouseEventHandled;
}

CMouseEventResult CMovieButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
    {
        endEdit();
    }
    return kMouseEventHandled;
}

} // namespace VSTGUI
