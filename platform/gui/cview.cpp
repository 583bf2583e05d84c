/*
 * Gives views their default behaviour: draw a background bitmap, leave input to others, and ask
 * for a redraw when something visible changes. The setters here store the new value and then call
 * invalid(), which climbs the parent links to the frame and hands it the view's rect in frame
 * coordinates. Without a frame above the view, invalid() does nothing.
 */
#include "cview.h"

#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"

namespace VSTGUI
{

CView::CView(const CRect& size) : size(size) {}

CView::~CView() = default;

void CView::draw(CDrawContext* context)
{
    if (background)
    {
        context->drawBitmap(*background, size, backgroundOffset);
    }
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint&, float, const CButtonState&)
{
    return false;
}

int32_t CView::onKeyDown(VstKeyCode&)
{
    return -1;
}

int32_t CView::onKeyUp(VstKeyCode&)
{
    return -1;
}

void CView::setViewSize(const CRect& rect)
{
    // The old rect is invalidated as well, so the area the view leaves gets redrawn.
    invalid();
    size = rect;
    invalid();
}

CRect CView::getFrameRect() const
{
    CRect rect = size;
    // Adds each ancestor's origin: (5, 5) in a container at (10, 20) under a frame at (0, 0) gives
    // (15, 25).
    for (const CView* p = parent; p; p = p->parent)
    {
        rect.offset(p->size.left, p->size.top);
    }
    return rect;
}

void CView::setTransparency(bool state)
{
    transparent = state;
    invalid();
}

void CView::setAlphaValue(float alpha)
{
    alphaValue = alpha;
    invalid();
}

void CView::setBackground(std::shared_ptr<CBitmap> bitmap)
{
    background = std::move(bitmap);
    invalid();
}

void CView::setBackgroundOffset(const CPoint& offset)
{
    backgroundOffset = offset;
    invalid();
}

CFrame* CView::getFrame() const
{
    const CView* view = this;
    while (view->parent)
    {
        view = view->parent;
    }
    return dynamic_cast<CFrame*>(const_cast<CView*>(view));
}

void CView::invalid()
{
    if (CFrame* frame = getFrame())
    {
        frame->invalidRect(getFrameRect());
    }
}

} // namespace VSTGUI
