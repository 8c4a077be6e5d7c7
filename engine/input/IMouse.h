#pragma once

#include "engine/core/Point2D.h"

// The mouse as the cursor and the game see it, whichever device stands
// behind it. Buttons: 0 left, 1 right, 2 middle. Positions in canvas units
// for the window-message mouse; for the DirectInput mouse the sum of its
// scaled motion (the cursor clamps it).
class IMouse
{
public:
    enum Button
    {
        Left = 0,
        Right = 1,
        Middle = 2,
    };

    // Takes the device's state for this frame; dt in seconds.
    virtual void Update(double dt) = 0;
    // The newest sample's position.
    virtual Point2DF GetPosition() const = 0;
    // The newest position minus the one before.
    virtual Point2DF GetDelta() const = 0;
    // Two further points that no device sets: (0, 0), lengths 0.
    virtual Point2DF GetPointA() const = 0;
    virtual Point2DF GetPointB() const = 0;
    virtual float GetPointALength() const = 0;
    virtual float GetPointBLength() const = 0;
    virtual void SetSensitivity(double factor) = 0;
    virtual double GetSensitivity() const = 0;
    // Down now; up at the previous update and down now; the reverse. False
    // for a button index that does not exist.
    virtual bool IsButtonDown(int button) const = 0;
    virtual bool IsButtonPressed(int button) const = 0;
    virtual bool IsButtonReleased(int button) const = 0;
    // The delta is not (0, 0).
    virtual bool IsMoved() const = 0;
    // Seconds since the last movement or button press.
    virtual double GetIdleTime() const = 0;

protected:
    ~IMouse() = default;
};
