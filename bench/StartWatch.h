#pragma once

// The X server's side of the start benchmark, the player's hand and eye
// outside the game's process: its window found by the process id, clicks of
// the system's pointer, and the window's pixels read back. Kept apart from
// the engine's headers (Xlib's names clash with them).

#include <cstdint>
#include <vector>

namespace startwatch {

// Connects to the display; false without one or without its test extension.
bool Open();
// The top-level window of the process with that id, mapped; 0 when there is
// none yet.
unsigned long WindowOf(int pid);
// The system's pointer to (x, y) of the window, and the left button pressed
// or released there.
void Button(unsigned long window, int x, int y, bool press);
// What the window shows, as 0xAARRGGBB rows; false when it cannot be read.
bool Read(unsigned long window, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace startwatch
