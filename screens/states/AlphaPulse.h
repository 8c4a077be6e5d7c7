#pragma once

#include "engine/core/QFString.h"

// A pulsing transparency of one scroll bar's thumb: from 1 down to the
// minimum and back up, for as long as it runs. The thumb is looked up by the
// scroll bar's name every time, so a pulse never holds a window.
class AlphaPulse
{
public:
    static constexpr float MinimumAlpha = 0.3f;
    static constexpr float Speed = 2.0f;  // alpha per second

    // Starts at alpha 1, falling, on the thumb of that scroll bar.
    void Start(const QFString& scrollBar);
    // Moves the alpha and sets it on the thumb; nothing while stopped.
    void Update(double dt);
    // Stops and gives the thumb its full alpha back.
    void Stop();

    bool IsActive() const { return active; }
    float GetAlpha() const { return alpha; }
    bool IsFalling() const { return falling; }
    const QFString& GetScrollBar() const { return scrollBar; }

private:
    void SetThumbAlpha(float value) const;

    bool active = false;
    float alpha = 1.0f;
    bool falling = true;
    QFString scrollBar;
};
