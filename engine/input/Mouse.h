#pragma once

#include <array>

#include "engine/input/IMouse.h"

// What both mouse devices share: the samples of the last ten updates, the
// buttons at the previous and the current update, the idle time. A device's
// Update gathers its state and hands it to Step.
class Mouse : public IMouse
{
public:
    static constexpr int SampleCount = 10;
    static constexpr int ButtonCount = 3;
    using Buttons = std::array<bool, ButtonCount>;

    Point2DF GetPosition() const override;
    Point2DF GetDelta() const override;
    Point2DF GetPointA() const override { return Point2DF(); }
    Point2DF GetPointB() const override { return Point2DF(); }
    float GetPointALength() const override { return GetPointA().Length(); }
    float GetPointBLength() const override { return GetPointB().Length(); }
    bool IsButtonDown(int button) const override;
    bool IsButtonPressed(int button) const override;
    bool IsButtonReleased(int button) const override;
    bool IsMoved() const override;
    double GetIdleTime() const override { return idleTime; }

protected:
    Mouse() = default;
    ~Mouse() = default;

    // The common update: the current buttons become the previous ones and
    // the new ones current; the oldest sample gives way to (interval,
    // position); the idle time restarts on movement or on a button pressed
    // in this update, else grows by the interval.
    void Step(double interval, const Point2DF& position, const Buttons& buttons);

private:
    struct Sample
    {
        double interval = 0;
        Point2DF position;
    };

    static bool Valid(int button) { return button >= 0 && button < ButtonCount; }

    std::array<Sample, SampleCount> samples{};  // oldest first
    Buttons previous{};
    Buttons current{};
    double idleTime = 0;
};
