#pragma once

#include <functional>

// Frame time for everybody: once per frame the kernel updates the timer, and
// the step it yields (GetDelta, seconds) drives the mouse, the cursor and the
// application. The step is scaled by the speed factor and then capped at
// 0.05 s, so a slow frame slows the game down instead of letting it jump.
// The clock is wall time since the process started, in milliseconds.
class Timer
{
public:
    // A clock in milliseconds; tests give their own.
    using Clock = std::function<long()>;

    // The one timer, made on first use and never destroyed.
    static Timer& GI();

    explicit Timer(Clock clock = ProcessClock);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Once per frame: counts the frame, takes the time, computes the step.
    void Update();

    double GetDelta() const { return delta; }
    // Frames counted in the last full second.
    int GetFps() const { return fps; }
    void SetSpeed(double factor) { speed = factor; }

    // A fresh reading of the clock, in seconds.
    double Now() const;
    // The clock at the latest Update, in seconds.
    double GetTime() const { return now; }
    // The clock's raw value, in milliseconds.
    long GetClock() const { return clock(); }

    // Milliseconds of wall time since the process started (steady, never
    // going back); not processor time.
    static long ProcessClock();

private:
    static constexpr double maxDelta = 0.05;

    Clock clock;
    double lastTime;
    double now;
    double delta = 0;
    double speed = 1.0;
    double fpsWindowStart;
    int fps = 0;
    int frameCount = 0;
};
