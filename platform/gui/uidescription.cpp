/*
 * Turns an XML description into views and resolves the names used in it. parse() builds the node
 * tree and index() then sorts its sections into lookup tables; templates and customs hold pointers
 * into that tree, so they are valid only as long as root is. createView() walks a template's nodes
 * and has the factory make each view, passing this object along to answer name lookups. Bitmaps
 * are loaded on first request and then shared from a cache.
 */
#include "uidescription.h"

#include "cbitmap.h"
#include "cview.h"
#include "cviewcontainer.h"
#include "uiviewcreatorattributes.h"
#include "uixmlparser.h"

namespace VSTGUI
{

using namespace UIViewCreator;

namespace
{
struct NamedColor
{
    const char* name;
    CColor color;
};
// The leading "~ " is part of the name and must match exactly. In getColor an entry of the
// description with the same name takes precedence over these.
const NamedColor kBuiltinColors[] = {
    {"~ BlackCColor", kBlackCColor},
    {"~ WhiteCColor", kWhiteCColor},
    {"~ GreyCColor", kGreyCColor},
    {"~ GreenCColor", kGreenCColor},
};

struct NamedFont
{
    const char* name;
    // Only the address is stored, so building the table does not depend on the font having been
    // constructed first.
    const CFontDesc* font;
};
const NamedFont kBuiltinFonts[] = {
    {"~ NormalFont", &kNormalFont},
    {"~ NormalFontVerySmall", &kNormalFontVerySmall},
};

// Template views nest no deeper than this.
constexpr size_t kMaxViewDepth = 16;
} // namespace

UIDescription::UIDescription(std::string fileName, ResourceFinder finder)
    : fileName(std::move(fileName)), finder(std::move(finder))
{
}

// Without a finder, or when it finds no such resource, this returns before anything is cleared, so
// the result of an earlier parse stays usable.
bool UIDescription::parse()
{
    ResourceData resource;
    if (!finder || !finder("DATA", fileName.c_str(), resource))
    {
        return false;
    }
    return parse(resource.data, resource.size);
}

bool UIDescription::parse(const void* data, size_t size)
{
    // Pointers and bitmaps from an earlier parse must go before the tree they belong to is
    // replaced.
    clear();
    root = parseUIDescriptionXML(data, size);
    // index() dereferences root, so the null test has to come first. A failure at any step clears
    // what was collected, which leaves the object either fully indexed or empty.
    if (!root || root->name != kRootElement || !index())
    {
        clear();
        return false;
    }
    return true;
}

void UIDescription::clear()
{
    // Until templates and customs are cleared below, their pointers dangle, so no lookup may
    // happen in between.
    root.reset();
    bitmapPaths.clear();
    colors.clear();
    fonts.clear();
    tags.clear();
    templates.clear();
    customs.clear();
    bitmaps.clear();
}

// Makes one pass over the sections directly under the root. A known entry that lacks a required
// attribute fails the whole parse, while unknown sections and elements are passed over.
bool UIDescription::index()
{
    for (const auto& section : root->children)
    {
        const std::string* sectionName = section->attributes.getAttributeValue(kAttrName);
        if (section->name == kTemplateElement)
        {
            if (!sectionName)
            {
                return false;
            }
            // emplace does not overwrite, so of two templates with the same name the first is
            // kept.
            templates.emplace(*sectionName, section.get());
            continue;
        }
        for (const auto& entry : section->children)
        {
            const UIAttributes& a = entry->attributes;
            const std::string* name = a.getAttributeValue(kAttrName);
            if (section->name == kBitmapsElement && entry->name == kBitmapElement)
            {
                const std::string* path = a.getAttributeValue(kAttrPath);
                if (!name || !path)
                {
                    return false;
                }
                // A repeated name replaces the earlier path. Colours, fonts and tags differ:
                // duplicates stay listed there, and the searches stop at the first.
                bitmapPaths[*name] = *path;
            }
            else if (section->name == kColorsElement && entry->name == kColorElement)
            {
                CColor color;
                const std::string* rgba = a.getAttributeValue(kAttrRGBA);
                if (!name || !rgba || !UIAttributes::stringToColor(*rgba, color))
                {
                    return false;
                }
                colors.emplace_back(*name, color);
            }
            else if (section->name == kFontsElement && entry->name == kFontElement)
            {
                CFontDesc font;
                const std::string* family = a.getAttributeValue(kAttrFontName);
                bool bold = false;
                bool italic = false;
                if (!name || !family || !a.getDoubleAttribute(kAttrFontSize, font.size) ||
                    font.size <= 0)
                {
                    return false;
                }
                // Both flags are optional: when one is absent or malformed, the getter leaves it
                // false and the parse goes on.
                a.getBooleanAttribute(kAttrFontBold, bold);
                a.getBooleanAttribute(kAttrFontItalic, italic);
                font.name = *family;
                font.style = (bold ? kBoldFace : 0) | (italic ? kItalicFace : 0);
                fonts.emplace_back(*name, font);
            }
            else if (section->name == kControlTagsElement && entry->name == kControlTagElement)
            {
                int32_t tag = 0;
                if (!name || !a.getIntegerAttribute(kAttrTag, tag))
                {
                    return false;
                }
                tags.emplace_back(*name, tag);
            }
            else if (section->name == kCustomElement && entry->name == kAttributesElement && name)
            {
                // An entry without a name never gets here; the condition above skips it instead of
                // failing the parse.
                customs.emplace(*name, &entry->attributes);
            }
        }
    }
    return true;
}

const UINode* UIDescription::getTemplateNode(const std::string& templateName) const
{
    auto it = templates.find(templateName);
    return it != templates.end() ? it->second : nullptr;
}

std::unique_ptr<CView> UIDescription::createView(const std::string& templateName) const
{
    const UINode* node = getTemplateNode(templateName);
    return node ? createViewFromNode(*node, 0) : nullptr;
}

std::unique_ptr<CView> UIDescription::createViewFromNode(const UINode& node, size_t depth) const
{
    // Bounds the recursion. The template's own view has depth 0, so views at depth 16 are still
    // built, and one at depth 17 makes the whole template fail.
    if (depth > kMaxViewDepth)
    {
        return nullptr;
    }
    std::unique_ptr<CView> view = factory.createView(node.attributes, this);
    if (!view)
    {
        return nullptr;
    }
    // Null when the view cannot hold children; a view element nested in it then fails the build.
    auto* container = dynamic_cast<CViewContainer*>(view.get());
    for (const auto& child : node.children)
    {
        if (child->name != kViewElement)
        {
            continue;
        }
        std::unique_ptr<CView> childView =
            container ? createViewFromNode(*child, depth + 1) : nullptr;
        // One failed child discards the whole template, and the unique_ptrs free what was built so
        // far. Getting past this test also means container is not null, since childView is made
        // only when there is one.
        if (!childView)
        {
            return nullptr;
        }
        container->addView(std::move(childView));
    }
    return view;
}

bool UIDescription::getTemplateSize(const std::string& templateName, CPoint& size) const
{
    const UINode* node = getTemplateNode(templateName);
    // Reads the attribute from the node, so no view has to be built to learn the size.
    return node && node->attributes.getPointAttribute(kAttrSize, size);
}

const UIAttributes* UIDescription::getCustomAttributes(const std::string& name) const
{
    auto it = customs.find(name);
    return it != customs.end() ? it->second : nullptr;
}

std::shared_ptr<CBitmap> UIDescription::getBitmap(const std::string& name) const
{
    auto cached = bitmaps.find(name);
    if (cached != bitmaps.end())
    {
        return cached->second;
    }
    auto path = bitmapPaths.find(name);
    ResourceData resource;
    // The path iterator is tested first because the finder call dereferences it.
    if (path == bitmapPaths.end() || !finder || !finder("PNG", path->second.c_str(), resource))
    {
        return nullptr;
    }
    std::shared_ptr<CBitmap> bitmap = CBitmap::createFromPNG(resource.data, resource.size);
    // Only a successful load is cached, so a bitmap that failed to decode is tried again on the
    // next request.
    if (bitmap)
    {
        bitmaps.emplace(name, bitmap);
    }
    return bitmap;
}

// The description's own names are tried first, then the built-in ones, and last the text itself as
// a literal, so "#ff0000" gives opaque red without being listed anywhere.
bool UIDescription::getColor(const std::string& name, CColor& color) const
{
    for (const auto& entry : colors)
    {
        if (entry.first == name)
        {
            color = entry.second;
            return true;
        }
    }
    for (const NamedColor& builtin : kBuiltinColors)
    {
        if (name == builtin.name)
        {
            color = builtin.color;
            return true;
        }
    }
    return UIAttributes::stringToColor(name, color);
}

// Same order as getColor, but there is no literal form: an unlisted name fails and leaves font
// untouched.
bool UIDescription::getFont(const std::string& name, CFontDesc& font) const
{
    for (const auto& entry : fonts)
    {
        if (entry.first == name)
        {
            font = entry.second;
            return true;
        }
    }
    for (const NamedFont& builtin : kBuiltinFonts)
    {
        if (name == builtin.name)
        {
            font = *builtin.font;
            return true;
        }
    }
    return false;
}

bool UIDescription::getTagForName(const std::string& name, int32_t& tag) const
{
    for (const auto& entry : tags)
    {
        if (entry.first == name)
        {
            tag = entry.second;
            return true;
        }
    }
    return false;
}

bool UIDescription::lookupBitmapName(const CBitmap* bitmap, std::string& name) const
{
    // Searches the cache, so only bitmaps already loaded through getBitmap have a name. The
    // comparison is by address: an identical picture created elsewhere is not found.
    for (const auto& entry : bitmaps)
    {
        if (entry.second.get() == bitmap)
        {
            name = entry.first;
            return true;
        }
    }
    return false;
}

bool UIDescription::lookupColorName(const CColor& color, std::string& name) const
{
    // Built-ins first: the description's own names are for colours of its own.
    for (const NamedColor& builtin : kBuiltinColors)
    {
        if (builtin.color == color)
        {
            name = builtin.name;
            return true;
        }
    }
    // When several names share a colour the first one listed is returned, which need not be the
    // name the view was built with.
    for (const auto& entry : colors)
    {
        if (entry.second == color)
        {
            name = entry.first;
            return true;
        }
    }
    return false;
}

bool UIDescription::lookupFontName(const CFontDesc& font, std::string& name) const
{
    // Built-in fonts win here as well, so a description font equal to one of them reads back under
    // the built-in name.
    for (const NamedFont& builtin : kBuiltinFonts)
    {
        if (*builtin.font == font)
        {
            name = builtin.name;
            return true;
        }
    }
    for (const auto& entry : fonts)
    {
        if (entry.second == font)
        {
            name = entry.first;
            return true;
        }
    }
    return false;
}

bool UIDescription::lookupControlTagName(int32_t tag, std::string& name) const
{
    // Tag numbers may repeat; the first name listed for the number is the one returned.
    for (const auto& entry : tags)
    {
        if (entry.second == tag)
        {
            name = entry.first;
            return true;
        }
    }
    return false;
}

} // namespace VSTGUI
