#pragma once

// The X server's side of the full-screen test: the desktop, its window
// manager, the game's window as the server has it, what the screen shows,
// and the system's pointer moved as a device would move it. Kept apart from
// the engine's headers (Xlib's names clash with the engine's).

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace xdisplay {

struct Area
{
    int x = 0, y = 0, width = 0, height = 0;
};

// Connects to the display; false without one or without its test extension.
bool Open();
// Whether a window manager runs on the display.
bool WindowManagerRuns();
// Whether a window manager of the extended hints has named its window
// (it has finished starting).
bool HintsWindowManagerRuns();
// The desktop's size.
Area Screen();
// Where the window is on the screen, and its size, as the server has them;
// false when SDL's window is not an X window.
bool WindowArea(SDL_Window* window, Area& area);
// What the screen shows, 0xFFRRGGBB rows top to bottom.
bool Screenshot(std::vector<uint32_t>& pixels, int& width, int& height);

// The system's pointer moved by (dx, dy) as a device would, or to (x, y) on
// the screen; the left button pressed or let go.
void MoveBy(int dx, int dy);
void MoveTo(int x, int y);
void LeftButton(bool down);

}  // namespace xdisplay
