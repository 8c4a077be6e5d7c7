#pragma once

// The X server's side of the full-screen start test, kept apart from the
// engine's headers (Xlib's names clash with the engine's).
namespace systemmouse {

// Connects to the display; false without one or without its test extension.
bool Open();
// Whether a window manager runs on the display.
bool WindowManagerRuns();
// Moves the system's pointer by (dx, dy), steps times, as a device would.
void Move(int dx, int dy, int steps);

}  // namespace systemmouse
