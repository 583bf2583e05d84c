/*
 * Builds the text, shape and shadow steps of the bitmaps on top of cairo. Text is laid out letter
 * by letter: the width is measured first, the alignment then fixes where the pen starts, and an
 * engraving draws the string twice. Both kinds of shadow share one route, in which a path is
 * filled into an alpha mask, blurred, and used to paint a colour. Nothing is stored here between
 * calls, but the font and colour set in the caller's context stay in force, so the order of calls
 * matters.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace artwork
{

void setSource(cairo_t* cr, const Colour& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStop(cairo_pattern_t* p, double offset, const Colour& c)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

// Only appends to the current path; the caller fills, strokes or clips it. Cairo joins each arc to
// the end of the one before, which yields the straight sides, and the new sub-path stops a line
// being drawn from an earlier point. The radius must not exceed half of either side.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    const double pi = M_PI;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void setFont(cairo_t* cr, const char* family, double size, bool bold)
{
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded advances let the widths summed in trackedWidth stay fractional.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

namespace
{
// One UTF-8 sequence per element, so tracking spaces letters rather than bytes.
std::vector<std::string> splitGlyphs(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xE2 starts three bytes, so an arrow between
        // two letters stays one element. Input must be valid UTF-8.
        const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}
} // namespace

double trackedWidth(cairo_t* cr, const std::string& text, double tracking)
{
    const auto glyphs = splitGlyphs(text);
    double width = 0;
    for (const auto& g : glyphs)
    {
        cairo_text_extents_t e;
        cairo_text_extents(cr, g.c_str(), &e);
        width += e.x_advance;
    }
    // Spacing goes between letters only, so four letters at 3.5 add 10.5. The check keeps size() -
    // 1 from wrapping round on empty text.
    if (!glyphs.empty())
    {
        width += tracking * static_cast<double>(glyphs.size() - 1);
    }
    return width;
}

double trackedText(cairo_t* cr, double x, double y, const std::string& text, double tracking,
                   Align align)
{
    const double width = trackedWidth(cr, text, tracking);
    double pen = x;
    if (align == Align::Centre)
    {
        pen -= width / 2;
    }
    else if (align == Align::Right)
    {
        pen -= width;
    }
    // Advances the pen by the same per-letter measure as trackedWidth, so the drawn text fills the
    // width used for alignment.
    for (const auto& g : splitGlyphs(text))
    {
        cairo_move_to(cr, pen, y);
        cairo_show_text(cr, g.c_str());
        cairo_text_extents_t e;
        cairo_text_extents(cr, g.c_str(), &e);
        pen += e.x_advance + tracking;
    }
    return width;
}

void engravedText(cairo_t* cr, double x, double y, const std::string& text, double tracking,
                  Align align, const Colour& ink, double highlight)
{
    // The highlight goes first so that the ink covers it wherever the two overlap.
    cairo_set_source_rgba(cr, 1, 1, 1, highlight);
    trackedText(cr, x, y + 1, text, tracking, align);
    setSource(cr, ink);
    trackedText(cr, x, y, text, tracking, align);
}

namespace
{
// Box blur of an A8 surface in place; three passes approximate a Gaussian.
void blurA8(cairo_surface_t* surface, int radius)
{
    if (radius <= 0)
    {
        return;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Each row or column is copied here before it is overwritten; otherwise pixels already blurred
    // would feed back into the sum.
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    const int window = 2 * radius + 1;

    auto pass = [&](int count, int length, auto at)
    {
        for (int c = 0; c < count; ++c)
        {
            for (int i = 0; i < length; ++i)
            {
                line[static_cast<size_t>(i)] = at(c, i);
            }
            // Running sum over the window, with pixels beyond the border counted as zero. At
            // radius 2 a lone 255 becomes (255 + 2) / 5 = 51 in five pixels, and the cost per
            // pixel does not grow with the radius.
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
            {
                sum += (i >= 0 && i < length) ? line[static_cast<size_t>(i)] : 0;
            }
            for (int i = 0; i < length; ++i)
            {
                at(c, i) = static_cast<unsigned char>((sum + window / 2) / window);
                const int out = i - radius;
                const int in = i + radius + 1;
                sum -= (out >= 0) ? line[static_cast<size_t>(out)] : 0;
                sum += (in < length) ? line[static_cast<size_t>(in)] : 0;
            }
        }
    };
    for (int round = 0; round < 3; ++round)
    {
        pass(h, w, [&](int row, int col) -> unsigned char& { return data[row * stride + col]; });
        pass(w, h, [&](int col, int row) -> unsigned char& { return data[row * stride + col]; });
    }
    cairo_surface_mark_dirty(surface);
}

cairo_surface_t* blurredMask(int width, int height, const PathFn& path, int blurRadius,
                             bool inverted)
{
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* m = cairo_create(mask);
    if (inverted)
    {
        // An inverted mask starts opaque and has the shape erased from it, leaving the outside.
        cairo_set_source_rgba(m, 0, 0, 0, 1);
        cairo_paint(m);
        cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
    }
    else
    {
        cairo_set_source_rgba(m, 0, 0, 0, 1);
    }
    path(m);
    cairo_fill(m);
    cairo_destroy(m);
    blurA8(mask, blurRadius);
    return mask;
}
} // namespace

void softShadow(cairo_t* cr, int width, int height, const PathFn& path, double dx, double dy,
                int blurRadius, const Colour& colour)
{
    // The mask has its own untransformed context, so the path must be given in mask pixels and fit
    // within width and height. The offset applies only when the mask is painted.
    cairo_surface_t* mask = blurredMask(width, height, path, blurRadius, false);
    setSource(cr, colour);
    cairo_mask_surface(cr, mask, dx, dy);
    cairo_surface_destroy(mask);
}

void innerShadow(cairo_t* cr, int width, int height, const PathFn& path, double dy, int blurRadius,
                 const Colour& colour)
{
    // The blurred outside of the shape, shifted down and clipped to the shape, darkens
    // the inside just below the upper rim.
    cairo_surface_t* mask = blurredMask(width, height, path, blurRadius, true);
    // A cairo clip can only shrink, so it is undone by the restore; left in place it would cut off
    // later drawing.
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    setSource(cr, colour);
    cairo_mask_surface(cr, mask, 0, dy);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void writePng(cairo_surface_t* surface, const std::string& path)
{
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "artwork: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        std::exit(1);
    }
}

} // namespace artwork
