#pragma once

// Drawing pieces for the rooms and things of the demo's later levels: the
// floor and walls in the perspective of Layout.h, and a table of things each
// drawn into a picture of its own (and, for what the hero can carry, into a
// backpack slot).

#include <string>
#include <vector>

#include "tools/world_art/Layout.h"
#include "tools/world_art/Perspective.h"
#include "tools/world_art/WorldArt.h"

namespace tools::world_art::kit
{

using art::Points;

inline Colour Rgb(int r, int g, int b, int a = 255)
{
    return Colour::Rgb(r, g, b, a);
}

// Boards running into the room, with staggered joints, over the current clip.
void Boards(CairoCanvas& c, const Colour& wood, art::Random& random);
// The floor of boards, darker at the back.
void BoardFloor(CairoCanvas& c, const Colour& wood, unsigned seed);
// Irregular flag stones (or paving) with mortar between them.
void StoneFloor(CairoCanvas& c, const Colour& stone, const Colour& mortar, unsigned seed);
// Rough concrete with stains.
void ConcreteFloor(CairoCanvas& c, const Colour& base, unsigned seed);
// A lawn of grass blades.
void GrassFloor(CairoCanvas& c, const Colour& grass, unsigned seed);

// Paints the back wall with a colour and a pattern drawn inside its clip,
// the side walls a little darker with a shadow into the corners.
void Walls(CairoCanvas& c, const Colour& paint, const std::function<void(CairoCanvas&)>& pattern = {});
// Bricks over the current clip's bounding box from (x0, y0) to (x1, y1).
void Bricks(CairoCanvas& c, double x0, double y0, double x1, double y1, const Colour& brick, const Colour& mortar,
            unsigned seed);
// A skirting board along the back and side walls.
void Skirting(CairoCanvas& c, const Colour& wood);
// The thick cut edges of the walls between this room and its neighbours.
void CutEdges(CairoCanvas& c, const Colour& colour = Rgb(70, 58, 50));
// A window's cross bars and the frame round its panes.
void WindowBars(CairoCanvas& c, double x, double y, double w, double h, const Colour& frame);
// A window with its frame; outside draws the view inside the panes' clip.
void Window(CairoCanvas& c, double x, double y, double w, double h, const Colour& frame,
            const std::function<void()>& outside);
// A rectangle filled and outlined.
void OutlinedRect(CairoCanvas& c, double x, double y, double w, double h, const Colour& fill, const Colour& outline,
                  double lineWidth);
// A light's soft glow.
void Glow(CairoCanvas& c, double x, double y, double radius, const Colour& light);
// A hidden hero's two eyes peeping out of the dark: whites of the size
// given, their left one at (x, y), the right one gap further; the pupils look
// glance pixels to the right and one down.
void PeepingEyes(CairoCanvas& c, double x, double y, double gap, double size, double glance);

// One of the two states of a thing drawn by Draw (as it is, or as a trick
// leaves it), as a plain drawing for a look's table.
template <void (*Draw)(CairoCanvas&, bool), bool State>
void InState(CairoCanvas& c)
{
    Draw(c, State);
}

// A thing drawn width x height, scaled into a 60 x 60 backpack slot on a
// soft round ground.
CairoCanvas BackpackPicture(int width, int height, void (*draw)(CairoCanvas&));

// One thing's pictures: the picture is width x height (the thing's size in
// its file); backpack ones also get a 60 x 60 slot picture, and a look that is
// only a backpack picture (a thing whose scene pictures are its animation's
// frames) gets no scene picture.
struct ThingLook
{
    std::string name;
    int width, height;
    void (*draw)(CairoCanvas&);
    bool backpack = false;
    bool scene = true;
};

// The pictures of the things below the level's image folder ("Things/" and
// "Backpack/" + name + ".png").
std::vector<Picture> ThingLookPictures(const std::string& imageFolder, const std::vector<ThingLook>& looks);

}  // namespace tools::world_art::kit
