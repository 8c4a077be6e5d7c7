/*
 * Tests frame timing mostly without waiting. Timer gets a clock that returns a number set by the
 * test, so a step, the cap and the frame count follow from exact milliseconds. FrameLimiter's
 * sleep time is checked as a plain calculation over a table. Two tests use real time, for the
 * process clock and for the actual sleep, and leave room for a busy machine where they can.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/kernel/FrameLimiter.h"
#include "engine/kernel/Timer.h"

namespace {

// A timer on a clock that the test moves by hand, in milliseconds.
struct ManualClock
{
    long ms = 0;
    Timer::Clock Clock()
    {
        // The function reads this object through its pointer, so the ManualClock must outlive the
        // Timer; the tests declare it first.
        return [this] { return ms; };
    }
};

}  // namespace

TEST(Timer, FirstStepRunsFromCreationAndIsCapped)
{
    ManualClock clock;
    clock.ms = 1000;
    Timer timer(clock.Clock());
    EXPECT_EQ(timer.GetDelta(), 0.0);
    clock.ms = 1700;  // a slow start
    timer.Update();
    EXPECT_DOUBLE_EQ(timer.GetDelta(), 0.05);
    // The next step counts from the real 1700, not from the capped time: 1710 - 1700 gives 10 ms.
    clock.ms = 1710;
    timer.Update();
    EXPECT_NEAR(timer.GetDelta(), 0.01, 1e-9);
}

TEST(Timer, SpeedScalesTheStepBeforeTheCap)
{
    struct Case
    {
        double speed;
        long frameMs;
        double step;
    };
    // The order shows in {0.1, 400}: 0.4 s scaled is 0.04, under the cap. Capping first would give
    // 0.05 * 0.1 = 0.005.
    const Case cases[] = {
        {10, 10, 0.05},  // 0.1 scaled, capped
        {10, 4, 0.04},  {0.5, 40, 0.02}, {0.1, 400, 0.04}, {1, 100, 0.05},
    };
    for (const Case& c : cases)
    {
        ManualClock clock;
        Timer timer(clock.Clock());
        timer.SetSpeed(c.speed);
        clock.ms = c.frameMs;
        timer.Update();
        EXPECT_NEAR(timer.GetDelta(), c.step, 1e-9) << "speed " << c.speed << ", " << c.frameMs << " ms";
    }
}

TEST(Timer, CountsFramesOfEachFullSecond)
{
    ManualClock clock;
    Timer timer(clock.Clock());
    for (int frame = 1; frame <= 50; ++frame)
    {
        clock.ms = frame * 20;
        timer.Update();
    }
    EXPECT_EQ(timer.GetFps(), 0) << "at exactly 1 s the window is not over yet";
    clock.ms = 1020;
    timer.Update();
    EXPECT_EQ(timer.GetFps(), 51);
    // The new window starts at 1020. Frame 10 falls at 2020, exactly 1000 ms later, and does not
    // close it; frame 11 at 2120 does, and is counted in.
    for (int frame = 1; frame <= 11; ++frame)
    {
        clock.ms = 1020 + frame * 100;
        timer.Update();
    }
    EXPECT_EQ(timer.GetFps(), 11);
}

TEST(Timer, NowReadsTheClockAndGetTimeTheLatestUpdate)
{
    ManualClock clock;
    clock.ms = 2500;
    Timer timer(clock.Clock());
    timer.Update();
    clock.ms = 2750;
    EXPECT_DOUBLE_EQ(timer.GetTime(), 2.5);
    EXPECT_DOUBLE_EQ(timer.Now(), 2.75);
    EXPECT_EQ(timer.GetClock(), 2750);
}

TEST(Timer, ProcessClockIsWallTime)
{
    // Processor time would hardly move while the thread sleeps.
    long before = Timer::ProcessClock();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    long after = Timer::ProcessClock();
    EXPECT_GE(after - before, 55);
    EXPECT_LT(after - before, 5000);
    EXPECT_GE(before, 0);
}

TEST(FrameLimiter, SleepsTheRestOfTheBudget)
{
    struct Case
    {
        int fps;
        double elapsed;
        int ms;
    };
    // The budget is a whole number of milliseconds: 1000 / 60 gives 16, and 16 - 10.1 = 5.9 is cut
    // to 5.
    const Case cases[] = {
        {200, 0.0, 5},     {200, 0.002, 3}, {200, 0.0043, 0},  // 0.7 ms truncates to none
        {200, 0.005, 0},   {200, 0.006, 0}, {200, 1e12, 0},    // longer than any int
        {60, 0.0101, 5},   {1000, 0, 1},    {2000, 0, 0},      // budget 1000 / 2000 = 0
        {200, -1.0, 5},    // never more than the budget
        {0, 0.0, 0},       {-5, 0.0, 0},  // no cap set
    };
    for (const Case& c : cases)
    {
        FrameLimiter limiter;
        limiter.SetFps(c.fps);
        EXPECT_EQ(limiter.SleepTime(c.elapsed), c.ms) << c.fps << " fps, " << c.elapsed << " s";
    }
}

TEST(FrameLimiter, SleepWaitsAtLeastThatLong)
{
    FrameLimiter limiter;
    // 1000 / 40 = 25 ms of budget, less the 5 ms already spent, leaves 20.
    limiter.SetFps(40);
    auto start = std::chrono::steady_clock::now();
    limiter.Sleep(0.005);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), 20);
}
