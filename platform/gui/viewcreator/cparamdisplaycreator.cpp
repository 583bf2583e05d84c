/*
 * Maps the attributes of a UI description to a CParamDisplay and back. apply first gathers the
 * on/off style attributes into one bit mask and stores it, then sets font, colours, alignment,
 * measures and precision one at a time. getAttributeValue answers for one attribute name and gives
 * its value as text. The alignment words and the style flag table serve both directions, so a
 * change to either affects reading and writing alike.
 */
#include "creatorhelpers.h"
#include "viewcreators.h"

#include "../cparamdisplay.h"

namespace VSTGUI
{
namespace UIViewCreator
{

namespace
{
// The index of a word is cast to CHoriTxtAlign in apply, and the enum value is used as the index
// when read back, so the order here must follow the enum: "center" stands for value 1.
const std::initializer_list<const char*> kAlignments = {"left", "center", "right"};

struct StyleFlag
{
    const char* name;
    int32_t bit;
};
// Pairs an attribute name with its bit in the display's style. Both loops below run over this
// table, so a flag added here is applied and read back with no further code.
const StyleFlag kStyleFlags[] = {
    {kAttrStyle3DIn, CParamDisplay::k3DIn},
    {kAttrStyle3DOut, CParamDisplay::k3DOut},
    {kAttrStyleNoFrame, CParamDisplay::kNoFrame},
    {kAttrStyleNoText, CParamDisplay::kNoTextStyle},
    {kAttrStyleNoDraw, CParamDisplay::kNoDrawStyle},
    {kAttrStyleShadowText, CParamDisplay::kShadowText},
    {kAttrStyleRoundRect, CParamDisplay::kRoundRectStyle},
};

class CParamDisplayCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCParamDisplay; }
    const char* getBaseViewName() const override { return kCControl; }

    CView* create(const UIAttributes&, const IUIDescription*) const override
    {
        return new CParamDisplay(CRect());
    }

    bool apply(CView* view, const UIAttributes& a, const IUIDescription* d) const override
    {
        auto* display = dynamic_cast<CParamDisplay*>(view);
        if (!display)
        {
            return false;
        }
        // Starts from the style the view has now, so flags without an attribute keep their
        // setting. The lambdas change only this copy.
        int32_t style = display->getStyle();
        bool ok = true;
        for (const StyleFlag& flag : kStyleFlags)
        {
            // After one failure ok stays false and applyBool is no longer called. With style 5 and
            // bit 4, a false value gives 5 & ~4 = 1 and a true value leaves 5.
            ok = ok &&
                 applyBool(a, flag.name,
                           [&](bool v) { style = v ? (style | flag.bit) : (style & ~flag.bit); });
        }
        if (!ok)
        {
            return false;
        }
        // Stored once all flags have parsed, so a malformed flag leaves the view as it was. The
        // chain below sets values as it goes: when a later attribute fails, the ones before it
        // stay set.
        display->setStyle(style);
        return applyFont(a, kAttrFont, d, [&](const CFontDesc& f) { display->setFont(f); }) &&
               applyColor(a, kAttrFontColor, d,
                          [&](const CColor& c) { display->setFontColor(c); }) &&
               applyColor(a, kAttrBackColor, d,
                          [&](const CColor& c) { display->setBackColor(c); }) &&
               applyColor(a, kAttrFrameColor, d,
                          [&](const CColor& c) { display->setFrameColor(c); }) &&
               applyColor(a, kAttrShadowColor, d,
                          [&](const CColor& c) { display->setShadowColor(c); }) &&
               applyBool(a, kAttrFontAntialias, [&](bool v) { display->setAntialias(v); }) &&
               applyChoice(a, kAttrTextAlignment, kAlignments,
                           [&](int i) { display->setHoriAlign(static_cast<CHoriTxtAlign>(i)); }) &&
               applyDouble(a, kAttrRoundRectRadius,
                           [&](double v) { display->setRoundRectRadius(v); }) &&
               applyDouble(a, kAttrFrameWidth, [&](double v) { display->setFrameWidth(v); }) &&
               applyPoint(a, kAttrTextInset, [&](const CPoint& p) { display->setTextInset(p); }) &&
               applyPoint(a, kAttrTextShadowOffset,
                          [&](const CPoint& p) { display->setShadowTextOffset(p); }) &&
               applyInteger(a, kAttrValuePrecision, [&](int32_t v) { display->setPrecision(v); });
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription* d) const override
    {
        auto* display = dynamic_cast<CParamDisplay*>(view);
        if (!display)
        {
            return false;
        }
        for (const StyleFlag& flag : kStyleFlags)
        {
            if (name == flag.name)
            {
                value = UIAttributes::boolToString((display->getStyle() & flag.bit) != 0);
                return true;
            }
        }
        if (name == kAttrFont)
        {
            // A font is reported only by the name the description has for it. Unlike a colour it
            // has no fallback text, so a missing description or name gives false.
            return d && d->lookupFontName(display->getFont(), value);
        }
        else if (name == kAttrFontColor)
        {
            value = colorName(display->getFontColor(), d);
        }
        else if (name == kAttrBackColor)
        {
            value = colorName(display->getBackColor(), d);
        }
        else if (name == kAttrFrameColor)
        {
            value = colorName(display->getFrameColor(), d);
        }
        else if (name == kAttrShadowColor)
        {
            value = colorName(display->getShadowColor(), d);
        }
        else if (name == kAttrFontAntialias)
        {
            value = UIAttributes::boolToString(display->getAntialias());
        }
        else if (name == kAttrTextAlignment)
        {
            value = choiceName(kAlignments, display->getHoriAlign());
        }
        else if (name == kAttrRoundRectRadius)
        {
            value = UIAttributes::doubleToString(display->getRoundRectRadius());
        }
        else if (name == kAttrFrameWidth)
        {
            value = UIAttributes::doubleToString(display->getFrameWidth());
        }
        else if (name == kAttrTextInset)
        {
            value = UIAttributes::pointToString(display->getTextInset());
        }
        else if (name == kAttrTextShadowOffset)
        {
            value = UIAttributes::pointToString(display->getShadowTextOffset());
        }
        else if (name == kAttrValuePrecision)
        {
            value = std::to_string(display->getPrecision());
        }
        else
        {
            return false;
        }
        return true;
    }
};
} // namespace

const IViewCreator& paramDisplayCreator()
{
    static const CParamDisplayCreator creator;
    return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
