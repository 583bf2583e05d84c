// A control that shows text in a font and colour, over an optional back and frame.
#pragma once

#include "ccolor.h"
#include "ccontrol.h"
#include "cdrawcontext.h"
#include "cfont.h"

#include <string>

namespace VSTGUI
{

// Holds the look as members whose defaults apply until a setter replaces them. The protected steps
// let a subclass paint the same back and text around drawing of its own.
class CParamDisplay : public CControl
{
public:
    // Bits that combine in one integer: 36 is kNoFrame with kShadowText.
    enum Style
    {
        k3DIn = 1 << 0,
        k3DOut = 1 << 1,
        kNoFrame = 1 << 2,
        kNoTextStyle = 1 << 3,
        kNoDrawStyle = 1 << 4,
        kShadowText = 1 << 5,
        kRoundRectStyle = 1 << 6
    };

    CParamDisplay(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    void setFont(const CFontDesc& f);
    // The reference is to the member itself, so it shows later setFont calls and must not outlive
    // the control.
    const CFontDesc& getFont() const { return font; }
    void setFontColor(const CColor& c);
    const CColor& getFontColor() const { return fontColor; }
    void setBackColor(const CColor& c);
    const CColor& getBackColor() const { return backColor; }
    void setFrameColor(const CColor& c);
    const CColor& getFrameColor() const { return frameColor; }
    void setShadowColor(const CColor& c);
    const CColor& getShadowColor() const { return shadowColor; }
    void setAntialias(bool state);
    bool getAntialias() const { return antialias; }
    void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiAlign; }
    // Replaces the whole set of bits; combine with getStyle to keep those already set.
    void setStyle(int32_t s);
    int32_t getStyle() const { return style; }
    void setRoundRectRadius(CCoord r);
    CCoord getRoundRectRadius() const { return roundRectRadius; }
    void setFrameWidth(CCoord w);
    CCoord getFrameWidth() const { return frameWidth; }
    void setTextInset(const CPoint& inset);
    const CPoint& getTextInset() const { return textInset; }
    void setShadowTextOffset(const CPoint& offset);
    const CPoint& getShadowTextOffset() const { return shadowTextOffset; }
    // Digits after the decimal point: 0 shows 3.7 as 4.
    void setPrecision(int32_t digits);
    int32_t getPrecision() const { return precision; }

    // The text to show: the value with its precision here; labels show their own text.
    virtual std::string getDisplayText() const;

    void draw(CDrawContext* context) override;

protected:
    // Must run before the text, which its fill would cover.
    void drawBack(CDrawContext* context);
    // Leaves its font and font colour set in the context.
    void drawPlatformText(CDrawContext* context, const std::string& text);
    // The view less the inset on each side: 100 wide with an inset of 4 leaves 92.
    CRect getTextRect() const;

private:
    CFontDesc font = kNormalFont;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CColor shadowColor = kBlackCColor;
    bool antialias = true;
    CHoriTxtAlign horiAlign = kCenterText;
    int32_t style = 0;
    // Read only with kRoundRectStyle.
    CCoord roundRectRadius = 6;
    CCoord frameWidth = 1;
    CPoint textInset;
    CPoint shadowTextOffset{1, 1};
    int32_t precision = 2;
};

} // namespace VSTGUI
