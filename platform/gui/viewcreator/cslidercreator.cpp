/*
 * Maps UI description attributes to a CSlider and back. apply works in two stages: orientation,
 * direction and the draw flags are collected in two local bit masks and stored together once all
 * have parsed, then handle bitmap, mode, zoom, offset and colours are set one after another.
 * getAttributeValue reads the same settings from the view, testing the draw flag table first. The
 * word lists and the table are shared by both directions, so their order and names matter to each.
 */
#include "creatorhelpers.h"
#include "viewcreators.h"

#include "../cslider.h"

namespace VSTGUI
{
namespace UIViewCreator
{

namespace
{
// Index 0 selects kHorizontal in apply, and getAttributeValue derives 0 or 1 from the style bits,
// so swapping the words would swap the meaning of existing descriptions.
const std::initializer_list<const char*> kOrientations = {"horizontal", "vertical"};
// In the order of CSlider::Mode.
const std::initializer_list<const char*> kModes = {"touch", "relative touch", "free click"};

struct DrawFlag
{
    const char* name;
    int32_t bit;
};
// Each row is one bit of the draw style, which the slider keeps apart from the style that holds
// orientation and direction.
const DrawFlag kDrawFlags[] = {
    {kAttrDrawFrame, CSlider::kDrawFrame},
    {kAttrDrawBack, CSlider::kDrawBack},
    {kAttrDrawValue, CSlider::kDrawValue},
    {kAttrDrawValueFromCenter, CSlider::kDrawValueFromCenter},
    {kAttrDrawValueInverted, CSlider::kDrawInverted},
};

class CSliderCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCSlider; }
    const char* getBaseViewName() const override { return kCControl; }

    CView* create(const UIAttributes&, const IUIDescription*) const override
    {
        return new CSlider(CRect());
    }

    bool apply(CView* view, const UIAttributes& a, const IUIDescription* d) const override
    {
        auto* slider = dynamic_cast<CSlider*>(view);
        if (!slider)
        {
            return false;
        }
        // Both masks start from the view's present values, so attributes that are absent leave
        // their bits alone.
        int32_t style = slider->getStyle();
        bool ok = applyChoice(a, kAttrOrientation, kOrientations,
                              [&](int i)
                              {
                                  // Both orientation bits are cleared before one is set; otherwise
                                  // a horizontal slider told to be vertical would carry the two at
                                  // once.
                                  style &= ~(CSlider::kHorizontal | CSlider::kVertical);
                                  style |= i == 0 ? CSlider::kHorizontal : CSlider::kVertical;
                              });
        ok = ok &&
             applyBool(a, kAttrReverseOrientation,
                       [&](bool v)
                       { style = v ? (style | CSlider::kReverse) : (style & ~CSlider::kReverse); });
        int32_t drawStyle = slider->getDrawStyle();
        for (const DrawFlag& flag : kDrawFlags)
        {
            // Once ok is false the remaining flags are not parsed. A flag set to false clears only
            // its own bit: draw style 7 with bit 2 becomes 5.
            ok = ok &&
                 applyBool(a, flag.name,
                           [&](bool v)
                           { drawStyle = v ? (drawStyle | flag.bit) : (drawStyle & ~flag.bit); });
        }
        if (!ok)
        {
            return false;
        }
        // Reached only when orientation, direction and the draw flags were all usable, so a bad
        // one among them changes nothing in the view.
        slider->setStyle(style);
        slider->setDrawStyle(drawStyle);
        // From here each setter acts at once: if the zoom factor is malformed, handle and mode are
        // already applied, while the offset and colours are not.
        return applyBitmap(a, kAttrHandleBitmap, d,
                           [&](auto b) { slider->setHandle(std::move(b)); }) &&
               applyChoice(a, kAttrMode, kModes,
                           [&](int i) { slider->setSliderMode(static_cast<CSlider::Mode>(i)); }) &&
               applyDouble(a, kAttrZoomFactor,
                           [&](double v) { slider->setZoomFactor(static_cast<float>(v)); }) &&
               applyPoint(a, kAttrHandleOffset,
                          [&](const CPoint& p) { slider->setOffsetHandle(p); }) &&
               applyBool(a, kAttrTransparentHandle,
                         [&](bool v) { slider->setDrawTransparentHandle(v); }) &&
               applyColor(a, kAttrDrawFrameColor, d,
                          [&](const CColor& c) { slider->setFrameColor(c); }) &&
               applyColor(a, kAttrDrawBackColor, d,
                          [&](const CColor& c) { slider->setBackColor(c); }) &&
               applyColor(a, kAttrDrawValueColor, d,
                          [&](const CColor& c) { slider->setValueColor(c); });
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription* d) const override
    {
        auto* slider = dynamic_cast<CSlider*>(view);
        if (!slider)
        {
            return false;
        }
        for (const DrawFlag& flag : kDrawFlags)
        {
            if (name == flag.name)
            {
                value = UIAttributes::boolToString((slider->getDrawStyle() & flag.bit) != 0);
                return true;
            }
        }
        if (name == kAttrOrientation)
        {
            // The horizontal bit alone decides: a style without it is reported as vertical.
            value = choiceName(kOrientations, (slider->getStyle() & CSlider::kHorizontal) ? 0 : 1);
        }
        else if (name == kAttrReverseOrientation)
        {
            value = UIAttributes::boolToString((slider->getStyle() & CSlider::kReverse) != 0);
        }
        else if (name == kAttrHandleBitmap)
        {
            return bitmapName(slider->getHandle(), d, value);
        }
        else if (name == kAttrMode)
        {
            value = choiceName(kModes, slider->getSliderMode());
        }
        else if (name == kAttrZoomFactor)
        {
            value = UIAttributes::floatToString(slider->getZoomFactor());
        }
        else if (name == kAttrHandleOffset)
        {
            value = UIAttributes::pointToString(slider->getOffsetHandle());
        }
        else if (name == kAttrTransparentHandle)
        {
            value = UIAttributes::boolToString(slider->getDrawTransparentHandle());
        }
        else if (name == kAttrDrawFrameColor)
        {
            value = colorName(slider->getFrameColor(), d);
        }
        else if (name == kAttrDrawBackColor)
        {
            value = colorName(slider->getBackColor(), d);
        }
        else if (name == kAttrDrawValueColor)
        {
            value = colorName(slider->getValueColor(), d);
        }
        else
        {
            return false;
        }
        return true;
    }
};
} // namespace

const IViewCreator& sliderCreator()
{
    static const CSliderCreator creator;
    return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
