// A font by family name and size in pixels.
#pragma once

#include "crect.h"

#include <string>

namespace VSTGUI
{

// Describes a font by value: family name, size and a style that combines the face bits, so bold
// italic is 1 | 2 = 3. Fonts are equal only when all three match.
enum CTxtFace : int
{
    kNormalFace = 0,
    kBoldFace = 1 << 0,
    kItalicFace = 1 << 1
};

struct CFontDesc
{
    std::string name;
    CCoord size = 12;
    int style = kNormalFace;

    bool operator==(const CFontDesc& f) const
    {
        return name == f.name && size == f.size && style == f.style;
    }
    bool operator!=(const CFontDesc& f) const { return !(*this == f); }
};

inline const CFontDesc kNormalFont{"Arial", 12};
inline const CFontDesc kNormalFontVerySmall{"Arial", 9};

} // namespace VSTGUI
