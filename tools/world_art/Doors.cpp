// The wooden side door of the demo's rooms: closed, locked, and the frames
// of its leaf swinging open into the room.
#include <cmath>

#include "tools/world_art/Layout.h"
#include "tools/world_art/WorldArt.h"

namespace tools::world_art
{
namespace
{

using namespace layout;
using art::Points;

const char* const ImageFolder = "Season0/Image/Doors/";

struct Pt
{
    double x, y;
};

Pt Lerp(Pt a, Pt b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A four-cornered face in the picture: its far and near edges, top and
// bottom. Point (u, v) runs from the far top corner (0, 0) to the near
// bottom one (1, 1).
struct Quad
{
    Pt farTop, nearTop, nearBottom, farBottom;
    Pt At(double u, double v) const { return Lerp(Lerp(farTop, nearTop, u), Lerp(farBottom, nearBottom, u), v); }
    Points Corners(double u0, double v0, double u1, double v1) const
    {
        Pt a = At(u0, v0), b = At(u1, v0), c = At(u1, v1), d = At(u0, v1);
        return {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {d.x, d.y}};
    }
};

// The doorway in the right side wall, in picture coordinates: the picture's
// bottom middle is the door's point (see Layout.h).
const double ToPictureX = RightDoorX - DoorPointX;  // room x - this = picture x
const double ToPictureY = DoorY - DoorHeight;
const Quad Doorway{{936 - ToPictureX, 244 - ToPictureY},
                   {992 - ToPictureX, 276 - ToPictureY},
                   {992 - ToPictureX, 576 - ToPictureY},
                   {936 - ToPictureX, 464 - ToPictureY}};

const Colour Wood = Colour::Rgb(150, 95, 50);
const Colour Casing = Colour::Rgb(235, 225, 205);

void Casing_(CairoCanvas& c)
{
    const Quad& d = Doorway;
    Points outer = {{d.farTop.x - 8, d.farTop.y - 8},
                    {d.nearTop.x + 8, d.nearTop.y - 6},
                    {d.nearBottom.x + 8, d.nearBottom.y + 3},
                    {d.farBottom.x - 8, d.farBottom.y + 1}};
    c.FillPolygon(outer, Casing, Casing.Shade(0.6), 1.5);
    // The casing's inner edge, in shadow.
    c.FillPolygon(d.Corners(-0.06, -0.02, 1.04, 1.0), Casing.Shade(0.7));
}

// The leaf on a face: planks, two panels, the handle near the free edge.
void Leaf(CairoCanvas& c, const Quad& leaf, double light)
{
    Colour wood = Wood.Shade(light);
    c.FillPolygon(leaf.Corners(0, 0, 1, 1), wood, wood.Shade(0.55), 1.5);
    for (double u : {0.33, 0.66})
    {
        Pt a = leaf.At(u, 0.02), b = leaf.At(u, 0.98);
        c.Line(a.x, a.y, b.x, b.y, 0.8, wood.Shade(0.8));
    }
    for (auto [v0, v1] : {std::pair{0.07, 0.44}, std::pair{0.54, 0.93}})
    {
        c.FillPolygon(leaf.Corners(0.16, v0, 0.84, v1), wood.Shade(0.82), wood.Shade(0.6), 1.2);
        c.FillPolygon(leaf.Corners(0.24, v0 + 0.03, 0.76, v1 - 0.03), wood.Shade(1.06));
    }
    Pt knob = leaf.At(0.86, 0.52);
    double width = std::fabs(leaf.nearTop.x - leaf.farTop.x);
    c.FillEllipse(knob.x, knob.y, std::max(2.0, width * 0.07), 4.5, Colour::Rgb(235, 190, 70), Colour::Rgb(120, 90, 20),
                  1);
}

CairoCanvas Closed()
{
    CairoCanvas c(DoorWidth, DoorHeight);
    Casing_(c);
    Leaf(c, Doorway, 1.0);
    return c;
}

CairoCanvas Locked()
{
    CairoCanvas c = Closed();
    // A chain from the casing to the handle, and a padlock on it.
    Pt from = Doorway.At(0.0, 0.5), to = Doorway.At(0.86, 0.52);
    for (int i = 0; i < 6; ++i)
    {
        Pt p = Lerp(from, to, (i + 0.5) / 6);
        c.FillEllipse(p.x, p.y + 2, 5, 3, Colour{0, 0, 0, 0}, Colour::Rgb(110, 110, 120), 2.2);
    }
    Pt lock = Doorway.At(0.5, 0.6);
    c.Source(Colour::Rgb(150, 150, 160));
    cairo_arc(c.Cr(), lock.x, lock.y - 2, 8, M_PI, 2 * M_PI);
    c.Stroke(3.5);
    c.FillRoundedRect(lock.x - 12, lock.y - 2, 24, 22, 4, Colour::Rgb(215, 170, 40), Colour::Rgb(110, 80, 10), 1.5);
    c.FillCircle(lock.x, lock.y + 7, 3, Colour::Rgb(60, 40, 10));
    c.FillRect(lock.x - 1, lock.y + 8, 2, 7, Colour::Rgb(60, 40, 10));
    return c;
}

// The leaf turned by angle (radians) about its hinge at the far edge, into
// the room: its free edge swings from the wall towards the viewer's left,
// where it stands facing the viewer at a right angle.
Quad TurnedLeaf(double angle)
{
    const Quad& d = Doorway;
    double farHeight = d.farBottom.y - d.farTop.y, nearHeight = d.nearBottom.y - d.nearTop.y;
    Pt along{d.nearBottom.x - d.farBottom.x, d.nearBottom.y - d.farBottom.y};
    double across = 72;  // the leaf's width seen face on
    Pt freeBottom{d.farBottom.x + along.x * std::cos(angle) - across * std::sin(angle),
                  d.farBottom.y + along.y * std::cos(angle)};
    double height = farHeight + (nearHeight - farHeight) * std::cos(angle);
    return {d.farTop, {freeBottom.x, freeBottom.y - height}, freeBottom, d.farBottom};
}

CairoCanvas Open(int step)
{
    CairoCanvas c(DoorWidth, DoorHeight);
    Casing_(c);
    // The dim room beyond.
    c.LinearGradient(Doorway.farTop.x, 0, Doorway.nearTop.x, 0,
                     {{0, Colour::Rgb(40, 30, 25)}, {1, Colour::Rgb(85, 70, 55)}});
    c.PolygonPath(Doorway.Corners(0, 0, 1, 1));
    c.Fill();
    // Light from the other room on its floor.
    c.FillPolygon(Doorway.Corners(0.0, 0.85, 1, 1), Colour::Rgb(140, 120, 90));
    // Past the leaf's edge-on view, so each frame shows its face.
    const double degrees[] = {0, 50, 72, 95};
    double angle = degrees[step] * M_PI / 180;
    Leaf(c, TurnedLeaf(angle), 0.85 + 0.2 * std::sin(angle));
    return c;
}

// The same picture seen in a mirror about the door's point, for the way out
// of a door, whose passage is drawn mirrored.
CairoCanvas Mirrored(CairoCanvas&& picture)
{
    CairoCanvas c(picture.Width(), picture.Height());
    cairo_translate(c.Cr(), 2 * DoorPointX, 0);
    cairo_scale(c.Cr(), -1, 1);
    cairo_set_source_surface(c.Cr(), picture.Surface(), 0, 0);
    cairo_paint(c.Cr());
    return c;
}

}  // namespace

std::vector<Picture> DoorPictures()
{
    std::string folder = ImageFolder;
    std::vector<Picture> pictures = {
        {folder + "wood_closed.png", Closed},
        {folder + "wood_locked.png", Locked},
    };
    for (int step = 1; step <= 3; ++step)
    {
        pictures.push_back({folder + "wood_open_" + std::to_string(step) + ".png", [step] { return Open(step); }});
        pictures.push_back(
            {folder + "wood_open_mirrored_" + std::to_string(step) + ".png", [step] { return Mirrored(Open(step)); }});
    }
    return pictures;
}

}  // namespace tools::world_art
