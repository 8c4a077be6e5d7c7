// A program of the tests' own: starts the game in full screen as its entry
// does (the staged settings with full_screen_mode on, the log, the kernel,
// the game's application) in a copy of the runtime folder, then moves the
// system's mouse through the X server's test extension and checks that the
// start reached the main loop with the relative mouse acquired, that the
// window is full screen, and that the cursor followed the motion. Exit code 0
// when it did, 1 when not, 77 without a display.
//
//   game_full_screen_start [--window-manager]
//
// With --window-manager it first waits for a window manager to run on the
// display (tests/programs/own-display.sh --twm starts one).

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/NameCompare.h"
#include "engine/input/Cursor.h"
#include "engine/input/MouseDevice.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "game/app/Application.h"
#include "game/app/EngineSettings.h"
#include "game/app/RunGame.h"
#include "platform/MessageBox.h"
#include "platform/window/Process.h"
#include "tests/programs/SystemMouse.h"
#include "tests/support/TestSupport.h"

namespace {

// The motion sent, in steps, and how long the run may take at most.
const int stepX = 6, stepY = 4, steps = 20;
const int maxFrames = 2000;
const int watchdogSeconds = 60;

// The game's application, watched: once the relative mouse is on, the
// system's mouse is moved; the run stops when the cursor has followed it.
class Watched : public IApplication
{
public:
    void Init() override { Application::GI().Init(); }
    void Update(double dt) override
    {
        ++frame;
        Application::GI().Update(dt);
        Watch();
    }
    void Draw(GraphicsLayerManager* layers) override { Application::GI().Draw(layers); }
    void OnPause(bool paused) override { Application::GI().OnPause(paused); }

    bool followed = false;
    bool fullScreen = false;
    std::string failure;

private:
    void Watch()
    {
        if (frame > maxFrames)
        {
            Point2DF at = Cursor::GI().GetPosition();
            failure = !moved ? "the relative mouse was never acquired"
                             : "the cursor is at " + std::to_string(at.x) + "," + std::to_string(at.y) +
                                   " instead of " + std::to_string(target.x) + "," + std::to_string(target.y);
            Kernel::GI().Stop();
            return;
        }
        if (!moved)
        {
            if (!SDL_GetRelativeMouseMode())
                return;
            Uint32 flags = SDL_GetWindowFlags(Kernel::GI().GetWindow());
            fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
            double sensitivity = MouseDevice::GI().GetSensitivity();
            Point2DF start = Cursor::GI().GetPosition();
            int sentX = 0, sentY = 0;
            systemmouse::Move(stepX, stepY, steps, sentX, sentY);
            target = Point2DF(static_cast<float>(start.x + sentX * sensitivity),
                              static_cast<float>(start.y + sentY * sensitivity));
            moved = true;
            return;
        }
        Point2DF at = Cursor::GI().GetPosition();
        if (std::fabs(at.x - target.x) <= 1 && std::fabs(at.y - target.y) <= 1)
        {
            followed = true;
            Kernel::GI().Stop();
        }
    }

    int frame = 0;
    bool moved = false;
    Point2DF target;
};

bool CopyRuntimeInFullScreen(const testsupport::TempDir& to, std::string& failure)
{
    for (const char* name : {"Game.xml", "GameSettings.xml", "res.xml", "res.pack"})
    {
        std::string bytes = testsupport::ReadFile(std::string(RUNTIME_DIR) + "/" + name);
        if (bytes.empty())
        {
            failure = std::string("the runtime folder has no ") + name;
            return false;
        }
        to.Write(name, bytes);
    }
    std::string settings = testsupport::ReadFile(std::string(RUNTIME_DIR) + "/EngineSettings.xml");
    const std::string windowed = "full_screen_mode=\"false\"";
    size_t at = settings.find(windowed);
    if (at == std::string::npos)
    {
        failure = "the staged settings do not say " + windowed;
        return false;
    }
    settings.replace(at, windowed.size(), "full_screen_mode=\"true\"");
    to.Write("EngineSettings.xml", settings);
    return true;
}

int Fail(const std::string& failure)
{
    std::fprintf(stderr, "game_full_screen_start: %s\n", failure.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    bool needWindowManager = argc > 1 && !std::strcmp(argv[1], "--window-manager");
    if (!platform::HasDisplay())
    {
        std::puts("game_full_screen_start: no display, skipped");
        return 77;
    }
    if (!systemmouse::Open())
        return Fail("no X display with the test extension");
    if (needWindowManager)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!systemmouse::WindowManagerRuns())
        {
            if (std::chrono::steady_clock::now() > end)
                return Fail("no window manager came up");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(watchdogSeconds));
        std::fprintf(stderr, "game_full_screen_start: the run did not end in time\n");
        std::_Exit(1);
    }).detach();

    testsupport::TempDir folder;
    std::string failure;
    if (!CopyRuntimeInFullScreen(folder, failure))
        return Fail(failure);
    testsupport::ScopedCurrentDir here(folder.Path());

    // Keeps Mesa's GL driver loaded to the end (see the pixel tests).
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    std::vector<std::string> dialogs;
    platform::SetMessageBoxHook([&dialogs](const std::string& caption, const std::string& text,
                                           platform::MessageBoxButtons) {
        dialogs.push_back(caption + ": " + text);
        return platform::MessageBoxAnswer::Yes;
    });

    EngineSettings& settings = EngineSettings::GI();
    settings.Load("EngineSettings.xml");
    if (!settings.IsFullScreenMode())
        return Fail("the settings did not turn full screen on");
    SetCodePage(settings.GetCodePageId());
    static Log log("z_log.log", 2, MakeLogSwitches(settings));
    Watched watched;
    Kernel::GI().Run(MakeKernelParams(settings, GetModuleHandle(nullptr), &watched));
    platform::SetMessageBoxHook(nullptr);

    if (!dialogs.empty())
        return Fail("a dialog: " + dialogs.front());
    if (testsupport::ReadFile("z_log.log").find("Start main loop\n") == std::string::npos)
        return Fail("the main loop was not reached");
    if (!watched.failure.empty())
        return Fail(watched.failure);
    if (!watched.fullScreen)
        return Fail("the window is not full screen");
    if (!watched.followed)
        return Fail("the cursor did not follow the mouse");
    std::puts("game_full_screen_start: full screen, the cursor followed the mouse");
    return 0;
}
