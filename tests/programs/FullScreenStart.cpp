// A program of the tests' own: starts the game in full screen as its entry
// does (the staged settings with full_screen_mode on, the log, the kernel,
// the game's application) in a copy of the runtime folder, skips the start
// movies, and on the main menu checks what the screen shows and that a click
// reaches a menu item where it is drawn:
// - the window covers the desktop (or, under a window manager that ignores
//   full-screen requests, keeps its 1024x768);
// - the canvas is the window's area fitted and centred, wholly on the
//   screen: marks that the program draws into the canvas's corners are
//   seen at the corners of that area, and the rest of the window (the bars)
//   is black;
// - the cursor brought onto the main menu's "NotePad" button, by relative
//   motion of the system's mouse (the full-screen mouse) or by moving the
//   pointer to where the button is seen (the window-message mouse), and a
//   click there opens the level choice.
// Exit code 0 when all holds, 1 when not, 77 without a display.
//
//   game_full_screen_start --window-manager none|twm|openbox
//                          [--mouse MouseDevice|WindowsMouse] [--screenshot file.png]
//
// It first waits for the window manager named to run on the display
// (tests/programs/own-display.sh --wm starts one).

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/RunGame.h"
#include "engine/core/NameCompare.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/input/MouseDevice.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "platform/MessageBox.h"
#include "platform/window/EventInjector.h"
#include "platform/window/Process.h"
#include "screens/states/IntroState.h"
#include "screens/states/StateMainMenuChange.h"
#include "screens/states/StateMainMenuMain.h"
#include "tests/programs/XDisplay.h"
#include "tests/support/PixelFrame.h"
#include "tests/support/TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

const int canvasWidth = 1024, canvasHeight = 768;
// The corner marks: side in canvas units; top left, top right, bottom left,
// bottom right.
const float markSide = 12;
const uint32_t markColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
const char* const cornerNames[4] = {"top left", "top right", "bottom left", "bottom right"};
// Corner pixels are looked at this far inside the canvas, bar pixels from
// this far outside it: the fitted size may round either way.
const int cornerInset = 3, barMargin = 2;
const char* const menuItem = "Root/MainMenuMain/NotePad";
// How close (canvas units) the cursor must come to the item's middle.
const float nearEnough = 2;
// How long each step may take on a loaded machine, and the whole run.
const double stepSeconds = 15;
const int watchdogSeconds = 100;
// Frames the window's area must stay the same before the screen is looked at.
const int settledFrames = 10;

struct Options
{
    std::string windowManager = "none";
    std::string mouse = "MouseDevice";
    std::string screenshot;
    bool FullScreenExpected() const { return windowManager != "twm"; }
};

std::string Describe(const xdisplay::Area& a)
{
    return std::to_string(a.width) + "x" + std::to_string(a.height) + " at " + std::to_string(a.x) + "," +
           std::to_string(a.y);
}

bool operator==(const xdisplay::Area& a, const xdisplay::Area& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string Hex(uint32_t argb)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", argb & 0xFFFFFFu);
    return text;
}

// The whole canvas fitted into the window, centred: what a player expects.
xdisplay::Area CanvasArea(const xdisplay::Area& window)
{
    double scale = std::min(double(window.width) / canvasWidth, double(window.height) / canvasHeight);
    xdisplay::Area canvas;
    canvas.width = int(std::lround(canvasWidth * scale));
    canvas.height = int(std::lround(canvasHeight * scale));
    canvas.x = window.x + (window.width - canvas.width) / 2;
    canvas.y = window.y + (window.height - canvas.height) / 2;
    return canvas;
}

// Empty when the screen shows the canvas as expected, else what is wrong.
std::string CheckScreen(const testsupport::Frame& shot, const xdisplay::Area& window, const xdisplay::Area& canvas)
{
    if (canvas.x < 0 || canvas.y < 0 || canvas.x + canvas.width > shot.width ||
        canvas.y + canvas.height > shot.height)
        return "the canvas, " + Describe(canvas) + ", is cut off by the " + std::to_string(shot.width) + "x" +
               std::to_string(shot.height) + " screen";
    const int left = canvas.x + cornerInset, right = canvas.x + canvas.width - 1 - cornerInset;
    const int top = canvas.y + cornerInset, bottom = canvas.y + canvas.height - 1 - cornerInset;
    const int corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    for (int i = 0; i < 4; ++i)
    {
        const uint32_t seen = shot.pixels[size_t(corners[i][1]) * shot.width + corners[i][0]];
        testsupport::Rgb got = shot.At(corners[i][0], corners[i][1]);
        testsupport::Rgb want{int(markColours[i] >> 16 & 0xFF), int(markColours[i] >> 8 & 0xFF),
                              int(markColours[i] & 0xFF)};
        if (!testsupport::Near(got, want, 8))
            return std::string("the canvas's ") + cornerNames[i] + " corner, at " + std::to_string(corners[i][0]) +
                   "," + std::to_string(corners[i][1]) + ", shows " + Hex(seen) + " instead of " +
                   Hex(markColours[i]) + " (canvas " + Describe(canvas) + ")";
    }
    int wrong = 0;
    std::string first;
    for (int y = std::max(window.y, 0); y < std::min(window.y + window.height, shot.height); ++y)
        for (int x = std::max(window.x, 0); x < std::min(window.x + window.width, shot.width); ++x)
        {
            if (x >= canvas.x - barMargin && x < canvas.x + canvas.width + barMargin && y >= canvas.y - barMargin &&
                y < canvas.y + canvas.height + barMargin)
                continue;
            testsupport::Rgb c = shot.At(x, y);
            if (c.r > 8 || c.g > 8 || c.b > 8)
            {
                if (!wrong++)
                    first = std::to_string(x) + "," + std::to_string(y) + " " +
                            Hex(shot.pixels[size_t(y) * shot.width + x]);
            }
        }
    if (wrong)
        return std::to_string(wrong) + " pixels of the bars around the canvas " + Describe(canvas) +
               " are not black, the first at " + first;
    return "";
}

