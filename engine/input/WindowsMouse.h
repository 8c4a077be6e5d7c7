#pragma once

#include <array>

#include "engine/core/Singleton.h"
#include "engine/input/Mouse.h"
#include "platform/window/WinTypes.h"

// The windowed mouse: absolute positions and the left and right buttons from
// the window's mouse messages, scaled from window pixels to canvas units.
// The middle button is never down; the sensitivity is always 1.
class WindowsMouse : public Mouse, public SimpleSingleton<WindowsMouse>
{
public:
    // Message positions are multiplied per axis by canvas / window size
    // (1 on an axis whose window size is not positive).
    void SetScale(const Point2DF& windowSize, const Point2DF& canvasSize);

    // WM_MOUSEMOVE, WM_LBUTTONDOWN/UP, WM_RBUTTONDOWN/UP; others are
    // ignored. The position is the low and high word of lparam, unsigned.
    void OnMessage(UINT message, WPARAM wparam, LPARAM lparam);

    // A button pressed and let go again since the last update (a quick tap)
    // still counts as down in this update, and as up in the next.
    void Update(double dt) override;

    void SetSensitivity(double) override {}
    double GetSensitivity() const override { return 1.0; }

private:
    Point2DF scale{1, 1};
    Point2DF position;
    std::array<bool, 2> held{};
    std::array<bool, 2> pressedSinceUpdate{};
};
