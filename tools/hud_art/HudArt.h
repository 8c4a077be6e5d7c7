#pragma once

#include <string>
#include <vector>

namespace tools::hud_art
{

// One named part of the GUI's picture sheet "StatusBar.png", in pixels.
struct SheetImage
{
    std::string name;
    int x, y, width, height;
};

// The parts of the sheet, as the layout names them ("StatusBar/" + name).
const std::vector<SheetImage>& SheetImages();

// Draws the status bar's pictures below resFolder: the GUI's picture sheet
// and its imageset in "datafiles/imagesets", the engine's pictures (anger
// circle, portraits, dart, mini-map frame) and the frames of the coils and
// of the thought bubbles. Returns the paths written, relative to resFolder;
// throws std::runtime_error on a failure.
std::vector<std::string> WriteHudArt(const std::string& resFolder);

}  // namespace tools::hud_art
