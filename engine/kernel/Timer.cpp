/*
 * Turns a millisecond clock into per-frame steps in seconds, plus a frame count refreshed once
 * more than a second has passed. The constructor takes the first reading, so the first Update
 * measures from there.
 */
#include "engine/kernel/Timer.h"

#include <chrono>
#include <utility>

namespace {

std::chrono::steady_clock::time_point ProcessStart()
{
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

// Takes the start reading while the program loads, before main runs.
[[maybe_unused]] const auto startAtLoad = ProcessStart();

}  // namespace

long Timer::ProcessClock()
{
    auto elapsed = std::chrono::steady_clock::now() - ProcessStart();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

Timer& Timer::GI()
{
    // Never deleted, so code that runs during static destruction can still use it.
    static Timer* instance = new Timer();
    return *instance;
}

Timer::Timer(Clock c) : clock(std::move(c))
{
    lastTime = Now();
    now = lastTime;
    fpsWindowStart = lastTime;
}

double Timer::Now() const { return clock() / 1000.0; }

void Timer::Update()
{
    ++frameCount;
    now = Now();
    double step = now - lastTime;
    lastTime = now;

    if (now - fpsWindowStart > 1.0)
    {
        fps = frameCount;
        frameCount = 0;
        fpsWindowStart = now;
    }

    // Scaled first, then capped: at speed 2 a 0.04 s frame gives 0.08, which becomes 0.05.
    delta = step * speed;
    if (delta > maxDelta)
        delta = maxDelta;
}
