#pragma once

// Stands in for the system mouse while it lives: every DirectInput mouse
// device then acquires and reads through it instead of SDL, which gives no
// relative motion under the dummy and offscreen video drivers. One at a
// time; a second one takes over until it goes.

#include <atomic>

#include "platform/input/DirectInput.h"

namespace platform {

class MouseFeed
{
public:
    MouseFeed();
    ~MouseFeed();
    MouseFeed(const MouseFeed&) = delete;
    MouseFeed& operator=(const MouseFeed&) = delete;

    // Motion gathered until the next read, as the system would.
    void Move(LONG dx, LONG dy, LONG wheel = 0);
    // index 0..3; a press let go before the next read is still reported once.
    void SetButton(int index, bool down);
    // While set, Acquire answers DIERR_OTHERAPPHASPRIO (another program has
    // the mouse, or the window has no focus) and an acquired device loses
    // it. May be changed from another thread.
    void SetAcquireFails(bool fails) { acquireFails = fails; }
    bool AcquireFails() const { return acquireFails; }
    // While set, the system has no mouse to give: Acquire answers
    // DIERR_UNSUPPORTED.
    void SetNoMouse(bool none) { noMouse = none; }
    bool NoMouse() const { return noMouse; }

    // The device's read: the state since the previous read.
    DIMOUSESTATE Take();

    // The feed in use, or null.
    static MouseFeed* Active();

private:
    DIMOUSESTATE pending{};
    bool held[4] = {};
    std::atomic<bool> acquireFails{false};  // may be changed from another thread
    bool noMouse = false;
    MouseFeed* previous;
};

}  // namespace platform
