#pragma once

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"

// The point of a block of size (w, h) that lands on the drawing position.
enum AncherPoint
{
    ANCHER_NONE = 0,  // acts as TOP_LEFT
    TOP_RIGHT = 1,
    TOP_LEFT = 2,
    TOP_WCENTER = 3,
    BOTTOM_RIGHT = 4,
    BOTTOM_LEFT = 5,
    BOTTOM_WCENTER = 6,
    HCENTER_RIGHT = 7,
    HCENTER_LEFT = 8,
    CENTER = 9,
};

// The anchor of one of the nine names ("TOP_RIGHT" ... "CENTER"), compared
// with case; any other text throws "Illegal ancher point name".
int AncherPointFromName(const QFString& name);

// The offset added to a block's own coordinates; an anchor above 9 throws
// "Illegal ancher point".
Point2DF AncherPointOffset(const Point2DF& size, int anchor);
