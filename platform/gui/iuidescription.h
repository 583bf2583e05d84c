// What view creators may ask of the description they are building from.
#pragma once

#include "ccolor.h"
#include "cfont.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VSTGUI
{

class CBitmap;

class IUIDescription
{
public:
    virtual ~IUIDescription() = default;

    // Each is false (or null) for a name the description does not know.
    virtual std::shared_ptr<CBitmap> getBitmap(const std::string& name) const = 0;
    // A colour's name, or a literal "#rrggbb[aa]".
    virtual bool getColor(const std::string& name, CColor& color) const = 0;
    virtual bool getFont(const std::string& name, CFontDesc& font) const = 0;
    virtual bool getTagForName(const std::string& name, int32_t& tag) const = 0;

    // The other way, for reading attributes back; false when nothing has that value.
    virtual bool lookupBitmapName(const CBitmap* bitmap, std::string& name) const = 0;
    virtual bool lookupColorName(const CColor& color, std::string& name) const = 0;
    virtual bool lookupFontName(const CFontDesc& font, std::string& name) const = 0;
    virtual bool lookupControlTagName(int32_t tag, std::string& name) const = 0;
};

} // namespace VSTGUI
