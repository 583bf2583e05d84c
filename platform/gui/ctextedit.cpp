/*
 * Edits a label's text in place, keeping the typed characters apart from the label's own text
 * until they are committed. Focus drives the cycle: a click asks the frame for it, takeFocus
 * starts editing and looseFocus commits. Keys change a UTF-32 copy, so the cursor counts code
 * points rather than bytes, and edited then restarts the blink and redraws. editingText marks the
 * state, and commit and cancel clear it first so that a later loss of focus has nothing to commit.
 */
#include "ctextedit.h"

#include "cframe.h"
#include "utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace VSTGUI
{

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32_t tag)
    : CTextLabel(size, listener, tag)
{
    setWantsFocus(true);
}

void CTextEdit::setStringToValueFunction(StringToValueFunction function)
{
    stringToValue = std::move(function);
}

void CTextEdit::setSecureStyle(bool state)
{
    secureStyle = state;
    invalid();
}

std::string CTextEdit::getEditText() const
{
    return utf32ToUtf8(editText);
}

std::string CTextEdit::getDisplayText() const
{
    std::string text = editingText ? getEditText() : getText();
    if (secureStyle)
    {
        // One star for each code point, not each byte, so cursor positions also fit the masked
        // text.
        return std::string(utf8ToUtf32(text).size(), '*');
    }
    return text;
}

