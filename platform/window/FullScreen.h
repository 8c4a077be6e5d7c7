#pragma once

// Desktop-sized full screen (the desktop's video mode is never changed), as
// far as the desktop lets a window have it. On X11 SDL takes the window for
// desktop-sized as soon as it asks the window manager, whether or not the
// window ever gets that size; a window that keeps its size would then be
// drawn as if it were bigger, cut off. So on X11:
// - under a window manager that takes full-screen windows (it says so
//   through the extended window-manager hints): SDL's full screen, which the
//   window manager carries out;
// - without a window manager nobody would carry it out: the window itself
//   covers the display, then SDL's full screen;
// - under a window manager that ignores full-screen requests: the window
//   stays as it is, and the game plays in it.
// Other video drivers get SDL's full screen. Window thread only.

#include <SDL.h>

namespace platform {

// on: full screen as above; off: back to a window. False when SDL refuses.
bool SetDesktopFullScreen(SDL_Window* window, bool on);

}  // namespace platform
