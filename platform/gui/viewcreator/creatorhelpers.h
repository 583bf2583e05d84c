// Shared by the creators: apply an attribute when present, through a setter, and read it back.
// Each apply returns false only for an attribute that is present but cannot be used.
#pragma once

#include "../cbitmap.h"
#include "../iuidescription.h"
#include "../uiattributes.h"
#include "../uiviewcreatorattributes.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace VSTGUI
{
namespace UIViewCreator
{

// The setter runs at most once and only after the text has been converted, so a rejected value
// leaves its target untouched. The other apply functions keep the same order of steps.
template <class Set> bool applyBool(const UIAttributes& attributes, const char* name, Set set)
{
    const std::string* text = attributes.getAttributeValue(name);
    bool value = false;
    if (!text)
    {
        return true;
    }
    if (!UIAttributes::stringToBool(*text, value))
    {
        return false;
    }
    set(value);
    return true;
}

template <class Set> bool applyDouble(const UIAttributes& attributes, const char* name, Set set)
{
    const std::string* text = attributes.getAttributeValue(name);
    double value = 0;
    if (!text)
    {
        return true;
    }
    if (!UIAttributes::stringToDouble(*text, value))
    {
        return false;
    }
    set(value);
    return true;
}

template <class Set> bool applyInteger(const UIAttributes& attributes, const char* name, Set set)
{
    const std::string* text = attributes.getAttributeValue(name);
    int32_t value = 0;
    if (!text)
    {
        return true;
    }
    if (!UIAttributes::stringToInteger(*text, value))
    {
        return false;
    }
    set(value);
    return true;
}

template <class Set> bool applyPoint(const UIAttributes& attributes, const char* name, Set set)
{
    const std::string* text = attributes.getAttributeValue(name);
    CPoint value;
    if (!text)
    {
        return true;
    }
    if (!UIAttributes::stringToPoint(*text, value))
    {
        return false;
    }
    set(value);
    return true;
}

// The description turns the text into a colour, so with a null description a colour that is
// present fails, while an absent one still succeeds.
template <class Set>
bool applyColor(const UIAttributes& attributes, const char* name, const IUIDescription* description,
                Set set)
{
    const std::string* text = attributes.getAttributeValue(name);
    CColor value;
    if (!text)
    {
        return true;
    }
    if (!description || !description->getColor(*text, value))
    {
        return false;
    }
    set(value);
    return true;
}

template <class Set>
bool applyBitmap(const UIAttributes& attributes, const char* name,
                 const IUIDescription* description, Set set)
{
    const std::string* text = attributes.getAttributeValue(name);
    if (!text)
    {
        return true;
    }
    // A null description and a bitmap the description cannot supply both end as a null pointer, so
    // one test covers them and the setter is never handed null.
    std::shared_ptr<CBitmap> bitmap = description ? description->getBitmap(*text) : nullptr;
    if (!bitmap)
    {
        return false;
    }
    set(std::move(bitmap));
    return true;
}

template <class Set>
bool applyFont(const UIAttributes& attributes, const char* name, const IUIDescription* description,
               Set set)
{
    const std::string* text = attributes.getAttributeValue(name);
    CFontDesc value;
    if (!text)
    {
        return true;
    }
    // The setter receives a local value that ends with this call, so it has to copy what it wants
    // to keep.
    if (!description || !description->getFont(*text, value))
    {
        return false;
    }
    set(value);
    return true;
}

// One of a list of words; the index of the word goes to the setter.
template <class Set>
bool applyChoice(const UIAttributes& attributes, const char* name,
                 std::initializer_list<const char*> words, Set set)
{
    const std::string* text = attributes.getAttributeValue(name);
    if (!text)
    {
        return true;
    }
    int index = 0;
    // The match is exact, including case, and the first equal word wins. For "right" in left,
    // center, right the loop passes 0 and 1 and hands 2 to the setter.
    for (const char* word : words)
    {
        if (*text == word)
        {
            set(index);
            return true;
        }
        ++index;
    }
    return false;
}

// Turns an index back into its word, the reverse of applyChoice. A negative index or one past the
// end matches no word and gives an empty string.
inline std::string choiceName(std::initializer_list<const char*> words, int index)
{
    int i = 0;
    for (const char* word : words)
    {
        if (i++ == index)
        {
            return word;
        }
    }
    return {};
}

// Prefers the name the description has for the colour. Without a description or a name the colour
// itself is written as text, so the caller gets a result in either case.
inline std::string colorName(const CColor& color, const IUIDescription* description)
{
    std::string name;
    if (description && description->lookupColorName(color, name))
    {
        return name;
    }
    return UIAttributes::colorToString(color);
}

// Having no bitmap is a valid state and is reported as success with an empty name. A bitmap
// without a name in the description, or without a description to ask, gives false, because there
// is no other text for it.
inline bool bitmapName(const CBitmap* bitmap, const IUIDescription* description, std::string& name)
{
    if (!bitmap)
    {
        name.clear();
        return true;
    }
    return description && description->lookupBitmapName(bitmap, name);
}

} // namespace UIViewCreator
} // namespace VSTGUI
