#pragma once

// The window calls of the kernel: a window class with its window procedure,
// one borderless window on SDL, the system cursor. Only the window thread
// calls these. Full screen is the device's business: the Direct3D stand-in
// asks for desktop-sized full screen (FullScreen.h) and fits its back buffer
// into whatever size the window gets.

#include "platform/window/WinTypes.h"

typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

constexpr UINT CS_OWNDC = 0x0020;

constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;

constexpr int BLACK_BRUSH = 4;

struct WNDCLASSEX
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
    HICON hIconSm;
};

// Registers a class by name (compared without case). Fails (0) without a
// name or a procedure, with a wrong cbSize, or when the name is taken.
ATOM RegisterClassEx(const WNDCLASSEX* windowClass);
BOOL UnregisterClass(const char* className, HINSTANCE instance);

// A window of a registered class at (x, y) of the given size; WS_POPUP makes
// it borderless, WS_VISIBLE shows it. The title is code page 1251 text.
// Starts SDL video (counted; DestroyWindow stops it again). Null when the
// class is unknown or SDL cannot make the window, and when there is no
// display to show it on (see platform::LastWindowFailure).
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);

// SW_HIDE, SW_SHOWNORMAL, SW_SHOW, SW_SHOWMINIMIZED; answers whether the
// window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);

// The system cursor's display counter: shown while it is 0 or more.
// Answers the new count.
int ShowCursor(BOOL show);

// The program has no icon resources: always null.
HICON LoadIcon(HINSTANCE instance, const char* name);
// A token for the stock object; the window is black until the device draws.
HGDIOBJ GetStockObject(int object);

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

namespace platform {

enum class WindowFailure
{
    None,       // the latest CreateWindowEx made its window
    NoDisplay,  // SDL's video found nothing to show a window on
    Other,      // an unknown class, or SDL could not make the window
};

// Why the latest CreateWindowEx made no window. NoDisplay when SDL's video
// does not start, or when it falls back to its offscreen or dummy driver
// without being asked for one (SDL_VIDEODRIVER): without DISPLAY or
// WAYLAND_DISPLAY SDL would otherwise give a window that nobody sees.
WindowFailure LastWindowFailure();

}  // namespace platform
