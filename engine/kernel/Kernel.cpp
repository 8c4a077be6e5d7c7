/*
 * Opens the game window, starts the engine's services and drives the application one frame at a
 * time. Run installs the fault handlers, then passes Init and each later Frame through SafeCall,
 * so an exception ends that step and not the loop. The running flag and the stage text are shared
 * with the crash guard, which reads the stage for its report and clears the flag when the user
 * chooses to terminate. Window messages are pumped inside Frame and can change the pause state
 * through WndProc before the frame checks it.
 */
#include "engine/kernel/Kernel.h"

#include <cstdlib>
#include <string>

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/input/Cursor.h"
#include "engine/input/MouseDevice.h"
#include "engine/input/WindowsMouse.h"
#include "engine/kernel/FrameLimiter.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Timer.h"
#include "engine/files/FileLoader.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "platform/Console.h"
#include "platform/window/WinApi.h"

namespace {

const char* const windowClassName = "GameWndClass";
// While paused the loop wakes twice a second to pump messages, so it can take about half a second
// to notice that the window is active again.
const int pausedSleepMs = 500;
const char* const noDisplayText = "cannot open the game window: no display";
const UINT noDisplayExitCode = 1;

// Without a display nobody would see the game, nor the crash dialog that
// could end it: the program ends at once, saying why on the console and in
// the log.
[[noreturn]] void EndForNoDisplay()
{
    LogError(noDisplayText);
    platform::ConsoleWriteLine(noDisplayText);
    ExitProcess(noDisplayExitCode);
}

}  // namespace

Kernel& Kernel::GI()
{
    static Kernel instance;
    return instance;
}

// The guard keeps references to stage and running, so both must stay declared ahead of crash:
// members are built in that order and destroyed in reverse.
Kernel::Kernel() : crash(stage, running) {}

// Defined here, where MainGraphics is a complete type; unique_ptr needs that to delete it, and the
// header only forward-declares the class.
Kernel::~Kernel() = default;

// A throw abandons just the rest of the step: a Frame that fails in the application's Update draws
// nothing and skips the limiter's sleep, and the next pass starts again at the message pump.
bool Kernel::SafeCall(void (Kernel::*step)())
{
    return crash.SafeCall([this, step] { (this->*step)(); });
}

void Kernel::Run(const KernelParams& start)
{
    params = start;
    running = true;
    paused = false;
    // Installed before Init and removed last, so that faults during start-up and during the
    // release steps below are reported too.
    crash.InstallFaultHandlers();
    SafeCall(&Kernel::Init);
    stage = "Application Init";
    while (running)
        SafeCall(&Kernel::Frame);
    if (graphics)
        graphics->Release();
    // The window goes after the device that draws into it; the class with
    // it, so that a later run can start again.
    if (window)
        DestroyWindow(window);
    window = nullptr;
    UnregisterClass(windowClassName, params.instance);
    crash.RemoveFaultHandlers();
}

