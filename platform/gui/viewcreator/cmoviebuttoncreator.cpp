/*
 * Connects CMovieButton to UI descriptions. create makes a button with an empty rectangle, apply
 * moves the image height and the number of sub-pixmaps from attribute text into it, and
 * getAttributeValue turns the same two settings back into text. The last two cast the CView they
 * are given and return false for another class.
 */
#include "creatorhelpers.h"
#include "viewcreators.h"

#include "../cmoviebutton.h"

namespace VSTGUI
{
namespace UIViewCreator
{

namespace
{
class CMovieButtonCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCMovieButton; }
    const char* getBaseViewName() const override { return kCControl; }

    CView* create(const UIAttributes&, const IUIDescription*) const override
    {
        return new CMovieButton(CRect());
    }

    bool apply(CView* view, const UIAttributes& a, const IUIDescription*) const override
    {
        auto* button = dynamic_cast<CMovieButton*>(view);
        if (!button)
        {
            return false;
        }
        // A bad height stops the chain before the pixmap count is looked at, but a bad count is
        // found after the height has already been set.
        return applyDouble(a, kAttrHeightOfOneImage,
                           [&](double v) { button->setHeightOfOneImage(v); }) &&
               applyInteger(a, kAttrSubPixmaps, [&](int32_t v) { button->setNumSubPixmaps(v); });
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription*) const override
    {
        auto* button = dynamic_cast<CMovieButton*>(view);
        if (!button)
        {
            return false;
        }
        if (name == kAttrHeightOfOneImage)
        {
            value = UIAttributes::doubleToString(button->getHeightOfOneImage());
        }
        else if (name == kAttrSubPixmaps)
        {
            value = std::to_string(button->getNumSubPixmaps());
        }
        else
        {
            return false;
        }
        return true;
    }
};
} // namespace

const IViewCreator& movieButtonCreator()
{
    // Built on the first call and returned by later ones; it holds no state, so callers can share
    // it.
    static const CMovieButtonCreator creator;
    return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
