#pragma once

// A mouse of the test's own: it points where the test puts it, has the
// buttons pressed that the test holds, keeps the sensitivity it is given,
// and never moves by itself.

#include "engine/core/Point2D.h"
#include "engine/input/IMouse.h"

namespace testsupport {

class TestMouse : public IMouse
{
public:
    explicit TestMouse(const Point2DF& position = Point2DF(500, 300)) : position(position) {}

    void Update(double) override {}
    Point2DF GetPosition() const override { return position; }
    Point2DF GetDelta() const override { return Point2DF(); }
    Point2DF GetPointA() const override { return Point2DF(); }
    Point2DF GetPointB() const override { return Point2DF(); }
    float GetPointALength() const override { return 0; }
    float GetPointBLength() const override { return 0; }
    void SetSensitivity(double factor) override { sensitivity = factor; }
    double GetSensitivity() const override { return sensitivity; }
    bool IsButtonDown(int button) const override { return IsButtonPressed(button); }
    bool IsButtonPressed(int button) const override { return button >= Left && button <= Right && pressed[button]; }
    bool IsButtonReleased(int) const override { return false; }
    bool IsMoved() const override { return false; }
    double GetIdleTime() const override { return 0; }

    Point2DF position;
    // Left and right, pressed in the frame that reads them.
    bool pressed[2] = {false, false};
    double sensitivity = 1.0;
};

}  // namespace testsupport
