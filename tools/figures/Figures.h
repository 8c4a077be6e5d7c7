#pragma once

#include <string>
#include <vector>

#include "tools/figures/Motions.h"

namespace tools::figures {

// The demo's two characters as the game draws them: the hero and the
// neighbour, their looks, gaits and turn offsets.
Body Pilko();
Body Kelmo();

// One generated animation: its resource name (the key of its ".ianim" file),
// the key of its frame sheet and its frame count.
struct AnimationInfo
{
    std::string name;
    std::string texture;
    int frames = 0;
};

// Every animation of the demo's characters, their mini-map markers and the
// shadow, in the order they are written.
std::vector<AnimationInfo> ListAnimations();

// Draws every animation below resFolder (the runtime "res" folder): a frame
// sheet (PNG) and an animation file (".ianim") each, making folders on the
// way. Returns the paths written, relative to resFolder; throws
// std::runtime_error on a failure.
std::vector<std::string> WriteFigures(const std::string& resFolder);

// Contact sheets of every animation's frames, for looking at them: one PNG
// per character and group of animations into folder. Returns the paths.
std::vector<std::string> WriteContactSheets(const std::string& folder);

}  // namespace tools::figures
