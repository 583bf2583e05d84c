// The cairo backend (Linux). Only backend files and the X11 shell include this header.
#pragma once

#include "cdrawcontext.h"

#include <cairo.h>

namespace VSTGUI
{

// Draws on any cairo surface: an X11 window's or an image.
class CairoDrawContext : public COffscreenContext
{
public:
    // Takes a reference to the surface.
    CairoDrawContext(cairo_surface_t* surface, const CRect& surfaceRect);
    ~CairoDrawContext() override;
    CairoDrawContext(const CairoDrawContext&) = delete;
    CairoDrawContext& operator=(const CairoDrawContext&) = delete;

    void drawRect(const CRect& rect, CDrawStyle style) override;
    void drawRoundRect(const CRect& rect, CCoord radius, CDrawStyle style) override;
    void drawLine(const CPoint& from, const CPoint& to) override;
    void drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint& sourceOffset,
                    float alpha) override;
    void drawString(const std::string& text, const CRect& rect, CHoriTxtAlign align,
                    bool antialias) override;
    CCoord getStringWidth(const std::string& text) override;

    // Only for image surfaces.
    bool copyImage(RGBAImage& image) override;

private:
    // Applies offset and clip; the caller restores with cairo_restore.
    void begin();
    void setSourceColor(const CColor& color);
    void roundRectPath(const CRect& rect, CCoord radius);
    void selectFont();

    cairo_surface_t* surface;
    cairo_t* cr;
};

} // namespace VSTGUI
