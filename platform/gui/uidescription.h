// A parsed UI description: resolves the named bitmaps, colours, fonts and control tags that
// views refer to, and builds the views of a template through the view factory.
#pragma once

#include "iuidescription.h"
#include "uinode.h"
#include "uiviewfactory.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VSTGUI
{

class CView;

// Finds a resource's bytes by type ("DATA", "PNG") and name; the bytes must outlive the
// description. The module's embedded resources in the editor, fixtures in tests.
struct ResourceData
{
    const void* data = nullptr;
    size_t size = 0;
};
using ResourceFinder =
    std::function<bool(const char* type, const char* name, ResourceData& result)>;

class UIDescription final : public IUIDescription
{
public:
    UIDescription(std::string fileName, ResourceFinder finder);

    // Reads the DATA resource named by the file name. False when it is missing or is no UI
    // description (bad XML, wrong root, a malformed colour, font or control tag entry).
    bool parse();
    // The same from bytes at hand.
    bool parse(const void* data, size_t size);

    // The template's views; null when the template is missing or any of its views cannot be
    // made (unknown class, a bitmap, colour, font or tag that cannot be resolved).
    std::unique_ptr<CView> createView(const std::string& templateName) const;
    // The template's own "size" attribute.
    bool getTemplateSize(const std::string& templateName, CPoint& size) const;
    // A set from the "custom" section, or null.
    const UIAttributes* getCustomAttributes(const std::string& name) const;
    // In document order.
    const std::vector<std::pair<std::string, int32_t>>& getControlTags() const { return tags; }
    const UINode* getRootNode() const { return root.get(); }
    const UINode* getTemplateNode(const std::string& templateName) const;
    const UIViewFactory& getViewFactory() const { return factory; }

    std::shared_ptr<CBitmap> getBitmap(const std::string& name) const override;
    bool getColor(const std::string& name, CColor& color) const override;
    bool getFont(const std::string& name, CFontDesc& font) const override;
    bool getTagForName(const std::string& name, int32_t& tag) const override;
    bool lookupBitmapName(const CBitmap* bitmap, std::string& name) const override;
    bool lookupColorName(const CColor& color, std::string& name) const override;
    bool lookupFontName(const CFontDesc& font, std::string& name) const override;
    bool lookupControlTagName(int32_t tag, std::string& name) const override;

private:
    bool index();
    void clear();
    std::unique_ptr<CView> createViewFromNode(const UINode& node, size_t depth) const;

    std::string fileName;
    ResourceFinder finder;
    UIViewFactory factory;
    std::unique_ptr<UINode> root;
    std::map<std::string, std::string> bitmapPaths;
    std::vector<std::pair<std::string, CColor>> colors;
    std::vector<std::pair<std::string, CFontDesc>> fonts;
    std::vector<std::pair<std::string, int32_t>> tags;
    std::map<std::string, const UINode*> templates;
    std::map<std::string, const UIAttributes*> customs;
    mutable std::map<std::string, std::shared_ptr<CBitmap>> bitmaps;
};

} // namespace VSTGUI
