#pragma once

// The extended window-manager hints of an X display, for the callers that
// speak Xlib themselves (its names clash with the engine's: never include
// this beside the engine's headers).

#include <X11/Xlib.h>

namespace platform::x11 {

// Whether a window manager of the extended hints runs on the display: it
// names a window of its own on the root, which names itself (hints left
// behind by one that has gone do not).
bool HintsWindowManagerRuns(Display* display);

// Whether the window manager says it carries out the state named (such as
// "_NET_WM_STATE_FULLSCREEN").
bool HintsSupport(Display* display, const char* state);

}  // namespace platform::x11
