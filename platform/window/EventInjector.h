#pragma once

// Puts SDL events on the queue as the system would, so that tests drive the
// real message pump (PeekMessage) under any video driver, dummy included.
// Each answers whether SDL took the event; the window must be one of ours.

#include <SDL.h>

#include "platform/window/WinTypes.h"

namespace platform {

bool PushWindowEvent(HWND window, SDL_WindowEventID event);
bool PushMouseMotion(HWND window, int x, int y);
// button: SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, ...
bool PushMouseButton(HWND window, Uint8 button, bool down, int x, int y);
bool PushKey(HWND window, SDL_Scancode key, bool down);
bool PushQuit();

}  // namespace platform
