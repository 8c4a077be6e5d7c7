#pragma once

#include <memory>

#include "engine/core/QFString.h"
#include "engine/kernel/CrashGuard.h"
#include "engine/kernel/KernelParams.h"
#include "platform/window/WinTypes.h"

class IMouse;
class MainGraphics;

// Owns the program's window and runs its main loop: it starts the engine's
// services, then calls the application once to initialise and every frame to
// update and draw, each inside the crash guard. Only the window thread
// enters it.
class Kernel
{
public:
    static Kernel& GI();

    // Starts and runs the loop until it is stopped; then releases the device.
    void Run(const KernelParams& params);
    // Ends the loop after the current frame.
    void Stop() { running = false; }
    MainGraphics* GetGraphics() const { return graphics.get(); }
    // Whether the window is active; pauses or resumes where pausing is
    // allowed.
    void SetActive(bool active);

    bool IsRunning() const { return running; }
    bool IsPaused() const { return paused; }
    const QFString& GetStage() const { return stage; }
    HWND GetWindow() const { return window; }

private:
    Kernel();
    ~Kernel();

    void Init();
    void Frame();
    void RegisterLoaders();
    bool SafeCall(void (Kernel::*step)());

    static LRESULT WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    bool running = false;
    QFString stage;
    KernelParams params;
    bool paused = false;
    HWND window = nullptr;
    std::unique_ptr<MainGraphics> graphics;
    IMouse* mouse = nullptr;
    CrashGuard crash;
};
