#pragma once

#include "engine/core/Singleton.h"
#include "engine/input/Mouse.h"
#include "platform/input/DirectInput.h"

// The full-screen mouse: relative motion from the DirectInput system mouse,
// multiplied by the sensitivity and summed into the position.
class MouseDevice : public Mouse, public SimpleSingleton<MouseDevice>
{
public:
    MouseDevice() = default;
    ~MouseDevice();
    MouseDevice(const MouseDevice&) = delete;
    MouseDevice& operator=(const MouseDevice&) = delete;

    // Creates the DirectInput object and the system mouse with the standard
    // mouse format, exclusive and foreground, and acquires it; sensitivity
    // 1.0. A window that has no focus yet is waited for (two seconds at
    // most); when the focus does not come the device stays unacquired, and
    // the first update that finds the window focused acquires it. Throws
    // zero-terminated text: "Can't create mouse device", "Can't set data
    // format for mouse", "Can't set cooperative level for mouse", "Can't
    // acquire mouse" (the system has no mouse to give); what was made is
    // released again.
    void Init(HINSTANCE instance, HWND window);

    // Acquires the device and takes its state; when either fails (the window
    // is not in front) the frame leaves the mouse as it was. Nothing before
    // Init.
    void Update(double dt) override;

    void SetSensitivity(double factor) override { sensitivity = factor; }
    double GetSensitivity() const override { return sensitivity; }

private:
    void Release();
    // Acquire, retried while the window has no focus, for a bounded time.
    HRESULT AcquireOnceFocused();

    IDirectInput8* input = nullptr;
    IDirectInputDevice8* device = nullptr;
    double sensitivity = 1.0;
};
