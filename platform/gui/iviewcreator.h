// Makes one class of view from description attributes, and reads them back. A creator handles
// only its own class's attributes; the factory runs the chain of base creators for the rest.
#pragma once

#include "uiattributes.h"

#include <string>

namespace VSTGUI
{

class CView;
class IUIDescription;

class IViewCreator
{
public:
    virtual ~IViewCreator() = default;

    virtual const char* getViewName() const = 0;
    // Null for the root of the chain.
    virtual const char* getBaseViewName() const = 0;
    // A bare view; null for classes that are only bases.
    virtual CView* create(const UIAttributes& attributes,
                          const IUIDescription* description) const = 0;
    // Applies the attributes of this class through the view's setters. False when one of them
    // is malformed or names something the description lacks.
    virtual bool apply(CView* view, const UIAttributes& attributes,
                       const IUIDescription* description) const = 0;
    // The text form of one attribute of this class; false when it is not this class's.
    virtual bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                                   const IUIDescription* description) const = 0;
};

} // namespace VSTGUI
