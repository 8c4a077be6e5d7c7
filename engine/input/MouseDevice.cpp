#include "engine/input/MouseDevice.h"

#include <chrono>

#include "engine/kernel/Log.h"
#include "platform/window/Process.h"

namespace {

// How long the start waits for the window's focus, and how often it asks.
const int focusWaitMs = 2000;
const int focusPollMs = 10;

}  // namespace

MouseDevice::~MouseDevice() { Release(); }

void MouseDevice::Release()
{
    if (device)
    {
        device->Unacquire();
        device->Release();
        device = nullptr;
    }
    if (input)
    {
        input->Release();
        input = nullptr;
    }
}

void MouseDevice::Init(HINSTANCE instance, HWND window)
{
    Release();
    const char* failure = nullptr;
    void* made = nullptr;
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8, &made, nullptr)))
        failure = "Can't create mouse device";
    else
    {
        input = static_cast<IDirectInput8*>(made);
        if (FAILED(input->CreateDevice(GUID_SysMouse, &device, nullptr)))
            failure = "Can't create mouse device";
        else if (FAILED(device->SetDataFormat(&c_dfDIMouse)))
            failure = "Can't set data format for mouse";
        else if (FAILED(device->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND)))
            failure = "Can't set cooperative level for mouse";
        else
        {
            HRESULT acquired = AcquireOnceFocused();
            // Still no focus (or another program holds the mouse): the game
            // starts without it, and a frame acquires it once it is free.
            if (acquired == DIERR_OTHERAPPHASPRIO)
                LogWrite("Mouse not acquired yet: the window has no focus");
            else if (FAILED(acquired))
                failure = "Can't acquire mouse";
        }
    }
    if (failure)
    {
        Release();
        throw failure;
    }
    sensitivity = 1.0;
}

HRESULT MouseDevice::AcquireOnceFocused()
{
    // A new window gets the focus some time after it is shown (X11 hands it
    // over asynchronously, with or without a window manager).
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(focusWaitMs);
    HRESULT result = device->Acquire();
    while (result == DIERR_OTHERAPPHASPRIO && std::chrono::steady_clock::now() < end)
    {
        Sleep(focusPollMs);
        result = device->Acquire();
    }
    return result;
}

void MouseDevice::Update(double dt)
{
    if (!device || FAILED(device->Acquire()))
        return;
    DIMOUSESTATE state;
    if (FAILED(device->GetDeviceState(sizeof(state), &state)))
        return;
    Buttons buttons;
    for (int i = 0; i < ButtonCount; ++i)
        buttons[i] = state.rgbButtons[i] != 0;
    Point2DF motion(static_cast<float>(state.lX * sensitivity), static_cast<float>(state.lY * sensitivity));
    Step(dt, GetPosition() + motion, buttons);
}
