// Makes views from description attributes: picks the creator by the "class" attribute and
// applies attributes along the creator's chain of bases, the root (CView) first.
#pragma once

#include "iviewcreator.h"

#include <memory>
#include <string>
#include <vector>

namespace VSTGUI
{

class CView;
class IUIDescription;

class UIViewFactory
{
public:
    UIViewFactory();

    // Null for an unknown class or an attribute that cannot be applied.
    std::unique_ptr<CView> createView(const UIAttributes& attributes,
                                      const IUIDescription* description) const;

    // The text of an attribute as the view now holds it; false when no creator in the view's
    // chain knows the attribute.
    bool getAttributeValue(CView* view, const std::string& className, const std::string& name,
                           std::string& value, const IUIDescription* description) const;

private:
    const IViewCreator* getCreator(const std::string& className) const;
    // The class's creator and its bases, the root first.
    std::vector<const IViewCreator*> chain(const std::string& className) const;

    std::vector<const IViewCreator*> creators;
};

} // namespace VSTGUI
