/*
 * Maps UI description attributes to text labels and text edits. The two creators form a chain by
 * base name, edit to label to parameter display, and each handles only what its own class adds:
 * the label its title, the edit three switches. The edit creator therefore does not touch the
 * title, which belongs to the label creator. Both cast the view they are given and answer false
 * when it is not of their class.
 */
#include "creatorhelpers.h"
#include "viewcreators.h"

#include "../ctextedit.h"

namespace VSTGUI
{
namespace UIViewCreator
{

namespace
{
class CTextLabelCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCTextLabel; }
    const char* getBaseViewName() const override { return kCParamDisplay; }

    CView* create(const UIAttributes&, const IUIDescription*) const override
    {
        return new CTextLabel(CRect());
    }

    bool apply(CView* view, const UIAttributes& a, const IUIDescription*) const override
    {
        auto* label = dynamic_cast<CTextLabel*>(view);
        if (!label)
        {
            return false;
        }
        // An absent title keeps the present text, while a title that is present but empty replaces
        // it with an empty text. No conversion is involved, so a title is not rejected here.
        if (const std::string* title = a.getAttributeValue(kAttrTitle))
        {
            label->setText(*title);
        }
        return true;
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription*) const override
    {
        auto* label = dynamic_cast<CTextLabel*>(view);
        // One test covers both a view of another class and a name other than the title, as the
        // title is the single attribute handled here.
        if (!label || name != kAttrTitle)
        {
            return false;
        }
        value = label->getText();
        return true;
    }
};

class CTextEditCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCTextEdit; }
    const char* getBaseViewName() const override { return kCTextLabel; }

    CView* create(const UIAttributes&, const IUIDescription*) const override
    {
        return new CTextEdit(CRect());
    }

    bool apply(CView* view, const UIAttributes& a, const IUIDescription*) const override
    {
        auto* edit = dynamic_cast<CTextEdit*>(view);
        if (!edit)
        {
            return false;
        }
        // The switches are set in this order and the chain stops at the first malformed one,
        // leaving those before it changed.
        return applyBool(a, kAttrImmediateTextChange,
                         [&](bool v) { edit->setImmediateTextChange(v); }) &&
               applyBool(a, kAttrSecureStyle, [&](bool v) { edit->setSecureStyle(v); }) &&
               applyBool(a, kAttrStyleDoubleClick, [&](bool v) { edit->setDoubleClickStyle(v); });
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription*) const override
    {
        auto* edit = dynamic_cast<CTextEdit*>(view);
        if (!edit)
        {
            return false;
        }
        if (name == kAttrImmediateTextChange)
        {
            value = UIAttributes::boolToString(edit->getImmediateTextChange());
        }
        else if (name == kAttrSecureStyle)
        {
            value = UIAttributes::boolToString(edit->getSecureStyle());
        }
        else if (name == kAttrStyleDoubleClick)
        {
            value = UIAttributes::boolToString(edit->getDoubleClickStyle());
        }
        else
        {
            return false;
        }
        return true;
    }
};
} // namespace

const IViewCreator& textLabelCreator()
{
    static const CTextLabelCreator creator;
    return creator;
}

const IViewCreator& textEditCreator()
{
    static const CTextEditCreator creator;
    return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
