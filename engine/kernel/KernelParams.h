#pragma once

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "platform/window/WinTypes.h"

class IApplication;

// The kernel's start parameters, copied into the kernel by Kernel::Run.
struct KernelParams
{
    IApplication* application = nullptr;  // not owned
    Point2DF windowSize;                  // window width and height, pixels
    Point2DF canvasSize;                  // logical drawing size
    Point2DF backBufferSize;              // the device's back buffer
    bool fullScreen = false;
    // "WindowsMouse": the window-message mouse; anything else, the empty
    // text of a default-made record included, the DirectInput mouse.
    QFString mouseType;
    QFString title;
    HINSTANCE instance = nullptr;
    int fps = 60;  // frame-rate cap
    // Tries at creating the device, 2 s apart: a device that is briefly
    // unavailable at start (another program leaving full screen) gets two
    // more chances.
    int deviceAttempts = 3;
    bool vsync = true;
    bool pauseWhenInactive = true;
    bool usePack = false;  // resources from the pack "res.xml", not the folder "res"

    // Sizes zero, texts empty.
    KernelParams() = default;
    // One size for the window, the canvas and the back buffer; the mouse
    // type "WindowsMouse".
    KernelParams(HINSTANCE programInstance, IApplication* app, const Point2DF& size, bool full);

    void SetUsePack(bool use) { usePack = use; }
    void SetPauseWhenInactive(bool pause) { pauseWhenInactive = pause; }
    void SetFps(int framesPerSecond) { fps = framesPerSecond; }
    void SetMouseType(const QFString& type) { mouseType = type; }
    void SetTitle(const QFString& text) { title = text; }
};
