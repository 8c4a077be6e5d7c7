/*
 * Maps anchor names to numbers, and numbers to the shift that brings that point of a block onto
 * the drawing position.
 */
#include "engine/graphics/AncherPoint.h"

namespace {

// The order must follow the enum from 1 up: "TOP_WCENTER" at index 2 gives 3.
const char* const names[] = {"TOP_RIGHT",     "TOP_LEFT",     "TOP_WCENTER", "BOTTOM_RIGHT", "BOTTOM_LEFT",
                             "BOTTOM_WCENTER", "HCENTER_RIGHT", "HCENTER_LEFT", "CENTER"};

}  // namespace

int AncherPointFromName(const QFString& name)
{
    for (int i = 0; i < 9; ++i)
        if (name == names[i])
            return i + 1;
    throw QFString("Illegal ancher point name");
}

Point2DF AncherPointOffset(const Point2DF& size, int anchor)
{
    float w = size.x, h = size.y;
    // As unsigned, a negative anchor becomes huge and throws too. For size (100, 40),
    // BOTTOM_WCENTER gives (-50, -40).
    switch (static_cast<unsigned>(anchor))
    {
    case ANCHER_NONE:
    case TOP_LEFT:
        return Point2DF(0, 0);
    case TOP_RIGHT:
        return Point2DF(-w, 0);
    case TOP_WCENTER:
        return Point2DF(-w / 2, 0);
    case BOTTOM_RIGHT:
        return Point2DF(-w, -h);
    case BOTTOM_LEFT:
        return Point2DF(0, -h);
    case BOTTOM_WCENTER:
        return Point2DF(-w / 2, -h);
    case HCENTER_RIGHT:
        return Point2DF(-w, -h / 2);
    case HCENTER_LEFT:
        return Point2DF(0, -h / 2);
    case CENTER:
        return Point2DF(-w / 2, -h / 2);
    default:
        throw QFString("Illegal ancher point");
    }
}
