#pragma once

// The rooms' floor and walls in the perspective of Layout.h: the lines and
// outlines every room picture draws its floor and walls along.

#include <cairo.h>

#include "tools/art/CairoCanvas.h"
#include "tools/world_art/Layout.h"

namespace tools::world_art::layout
{

// x of the floor's depth line through (frontX, RoomHeight) at height y.
inline double DepthLineX(double frontX, double y)
{
    return VanishX + (frontX - VanishX) * (y - VanishY) / (RoomHeight - VanishY);
}

// Height of the n-th cross line of the floor, from the back wall forward,
// spaced as equal steps in depth would be.
inline double FloorRowY(double n)
{
    double back = BackBottom - VanishY;
    return VanishY + back / (1 - n * 0.075);
}

// The floor's outline: the back wall's bottom edge to the room's front.
inline void FloorPath(art::CairoCanvas& c)
{
    c.PolygonPath({{BackLeft, BackBottom},
                   {BackRight, BackBottom},
                   {RoomWidth, FrontY},
                   {RoomWidth, RoomHeight},
                   {0, RoomHeight},
                   {0, FrontY}});
}

inline void ClipToFloor(art::CairoCanvas& c)
{
    FloorPath(c);
    cairo_clip(c.Cr());
}

// The back wall's rectangle and the two side walls' outlines.
inline void BackWallPath(art::CairoCanvas& c)
{
    c.RectPath(BackLeft, 0, BackRight - BackLeft, BackBottom);
}

inline void LeftWallPath(art::CairoCanvas& c)
{
    c.PolygonPath({{0, 0}, {BackLeft, 0}, {BackLeft, BackBottom}, {0, FrontY}});
}

inline void RightWallPath(art::CairoCanvas& c)
{
    c.PolygonPath({{RoomWidth, 0}, {BackRight, 0}, {BackRight, BackBottom}, {RoomWidth, FrontY}});
}

}  // namespace tools::world_art::layout
