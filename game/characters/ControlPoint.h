#pragma once

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "game/world/LocationPoint.h"

// One point of a character's route: a position in a named location. Two
// control points are equal when x, y and the location name (case-sensitive)
// are equal.
class ControlPoint : public LocationPoint
{
public:
    ControlPoint() = default;
    ControlPoint(const Point2DF& p, const QFString& locationName) : LocationPoint(p, locationName) {}
    explicit ControlPoint(const LocationPoint& p) : LocationPoint(p) {}
    ControlPoint(const ControlPoint& other) = default;
    ControlPoint& operator=(const ControlPoint& other) = default;
};
