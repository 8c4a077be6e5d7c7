/*
 * Gathers made-up mouse input between reads; feeds form a chain through previous, and the newest
 * is the one devices use.
 */
#include "platform/input/MouseFeed.h"

namespace platform {
namespace {
MouseFeed* active = nullptr;
}

MouseFeed::MouseFeed() : previous(active) { active = this; }

MouseFeed::~MouseFeed()
{
    if (active == this)
        active = previous;
}

MouseFeed* MouseFeed::Active() { return active; }

void MouseFeed::Move(LONG dx, LONG dy, LONG wheel)
{
    pending.lX += dx;
    pending.lY += dy;
    pending.lZ += wheel;
}

void MouseFeed::SetButton(int index, bool down)
{
    if (index < 0 || index >= 4)
        return;
    held[index] = down;
    if (down)
        pending.rgbButtons[index] = 0x80;
}

DIMOUSESTATE MouseFeed::Take()
{
    // Held buttons are added on top of the pending presses, so a button stays 0x80 across reads
    // until let go.
    DIMOUSESTATE state = pending;
    for (int i = 0; i < 4; ++i)
        if (held[i])
            state.rgbButtons[i] = 0x80;
    pending = DIMOUSESTATE{};
    return state;
}

}  // namespace platform
