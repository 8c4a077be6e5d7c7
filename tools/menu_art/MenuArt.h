#pragma once

#include <string>
#include <vector>

namespace tools::menu_art
{

// One named picture of a GUI sheet, in pixels.
struct SheetImage
{
    std::string name;
    int x, y, width, height;
};

// A GUI imageset: its name (the layout names its pictures name + "/" +
// picture), the file it is written to below "datafiles/imagesets", the
// picture file it names there and its pictures.
struct Imageset
{
    std::string name;
    std::string file;
    std::string imageFile;
    int width, height;
    std::vector<SheetImage> images;
};

// The imagesets of the menus that the scheme loads with the skin: the two
// backgrounds, the items and buttons, the panels.
const std::vector<Imageset>& MenuImagesets();

// The level-choice pictures: one imageset per level of both seasons,
// "MainMenuChange_level_screen" + season + level with the picture "Full",
// in the file "MainMenuChange/level_screen" + season + level + ".imageset".
std::vector<Imageset> LevelImagesets();

// A hover animation of the main menu: its resource name, its folder below
// "res" (frames and animation file), its frame size and count.
struct HoverAnimation
{
    std::string name;
    std::string folder;
    std::string file;
    int width, height, frames;
};
const std::vector<HoverAnimation>& HoverAnimations();

// Draws every picture of the screens below resFolder (the runtime "res"
// folder): the GUI sheets and their imagesets, the level-choice pictures,
// the main menu's hover animations (frames and animation files) and the
// loading screen's background and bar. Returns the paths written, relative
// to resFolder; throws std::runtime_error on a failure.
std::vector<std::string> WriteMenuArt(const std::string& resFolder);

}  // namespace tools::menu_art
