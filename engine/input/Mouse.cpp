/*
 * Keeps the recent samples and button states from which position, movement, button changes and
 * idle time are worked out. Each Step shifts this history by one update, and the queries compare
 * its two newest entries.
 */
#include "engine/input/Mouse.h"

#include <algorithm>

Point2DF Mouse::GetPosition() const { return samples[SampleCount - 1].position; }

Point2DF Mouse::GetDelta() const
{
    return samples[SampleCount - 1].position - samples[SampleCount - 2].position;
}

bool Mouse::IsButtonDown(int button) const { return Valid(button) && current[button]; }

bool Mouse::IsButtonPressed(int button) const { return Valid(button) && current[button] && !previous[button]; }

bool Mouse::IsButtonReleased(int button) const { return Valid(button) && !current[button] && previous[button]; }

bool Mouse::IsMoved() const { return !GetDelta().IsZero(); }

void Mouse::Step(double interval, const Point2DF& position, const Buttons& buttons)
{
    previous = current;
    current = buttons;

    // Rotating brings the oldest sample to the end, where the new one overwrites it.
    std::rotate(samples.begin(), samples.begin() + 1, samples.end());
    samples[SampleCount - 1] = Sample{interval, position};

    // IsMoved and IsButtonPressed read the history, so this must come after the samples and
    // buttons have been shifted.
    if (IsMoved())
        idleTime = 0;
    else
        idleTime += interval;
    for (int button = 0; button < ButtonCount; ++button)
        if (IsButtonPressed(button))
            idleTime = 0;
}