void CTextEdit::draw(CDrawContext* context)
{
    if (!editingText)
    {
        CTextLabel::draw(context);
        return;
    }
    drawBack(context);
    const std::string text = getDisplayText();
    context->setFont(getFont());
    const CRect rect = getTextRect();
    const CCoord width = context->getStringWidth(text);
    if (allSelected && !text.empty())
    {
        const CColor font = getFontColor();
        context->setFillColor(CColor(font.red, font.green, font.blue, 96));
        const CCoord left = getHoriAlign() == kCenterText
                                ? rect.left + (rect.getWidth() - width) / 2
                            : getHoriAlign() == kRightText ? rect.right - width
                                                           : rect.left;
        // Rounds outwards to whole pixels: 10.4 to 30.2 becomes 10 to 31. Drawn before the text so
        // that it lies beneath.
        context->drawRect(CRect(std::floor(left), rect.top, std::ceil(left + width), rect.bottom),
                          kDrawFilled);
    }
    drawPlatformText(context, text);
    if (!cursorVisible)
    {
        return;
    }
    // The cursor stands after the first `cursor` characters of the text as drawn.
    std::u32string shown = utf8ToUtf32(text);
    // The width of the part before the cursor is its distance from the start of the text; min
    // keeps the cut within the text.
    const CCoord before =
        context->getStringWidth(utf32ToUtf8(shown.substr(0, std::min(cursor, shown.size()))));
    CCoord start = rect.left;
    if (getHoriAlign() == kCenterText)
    {
        // Centred text shifts as it grows: a width of 40 in a rect of 100 starts 30 from the left.
        start = rect.left + (rect.getWidth() - width) / 2;
    }
    else if (getHoriAlign() == kRightText)
    {
        start = rect.right - width;
    }
    const CCoord x = std::floor(start + before);
    context->setFillColor(getFontColor());
    context->drawRect(CRect(x, rect.top, x + 1, rect.bottom), kDrawFilled);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
    {
        return kMouseEventNotHandled;
    }
    if (!editingText)
    {
        if (CFrame* frame = getFrame())
        {
            frame->setFocusView(this);
        }
        else
        {
            // With no frame there is no focus to wait for, so editing starts directly.
            startEditing();
        }
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus()
{
    startEditing();
}

void CTextEdit::looseFocus()
{
    if (editingText)
    {
        commit();
    }
}

void CTextEdit::startEditing()
{
    // Loading the text again would throw away what has been typed.
    if (editingText)
    {
        return;
    }
    editingText = true;
    editText = utf8ToUtf32(getText());
    cursor = editText.size();
    allSelected = true;
    edited();
}

void CTextEdit::edited()
{
    cursorVisible = true;
    blinkElapsed = 0;
    invalid();
}

void CTextEdit::commit()
{
    editingText = false;
    allSelected = false;
    const std::string typed = utf32ToUtf8(editText);
    editText.clear();
    invalid();
    if (typed == getText())
    {
        return; // nothing was changed: no edit to report
    }
    // Starts as the current value, which stays if the text is not a number.
    float value = getValue();
    if (stringToValue)
    {
        // A refused text leaves the shown text as it was.
        if (!stringToValue(typed, value))
        {
            return;
        }
    }
    else
    {
        // Unbound, the text is the content; a number in it also becomes the value.
        float parsed = 0;
        const char* end = typed.data() + typed.size();
        // The number must use up the whole text: 12.5 becomes the value, but 12 dB stops early and
        // leaves it alone. An empty text also stops at its end, hence the second test.
        if (std::from_chars(typed.data(), end, parsed).ptr == end && !typed.empty())
        {
            value = parsed;
        }
    }
    // Set before the value, so that a listener called by valueChanged finds the new text.
    setText(typed);
    beginEdit();
    setValue(value);
    bounceValue();
    valueChanged();
    endEdit();
}

// The label's text was not touched during editing, so dropping the copy restores it, and no edit
// is reported.
void CTextEdit::cancel()
{
    editingText = false;
    allSelected = false;
    editText.clear();
    invalid();
}

void CTextEdit::endEditingFocus()
{
    CFrame* frame = getFrame();
    if (frame && frame->getFocusView() == this)
    {
        // The frame calls looseFocus, which commits while still editing.
        frame->setFocusView(nullptr);
    }
    else if (editingText)
    {
        commit();
    }
}

// Returns 1 for a key that was used and -1 for one left to others.
int32_t CTextEdit::onKeyDown(VstKeyCode& key)
{
    if (!editingText)
    {
        return -1;
    }
    switch (key.virt)
    {
    case VKEY_RETURN:
    case VKEY_ENTER:
        endEditingFocus();
        return 1;
    case VKEY_ESCAPE:
    {
        // Must come before the focus is given up, or looseFocus would find editing still on and
        // commit the text.
        cancel();
        CFrame* frame = getFrame();
        if (frame && frame->getFocusView() == this)
        {
            frame->setFocusView(nullptr);
        }
        return 1;
    }
    case VKEY_BACK:
        if (allSelected)
        {
            replaceSelection();
        }
        else if (cursor > 0)
        {
            // Steps back first: at cursor 3 this removes index 2 and leaves the cursor at 2.
            editText.erase(--cursor, 1);
        }
        edited();
        return 1;
    case VKEY_DELETE:
        if (allSelected)
        {
            replaceSelection();
        }
        else if (cursor < editText.size())
        {
            // The cursor stays, as the next character moves into its place.
            editText.erase(cursor, 1);
        }
        edited();
        return 1;
    case VKEY_LEFT:
        // Right after editing starts, this drops the selection and also steps back from the end.
        allSelected = false;
        if (cursor > 0)
        {
            --cursor;
        }
        edited();
        return 1;
    case VKEY_RIGHT:
        allSelected = false;
        if (cursor < editText.size())
        {
            ++cursor;
        }
        edited();
        return 1;
    case VKEY_HOME:
        allSelected = false;
        cursor = 0;
        edited();
        return 1;
    case VKEY_END:
        allSelected = false;
        cursor = editText.size();
        edited();
        return 1;
    case VKEY_SPACE:
        // Space arrives as a virtual key, so its character is filled in here to be inserted like
        // typed text.
        key.character = U' ';
        break;
    case 0:
        break;
    default:
        return -1; // Tab and the rest belong to the frame
    }
    // Shortcuts with Ctrl or Command are not text.
    if (key.character < 0x20 || key.character == 0x7F ||
        (key.modifier & (MODIFIER_CONTROL | MODIFIER_COMMAND)) != 0)
    {
        return -1;
    }
    if (allSelected)
    {
        replaceSelection();
    }
    // Inserts, then steps past: b typed into ac at cursor 1 gives abc with the cursor at 2.
    editText.insert(cursor++, 1, key.character);
    edited();
    return 1;
}

// The selection is all or nothing, so the whole text goes; a typed character is then inserted by
// the caller.
void CTextEdit::replaceSelection()
{
    allSelected = false;
    editText.clear();
    cursor = 0;
    edited();
}

void CTextEdit::onTick(uint32_t elapsedMs)
{
    if (!editingText)
    {
        return;
    }
    blinkElapsed += elapsedMs;
    // A late tick can span several half periods: 1200 ms from zero toggles twice and carries 200
    // over.
    while (blinkElapsed >= kBlinkMs)
    {
        blinkElapsed -= kBlinkMs;
        cursorVisible = !cursorVisible;
        invalid();
    }
}

} // namespace VSTGUI
