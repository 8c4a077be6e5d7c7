#pragma once

// The window thread's message queue, fed from SDL's events: what the
// kernel's frame takes and dispatches to the window procedure.
//
// SDL event                              message
// focus gained/lost, minimised/restored  WM_ACTIVATE: low word of wparam
//                                        WA_ACTIVE while the window has the
//                                        focus, else WA_INACTIVE; high word 1
//                                        while minimised. SDL cannot tell a
//                                        click activation apart, so focus
//                                        always counts as WA_ACTIVE.
// window close, quit request             WM_CLOSE
// mouse motion, left/right button        WM_MOUSEMOVE, WM_LBUTTONDOWN/UP,
//                                        WM_RBUTTONDOWN/UP; lparam x | y << 16
//                                        (see below), wparam MK_ flags
// key down/up                            no message: the key table behind
//                                        GetAsyncKeyState (KeyState.h)
//
// Mouse coordinates are those of the event: window pixels, or the logical
// units of a renderer on the window that has a logical size (SDL converts
// them itself). Negative ones, which X11 reports while a button is held
// outside the window, become 0 instead of wrapping to 65535.

#include "platform/window/WinTypes.h"

constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;

constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;  // SDL's event time stamp, milliseconds
};

// Takes the next message of the thread into message (removing it with
// PM_REMOVE); FALSE when none is pending. Only the whole queue is served:
// the window filter and the message range must be null and 0, 0.
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);

// Key events never become messages here, so there is nothing to translate.
BOOL TranslateMessage(const MSG* message);

// Calls the procedure of the message's window; 0 for a window not ours.
LRESULT DispatchMessage(const MSG* message);
