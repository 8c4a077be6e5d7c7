#pragma once

// Shared between the window calls and the message pump; not for the engine.

#include <cstdint>
#include <vector>

#include "platform/window/Window.h"

namespace platform {
namespace windowdetail {

struct WindowRecord
{
    HWND window = nullptr;
    WNDPROC procedure = nullptr;
    // Kept from the events the pump has seen, not asked of SDL: pushed
    // events never change SDL's own window flags.
    bool focused = false;
    bool minimized = false;
};

// The record of one of our windows by SDL window id; null for any other.
WindowRecord* FindWindowRecord(uint32_t windowId);
WindowRecord* FindWindowRecord(HWND window);
std::vector<HWND> OwnWindows();

// Drops queued messages for a window that is going away.
void ForgetMessages(HWND window);

}  // namespace windowdetail
}  // namespace platform
