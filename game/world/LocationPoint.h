#pragma once

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"

class Location;

// A position (x, y) in the coordinates of a named location; larger y is lower
// on the screen. A value type: copying or assigning copies x, y and the
// location name, while xRef and yRef always point at the point's own x and y.
// The location name compares exactly (case-sensitive), not with the
// registry's comparison.
class LocationPoint
{
public:
    LocationPoint();
    LocationPoint(const Point2DF& p, const QFString& locationName);
    LocationPoint(const LocationPoint& other);
    LocationPoint& operator=(const LocationPoint& other);

    // Same x and y (exact); the location is not looked at.
    bool IsSamePosition(const Point2DF& p) const;
    // Same x, y (exact) and location name (case-sensitive).
    bool operator==(const LocationPoint& other) const;
    bool operator!=(const LocationPoint& other) const { return !(*this == other); }
    // |x - px| < w and |y - py| < h, both strict.
    bool IsNear(float px, float py, float w, float h) const;
    // Same location name (case-sensitive) and IsNear within the tolerance.
    bool IsNearInLocation(const LocationPoint& other, const Point2DF& tolerance) const;

    // The location of that name, or null (the location registry logs the
    // miss).
    Location* GetLocation() const;
    // The level point of this position: the point plus its location's
    // anchor; (0, 0) when no location has that name.
    Point2DF ToScreen() const;

    Point2DF GetPoint() const { return Point2DF(x, y); }
    void SetPoint(const Point2DF& p)
    {
        x = p.x;
        y = p.y;
    }

    float x = 0;
    float y = 0;
    QFString location;
    float* xRef;
    float* yRef;
};
