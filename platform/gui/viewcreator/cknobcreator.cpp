/*
 * Supplies the knob part of the factory's chain in two links: one for the attributes of any
 * CKnobBase, one that makes CAnimKnob views and handles their image attributes. For an animated
 * knob the factory calls create() on the second, then apply() from CView down, so the base link
 * runs before the derived one. Reading back uses the same names, with each link answering for its
 * own attributes and returning false for others.
 */
#include "creatorhelpers.h"
#include "viewcreators.h"

#include "../cknob.h"

namespace VSTGUI
{
namespace UIViewCreator
{

namespace
{
class CKnobBaseCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCKnobBase; }
    const char* getBaseViewName() const override { return kCControl; }

    // There is no plain knob to build, so class "CKnobBase" gives null; this creator works through
    // the chains of derived classes.
    CView* create(const UIAttributes&, const IUIDescription*) const override { return nullptr; }

    // The description goes unused because these attributes are plain numbers, with no names to
    // resolve.
    bool apply(CView* view, const UIAttributes& a, const IUIDescription*) const override
    {
        auto* knob = dynamic_cast<CKnobBase*>(view);
        if (!knob)
        {
            return false;
        }
        auto f = [](double v) { return static_cast<float>(v); };
        // An absent attribute should not be confused with a failed one: a false from any of these
        // calls ends the sequence and rejects the whole view.
        return applyDouble(a, kAttrAngleStart, [&](double v) { knob->setStartAngle(f(v)); }) &&
               applyDouble(a, kAttrAngleRange, [&](double v) { knob->setRangeAngle(f(v)); }) &&
               applyDouble(a, kAttrValueInset, [&](double v) { knob->setInsetValue(v); }) &&
               applyDouble(a, kAttrZoomFactor, [&](double v) { knob->setZoomFactor(f(v)); });
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription*) const override
    {
        auto* knob = dynamic_cast<CKnobBase*>(view);
        if (!knob)
        {
            return false;
        }
        if (name == kAttrAngleStart)
        {
            value = UIAttributes::floatToString(knob->getStartAngle());
        }
        else if (name == kAttrAngleRange)
        {
            value = UIAttributes::floatToString(knob->getRangeAngle());
        }
        else if (name == kAttrValueInset)
        {
            // Written as a double, matching apply(), which passes the inset on without narrowing
            // it. The other three values here go through floatToString().
            value = UIAttributes::doubleToString(knob->getInsetValue());
        }
        else if (name == kAttrZoomFactor)
        {
            value = UIAttributes::floatToString(knob->getZoomFactor());
        }
        else
        {
            return false;
        }
        return true;
    }
};

class CAnimKnobCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCAnimKnob; }
    const char* getBaseViewName() const override { return kCKnobBase; }

    CView* create(const UIAttributes&, const IUIDescription*) const override
    {
        // The knob starts with an empty rectangle, and the attributes are applied afterwards by
        // the chain. The caller owns the returned pointer; the factory puts it in a unique_ptr
        // straight away.
        return new CAnimKnob(CRect());
    }

    bool apply(CView* view, const UIAttributes& a, const IUIDescription*) const override
    {
        // Narrower than the base link's cast: a CKnobBase that is not a CAnimKnob passes there and
        // fails here.
        auto* knob = dynamic_cast<CAnimKnob*>(view);
        if (!knob)
        {
            return false;
        }
        return applyDouble(a, kAttrHeightOfOneImage,
                           [&](double v) { knob->setHeightOfOneImage(v); }) &&
               applyInteger(a, kAttrSubPixmaps, [&](int32_t v) { knob->setNumSubPixmaps(v); });
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription*) const override
    {
        auto* knob = dynamic_cast<CAnimKnob*>(view);
        if (!knob)
        {
            return false;
        }
        if (name == kAttrHeightOfOneImage)
        {
            value = UIAttributes::doubleToString(knob->getHeightOfOneImage());
        }
        else if (name == kAttrSubPixmaps)
        {
            value = std::to_string(knob->getNumSubPixmaps());
        }
        else
        {
            // Not an error for inherited names. Asked for "angle-start", this link returns false,
            // but the factory has already had the answer from CKnobBaseCreator, which comes
            // earlier in the chain.
            return false;
        }
        return true;
    }
};
} // namespace

const IViewCreator& knobBaseCreator()
{
    // One shared, stateless instance. Its methods are const and keep nothing about a view, so
    // several factories can point to it.
    static const CKnobBaseCreator creator;
    return creator;
}

const IViewCreator& animKnobCreator()
{
    static const CAnimKnobCreator creator;
    return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
