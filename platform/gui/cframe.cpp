/*
 * Routes platform input into the view tree and paints the tree with its focus ring. Mouse events
 * go down through the container's own handlers, while keys and timer ticks go to the focus view. A
 * press has to be handled before moves and the release are passed on. Every focus change made here
 * runs through setFocusView, which notifies both views and marks their areas dirty for the shell
 * to redraw.
 */
#include "cframe.h"

#include "cdrawcontext.h"

#include <vector>

namespace VSTGUI
{

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor)
    : CViewContainer(size), editor(editor)
{
    setTransparency(true);
}

CFrame::~CFrame()
{
    // The views go now: drop the focus without telling them, their listeners may be gone.
    focusView = nullptr;
}

CMouseEventResult CFrame::platformOnMouseDown(CPoint where, const CButtonState& buttons)
{
    lastMouse = where;
    // A click outside the focus view ends its editing, as the user expects of a text field.
    if (focusView && !focusView->getFrameRect().pointInside(where))
    {
        setFocusView(nullptr);
    }
    const CMouseEventResult result = onMouseDown(where, buttons);
    // A view that answers kMouseDownEventHandledButDontNeedMovedOrUpEvents leaves this false, so
    // the rest of that gesture is not forwarded.
    mouseDown = result == kMouseEventHandled;
    return result;
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint where, const CButtonState& buttons)
{
    lastMouse = where;
    if (!mouseDown)
    {
        return kMouseEventNotHandled;
    }
    return onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint where, const CButtonState& buttons)
{
    lastMouse = where;
    if (!mouseDown)
    {
        return kMouseEventNotHandled;
    }
    mouseDown = false;
    return onMouseUp(where, buttons);
}

bool CFrame::platformOnMouseWheel(float distance, const CButtonState& buttons)
{
    return platformOnMouseWheel(lastMouse, distance, buttons);
}

bool CFrame::platformOnMouseWheel(CPoint where, float distance, const CButtonState& buttons)
{
    lastMouse = where;
    return onWheel(where, distance, buttons);
}

bool CFrame::platformOnKeyDown(VstKeyCode key)
{
    // The focus view is asked first, so a view that uses Tab itself keeps it from moving the
    // focus.
    if (focusView && focusView->onKeyDown(key) == 1)
    {
        return true;
    }
    if (key.virt == VKEY_TAB)
    {
        return advanceNextFocusView((key.modifier & MODIFIER_SHIFT) != 0);
    }
    return false;
}

bool CFrame::platformOnKeyUp(VstKeyCode key)
{
    return focusView && focusView->onKeyUp(key) == 1;
}

void CFrame::platformOnActivate(bool active)
{
    // Only losing the keyboard matters: the focus view is told to let go, and regaining the
    // keyboard does not bring the focus back.
    if (!active)
    {
        setFocusView(nullptr);
    }
}

void CFrame::platformOnTimer(uint32_t elapsedMs)
{
    if (focusView)
    {
        focusView->onTick(elapsedMs);
    }
}

void CFrame::platformDrawRect(CDrawContext* context, const CRect& updateRect)
{
    context->saveGlobalState();
    // Drawing is limited to what lies in both the frame and the update rect. The clip and offset
    // set here are undone by restoreGlobalState, so the caller's context state survives.
    CRect clip = getViewSize();
    clip.bound(updateRect);
    context->setClipRect(clip);
    context->setOffset(CPoint());
    draw(context);
    drawFocusRing(context);
    context->restoreGlobalState();
}

void CFrame::drawFocusRing(CDrawContext* context)
{
    if (!focusDrawing || !focusView || focusWidth <= 0)
    {
        return;
    }
    // Just outside the view, so it covers none of the view's own pixels.
    CRect ring = focusView->getFrameRect();
    // Strokes lie inside the rect they outline, so growing the rect by the line width puts the
    // ring in the band around the view.
    ring.extend(focusWidth, focusWidth);
    context->setFrameColor(focusColor);
    context->setLineWidth(focusWidth);
    context->drawRect(ring, kDrawStroked);
}

bool CFrame::render(RGBAImage& image)
{
    const CRect bounds(CPoint(), getViewSize().getSize());
    auto context = COffscreenContext::create(static_cast<int32_t>(bounds.getWidth()),
                                             static_cast<int32_t>(bounds.getHeight()));
    if (!context)
    {
        return false;
    }
    platformDrawRect(context.get(), bounds);
    return context->copyImage(image);
}

void CFrame::setFocusView(CView* view)
{
    if (view == focusView)
    {
        return;
    }
    CView* old = focusView;
    // Cleared before looseFocus runs, so a callback that asks for the focus view gets null, and
    // one that sets a new focus does not make the old view lose it twice.
    focusView = nullptr;
    if (old)
    {
        old->looseFocus();
        // Grown by the ring's width, otherwise the old ring's pixels would stay on screen.
        invalidRect(CRect(old->getFrameRect()).extend(focusWidth, focusWidth));
    }
    // looseFocus may have moved the focus itself.
    if (view && !focusView)
    {
        // Set before takeFocus, so the view already counts as the focus view inside that call.
        focusView = view;
        view->takeFocus();
        invalidRect(CRect(view->getFrameRect()).extend(focusWidth, focusWidth));
    }
}

bool CFrame::advanceNextFocusView(bool reverse)
{
    std::vector<CView*> candidates;
    forEachDescendant(
        [&candidates](CView* view)
        {
            if (view->wantsFocus() && view->getMouseEnabled())
            {
                candidates.push_back(view);
            }
        });
    if (candidates.empty())
    {
        return false;
    }
    // Used when no candidate has the focus: forward starts at the first, reverse at the last.
    size_t index = reverse ? candidates.size() - 1 : 0;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (candidates[i] == focusView)
        {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping below
            // zero. With three candidates, reverse from 0 gives (0 + 3 - 1) % 3 = 2.
            index = reverse ? (i + candidates.size() - 1) % candidates.size()
                            : (i + 1) % candidates.size();
            break;
        }
    }
    setFocusView(candidates[index]);
    return true;
}

void CFrame::setFocusDrawingEnabled(bool state)
{
    focusDrawing = state;
    invalid();
}

void CFrame::setFocusColor(const CColor& color)
{
    focusColor = color;
    invalid();
}

void CFrame::setFocusWidth(double width)
{
    focusWidth = width;
    invalid();
}

void CFrame::invalidRect(const CRect& rect)
{
    // Works on a copy cut to the frame, so parts of a view or ring that stick out do not enlarge
    // the dirty area.
    CRect r = rect;
    r.bound(getViewSize());
    dirty.unite(r);
}

} // namespace VSTGUI
