#pragma once

#include <climits>
#include <cmath>

#include "game/world/LocationPoint.h"

class GraphicsLayer;

// Base of everything in the world drawn in depth order: doors, things and
// characters. The depth is the location's "z" plus the object's own depth
// key z, each truncated toward zero to a whole number; objects of a smaller
// depth are drawn first (behind).
class DrawObject
{
public:
    DrawObject() = default;
    DrawObject(const DrawObject&) = default;
    // Copies position and z.
    DrawObject& operator=(const DrawObject&) = default;
    virtual ~DrawObject() = default;

    // Draws into the layer at the level point of the position.
    virtual void Draw(GraphicsLayer& layer) = 0;

    // trunc(location z + trunc(z)); trunc(z) alone when the location does
    // not exist (the location registry logs the miss).
    int GetDepth() const;
    LocationPoint GetPosition() const { return position; }

    LocationPoint position;
    // Depth key inside the location: a thing's or door's "z", a character's
    // own y.
    float z = 0;
};

// Strict less-than of the draw order: a's depth is less than b's.
bool CompareDrawDepth(DrawObject* a, DrawObject* b);

// Truncation toward zero to a whole draw depth. Values outside the range of
// int (from broken data) are clamped and NaN counts as 0, where a plain cast
// would be undefined.
inline int TruncateDepth(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}
