// Mouse buttons, modifiers and keys as the views receive them.
#pragma once

#include <cstdint>

namespace VSTGUI
{

enum CButton : int32_t
{
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5, // the Ctrl key
    kAlt = 1 << 6,
    kApple = 1 << 7, // the Command (Super) key
    kDoubleClick = 1 << 8
};

class CButtonState
{
public:
    constexpr CButtonState(int32_t state = 0) : state(state) {} // NOLINT: a set of bits

    bool isLeftButton() const { return (state & kLButton) != 0; }
    bool isDoubleClick() const { return (state & kDoubleClick) != 0; }
    int32_t getModifierState() const { return state & (kShift | kControl | kAlt | kApple); }
    int32_t operator&(int32_t bits) const { return state & bits; }
    int32_t operator()() const { return state; }

private:
    int32_t state;
};

enum CMouseEventResult
{
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents
};

// The same numbers as the host's virtual key codes.
enum VirtualKey : int16_t
{
    VKEY_BACK = 1,
    VKEY_TAB,
    VKEY_CLEAR,
    VKEY_RETURN,
    VKEY_PAUSE,
    VKEY_ESCAPE,
    VKEY_SPACE,
    VKEY_NEXT,
    VKEY_END,
    VKEY_HOME,
    VKEY_LEFT,
    VKEY_UP,
    VKEY_RIGHT,
    VKEY_DOWN,
    VKEY_PAGEUP,
    VKEY_PAGEDOWN,
    VKEY_SELECT,
    VKEY_PRINT,
    VKEY_ENTER,
    VKEY_SNAPSHOT,
    VKEY_INSERT,
    VKEY_DELETE
};

enum ModifierKey : int16_t
{
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,
    MODIFIER_CONTROL = 1 << 3
};

// A key press: a character (0 when none) and/or a virtual key, with modifiers.
struct VstKeyCode
{
    char32_t character = 0;
    int16_t virt = 0;
    int16_t modifier = 0;
};

} // namespace VSTGUI
