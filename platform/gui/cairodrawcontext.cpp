/*
 * Draws shapes, bitmaps and text on a cairo surface, using the colours, font, clip, offset and
 * alpha held in the inherited state. Each drawing method calls begin(), which saves the cairo
 * context and applies clip and offset, and ends with cairo_restore, so nothing carries over to the
 * next call. copyImage reads the finished pixels back as straight RGBA.
 */
#include "cairodrawcontext.h"

#include "cbitmap.h"

#include <dlfcn.h>

#include <cmath>

namespace VSTGUI
{

namespace
{
// cairo and the pixman under it build process-wide tables and caches when they load and never
// free them. A host that loads and unloads the module (every scan does) would lose them each
// time, so they stay loaded once the module has brought them in.
__attribute__((constructor)) void keepDrawingLibrariesLoaded()
{
    // Only marks the already loaded library; the handle is deliberately never closed.
    dlopen("libcairo.so.2", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
} // namespace

std::unique_ptr<COffscreenContext> COffscreenContext::create(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
    {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        // On failure cairo returns an error surface rather than null, and it has to be released as
        // well.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto context = std::make_unique<CairoDrawContext>(surface, CRect(0, 0, width, height));
    // The context took its own reference in its constructor, so dropping this one leaves it as the
    // owner.
    cairo_surface_destroy(surface);
    return context;
}

// In the initialisers the name surface means the parameter, so cairo_create does not depend on the
// member being set first.
CairoDrawContext::CairoDrawContext(cairo_surface_t* surface, const CRect& surfaceRect)
    : COffscreenContext(surfaceRect), surface(cairo_surface_reference(surface)),
      cr(cairo_create(surface))
{
}

CairoDrawContext::~CairoDrawContext()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Each call must be matched by one cairo_restore, which is why methods do their early returns
// before calling it.
void CairoDrawContext::begin()
{
    cairo_save(cr);
    const CRect& clip = state.clip;
    cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
    cairo_clip(cr);
    // Translating after clipping keeps the clip in surface coordinates; only what is drawn
    // afterwards moves by the offset.
    cairo_translate(cr, state.offset.x, state.offset.y);
}

void CairoDrawContext::setSourceColor(const CColor& color)
{
    cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0 * state.globalAlpha);
}

void CairoDrawContext::roundRectPath(const CRect& r, CCoord radius)
{
    // Limits the radius to half the shorter side so the corners cannot overlap: a 10 by 4
    // rectangle with radius 8 gets radius 2. A negative radius becomes 0.
    radius = std::max(0.0, std::min(radius, std::min(r.getWidth(), r.getHeight()) / 2));
    // Starts without a current point; otherwise cairo would draw a line from it to the first arc.
    // The arcs then run clockwise from the top right, and cairo joins them with the straight
    // sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.right - radius, r.top + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.right - radius, r.bottom - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.left + radius, r.bottom - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.left + radius, r.top + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void CairoDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    drawRoundRect(rect, 0, style);
}

void CairoDrawContext::drawRoundRect(const CRect& rect, CCoord radius, CDrawStyle style)
{
    begin();
    // The fill comes first so that the frame lies on top of it.
    if (style != kDrawStroked)
    {
        roundRectPath(rect, radius);
        setSourceColor(state.fillColor);
        cairo_fill(cr);
    }
    if (style != kDrawFilled && state.lineWidth > 0)
    {
        const CCoord half = state.lineWidth / 2;
        CRect inner = rect;
        // Cairo centres a stroke on its path. Moving the path in by half the width keeps the frame
        // inside rect: at width 2, a rectangle from 0 to 10 gets a path from 1 to 9. The radius
        // shrinks by the same half, so the outer edge keeps the requested curve.
        inner.inset(half, half);
        roundRectPath(inner, std::max(0.0, radius - half));
        setSourceColor(state.frameColor);
        cairo_set_line_width(cr, state.lineWidth);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void CairoDrawContext::drawLine(const CPoint& from, const CPoint& to)
{
    begin();
    // Odd widths centred on pixel centres, so a 1-pixel line covers whole pixels.
    const double shift = std::fmod(state.lineWidth, 2.0) == 1.0 ? 0.5 : 0.0;
    // Width 3 at y = 10 is centred on 10.5 and covers 9 to 12; width 2 is not shifted and covers 9
    // to 11.
    cairo_move_to(cr, from.x + shift, from.y + shift);
    cairo_line_to(cr, to.x + shift, to.y + shift);
    setSourceColor(state.frameColor);
    cairo_set_line_width(cr, state.lineWidth);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void CairoDrawContext::drawBitmap(const CBitmap& bitmap, const CRect& dest,
                                  const CPoint& sourceOffset, float alpha)
{
    const int32_t width = bitmap.getPixelWidth();
    const int32_t height = bitmap.getPixelHeight();
    if (width <= 0 || height <= 0 || dest.isEmpty())
    {
        return;
    }
    // Cairo only reads the pixels; the bitmap's rows have exactly the stride ARGB32 needs.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.getPixels()));
    // Wraps the bitmap's memory without copying it, so the pixels must stay in place until the
    // painting below is done.
    cairo_surface_t* image =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, width * 4);
    begin();
    cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
    cairo_clip(cr);
    // Places the bitmap's origin so that the pixel at sourceOffset lands on the top left of dest.
    // With dest.left 100 and an offset of 20 the origin is at 80, and the clip hides the first 20
    // columns. Nothing is scaled, and parts of dest beyond the bitmap stay unpainted.
    cairo_set_source_surface(cr, image, dest.left - sourceOffset.x, dest.top - sourceOffset.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, alpha * state.globalAlpha);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

// Changes the cairo context's font, so callers save the context first and restore it afterwards.
void CairoDrawContext::selectFont()
{
    const CFontDesc& font = state.font;
    cairo_select_font_face(
        cr, font.name.c_str(),
        (font.style & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
        (font.style & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
}

void CairoDrawContext::drawString(const std::string& text, const CRect& rect, CHoriTxtAlign align,
                                  bool antialias)
{
    if (text.empty())
    {
        return;
    }
    begin();
    selectFont();
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options,
                                     antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // Set before measuring, because font options can affect the extents. Cairo keeps its own copy,
    // so the options can be destroyed at once.
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double x = rect.left;
    if (align == kCenterText)
    {
        // Uses the advance rather than the ink width, so trailing spaces count. Text wider than
        // rect gets a negative margin and sticks out equally on both sides.
        x = rect.left + (rect.getWidth() - extents.x_advance) / 2;
    }
    else if (align == kRightText)
    {
        x = rect.right - extents.x_advance;
    }
    // Centres the span from ascent to descent, whatever letters the text has. With height 20,
    // ascent 10 and descent 3 the baseline is 13.5 below the top, rounded to a whole pixel on
    // drawing.
    const double baseline = rect.top + (rect.getHeight() + font.ascent - font.descent) / 2;
    cairo_move_to(cr, std::round(x), std::round(baseline));
    setSourceColor(state.fontColor);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

CCoord CairoDrawContext::getStringWidth(const std::string& text)
{
    // Needs no begin(), since clip and offset do not change a width; the save only protects the
    // font.
    cairo_save(cr);
    selectFont();
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    return extents.x_advance;
}

bool CairoDrawContext::copyImage(RGBAImage& image)
{
    // Pixels can be read directly only from an image surface in this format; for others the image
    // is left unchanged.
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    {
        return false;
    }
    // Completes pending drawing before the memory is read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
    {
        // Rows are stride bytes apart, which may be more than width * 4, while the output rows are
        // packed.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = &image.pixels[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4)
        {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            auto straight = [a](uint32_t c) {
                // Cairo stores colours multiplied by alpha, and this divides it out with rounding:
                // 64 at alpha 128 gives (16320 + 64) / 128 = 128. Zero alpha gives 0 instead of a
                // division by zero, and the limit of 255 catches a colour larger than its alpha.
                return static_cast<uint8_t>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0);
            };
            out[0] = straight((p >> 16) & 0xFF);
            out[1] = straight((p >> 8) & 0xFF);
            out[2] = straight(p & 0xFF);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return true;
}

} // namespace VSTGUI
