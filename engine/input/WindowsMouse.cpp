/*
 * Gathers mouse messages as they arrive and turns them into one state per update. OnMessage
 * records the scaled position and the buttons; Update passes them to Step.
 */
#include "engine/input/WindowsMouse.h"

#include "platform/window/MessagePump.h"

void WindowsMouse::SetScale(const Point2DF& windowSize, const Point2DF& canvasSize)
{
    // A window 1600 wide with a canvas of 800 gives 0.5, so pixel 300 becomes 150. A position
    // already stored is not rescaled.
    scale.x = windowSize.x > 0 ? canvasSize.x / windowSize.x : 1;
    scale.y = windowSize.y > 0 ? canvasSize.y / windowSize.y : 1;
}

void WindowsMouse::OnMessage(UINT message, WPARAM /*wparam*/, LPARAM lparam)
{
    int button = -1;
    bool down = false;
    switch (message)
    {
    case WM_MOUSEMOVE:
        position = Point2DF(LOWORD(lparam) * scale.x, HIWORD(lparam) * scale.y);
        return;
    case WM_LBUTTONDOWN: button = Left; down = true; break;
    case WM_LBUTTONUP: button = Left; break;
    case WM_RBUTTONDOWN: button = Right; down = true; break;
    case WM_RBUTTONUP: button = Right; break;
    default: return;
    }
    // Only Left (0) or Right (1) gets here, which fits the two-element arrays.
    held[button] = down;
    if (down)
        pressedSinceUpdate[button] = true;
}

void WindowsMouse::Update(double dt)
{
    // Starts all false, as the loop does not reach the middle button.
    Buttons buttons{};
    for (int i = 0; i < 2; ++i)
    {
        buttons[i] = held[i] || pressedSinceUpdate[i];
        pressedSinceUpdate[i] = false;
    }
    Step(dt, position, buttons);
}
