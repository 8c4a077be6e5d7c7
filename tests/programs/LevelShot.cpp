// A program of the tests' own: starts the game as its entry does in the
// current folder (the staged runtime), which enters the level "bag.xml"
// names; the mouse, through the window's messages, clicks on the bed so
// that the hero walks to it and looks at it. Once its information shows, a
// screenshot is saved and checked: the status bar along the bottom, the
// mini map in its frame, the thing-info window with its text; the log must
// hold no error line from the level's start on. Exit code 0 when all are right, 1 when not, 77 without
// a display.
//
//   level_shot [--screenshot file.png]

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <CEGUI/Window.h>

#include "app/Application.h"
#include "app/RunGame.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/characters/Man.h"
#include "game/hud/StatusBar.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/EventInjector.h"
#include "platform/window/Process.h"
#include "tests/support/PixelFrame.h"

namespace {

const char* const LookedAt = "bed";
const char* const MiniMapZone = "Root/StatusBar/MiniMap/ActiveZone";
const char* const ThingInfoWindows[] = {"Root/ThingInfoWindow", "Root/ThingInfoWindowLeft", "Root/ThingInfoWindowUp"};
// Frames of play allowed for each step.
const int StepFrames = 600;

// A screen rectangle of the playing screen.
struct Box
{
    int x0, y0, x1, y1;
};

Box WindowBox(const char* name)
{
    const Point2DF at = GetWindowDrawPosition(name);
    const Point2DF size = GetWindowDimention(name);
    return Box{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.x + size.x),
               static_cast<int>(at.y + size.y)};
}

// Different colours among every fourth pixel of the box: a drawn picture
// has many, an empty or flat area few.
int Colours(const testsupport::Frame& shot, const Box& box)
{
    std::vector<uint32_t> seen;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, shot.height); y += 4)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, shot.width); x += 4)
        {
            const uint32_t c = shot.pixels[static_cast<size_t>(y) * shot.width + x] & 0xF0F0F0;
            if (std::find(seen.begin(), seen.end(), c) == seen.end())
                seen.push_back(c);
        }
    return static_cast<int>(seen.size());
}

// Pixels of the box darker than level in every channel.
int CountDark(const testsupport::Frame& shot, const Box& box, int level)
{
    int dark = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, shot.height); ++y)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, shot.width); ++x)
        {
            const testsupport::Rgb c = shot.At(x, y);
            if (c.r < level && c.g < level && c.b < level)
                ++dark;
        }
    return dark;
}

int CountLogLines()
{
    std::ifstream logFile("z_log.log");
    int lines = 0;
    for (std::string line; std::getline(logFile, line);)
        ++lines;
    return lines;
}

// The game's application, played: the steps run one after the other, each
// waiting for what it needs; the last captures a frame and stops the
// kernel.
class Played : public IApplication
{
public:
    explicit Played(std::string path) : screenshot(std::move(path)) {}

    void Init() override
    {
        Application::GI().Init();
        // Should the game start on another screen, the level is loaded as
        // the loading screen loads it.
        if (Game::GI().GetCurrentState() != &Level::GI())
        {
            LevelNumbers::GI().SetSeason(0);
            LevelNumbers::GI().SetLevel(0);
            Level::GI().LoadAndEnterCurrentLevel();
        }
    }

    void Update(double dt) override
    {
        Step();
        Application::GI().Update(dt);
    }
    void Draw(GraphicsLayerManager* layers) override { Application::GI().Draw(layers); }
    void OnPause(bool paused) override { Application::GI().OnPause(paused); }

    bool captured = false;
    std::string failure;
    // The log's lines before the level started.
    int logLinesBefore = 0;

private:
    void Step()
    {
        ++frame;
        if (!failure.empty() || captured)
        {
            Kernel::GI().Stop();
            return;
        }
        if (frame - stepStart > StepFrames)
        {
            failure = "step " + std::to_string(step) + " did not come off";
            return;
        }
        Level& level = Level::GI();
        Man* hero = level.GetMan();
        HWND window = Kernel::GI().GetWindow();
        switch (step)
        {
        case 0:
            // The level is on, its hero standing; what the log says from
            // now on is the level's.
            if (Game::GI().GetCurrentState() == &level && hero && hero->GetStateName() == "Stand")
            {
                logLinesBefore = CountLogLines();
                Next();
            }
            return;
        case 1:
            if (!Aim(target))
            {
                failure = std::string("the ") + LookedAt + " is not in view";
                return;
            }
            platform::PushMouseMotion(window, static_cast<int>(target.x), static_cast<int>(target.y));
            Next();
            return;
        case 2:
            platform::PushMouseButton(window, SDL_BUTTON_LEFT, true, static_cast<int>(target.x),
                                      static_cast<int>(target.y));
            Next();
            return;
        case 3:
            platform::PushMouseButton(window, SDL_BUTTON_LEFT, false, static_cast<int>(target.x),
                                      static_cast<int>(target.y));
            Next();
            return;
        case 4:
            // He walks there and looks.
            if (level.thingInfoShown && hero->GetStateName() == "Stand")
                Next();
            return;
        case 5:
            // A few frames more for the window's text and the bar's fade.
            if (frame - stepStart >= 20)
            {
                Capture();
                Next();
            }
            return;
        default:
            return;
        }
    }

    void Next()
    {
        ++step;
        stepStart = frame;
    }

