// Our own interface on the editor's view, next to IPlugView: a picture of the editor as it would
// appear, for tools that have no window to show it in. Declarations only, so a host tool can
// use it over the binary interface.
#pragma once

#include "vst/funknown.h"

namespace Steinberg
{

// UI thread; any time after createView.
class IEditorSnapshot : public FUnknown
{
public:
    // Draws the whole view, at the size getSize reports, into rows of 8-bit RGBA (straight
    // alpha), top row first, rowBytes apart. kInvalidArgument for another size or a short row;
    // kResultFalse when the view has no content or the platform nothing to draw with.
    virtual tresult PLUGIN_API drawRGBA(uint8* pixels, int32 width, int32 height,
                                        int32 rowBytes) = 0;

    DECLARE_INTERFACE_IID(0x3E0B9A55, 0x7C2E4F1D, 0x9A61B4C8, 0x52D7E093);
};

} // namespace Steinberg