void Kernel::Init()
{
    stage = "Kernel Init";
    LogWrite(std::string(60, '-'));
    LogWrite("Kernel Start Init");

    WNDCLASSEX windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEX);
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = &Kernel::WndProc;
    windowClass.hInstance = params.instance;
    windowClass.hIcon = LoadIcon(params.instance, "lines.ico");
    windowClass.hIconSm = LoadIcon(params.instance, "lines.ico");
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = windowClassName;
    // The thrown text is caught by the SafeCall in Run and shown in the crash dialog under the
    // stage "Kernel Init".
    if (!RegisterClassEx(&windowClass))
        throw QFString("Can't register window class");

    window = CreateWindowEx(0, windowClassName, params.title.c_str(), WS_POPUP | WS_VISIBLE, 0, 0,
                            static_cast<int>(params.windowSize.x), static_cast<int>(params.windowSize.y),
                            nullptr, nullptr, params.instance, nullptr);
    if (!window)
    {
        if (platform::LastWindowFailure() == platform::WindowFailure::NoDisplay)
            EndForNoDisplay();
        throw QFString("Can't create window");
    }
    LogWrite("Window created");
    ShowCursor(FALSE);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    std::srand(static_cast<unsigned>(Timer::GI().GetClock()));

    if (params.usePack)
        FileLoader::GI().OpenPack("res.xml");
    else
        FileLoader::GI().ScanFolder("res");

    ResourceGroupManager::GI().SetAutoCreate(true);
    ResourceRegistry::GI().SetUseGuarantee(true);
    ResourceRegistry::GI().ReadDescriptionFile("InternalEngineResources\\resourse_description");
    RegisterLoaders();
    ResourceGroupManager::GI().CreateGroup("Cursor");

    graphics = std::make_unique<MainGraphics>();
    graphics->InitDevice(params.fullScreen, window,
                         IntSize{static_cast<int>(params.backBufferSize.x), static_cast<int>(params.backBufferSize.y)},
                         IntSize{static_cast<int>(params.canvasSize.x), static_cast<int>(params.canvasSize.y)},
                         params.vsync, params.deviceAttempts);

    bool absolute = params.mouseType == "WindowsMouse";
    if (absolute)
    {
        WindowsMouse::GI().SetScale(params.windowSize, params.canvasSize);
        mouse = &WindowsMouse::GI();
    }
    else
    {
        MouseDevice::GI().Init(params.instance, window);
        mouse = &MouseDevice::GI();
    }
    Cursor::GI().Init(mouse, Rect2D(Point2DF(0, 0), graphics->GetSize()), absolute);
    Cursor::GI().PlayAnimation("InternalEngineResources\\Cursor\\default_animation", "Cursor");

    // Frame fetches this layer by the same name to draw the cursor, so the two strings must match.
    GraphicsLayerManager::GI().CreateLayer("Interface", 10, graphics->GetSize(), true, true);
    GraphicsLayerManager::GI().SetGraphics(graphics.get());
    StringManager::GI().SetErrorMode(0);
    FrameLimiter::GI().SetFps(params.fps);

    LogWrite("Kernel Init successfully");
    stage = "Application Init";
    if (params.application)
        params.application->Init();
}

void Kernel::RegisterLoaders() { RegisterGraphicsLoaders(); }

void Kernel::Frame()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    // Returns before the timer is updated, so the time spent paused becomes one long step on
    // resuming. Timer caps it: after a 10 s pause the game still moves on by at most 0.05 s.
    if (paused)
    {
        Sleep(pausedSleepMs);
        return;
    }
    Timer& timer = Timer::GI();
    timer.Update();
    double dt = timer.GetDelta();
    if (mouse)
        mouse->Update(dt);
    Cursor::GI().Update(dt);

    // The stage changes just ahead of each application call, so that a failure is reported under
    // the right phase. The last value stays in force during the next frame's message pump.
    stage = "Application Update";
    if (params.application)
        params.application->Update(dt);
    Cursor::GI().Draw(GraphicsLayerManager::GI().GetLayer("Interface"));

    stage = "Application Draw";
    if (params.application)
        params.application->Draw(&GraphicsLayerManager::GI());
    GraphicsLayerManager::GI().Draw();

    // The difference is the time since this frame's timer update, message pumping not included. At
    // 60 fps the budget is 1000 / 60 = 16 ms, so 4.5 ms of work leaves 11.5, cut to an 11 ms
    // sleep.
    FrameLimiter::GI().Sleep(timer.Now() - timer.GetTime());
}

void Kernel::SetActive(bool active)
{
    if (!params.pauseWhenInactive)
        return;
    bool newPaused = !active;
    if (newPaused == paused)
        return;
    // Set before OnPause, so that an application asking IsPaused from there sees the new state.
    paused = newPaused;
    if (params.application)
        params.application->OnPause(paused);
    LogWrite(QFString("is_pause = ") + (paused ? 1 : 0));
}

LRESULT Kernel::WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message)
    {
    case WM_ACTIVATE:
        // Activation by a click counts as inactive: only activation by other
        // means, not minimised, resumes.
        GI().SetActive(LOWORD(wparam) == WA_ACTIVE && HIWORD(wparam) == 0);
        return DefWindowProc(hwnd, message, wparam, lparam);
    case WM_CLOSE:
        ExitProcess(0);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        WindowsMouse::GI().OnMessage(message, wparam, lparam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
}
