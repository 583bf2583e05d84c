/*
 * Applies and reads back the attributes that controls have in common. The creator makes no view
 * itself: the factory calls it as a link in the chain of a concrete class, between CView and the
 * more specific creators. Control tags are names in the description and numbers in the control, so
 * the description translates them both ways.
 */
#include "creatorhelpers.h"
#include "viewcreators.h"

#include "../ccontrol.h"

namespace VSTGUI
{
namespace UIViewCreator
{

namespace
{
// The attributes every control shares, applied once here for all of them.
class CControlCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCControl; }
    const char* getBaseViewName() const override { return kCView; }

    // Null makes the factory refuse "CControl" as a class to build.
    CView* create(const UIAttributes&, const IUIDescription*) const override { return nullptr; }

    bool apply(CView* view, const UIAttributes& a, const IUIDescription* d) const override
    {
        // A view of another type makes apply() fail, and the factory then discards the view.
        auto* control = dynamic_cast<CControl*>(view);
        if (!control)
        {
            return false;
        }
        // Without the attribute the control keeps its tag; with a name that cannot be resolved, or
        // no description to ask, the view fails.
        if (const std::string* tagName = a.getAttributeValue(kAttrControlTag))
        {
            int32_t tag = -1;
            if (!d || !d->getTagForName(*tagName, tag))
            {
                return false;
            }
            control->setTag(tag);
        }
        auto f = [](double v) { return static_cast<float>(v); };
        // Runs in this order and stops at the first failure. Values set before it stay set, which
        // does no harm in createView() because the view is dropped.
        return applyDouble(a, kAttrMinValue, [&](double v) { control->setMin(f(v)); }) &&
               applyDouble(a, kAttrMaxValue, [&](double v) { control->setMax(f(v)); }) &&
               applyDouble(a, kAttrDefaultValue,
                           [&](double v) { control->setDefaultValue(f(v)); }) &&
               applyDouble(a, kAttrWheelIncValue, [&](double v) { control->setWheelInc(f(v)); });
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription* d) const override
    {
        auto* control = dynamic_cast<CControl*>(view);
        if (!control)
        {
            return false;
        }
        if (name == kAttrControlTag)
        {
            // A negative tag counts as none. The text returned is the tag's name, so a number that
            // the description has no name for yields false.
            return control->getTag() >= 0 && d && d->lookupControlTagName(control->getTag(), value);
        }
        else if (name == kAttrMinValue)
        {
            value = UIAttributes::floatToString(control->getMin());
        }
        else if (name == kAttrMaxValue)
        {
            value = UIAttributes::floatToString(control->getMax());
        }
        else if (name == kAttrDefaultValue)
        {
            value = UIAttributes::floatToString(control->getDefaultValue());
        }
        else if (name == kAttrWheelIncValue)
        {
            value = UIAttributes::floatToString(control->getWheelInc());
        }
        else
        {
            return false;
        }
        return true;
    }
};
} // namespace

const IViewCreator& controlCreator()
{
    // Built on the first call and shared from then on, so the address that each factory stores
    // stays valid while the program runs.
    static const CControlCreator creator;
    return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
