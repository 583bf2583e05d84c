/*
 * Draws child views and routes the mouse to them, shifting points by the container's top left
 * corner on the way down. Drawing runs through the list forwards, while presses and the wheel
 * search it backwards, so the view on top is asked first. A child that handles a press is kept in
 * mouseDownView and receives the moves and the release that follow. Children leave the list only
 * when the container is destroyed, so that pointer stays valid in between.
 */
#include "cviewcontainer.h"

#include "cbitmap.h"
#include "cdrawcontext.h"

namespace VSTGUI
{

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::~CViewContainer()
{
    mouseDownView = nullptr;
    children.clear();
}

void CViewContainer::addView(std::unique_ptr<CView> view)
{
    if (!view)
    {
        return;
    }
    // Must come before invalid() below, which needs the parent link to find the frame.
    view->setParentView(this);
    children.push_back(std::move(view));
    children.back()->invalid();
}

CView* CViewContainer::getView(size_t index) const
{
    return index < children.size() ? children[index].get() : nullptr;
}

void CViewContainer::forEachDescendant(const std::function<void(CView*)>& visit) const
{
    // Each child is visited before its own descendants, matching the order in which they are
    // drawn.
    for (const auto& child : children)
    {
        visit(child.get());
        if (auto* container = dynamic_cast<CViewContainer*>(child.get()))
        {
            container->forEachDescendant(visit);
        }
    }
}

void CViewContainer::setBackgroundColor(const CColor& color)
{
    backgroundColor = color;
    invalid();
}

void CViewContainer::setBackgroundColorDrawStyle(CDrawStyleBackground style)
{
    backgroundDrawStyle = style;
    invalid();
}

void CViewContainer::drawBackground(CDrawContext* context)
{
    if (!getTransparency())
    {
        context->setFillColor(backgroundColor);
        context->setFrameColor(backgroundColor);
        context->setLineWidth(1);
        // Indexed by CDrawStyleBackground, so the order here must follow that enum: 0 stroked, 1
        // filled, 2 both.
        const CDrawStyle styles[] = {kDrawStroked, kDrawFilled, kDrawFilledAndStroked};
        context->drawRect(size, styles[backgroundDrawStyle]);
    }
    if (CBitmap* bitmap = getBackground())
    {
        context->drawBitmap(*bitmap, size, getBackgroundOffset());
    }
}

void CViewContainer::drawChildren(CDrawContext* context)
{
    // The context's offset is the origin of the parent's coordinates. With an offset of (10, 10)
    // and this container at (5, 20), the children's origin is (15, 30).
    const CPoint origin = context->getOffset() + size.getTopLeft();
    const CRect clip = context->getClipRect();
    for (const auto& child : children)
    {
        CRect childClip = child->getViewSize();
        childClip.offset(origin.x, origin.y);
        childClip.bound(clip);
        if (childClip.isEmpty())
        {
            continue;
        }
        context->saveGlobalState();
        context->setOffset(origin);
        context->setClipRect(childClip);
        // Alpha multiplies down the tree: a child at 0.5 in a container at 0.5 draws at 0.25. The
        // restore below keeps it from reaching the next sibling.
        context->setGlobalAlpha(context->getGlobalAlpha() * child->getAlphaValue());
        child->draw(context);
        context->restoreGlobalState();
    }
}

void CViewContainer::draw(CDrawContext* context)
{
    drawBackground(context);
    drawChildren(context);
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    mouseDownView = nullptr;
    CPoint local = where - size.getTopLeft();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = it->get();
        if (!child->getMouseEnabled() || !child->hitTest(local))
        {
            continue;
        }
        const CMouseEventResult result = child->onMouseDown(local, buttons);
        // Only this result starts a capture; the other handled result ends the search but leaves
        // mouseDownView null, so moves and the release are not forwarded.
        if (result == kMouseEventHandled)
        {
            mouseDownView = child;
        }
        if (result == kMouseEventHandled ||
            result == kMouseDownEventHandledButDontNeedMovedOrUpEvents)
        {
            return result;
        }
        // A view that did not want the click lets the ones below it have it.
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!mouseDownView)
    {
        return kMouseEventNotHandled;
    }
    CPoint local = where - size.getTopLeft();
    return mouseDownView->onMouseMoved(local, buttons);
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (!mouseDownView)
    {
        return kMouseEventNotHandled;
    }
    CView* view = mouseDownView;
    // Cleared before the child is called, so no capture is held while its handler runs.
    mouseDownView = nullptr;
    CPoint local = where - size.getTopLeft();
    return view->onMouseUp(local, buttons);
}

bool CViewContainer::onWheel(const CPoint& where, float distance, const CButtonState& buttons)
{
    const CPoint local = where - size.getTopLeft();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = it->get();
        if (child->getMouseEnabled() && child->hitTest(local) &&
            child->onWheel(local, distance, buttons))
        {
            return true;
        }
    }
    return false;
}

} // namespace VSTGUI
