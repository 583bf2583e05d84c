/*
 * Maps the basic attributes of a view, such as position, size, opacity and background, between a
 * UI description and a CView. apply settles the geometry on a local rectangle first and stores it
 * in one call, then sets the other properties in turn. No cast is needed because the parameter
 * already has the class handled here; the view must not be null.
 */
#include "creatorhelpers.h"
#include "viewcreators.h"

#include "../cview.h"

namespace VSTGUI
{
namespace UIViewCreator
{

namespace
{
class CViewCreator : public IViewCreator
{
public:
    const char* getViewName() const override { return kCView; }
    // Null marks the end of the chain of base names: this class has no base with a creator.
    const char* getBaseViewName() const override { return nullptr; }

    CView* create(const UIAttributes&, const IUIDescription*) const override
    {
        return new CView(CRect());
    }

    bool apply(CView* view, const UIAttributes& a, const IUIDescription* d) const override
    {
        // Taken from the view so that an origin without a size, or a size without an origin,
        // changes just that part.
        CRect rect = view->getViewSize();
        // A view at 0, 0 of 100 by 50 given origin 10, 20 becomes 10, 20, 110, 70; a size of 30,
        // 40 then makes it 10, 20, 40, 60. A malformed point leaves the view's own rectangle
        // alone.
        const bool geometry =
            applyPoint(a, kAttrOrigin, [&](const CPoint& p) { rect.moveTo(p); }) &&
            applyPoint(a, kAttrSize, [&](const CPoint& p) { rect.setSize(p); });
        if (!geometry)
        {
            return false;
        }
        view->setViewSize(rect);
        return applyBool(a, kAttrTransparent, [&](bool v) { view->setTransparency(v); }) &&
               applyBool(a, kAttrMouseEnabled, [&](bool v) { view->setMouseEnabled(v); }) &&
               applyBool(a, kAttrWantsFocus, [&](bool v) { view->setWantsFocus(v); }) &&
               applyDouble(a, kAttrOpacity,
                           [&](double v) { view->setAlphaValue(static_cast<float>(v)); }) &&
               applyBitmap(a, kAttrBitmap, d, [&](auto b) { view->setBackground(std::move(b)); }) &&
               applyPoint(a, kAttrBackgroundOffset,
                          [&](const CPoint& p) { view->setBackgroundOffset(p); });
    }

    bool getAttributeValue(CView* view, const std::string& name, std::string& value,
                           const IUIDescription* d) const override
    {
        if (name == kAttrOrigin)
        {
            value = UIAttributes::pointToString(view->getViewSize().getTopLeft());
        }
        else if (name == kAttrSize)
        {
            value = UIAttributes::pointToString(view->getViewSize().getSize());
        }
        else if (name == kAttrTransparent)
        {
            value = UIAttributes::boolToString(view->getTransparency());
        }
        else if (name == kAttrMouseEnabled)
        {
            value = UIAttributes::boolToString(view->getMouseEnabled());
        }
        else if (name == kAttrWantsFocus)
        {
            value = UIAttributes::boolToString(view->wantsFocus());
        }
        else if (name == kAttrOpacity)
        {
            value = UIAttributes::floatToString(view->getAlphaValue());
        }
        else if (name == kAttrBitmap)
        {
            return bitmapName(view->getBackground(), d, value);
        }
        else if (name == kAttrBackgroundOffset)
        {
            value = UIAttributes::pointToString(view->getBackgroundOffset());
        }
        else
        {
            return false;
        }
        return true;
    }
};
} // namespace

const IViewCreator& viewCreator()
{
    static const CViewCreator creator;
    return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
