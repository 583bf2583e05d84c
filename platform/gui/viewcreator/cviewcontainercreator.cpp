/*
 * Maps the background colour and its draw style between UI description attributes and a
 * CViewContainer. apply resolves the colour through the description and turns the style word into
 * an enum value; getAttributeValue goes the other way with the same word list. A view that is not
 * a container is refused by both.
 */
#include "creatorhelpers.h"
#include "viewcreators.h"

#include "../cviewcontainer.h"

namespace VSTGUI
{
namespace UIViewCreator
{

namespace
{
// The index is cast to CDrawStyleBackground, so the words must stay in the order of that enum's
// values: "filled" is 1.
const std::initializer_list<const char*> kDrawStyles = {"stroked", "filled", "filled and stroked"};

class CViewContainerCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCViewContainer; }
    const char* getBaseViewName() const override { return kCView; }

    CView* create(const UIAttributes&, const IUIDescription*) const override
    {
        return new CViewContainer(CRect());
    }

    bool apply(CView* view, const UIAttributes& a, const IUIDescription* d) const override
    {
        auto* container = dynamic_cast<CViewContainer*>(view);
        if (!container)
        {
            return false;
        }
        // The colour is set first; an unknown style word then returns false with the new colour
        // already in place.
        return applyColor(a, kAttrBackgroundColor, d,
                          [&](const CColor& c) { container->setBackgroundColor(c); }) &&
               applyChoice(a, kAttrBackgroundColorDrawStyle, kDrawStyles,
                           [&](int i) {
                               container->setBackgroundColorDrawStyle(
                                   static_cast<CDrawStyleBackground>(i));
                           });
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription* d) const override
    {
        auto* container = dynamic_cast<CViewContainer*>(view);
        if (!container)
        {
            return false;
        }
        if (name == kAttrBackgroundColor)
        {
            // Gives the colour's name when the description has one, otherwise its text form.
            value = colorName(container->getBackgroundColor(), d);
        }
        else if (name == kAttrBackgroundColorDrawStyle)
        {
            value = choiceName(kDrawStyles, container->getBackgroundColorDrawStyle());
        }
        else
        {
            return false;
        }
        return true;
    }
};
} // namespace

const IViewCreator& viewContainerCreator()
{
    static const CViewContainerCreator creator;
    return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
