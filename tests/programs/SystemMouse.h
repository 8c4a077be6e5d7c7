#pragma once

// The X server's side of the full-screen start test, kept apart from the
// engine's headers (Xlib's names clash with the engine's).
namespace systemmouse {

// Connects to the display; false without one or without its test extension.
bool Open();
// Whether a window manager runs on the display.
bool WindowManagerRuns();
// Moves the system's pointer steps times by about (dx, dy), as a device
// would; the motion sent in all comes back in sentX, sentY.
void Move(int dx, int dy, int steps, int& sentX, int& sentY);

}  // namespace systemmouse
