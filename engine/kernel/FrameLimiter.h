#pragma once

#include "engine/core/Singleton.h"

// Caps the frame rate: after each frame the kernel hands over the seconds
// the frame took, and the limiter sleeps the rest of the frame's budget of
// 1000 / fps whole milliseconds. No cap until SetFps gives a rate above 0.
class FrameLimiter : public SimpleSingleton<FrameLimiter>
{
public:
    void SetFps(int framesPerSecond) { fps = framesPerSecond; }
    int GetFps() const { return fps; }

    // The milliseconds Sleep waits after a frame of that many seconds: the
    // budget minus the elapsed milliseconds, truncated toward zero; 0 when
    // that is not positive, never more than the budget.
    int SleepTime(double elapsedSeconds) const;

    void Sleep(double elapsedSeconds) const;

private:
    int fps = 0;
};
