#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/CairoCanvas.h"

namespace tools::world_art
{

using art::CairoCanvas;
using art::Colour;

// One generated picture: its path below the "res" folder (with ".png") and
// how to draw it.
struct Picture
{
    std::string path;
    std::function<CairoCanvas()> draw;
};

// The pictures of each part of the demo's world.
std::vector<Picture> RoomPictures();
std::vector<Picture> DoorPictures();
std::vector<Picture> ThingPictures();
std::vector<Picture> StatusBarPictures();
// The rooms and things of the later levels: the first season's second level
// (living room, garden, garage) and the winter house of the second season.
std::vector<Picture> GardenLevelPictures();
std::vector<Picture> WinterLevelPictures();

// Draws every picture of the demo's world below resFolder, making folders on
// the way. Returns the paths written, relative to resFolder; throws
// std::runtime_error on a failure.
std::vector<std::string> WriteWorldArt(const std::string& resFolder);

// Small drawing helpers shared by the parts.
namespace paint
{

// A vertical gradient fill of the current path from top to bottom colour.
void VerticalFill(CairoCanvas& c, double y0, double y1, const Colour& top, const Colour& bottom);
// Wood grain: thin wavy darker lines over the rectangle, clipped to it.
void WoodGrain(CairoCanvas& c, double x, double y, double w, double h, const Colour& base, unsigned seed,
               bool vertical = true);
// A soft elliptical shadow on the floor.
void FloorShadow(CairoCanvas& c, double cx, double cy, double rx, double ry, double alpha = 0.35);

}  // namespace paint

}  // namespace tools::world_art
