#include "engine/kernel/FrameLimiter.h"

#include "platform/window/Process.h"

int FrameLimiter::SleepTime(double elapsedSeconds) const
{
    if (fps <= 0)
        return 0;
    int budget = 1000 / fps;
    double rest = budget - elapsedSeconds * 1000.0;
    // Compared in floating point first: a long frame's value would not fit
    // an int, and a negative elapsed time must not stretch the budget.
    if (!(rest > 0))
        return 0;
    if (rest > budget)
        return budget;
    return static_cast<int>(rest);
}

void FrameLimiter::Sleep(double elapsedSeconds) const
{
    int ms = SleepTime(elapsedSeconds);
    if (ms > 0)
        ::Sleep(static_cast<DWORD>(ms));
}
