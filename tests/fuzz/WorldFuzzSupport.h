#pragma once

// The small world the level readers' fuzz targets share: two locations, an
// animation type whose every animation has a few short empty frames (so any
// animation a file names comes out as the loader's fallback and plays on),
// and the engine settings the readers consult.

#include <string>

namespace fuzzsupport {

// "Hall" (anchor 1000, 0) and "Attic" (anchor 0, 0), each 800 by 600 with
// the floor from 400 to 500.
extern const char* const TwoLocations;

void WriteText(const std::string& relativePath, const std::string& text);

// Once per process: the scratch folder, "EngineSettings.xml" with the given
// text loaded as the game's settings, the animation type "fuzzanim" with
// frames of a tenth of a second (16 by 8, drawing nothing), its fallback
// file, and the fallbacks switched on.
void StartWorld(const std::string& engineSettings, int framesPerAnimation);

// What an input made stays with the animation loader: dropped after every
// input, once nothing plays it any more.
void DropAnimations();

}  // namespace fuzzsupport
