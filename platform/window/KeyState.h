#pragma once

// Key state by Windows virtual-key code, answered from our own table of the
// keys held. The message pump keeps the table from SDL's key events (SDL's
// own keyboard state never sees injected events); tests may set it directly.
// Keys are physical positions: the numeric pad answers as VK_NUMPAD0..9
// whatever the Num Lock state. Window thread only, like the pump.

#include "platform/window/WinTypes.h"

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their own codes.
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_NUMPAD9 = 0x69;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F12 = 0x7B;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;

// 0x8000 (as SHORT) while the key is held, else 0. A generic code (VK_SHIFT,
// VK_CONTROL, VK_MENU) is held when either side is. Codes without a key
// here, the mouse buttons among them, answer 0.
SHORT GetAsyncKeyState(int virtualKey);

namespace platform {

// The table itself, by SDL scancode; out-of-range codes are ignored.
void SetScancodeDown(int scancode, bool down);
void ReleaseAllKeys();

}  // namespace platform
