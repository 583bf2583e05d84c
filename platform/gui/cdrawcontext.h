// What views draw through. One backend per platform implements the primitives; the state
// (colours, line width, font, offset, clip) lives here so every backend reads it the same way.
#pragma once

#include "ccolor.h"
#include "cfont.h"
#include "crect.h"
#include "rgbaimage.h"

#include <memory>
#include <string>
#include <vector>

namespace VSTGUI
{

class CBitmap;

enum CDrawStyle
{
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked
};

enum CHoriTxtAlign
{
    kLeftText = 0,
    kCenterText,
    kRightText
};

class CDrawContext
{
public:
    virtual ~CDrawContext() = default;

    // Primitives take coordinates relative to the offset and are clipped to the clip rect.
    // Strokes lie inside the rect they outline.
    virtual void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
    virtual void drawRoundRect(const CRect& rect, CCoord radius,
                               CDrawStyle style = kDrawStroked) = 0;
    virtual void drawLine(const CPoint& from, const CPoint& to) = 0;
    // Draws the part of the bitmap that starts at sourceOffset into dest, at dest's size.
    virtual void drawBitmap(const CBitmap& bitmap, const CRect& dest,
                            const CPoint& sourceOffset = CPoint(), float alpha = 1.f) = 0;
    // UTF-8 text in the font and font colour, vertically centred in rect.
    virtual void drawString(const std::string& text, const CRect& rect,
                            CHoriTxtAlign align = kCenterText, bool antialias = true) = 0;
    virtual CCoord getStringWidth(const std::string& text) = 0;

    void setFillColor(const CColor& color) { state.fillColor = color; }
    const CColor& getFillColor() const { return state.fillColor; }
    void setFrameColor(const CColor& color) { state.frameColor = color; }
    const CColor& getFrameColor() const { return state.frameColor; }
    void setLineWidth(CCoord width) { state.lineWidth = width; }
    CCoord getLineWidth() const { return state.lineWidth; }
    void setFont(const CFontDesc& font) { state.font = font; }
    const CFontDesc& getFont() const { return state.font; }
    void setFontColor(const CColor& color) { state.fontColor = color; }
    const CColor& getFontColor() const { return state.fontColor; }
    // Multiplies into everything drawn.
    void setGlobalAlpha(float alpha) { state.globalAlpha = alpha; }
    float getGlobalAlpha() const { return state.globalAlpha; }

    // Where coordinate 0,0 of the primitives lies on the surface.
    void setOffset(const CPoint& offset) { state.offset = offset; }
    const CPoint& getOffset() const { return state.offset; }
    // In surface coordinates.
    void setClipRect(const CRect& clip) { state.clip = clip; }
    const CRect& getClipRect() const { return state.clip; }

    void saveGlobalState() { saved.push_back(state); }
    void restoreGlobalState()
    {
        if (!saved.empty())
        {
            state = saved.back();
            saved.pop_back();
        }
    }

protected:
    explicit CDrawContext(const CRect& surface) { state.clip = surface; }

    struct State
    {
        CColor fillColor = kWhiteCColor;
        CColor frameColor = kBlackCColor;
        CColor fontColor = kWhiteCColor;
        CCoord lineWidth = 1;
        CFontDesc font = kNormalFont;
        float globalAlpha = 1.f;
        CPoint offset;
        CRect clip;
    };
    State state;

private:
    std::vector<State> saved;
};

// Draws into an image of its own, transparent at first.
class COffscreenContext : public CDrawContext
{
public:
    // Null where the platform has no drawing backend.
    static std::unique_ptr<COffscreenContext> create(int32_t width, int32_t height);

    virtual bool copyImage(RGBAImage& image) = 0;

protected:
    using CDrawContext::CDrawContext;
};

} // namespace VSTGUI
