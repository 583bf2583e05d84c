// The editor's bitmaps, each drawn into a new image surface that the caller destroys.
#pragma once

#include <cairo.h>

namespace artwork
{

cairo_surface_t* drawBackground();
cairo_surface_t* drawFader();
cairo_surface_t* drawModeKnob();

enum class ButtonSymbol
{
    Mute,
    Phase,
    Swap
};
cairo_surface_t* drawButton(ButtonSymbol symbol);

} // namespace artwork