// The game's application, watched: the movies skipped, then the screen
// looked at and the menu item clicked, step by step, each within its time.
class Watched : public IApplication
{
public:
    explicit Watched(const Options& o) : options(o) {}

    void Init() override
    {
        Application::GI().Init();
        stepStart = Clock::now();
    }
    void Update(double dt) override
    {
        ++frame;
        Watch();
        Application::GI().Update(dt);
    }
    void Draw(GraphicsLayerManager* layers) override
    {
        Application::GI().Draw(layers);
        if (GraphicsLayer* top = layers->GetLayer("Interface"))
        {
            const float w = float(canvasWidth), h = float(canvasHeight);
            top->FillRect(Rect2D(0, 0, markSide, markSide), markColours[0]);
            top->FillRect(Rect2D(w - markSide, 0, w, markSide), markColours[1]);
            top->FillRect(Rect2D(0, h - markSide, markSide, h), markColours[2]);
            top->FillRect(Rect2D(w - markSide, h - markSide, w, h), markColours[3]);
        }
    }
    void OnPause(bool paused) override { Application::GI().OnPause(paused); }

    bool passed = false;
    std::string failure;

private:
    enum class Step { Movies, Settling, Looking, Pointing, Pressing, Waiting };

    void Next(Step step)
    {
        current = step;
        stepStart = Clock::now();
        stepFrame = frame;
    }

    bool OutOfTime() const
    {
        return std::chrono::duration<double>(Clock::now() - stepStart).count() > stepSeconds;
    }

    void Fail(const std::string& text)
    {
        failure = text;
        Kernel::GI().Stop();
    }

    void Watch()
    {
        if (!failure.empty() || passed)
            return;
        switch (current)
        {
        case Step::Movies: SkipMovies(); break;
        case Step::Settling: Settle(); break;
        case Step::Looking: Look(); break;
        case Step::Pointing: Point(); break;
        case Step::Pressing:
            if (frame - stepFrame >= 3)
            {
                xdisplay::LeftButton(false);
                Next(Step::Waiting);
            }
            break;
        case Step::Waiting:
            if (Game::GI().GetCurrentState() == &StateMainMenuChange::GI())
            {
                passed = true;
                Kernel::GI().Stop();
            }
            else if (OutOfTime())
                Fail("the click on " + std::string(menuItem) + " did not open the level choice");
            break;
        }
    }

    // Esc is held while movies play, and let go on the main menu.
    void SkipMovies()
    {
        HWND window = Kernel::GI().GetWindow();
        if (Game::GI().GetCurrentState() == &StateMainMenuMain::GI())
        {
            platform::PushKey(window, SDL_SCANCODE_ESCAPE, false);
            Next(Step::Settling);
        }
        else if (!escapeHeld)
            escapeHeld = platform::PushKey(window, SDL_SCANCODE_ESCAPE, true);
        if (OutOfTime())
            Fail("the main menu did not come");
    }

    void Settle()
    {
        xdisplay::Area now;
        if (!xdisplay::WindowArea(Kernel::GI().GetWindow(), now))
            return Fail("the game's window is not an X window");
        bool relativeReady = options.mouse != "MouseDevice" || SDL_GetRelativeMouseMode();
        const xdisplay::Area screen = xdisplay::Screen();
        bool sized = options.FullScreenExpected() ? now == screen
                                                  : now.width == canvasWidth && now.height == canvasHeight;
        if (!(now == window))
            sameFrames = 0;
        window = now;
        if (sized && relativeReady && ++sameFrames >= settledFrames)
            return Next(Step::Looking);
        if (OutOfTime())
        {
            if (!relativeReady)
                return Fail("the relative mouse was never acquired");
            Fail("the window is " + Describe(now) +
                 (options.FullScreenExpected() ? ", not covering the " + Describe(screen) + " desktop"
                                               : ", not the 1024x768 window it was made"));
        }
    }