    // A screen point over the thing, as the level would hit it.
    bool Aim(Point2DF& screen) const
    {
        Thing* thing = ThingsManager::GI().GetThings().Find(LookedAt);
        if (!thing)
            return false;
        const Point2DF camera = Level::GI().camera;
        std::vector<Point2DF> hits;
        for (float y = 2; y < 630; y += 4)
            for (float x = 2; x < 1022; x += 4)
                if (ThingsManager::GI().GetThingAtPoint(Point2DF(x, y) + camera) == thing)
                    hits.push_back(Point2DF(x, y));
        if (hits.empty())
            return false;
        screen = hits[hits.size() / 2];
        return true;
    }

    void Capture()
    {
        auto* device = dynamic_cast<platform::d3d9::SdlDevice*>(Kernel::GI().GetGraphics()->GetDevice());
        if (!device)
        {
            failure = "the frame is not drawn by the SDL device";
            return;
        }
        // Where the windows are, read now on the window thread.
        const Box bar{0, 640, 1024, 768};
        const Box miniMap = WindowBox(MiniMapZone);
        Box info{0, 0, 0, 0};
        for (const char* name : ThingInfoWindows)
            if (CEGUI::Window* w = GetGuiSheet()->getChild(name); w && w->isVisible())
                info = WindowBox(name);
        const Point2DF camera = Level::GI().camera;
        const Point2DF infoAt = Level::GI().thingInfoPosition - camera;
        if (info.x1 == 0)
        {
            // The window is drawn into the mini map's layer and hidden
            // again; the level keeps its place.
            CEGUI::Window* w = GetGuiSheet()->getChild(ThingInfoWindows[0]);
            const Point2DF size(w->getPixelSize().d_width, w->getPixelSize().d_height);
            info = Box{static_cast<int>(infoAt.x), static_cast<int>(infoAt.y), static_cast<int>(infoAt.x + size.x),
                       static_cast<int>(infoAt.y + size.y)};
        }
        CEGUI::Window* textWindow = GetGuiSheet()->getChild(std::string(ThingInfoWindows[0]) + "/Text");
        const CEGUI::Vector2f textAt(textWindow->getXPosition().d_offset, textWindow->getYPosition().d_offset);
        const Box text{info.x0 + static_cast<int>(textAt.d_x), info.y0 + static_cast<int>(textAt.d_y),
                       info.x0 + static_cast<int>(textAt.d_x + textWindow->getPixelSize().d_width),
                       info.y0 + static_cast<int>(textAt.d_y + textWindow->getPixelSize().d_height)};
        device->CaptureNextPresent([this, bar, miniMap, info, text](const std::vector<uint32_t>& pixels, int w,
                                                                    int h) {
            captured = true;
            testsupport::Frame shot{pixels, w, h};
            shot.Save(screenshot);
            // The window's light paper with dark letters on it.
            const int paper = shot.CountBright(info.x0, info.y0, info.x1, info.y1, 0xC0);
            // Where the layout puts the text inside the window.
            const int letters = CountDark(shot, text, 0x60);
            const int area = (info.x1 - info.x0) * (info.y1 - info.y0);
            std::printf("level_shot: status bar %d colours, mini map %d, info window %d of %d light, %d dark\n",
                        Colours(shot, bar), Colours(shot, miniMap), paper, area, letters);
            // The room's wall behind the mini map shows a few colours; the
            // three rooms scaled down many.
            if (Colours(shot, bar) < 40)
                failure = "no status bar along the bottom";
            else if (miniMap.x1 - miniMap.x0 < 20 || Colours(shot, miniMap) < 60)
                failure = "no world in the mini map";
            else if (paper < area / 3 || letters < 300)
                failure = "no thing-info window with its text";
        });
    }

    std::string screenshot;
    int frame = 0;
    int step = 0;
    int stepStart = 0;
    Point2DF target;
};

}  // namespace

int main(int argc, char** argv)
{
    std::string screenshot = "level.png";
    for (int i = 1; i + 1 < argc; i += 2)
        if (!std::strcmp(argv[i], "--screenshot"))
            screenshot = argv[i + 1];
    if (!platform::HasDisplay())
    {
        std::puts("level_shot: no display, skipped");
        return 77;
    }
    // Keeps Mesa's GL driver loaded to the end (see the pixel tests).
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    platform::SetMessageBoxHook([](const std::string& caption, const std::string& text, platform::MessageBoxButtons) {
        std::fprintf(stderr, "level_shot: %s: %s\n", caption.c_str(), text.c_str());
        return platform::MessageBoxAnswer::Yes;
    });

    EngineSettings& settings = EngineSettings::GI();
    settings.Load("EngineSettings.xml");
    SetCodePage(settings.GetCodePageId());
    // A log of this run only: it is read back at the end.
    std::remove("z_log.log");
    static Log log("z_log.log", 2, MakeLogSwitches(settings));
    Played played(screenshot);
    Kernel::GI().Run(MakeKernelParams(settings, GetModuleHandle(nullptr), &played));

    if (!played.captured && played.failure.empty())
        played.failure = "no frame was captured";
    // The level played without a complaint in the log.
    std::ifstream logFile("z_log.log");
    int number = 0;
    for (std::string line; std::getline(logFile, line) && played.failure.empty(); ++number)
        if (number >= played.logLinesBefore && line.rfind("Err->", 0) == 0)
            played.failure = "the log has an error: " + line;
    if (!played.failure.empty())
    {
        std::fprintf(stderr, "level_shot: %s\n", played.failure.c_str());
        return 1;
    }
    std::printf("level_shot: screenshot %s\n", screenshot.c_str());
    return 0;
}
