#include "engine/input/MouseDevice.h"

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
        else if (FAILED(device->Acquire()))
            failure = "Can't acquire mouse";
    }
    if (failure)
    {
        Release();
        throw failure;
    }
    sensitivity = 1.0;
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
