#pragma once

#include <optional>

#include "engine/core/QFString.h"

// The keys that the game does not show: the time scale (with Ctrl, only when
// the settings allow the hidden keys) and the hidden pictures (always, with
// F1 and F8). Both are asked of the key state right now.

// While Ctrl is held, the speed of the highest of NumPad1 to NumPad7 held:
// 0.1, 0.2, 0.5, 1, 2, 5 or 10. None without Ctrl or without such a key.
std::optional<double> HeldTimeScale();

// While F1 and F8 are held, the texture of the last of NumPad0 to NumPad5
// held: "Image\Hidden\" + bird, oswy, dornik, tapsel, me or beware. Empty
// without them.
QFString HeldHiddenImage();
