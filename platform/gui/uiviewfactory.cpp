/*
 * Turns a set of attributes into a finished view and reads attributes back from one. Both
 * directions follow the same route: the class name finds a creator, getBaseViewName() leads from
 * it to its bases, and the resulting chain is walked from the root down. The factory keeps plain
 * pointers to shared creators and holds no state about the views it makes.
 */
#include "uiviewfactory.h"

#include "cview.h"
#include "uiviewcreatorattributes.h"
#include "viewcreator/viewcreators.h"

#include <algorithm>

namespace VSTGUI
{

// The order of this list does not decide the order of application; chain() derives that from the
// base names. It would matter only if two creators had the same view name, since getCreator()
// returns the first match.
UIViewFactory::UIViewFactory()
    : creators{
          &UIViewCreator::viewCreator(),        &UIViewCreator::viewContainerCreator(),
          &UIViewCreator::controlCreator(),     &UIViewCreator::sliderCreator(),
          &UIViewCreator::knobBaseCreator(),    &UIViewCreator::animKnobCreator(),
          &UIViewCreator::movieButtonCreator(), &UIViewCreator::paramDisplayCreator(),
          &UIViewCreator::textLabelCreator(),   &UIViewCreator::textEditCreator(),
      }
{
}

const IViewCreator* UIViewFactory::getCreator(const std::string& className) const
{
    for (const IViewCreator* creator : creators)
    {
        if (className == creator->getViewName())
        {
            return creator;
        }
    }
    return nullptr;
}

// "CAnimKnob" collects CAnimKnob, CKnobBase, CControl, CView and is then reversed, so CView comes
// first. An unknown class gives an empty chain, and a base name without a creator ends it early.
std::vector<const IViewCreator*> UIViewFactory::chain(const std::string& className) const
{
    std::vector<const IViewCreator*> result;
    const IViewCreator* creator = getCreator(className);
    // The size limit stops a cycle of base names: with 10 creators the loop ends after at most 11
    // links.
    while (creator && result.size() <= creators.size())
    {
        result.push_back(creator);
        const char* base = creator->getBaseViewName();
        creator = base ? getCreator(base) : nullptr;
    }
    std::reverse(result.begin(), result.end());
    return result;
}

std::unique_ptr<CView> UIViewFactory::createView(const UIAttributes& attributes,
                                                 const IUIDescription* description) const
{
    const std::string* className = attributes.getAttributeValue(UIViewCreator::kAttrClass);
    if (!className)
    {
        return nullptr;
    }
    const IViewCreator* creator = getCreator(*className);
    if (!creator)
    {
        return nullptr;
    }
    // Owning the raw pointer at once means that the early returns below delete a half-configured
    // view. Abstract classes such as CControl end here, with a null from create().
    std::unique_ptr<CView> view(creator->create(attributes, description));
    if (!view)
    {
        return nullptr;
    }
    for (const IViewCreator* link : chain(*className))
    {
        if (!link->apply(view.get(), attributes, description))
        {
            return nullptr;
        }
    }
    return view;
}

bool UIViewFactory::getAttributeValue(CView* view, const std::string& className,
                                      const std::string& name, std::string& value,
                                      const IUIDescription* description) const
{
    // The root is asked first, so a base wins if two links know the same name. A link that returns
    // false, even for a name it knows, just passes the question on.
    for (const IViewCreator* link : chain(className))
    {
        if (link->getAttributeValue(view, name, value, description))
        {
            return true;
        }
    }
    return false;
}

} // namespace VSTGUI
