// A label that the user can type into. A click gives it the keyboard focus and starts editing;
// Enter or losing the focus commits the text, Escape cancels.
#pragma once

#include "ctextlabel.h"

#include <functional>
#include <string>

namespace VSTGUI
{

class CTextEdit : public CTextLabel
{
public:
    // Turns a committed text into a value; false refuses the text.
    using StringToValueFunction = std::function<bool(const std::string& text, float& value)>;

    CTextEdit(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    void setStringToValueFunction(StringToValueFunction function);

    // Kept for the description: edits always commit as a whole.
    void setImmediateTextChange(bool state) { immediateTextChange = state; }
    bool getImmediateTextChange() const { return immediateTextChange; }
    void setSecureStyle(bool state);
    bool getSecureStyle() const { return secureStyle; }
    void setDoubleClickStyle(bool state) { doubleClickStyle = state; }
    bool getDoubleClickStyle() const { return doubleClickStyle; }

    bool isEditingText() const { return editingText; }
    // While editing: the text typed so far and the cursor's position in characters.
    std::string getEditText() const;
    size_t getCursorPosition() const { return cursor; }
    // Editing starts with the whole text selected, so typing replaces it.
    bool isTextSelected() const { return allSelected; }
    bool isCursorVisible() const { return cursorVisible; }

    std::string getDisplayText() const override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& key) override;
    void takeFocus() override;
    void looseFocus() override;
    void onTick(uint32_t elapsedMs) override;

    // The cursor blinks with this half period.
    static constexpr uint32_t kBlinkMs = 500;

private:
    void startEditing();
    void commit();
    void cancel();
    void endEditingFocus();
    void edited();
    void replaceSelection();

    StringToValueFunction stringToValue;
    bool immediateTextChange = false;
    bool secureStyle = false;
    bool doubleClickStyle = false;

    bool editingText = false;
    std::u32string editText;
    size_t cursor = 0;
    bool allSelected = false;
    bool cursorVisible = true;
    uint32_t blinkElapsed = 0;
};

} // namespace VSTGUI
