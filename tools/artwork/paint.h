// Small drawing helpers shared by the panel and the controls.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace artwork
{

// Fixed-seed generator so every run draws the same grain.
class Xorshift
{
public:
    explicit Xorshift(uint32_t seed) : state(seed ? seed : 1u) {}
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1].
    double signedUnit() { return (next() >> 8) * (2.0 / 16777215.0) - 1.0; }

private:
    uint32_t state;
};

struct Colour
{
    double r, g, b, a = 1.0;
};

// Channels given as 0..255, the way colours are picked in a paint program.
inline Colour rgb(int r, int g, int b, double a = 1.0)
{
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

void setSource(cairo_t* cr, const Colour& c);
void addStop(cairo_pattern_t* p, double offset, const Colour& c);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Antialiased, unhinted text so glyph shapes do not depend on the hinting setup.
void setFont(cairo_t* cr, const char* family, double size, bool bold);

enum class Align
{
    Left,
    Centre,
    Right
};

// Draws text with extra space between letters; y is the baseline. Returns the drawn width.
double trackedText(cairo_t* cr, double x, double y, const std::string& text, double tracking,
                   Align align);
double trackedWidth(cairo_t* cr, const std::string& text, double tracking);

// Text printed into the panel: a light copy one pixel lower reads as an engraving lit from above.
void engravedText(cairo_t* cr, double x, double y, const std::string& text, double tracking,
                  Align align, const Colour& ink, double highlight);

using PathFn = std::function<void(cairo_t*)>;

// Blurred silhouette of a path, offset and painted in a colour: the soft shadow of a raised part.
void softShadow(cairo_t* cr, int width, int height, const PathFn& path, double dx, double dy,
                int blurRadius, const Colour& colour);

// Darkening that falls off inwards from the upper edge of a shape: the recess of a hollow.
void innerShadow(cairo_t* cr, int width, int height, const PathFn& path, double dy, int blurRadius,
                 const Colour& colour);

void writePng(cairo_surface_t* surface, const std::string& path);

} // namespace artwork
