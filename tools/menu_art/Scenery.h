#pragma once

#include "tools/art/CairoCanvas.h"

// The pieces of the neighbourhood that the screens' pictures are made of:
// sky, sun and clouds, houses, trees, hedges and fences, and the two
// characters (the prankster boy and the grumpy neighbour) in a few poses.
namespace tools::menu_art::scenery
{

using art::CairoCanvas;
using art::Colour;

// The palette shared by every screen.
namespace palette
{
const Colour Ink = Colour::Rgb(40, 26, 18);
const Colour Paper = Colour::Rgb(252, 244, 222);
const Colour PaperLine = Colour::Rgb(150, 190, 220);
const Colour Wood = Colour::Rgb(168, 108, 58);
const Colour WoodDark = Colour::Rgb(96, 58, 30);
const Colour Grass = Colour::Rgb(112, 186, 72);
const Colour GrassDark = Colour::Rgb(70, 140, 50);
const Colour Leaf = Colour::Rgb(64, 150, 60);
const Colour Brick = Colour::Rgb(214, 120, 84);
const Colour Roof = Colour::Rgb(176, 62, 48);
const Colour Gold = Colour::Rgb(250, 200, 60);
const Colour Glow = Colour::Rgb(255, 236, 140);
const Colour Red = Colour::Rgb(214, 58, 40);
// The dark outline of every drawn piece.
const Colour Outline = Colour::Rgb(36, 26, 30);
}  // namespace palette

// Sky from the top down to horizon: deep blue above, warm near the horizon;
// dusk tints it towards evening.
void Sky(CairoCanvas& c, double horizon, double dusk = 0);
void Sun(CairoCanvas& c, double x, double y, double radius);
void Cloud(CairoCanvas& c, double x, double y, double scale, double alpha = 0.95);
// Lawn from y down to the bottom, with tufts.
void Lawn(CairoCanvas& c, double y, double seedShift = 0);
// A house: walls from (x, y) of w x h, a roof above, a door, two windows.
void House(CairoCanvas& c, double x, double y, double w, double h, const Colour& wall, const Colour& roof,
           bool snow = false);
// A window with its frame and curtains at (x, y), w x h; lit shows a warm light.
void Window(CairoCanvas& c, double x, double y, double w, double h, bool lit = false);
// A tree: trunk foot at (x, y), scale 1 is about 260 pixels high.
void Tree(CairoCanvas& c, double x, double y, double scale, bool bare = false);
void Hedge(CairoCanvas& c, double x, double y, double w, double h);
// A white picket fence from x0 to x1 standing on y, h high.
void Fence(CairoCanvas& c, double x0, double x1, double y, double h);
void Flower(CairoCanvas& c, double x, double y, const Colour& petals);
// A five-pointed star centred at (x, y).
void Star(CairoCanvas& c, double x, double y, double radius, const Colour& fill, double turn = 0);
// A musical note (eighth) with its head at (x, y).
void Note(CairoCanvas& c, double x, double y, double size, const Colour& colour);
// A soft halo around a rounded rectangle, for lit items.
void Halo(CairoCanvas& c, double x, double y, double w, double h, double radius, const Colour& colour,
          double width);

// The prankster: feet at (x, y), scale 1 is 200 pixels high.
enum class HeroPose
{
    Grin,
    Cheer,
    Wave,
    Sneak,
    Snowball,
};
void Hero(CairoCanvas& c, double x, double y, double scale, HeroPose pose, bool winter = false);

// The neighbour: feet at (x, y), scale 1 is 240 pixels high.
enum class NeighbourMood
{
    Grumpy,
    Furious,
    Smug,
    Watering,
};
void Neighbour(CairoCanvas& c, double x, double y, double scale, NeighbourMood mood);
// Only his head (looking out of a window), centred at (x, y).
void NeighbourHead(CairoCanvas& c, double x, double y, double scale, NeighbourMood mood);

}  // namespace tools::menu_art::scenery
