// Usage: artwork OUTDIR. Writes the six editor bitmaps into OUTDIR.
#include "artwork.h"
#include "paint.h"

#include <cstdio>
#include <string>

// Walks a table that pairs each file name with its drawing function, and frees each surface once
// it is written. A wrong argument count returns 2, while writePng ends the process with status 1
// at the first failed write, so the final return means every image was saved.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: artwork OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Output
    {
        const char* file;
        cairo_surface_t* (*draw)();
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in
    // Output.
    const Output outputs[] = {
        {"background.png", artwork::drawBackground},
        {"fader.png", artwork::drawFader},
        {"mode_knob.png", artwork::drawModeKnob},
        {"mute_button.png", [] { return artwork::drawButton(artwork::ButtonSymbol::Mute); }},
        {"phase_button.png", [] { return artwork::drawButton(artwork::ButtonSymbol::Phase); }},
        {"sawp_button.png", [] { return artwork::drawButton(artwork::ButtonSymbol::Swap); }},
    };
    for (const auto& out : outputs)
    {
        cairo_surface_t* surface = out.draw();
        artwork::writePng(surface, dir + "/" + out.file);
        cairo_surface_destroy(surface);
    }
    return 0;
}
