// The root of a view tree. It owns the views, takes the platform's input (the X11 window, or a
// test that calls these entry points directly), keeps the keyboard focus and its ring, and
// collects what needs redrawing. It knows no window: a platform shell drives it.
#pragma once

#include "ccolor.h"
#include "cviewcontainer.h"
#include "rgbaimage.h"

#include <cstdint>

namespace VSTGUI
{

class CDrawContext;

// What the frame asks of the editor it belongs to.
class VSTGUIEditorInterface
{
public:
    virtual ~VSTGUIEditorInterface() = default;
    // The host's knob mode: kCircularMode, kRelativCircularMode or kLinearMode.
    virtual int32_t getKnobMode() const = 0;
};

enum CKnobMode : int32_t
{
    kCircularMode = 0,
    kRelativCircularMode = 1,
    kLinearMode = 2
};

class CFrame final : public CViewContainer
{
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* editor = nullptr);
    ~CFrame() override;

    // Platform entry points, in frame coordinates.
    CMouseEventResult platformOnMouseDown(CPoint where, const CButtonState& buttons);
    CMouseEventResult platformOnMouseMoved(CPoint where, const CButtonState& buttons);
    CMouseEventResult platformOnMouseUp(CPoint where, const CButtonState& buttons);
    // At the last position the mouse was seen at.
    bool platformOnMouseWheel(float distance, const CButtonState& buttons);
    bool platformOnMouseWheel(CPoint where, float distance, const CButtonState& buttons);
    // The focus view first; Tab and Shift-Tab move the focus when it does not take the key.
    bool platformOnKeyDown(VstKeyCode key);
    bool platformOnKeyUp(VstKeyCode key);
    // The window lost (false) or gained the keyboard.
    void platformOnActivate(bool active);
    // Time for blinking cursors; the shell calls it from its timer.
    void platformOnTimer(uint32_t elapsedMs);
    // Draws the part of the frame inside updateRect.
    void platformDrawRect(CDrawContext* context, const CRect& updateRect);

    // Draws the whole frame into an image of its size; false without a drawing backend.
    bool render(RGBAImage& image);

    // The view that gets the keys. Null removes the focus: the old view's looseFocus runs first.
    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }
    // Moves the focus to the next (or previous) view that wants it.
    bool advanceNextFocusView(bool reverse = false);

    void setFocusDrawingEnabled(bool state);
    bool focusDrawingEnabled() const { return focusDrawing; }
    void setFocusColor(const CColor& color);
    const CColor& getFocusColor() const { return focusColor; }
    void setFocusWidth(double width);
    double getFocusWidth() const { return focusWidth; }

    int32_t getKnobMode() const { return editor ? editor->getKnobMode() : kCircularMode; }
    VSTGUIEditorInterface* getEditor() const { return editor; }

    // What needs redrawing since the last clearDirtyRect, in frame coordinates.
    void invalidRect(const CRect& rect);
    const CRect& getDirtyRect() const { return dirty; }
    void clearDirtyRect() { dirty = CRect(); }

private:
    void drawFocusRing(CDrawContext* context);

    VSTGUIEditorInterface* editor;
    CView* focusView = nullptr;
    bool mouseDown = false;
    CPoint lastMouse;
    bool focusDrawing = false;
    CColor focusColor = kBlackCColor;
    double focusWidth = 1;
    CRect dirty;
};

} // namespace VSTGUI
