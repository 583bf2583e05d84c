// An on/off button drawn from a strip of two images: the second shows when the value is the
// maximum, the first otherwise. A click toggles between minimum and maximum.
#pragma once

#include "ccontrol.h"

namespace VSTGUI
{

class CMovieButton : public CControl
{
public:
    CMovieButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    // 0 means the view's height.
    void setHeightOfOneImage(CCoord height);
    CCoord getHeightOfOneImage() const;
    // Kept for the description; the button always uses two images.
    void setNumSubPixmaps(int32_t count) { subPixmaps = count; }
    int32_t getNumSubPixmaps() const { return subPixmaps; }

    bool isOn() const { return getValue() == getMax(); }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

private:
    CCoord heightOfOneImage = 0;
    int32_t subPixmaps = 0;
};

} // namespace VSTGUI