    void Look()
    {
        testsupport::Frame shot;
        if (!xdisplay::Screenshot(shot.pixels, shot.width, shot.height))
            return Fail("the screen cannot be read");
        canvas = CanvasArea(window);
        std::string wrong = CheckScreen(shot, window, canvas);
        if (wrong.empty() || OutOfTime())
        {
            if (!options.screenshot.empty())
                shot.Save(options.screenshot);
            if (!wrong.empty())
                return Fail(wrong);
            target = GetWindowDrawPosition(menuItem) + GetWindowDimention(menuItem) * 0.5f;
            Next(Step::Pointing);
        }
    }

    // The full-screen mouse is steered by relative motion; the pointer of
    // the window-message mouse goes where the item is seen.
    void Point()
    {
        const Point2DF at = Cursor::GI().GetPosition();
        const Point2DF away = target - at;
        if (std::fabs(away.x) <= nearEnough && std::fabs(away.y) <= nearEnough)
        {
            xdisplay::LeftButton(true);
            return Next(Step::Pressing);
        }
        if (OutOfTime())
            return Fail("the cursor is at " + std::to_string(at.x) + "," + std::to_string(at.y) + " instead of " +
                        menuItem + "'s middle " + std::to_string(target.x) + "," + std::to_string(target.y));
        if (options.mouse == "MouseDevice")
        {
            const double sensitivity = MouseDevice::GI().GetSensitivity();
            auto step = [sensitivity](float units) {
                int counts = int(std::lround(units / (sensitivity > 0 ? sensitivity : 1)));
                return std::max(-40, std::min(40, counts));
            };
            xdisplay::MoveBy(step(away.x), step(away.y));
        }
        else if (!pointerPlaced)
        {
            const double scale = double(canvas.width) / canvasWidth;
            xdisplay::MoveTo(canvas.x + int(std::lround(target.x * scale)),
                             canvas.y + int(std::lround(target.y * scale)));
            pointerPlaced = true;
        }
    }

    Options options;
    Step current = Step::Movies;
    Clock::time_point stepStart = Clock::now();
    int frame = 0;
    int stepFrame = 0;
    bool escapeHeld = false;
    int sameFrames = 0;
    xdisplay::Area window;
    xdisplay::Area canvas;
    Point2DF target;
    bool pointerPlaced = false;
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

// Waits for the window manager named to have started (none: that none runs).
bool WaitForWindowManager(const std::string& name, std::string& failure)
{
    auto end = Clock::now() + std::chrono::seconds(10);
    for (;;)
    {
        bool runs = xdisplay::WindowManagerRuns();
        if (name == "none")
        {
            if (!runs)
                return true;
            failure = "a window manager runs on the display";
            return false;
        }
        if (runs && (name != "openbox" || xdisplay::HintsWindowManagerRuns()))
            return true;
        if (Clock::now() > end)
        {
            failure = name + " did not come up";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (!std::strcmp(argv[i], "--window-manager"))
            options.windowManager = argv[i + 1];
        else if (!std::strcmp(argv[i], "--mouse"))
            options.mouse = argv[i + 1];
        else if (!std::strcmp(argv[i], "--screenshot"))
            options.screenshot = argv[i + 1];
    }
    if (!platform::HasDisplay())
    {
        std::puts("game_full_screen_start: no display, skipped");
        return 77;
    }
    if (!xdisplay::Open())
        return Fail("no X display with the test extension");
    std::string failure;
    if (!WaitForWindowManager(options.windowManager, failure))
        return Fail(failure);
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(watchdogSeconds));
        std::fprintf(stderr, "game_full_screen_start: the run did not end in time\n");
        std::_Exit(1);
    }).detach();

    testsupport::TempDir folder;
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
    Watched watched(options);
    KernelParams params = MakeKernelParams(settings, GetModuleHandle(nullptr), &watched);
    params.SetMouseType(options.mouse.c_str());
    Kernel::GI().Run(params);
    platform::SetMessageBoxHook(nullptr);

    if (!dialogs.empty())
        return Fail("a dialog: " + dialogs.front());
    if (testsupport::ReadFile("z_log.log").find("Start main loop\n") == std::string::npos)
        return Fail("the main loop was not reached");
    if (!watched.failure.empty())
        return Fail(watched.failure);
    if (!watched.passed)
        return Fail("the run ended before the click was seen");
    std::printf("game_full_screen_start: %s, %s: the whole canvas seen, the click reached %s\n",
                options.windowManager.c_str(), options.mouse.c_str(), menuItem);
    return 0;
}
