/*
 * Sums durations through the virtual frame queries; no frames give 0.
 */
#include "engine/graphics/Animation.h"

double Animation::GetTotalTime() const
{
    double total = 0;
    for (int i = 0, n = GetFrameCount(); i < n; ++i)
        total += GetFrameDuration(i);
    return total;
}
