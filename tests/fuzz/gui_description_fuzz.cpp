// The editor's description reader: any bytes as the UI description, every template built into a
// frame, drawn and clicked. Every bitmap the bytes name is a small valid PNG.
#include "gui/cframe.h"
#include "gui/uidescription.h"
#include "gui/uiviewcreatorattributes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace VSTGUI;

namespace
{
// 2 x 2 RGBA, one opaque and one half transparent pixel per row.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D,
    0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x38, 0x91, 0x62, 0xF4,
    0x9F, 0x4B, 0x44, 0xAE, 0x81, 0x01, 0xC6, 0x00, 0x00, 0x3C, 0x79, 0x06, 0x33, 0x7D, 0x5D, 0x5E,
    0xDB, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

bool findPng(const char* type, const char*, ResourceData& result)
{
    if (std::string(type) != "PNG")
    {
        return false;
    }
    result = {kPng, sizeof(kPng)};
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UIDescription description("fuzz.uidesc", &findPng);
    if (!description.parse(data, size))
    {
        return 0;
    }
    for (const auto& node : description.getRootNode()->children)
    {
        const std::string* name = node->attributes.getAttributeValue(UIViewCreator::kAttrName);
        if (node->name != UIViewCreator::kTemplateElement || !name)
        {
            continue;
        }
        std::unique_ptr<CView> view = description.createView(*name);
        CPoint size;
        // Drawing is bounded so a huge template costs no huge image.
        if (!view || !description.getTemplateSize(*name, size) || !(size.x >= 1 && size.x <= 256) ||
            !(size.y >= 1 && size.y <= 256))
        {
            continue;
        }
        CFrame frame(CRect(CPoint(), size));
        frame.addView(std::move(view));
        const CPoint middle(size.x / 2, size.y / 2);
        frame.platformOnMouseDown(middle, kLButton);
        frame.platformOnMouseMoved(CPoint(), kLButton | kShift);
        frame.platformOnMouseUp(CPoint(), kLButton);
        frame.platformOnMouseWheel(middle, 1, 0);
        VstKeyCode key;
        key.character = '1';
        frame.platformOnKeyDown(key);
        RGBAImage image;
        frame.render(image);
    }
    return 0;
}
