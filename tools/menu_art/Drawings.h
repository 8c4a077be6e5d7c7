#pragma once

#include <string>

#include "tools/art/CairoCanvas.h"
#include "tools/menu_art/MenuArt.h"

// The pictures of the screens, one function each; MenuArt.cpp writes them.
namespace tools::menu_art::drawings
{

using art::CairoCanvas;
using art::Colour;
using art::Points;

// Where the main menu's items stand on the screen (the layout's windows).
struct ItemPlace
{
    const char* name;
    int x, y, width, height;
};
const ItemPlace& Item(const std::string& name);

// The main menu's street and the level choice's note pad, 1024 x 768.
CairoCanvas MainMenuBackground();
CairoCanvas LevelChoiceBackground();
// The sheet of items, lamp, tick and buttons; the sheet of panels.
CairoCanvas ItemSheet(const Imageset& layout);
CairoCanvas PanelSheet(const Imageset& layout);

// A level's picture (400 x 300): the three demo levels have their scenes,
// the others a "coming soon" page.
CairoCanvas LevelPicture(int season, int level);

// The loading screen: background (1024 x 768), the bar's frame and fill.
CairoCanvas LoadingBackground();
CairoCanvas LoadingBar(bool filled);

// One frame of a hover animation of the main menu.
CairoCanvas HoverFrame(const HoverAnimation& animation, int frame);

}  // namespace tools::menu_art::drawings
