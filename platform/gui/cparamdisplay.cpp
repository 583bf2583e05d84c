/*
 * Draws a control in layers: back, frame, then one line of text. draw runs them in that order and
 * takes the string from the virtual getDisplayText, so a subclass can change the text without
 * touching the painting. The setters store their value and call invalid, so that the change gets
 * drawn.
 */
#include "cparamdisplay.h"

#include <cstdio>

namespace VSTGUI
{

CParamDisplay::CParamDisplay(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag)
{
}

void CParamDisplay::setFont(const CFontDesc& f)
{
    font = f;
    invalid();
}

void CParamDisplay::setFontColor(const CColor& c)
{
    fontColor = c;
    invalid();
}

void CParamDisplay::setBackColor(const CColor& c)
{
    backColor = c;
    invalid();
}

void CParamDisplay::setFrameColor(const CColor& c)
{
    frameColor = c;
    invalid();
}

void CParamDisplay::setShadowColor(const CColor& c)
{
    shadowColor = c;
    invalid();
}

void CParamDisplay::setAntialias(bool state)
{
    antialias = state;
    invalid();
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align)
{
    horiAlign = align;
    invalid();
}

void CParamDisplay::setStyle(int32_t s)
{
    style = s;
    invalid();
}

void CParamDisplay::setRoundRectRadius(CCoord r)
{
    roundRectRadius = r;
    invalid();
}

void CParamDisplay::setFrameWidth(CCoord w)
{
    frameWidth = w;
    invalid();
}

void CParamDisplay::setTextInset(const CPoint& inset)
{
    textInset = inset;
    invalid();
}

void CParamDisplay::setShadowTextOffset(const CPoint& offset)
{
    shadowTextOffset = offset;
    invalid();
}

void CParamDisplay::setPrecision(int32_t digits)
{
    precision = digits;
    invalid();
}

std::string CParamDisplay::getDisplayText() const
{
    char text[64];
    // snprintf stops at 63 characters plus the closing zero, so a huge value is cut rather than
    // overrunning the buffer. Precision 2 turns 0.5 into 0.50; a negative precision counts as not
    // given and prints six decimals.
    std::snprintf(text, sizeof(text), "%.*f", precision, static_cast<double>(getValue()));
    return text;
}

void CParamDisplay::drawBack(CDrawContext* context)
{
    const bool round = (style & kRoundRectStyle) != 0;
    if (!getTransparency())
    {
        context->setFillColor(backColor);
        if (round)
        {
            context->drawRoundRect(size, roundRectRadius, kDrawFilled);
        }
        else
        {
            context->drawRect(size, kDrawFilled);
        }
        // Either 3D style drops the flat frame just as kNoFrame does, and so does a width of zero
        // or less.
        if ((style & (k3DIn | k3DOut | kNoFrame)) == 0 && frameWidth > 0)
        {
            context->setFrameColor(frameColor);
            context->setLineWidth(frameWidth);
            if (round)
            {
                context->drawRoundRect(size, roundRectRadius, kDrawStroked);
            }
            else
            {
                context->drawRect(size, kDrawStroked);
            }
        }
    }
    // Comes after the fill, which would otherwise cover what the base class draws.
    CView::draw(context);
}

CRect CParamDisplay::getTextRect() const
{
    CRect rect = size;
    rect.inset(textInset.x, textInset.y);
    return rect;
}

void CParamDisplay::drawPlatformText(CDrawContext* context, const std::string& text)
{
    // Leaves the back in place, unlike kNoDrawStyle, which stops draw before either layer.
    if (style & kNoTextStyle)
    {
        return;
    }
    context->setFont(font);
    const CRect rect = getTextRect();
    if (style & kShadowText)
    {
        // The shadow is drawn first so that the text lies on top where they overlap.
        CRect shadow = rect;
        shadow.offset(shadowTextOffset.x, shadowTextOffset.y);
        context->setFontColor(shadowColor);
        context->drawString(text, shadow, horiAlign, antialias);
    }
    context->setFontColor(fontColor);
    context->drawString(text, rect, horiAlign, antialias);
}

void CParamDisplay::draw(CDrawContext* context)
{
    if (style & kNoDrawStyle)
    {
        return;
    }
    drawBack(context);
    drawPlatformText(context, getDisplayText());
}

} // namespace VSTGUI
