/*
 * Answers key queries by Windows virtual-key code from a table of held keys indexed by SDL
 * scancode. SetScancodeDown and ReleaseAllKeys write the table; GetAsyncKeyState turns the code
 * into scancodes, by arithmetic for the regular runs and through fixedKeys for the rest, and
 * reports whether one of them is held.
 */
#include "platform/window/KeyState.h"

#include <SDL_scancode.h>

#include <array>

namespace {

std::array<bool, SDL_NUM_SCANCODES> held{};

struct KeyMapping
{
    int virtualKey;
    SDL_Scancode first;
    SDL_Scancode second;  // SDL_SCANCODE_UNKNOWN when there is one key
};

// Modifiers appear three times: the generic code names both sides, and the left and right codes
// name one each.
const KeyMapping fixedKeys[] = {
    {VK_BACK, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN},
    {VK_TAB, SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN},
    {VK_RETURN, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    {VK_SHIFT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    {VK_CONTROL, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
    {VK_MENU, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
    {VK_PAUSE, SDL_SCANCODE_PAUSE, SDL_SCANCODE_UNKNOWN},
    {VK_ESCAPE, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    {VK_SPACE, SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},
    {VK_PRIOR, SDL_SCANCODE_PAGEUP, SDL_SCANCODE_UNKNOWN},
    {VK_NEXT, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_UNKNOWN},
    {VK_END, SDL_SCANCODE_END, SDL_SCANCODE_UNKNOWN},
    {VK_HOME, SDL_SCANCODE_HOME, SDL_SCANCODE_UNKNOWN},
    {VK_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    {VK_UP, SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},
    {VK_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
    {VK_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},
    {VK_INSERT, SDL_SCANCODE_INSERT, SDL_SCANCODE_UNKNOWN},
    {VK_DELETE, SDL_SCANCODE_DELETE, SDL_SCANCODE_UNKNOWN},
    {VK_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_UNKNOWN},
    {VK_ADD, SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_UNKNOWN},
    {VK_SUBTRACT, SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_UNKNOWN},
    {VK_DECIMAL, SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_UNKNOWN},
    {VK_DIVIDE, SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_UNKNOWN},
    {VK_LSHIFT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_UNKNOWN},
    {VK_RSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_UNKNOWN},
    {VK_LCONTROL, SDL_SCANCODE_LCTRL, SDL_SCANCODE_UNKNOWN},
    {VK_RCONTROL, SDL_SCANCODE_RCTRL, SDL_SCANCODE_UNKNOWN},
    {VK_LMENU, SDL_SCANCODE_LALT, SDL_SCANCODE_UNKNOWN},
    {VK_RMENU, SDL_SCANCODE_RALT, SDL_SCANCODE_UNKNOWN},
};

// The runs of codes whose keys SDL numbers in the same order.
SDL_Scancode RunScancode(int virtualKey)
{
    // 'C' is two past 'A' and so gives SDL_SCANCODE_A + 2.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (virtualKey - 'A'));
    // SDL numbers the digit row 1..9, 0.
    if (virtualKey == '0')
        return SDL_SCANCODE_0;
    if (virtualKey >= '1' && virtualKey <= '9')
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (virtualKey - '1'));
    if (virtualKey == VK_NUMPAD0)
        return SDL_SCANCODE_KP_0;
    // The keypad is also numbered 1..9, 0, hence the separate zero and the extra -1: 0x63 gives
    // KP_1 + 2, which is KP_3.
    if (virtualKey > VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (virtualKey - VK_NUMPAD0 - 1));
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (virtualKey - VK_F1));
    return SDL_SCANCODE_UNKNOWN;
}

// The check lets callers pass an empty second slot or a failed run lookup directly.
bool IsHeld(SDL_Scancode code) { return code != SDL_SCANCODE_UNKNOWN && held[code]; }

}  // namespace

SHORT GetAsyncKeyState(int virtualKey)
{
    // A code outside the runs yields UNKNOWN here and starts as not held, leaving the answer to
    // the table.
    bool down = IsHeld(RunScancode(virtualKey));
    for (const KeyMapping& key : fixedKeys)
        if (key.virtualKey == virtualKey)
            down = down || IsHeld(key.first) || IsHeld(key.second);
    // As a SHORT this is -32768, so both a sign test and a mask with 0x8000 see the key as held.
    return down ? static_cast<SHORT>(0x8000) : 0;
}

namespace platform {

void SetScancodeDown(int scancode, bool down)
{
    // Keeps the index inside the array and leaves the UNKNOWN slot unset.
    if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES)
        held[scancode] = down;
}

void ReleaseAllKeys() { held.fill(false); }

}  // namespace platform
