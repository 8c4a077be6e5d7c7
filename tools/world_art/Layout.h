#pragma once

// The geometry of the demo level's rooms, shared by every picture of the
// world so that walls, doors and furniture meet. The numbers are those of
// the season's locations and doors files and of the level's thing files:
// change them together.
//
// Each room is a location 1024 x 640 whose origin is the top-left corner of
// its 1024 x 768 piece of the level's background; the pieces lie side by side
// (kitchen, hall, bedroom), so the background is 3072 x 768. The back wall
// stands from x 110 to 914 down to y 420 (the top of the floor band); the
// side walls slant from there to the room's bottom corners at y 640; the
// floor line on which characters stand at full size is y 560.
//
// Side doors stand in the right side wall; a left door is the same picture
// mirrored about the door's point, which is the door's threshold corner
// nearest the viewer: (964, 580) for a right door, (60, 580) for a left one.

namespace tools::world_art::layout
{

constexpr int RoomWidth = 1024;
constexpr int RoomHeight = 768;  // the piece of background; the location is 640 high
constexpr int LocationHeight = 640;
constexpr double BackLeft = 110, BackRight = 914;
constexpr double BackBottom = 420;  // floor_height of the locations
constexpr double FloorLine = 560;   // floor_offset_y of the locations
constexpr double FrontY = 640;

// Where the floor's depth lines meet (the side walls' bottom edges run to it).
constexpr double VanishX = 512, VanishY = -383;

// A door picture is DoorWidth x DoorHeight with the door's point at the
// middle of its bottom edge (DoorPointX, DoorHeight).
constexpr int DoorWidth = 200, DoorHeight = 344;
constexpr double DoorPointX = 100;
// The right door's point in its room.
constexpr double RightDoorX = 964, DoorY = 580;

// The depth scale of a character whose feet are at y.
inline double DepthScale(double y)
{
    return 1 - (FloorLine - y) * 0.0025;
}

}  // namespace tools::world_art::layout
