/*
 * Ties a position to a location by name alone. Comparisons use just the stored numbers and text,
 * while GetLocation asks LocationManager anew on each call, so a point holds no pointer that could
 * outlive its location.
 */
#include "game/world/LocationPoint.h"

#include <cmath>

#include "game/world/Location.h"
#include "game/world/LocationManager.h"

LocationPoint::LocationPoint() : xRef(&x), yRef(&y) {}

LocationPoint::LocationPoint(const Point2DF& p, const QFString& locationName)
    : x(p.x), y(p.y), location(locationName), xRef(&x), yRef(&y)
{
}

// Written out because a default copy would leave xRef and yRef pointing into the other point.
LocationPoint::LocationPoint(const LocationPoint& other)
    : x(other.x), y(other.y), location(other.location), xRef(&x), yRef(&y)
{
}

LocationPoint& LocationPoint::operator=(const LocationPoint& other)
{
    x = other.x;
    y = other.y;
    location = other.location;
    return *this;
}

bool LocationPoint::IsSamePosition(const Point2DF& p) const
{
    return x == p.x && y == p.y;
}

bool LocationPoint::operator==(const LocationPoint& other) const
{
    return x == other.x && y == other.y && location == other.location;
}

bool LocationPoint::IsNear(float px, float py, float w, float h) const
{
    // With x = 10, px = 13 and w = 3 the distance equals w and is not near; a zero tolerance
    // matches nothing, not even the same point.
    return std::fabs(x - px) < w && std::fabs(y - py) < h;
}

bool LocationPoint::IsNearInLocation(const LocationPoint& other, const Point2DF& tolerance) const
{
    return location == other.location && IsNear(other.x, other.y, tolerance.x, tolerance.y);
}

Location* LocationPoint::GetLocation() const
{
    return LocationManager::GI().Get(location);
}

Point2DF LocationPoint::ToScreen() const
{
    // A missing location is logged by the registry; the point is then (0, 0).
    const Location* l = GetLocation();
    return l ? l->ToScreen(GetPoint()) : Point2DF();
}
