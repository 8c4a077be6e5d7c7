// A program of the tests' own: starts the game as its entry does (settings,
// log, kernel, the game's application) in the current folder (a view of the
// staged runtime with its own copy of the settings, in which it switches on
// the frame counter that the demo leaves off), moves the mouse to the middle
// of the window, and after the given number of frames saves a screenshot and
// checks that the GUI drew the frame-rate text and that the cursor is on top.
// Exit code 0 when it did, 1 when not, 77 without a display.
//
//   game_start_shot [--frames N] [--screenshot file.png]

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/RunGame.h"
#include "engine/core/NameCompare.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "game/app/EngineSettings.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/EventInjector.h"
#include "platform/window/Process.h"
#include "tests/support/PixelFrame.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowProgram.h"

namespace {

const int mouseX = 512, mouseY = 384;

// The game's application, watched: frames are counted, the last one is
// captured, then the kernel stops.
class Watched : public IApplication
{
public:
    Watched(int f, std::string path) : frames(f), screenshot(std::move(path)) {}

    void Init() override { Application::GI().Init(); }
    void Update(double dt) override
    {
        ++frame;
        if (frame < frames)
            platform::PushMouseMotion(Kernel::GI().GetWindow(), mouseX, mouseY);
        if (frame == frames)
            Capture();
        if (frame > frames + 1)
            Kernel::GI().Stop();
        Application::GI().Update(dt);
    }
    void Draw(GraphicsLayerManager* layers) override { Application::GI().Draw(layers); }
    void OnPause(bool paused) override { Application::GI().OnPause(paused); }

    bool captured = false;
    std::string failure;

private:
    void Capture()
    {
        auto* device = dynamic_cast<platform::d3d9::SdlDevice*>(Kernel::GI().GetGraphics()->GetDevice());
        if (!device)
        {
            failure = "the frame is not drawn by the SDL device";
            return;
        }
        device->CaptureNextPresent([this](const std::vector<uint32_t>& pixels, int w, int h) {
            captured = true;
            testsupport::Frame shot{pixels, w, h};
            shot.Save(screenshot);
            // The frame-rate text "f " + fps, top left, in the GUI's default font.
            if (shot.CountBright(0, 0, 48, 16, 0xC0) < 10)
            {
                failure = "no frame-rate text at the top left";
                return;
            }
            Point2DF cursor = Cursor::GI().GetPosition();
            if (static_cast<int>(cursor.x) != mouseX || static_cast<int>(cursor.y) != mouseY)
            {
                failure = "the cursor did not follow the mouse";
                return;
            }
            // The arrow's inside, a few pixels below its tip, over whatever
            // the GUI drew.
            if (shot.CountBright(mouseX, mouseY + 4, mouseX + 8, mouseY + 16, 0xC0) < 8)
                failure = "no cursor on top at the mouse";
        });
    }

    int frames;
    std::string screenshot;
    int frame = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    int frames = 90;
    std::string screenshot = "game_start.png";
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (!std::strcmp(argv[i], "--frames"))
            frames = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--screenshot"))
            screenshot = argv[i + 1];
    }
    if (!testsupport::StartWindowProgram("game_start_shot"))
        return testsupport::SkippedExitCode;

    const std::string off = "show_fps=\"false\"";
    std::string text = testsupport::ReadFile("EngineSettings.xml");
    if (const size_t at = text.find(off); at != std::string::npos)
        std::ofstream("EngineSettings.xml", std::ios::binary) << text.replace(at, off.size(), "show_fps=\"true\"");
    EngineSettings& settings = EngineSettings::GI();
    settings.Load("EngineSettings.xml");
    SetCodePage(settings.GetCodePageId());
    static Log log("z_log.log", 2, MakeLogSwitches(settings));
    Watched watched(frames, screenshot);
    Kernel::GI().Run(MakeKernelParams(settings, GetModuleHandle(nullptr), &watched));

    if (!watched.captured && watched.failure.empty())
        watched.failure = "no frame was captured";
    if (!watched.failure.empty())
    {
        std::fprintf(stderr, "game_start_shot: %s\n", watched.failure.c_str());
        return 1;
    }
    std::printf("game_start_shot: screenshot %s\n", screenshot.c_str());
    return 0;
}
