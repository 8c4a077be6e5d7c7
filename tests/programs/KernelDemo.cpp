// A program of the tests' own: starts the kernel in the current folder (which
// must hold the runtime "res" folder) with an application that animates the
// engine's fallback animation in a layer while synthetic mouse motion moves
// the cursor round a circle. After the given number of frames it saves a
// screenshot and checks that the cursor followed the mouse and is drawn on
// top. Exit code 0 when it did, 1 when not, 77 without a display.
//
//   kernel_demo [--frames N] [--screenshot file.png]

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/EventInjector.h"
#include "platform/window/Process.h"
#include "tests/support/PixelFrame.h"

namespace {

struct Options
{
    int frames = 120;
    std::string screenshot = "kernel_demo.png";
};

Point2DF MouseAt(int frame)
{
    double a = frame * 0.05;
    return Point2DF(static_cast<float>(512 + 300 * std::cos(a)), static_cast<float>(384 + 200 * std::sin(a)));
}

class DemoApplication : public IApplication
{
public:
    explicit DemoApplication(const Options& o) : options(o) {}

    void Init() override
    {
        GraphicsLayerManager::GI().CreateLayer("Game", 0, Point2DF(1024, 768), true, true);
        player.PlayAnimation("engine_animation_guarantee", "Demo", 1);
    }

    void Update(double dt) override
    {
        player.Update(dt);
        ++frame;
        if (frame < options.frames)
        {
            Point2DF m = MouseAt(frame);
            platform::PushMouseMotion(Kernel::GI().GetWindow(), static_cast<int>(m.x), static_cast<int>(m.y));
        }
        if (frame == options.frames)
            RequestScreenshot();
        if (frame > options.frames + 1)
            Kernel::GI().Stop();
    }

    void Draw(GraphicsLayerManager* layers) override
    {
        GraphicsLayer* game = layers->GetLayer("Game");
        game->FillRect(Rect2D(0, 0, 1024, 768), 0xFF204060);
        // The animation swings round the centre, anchored at its middle.
        Transform swing;
        swing.Scale(Point2DF(2, 2));
        float offset = static_cast<float>(150 * std::sin(frame * 0.03));
        game->DrawAnimPlayer(&player, Point2DF(512 + offset, 384), CENTER, swing);
    }

    void OnPause(bool) override {}

    bool checked = false;
    bool passed = false;
    std::string failure;

private:
    void RequestScreenshot()
    {
        auto* device = dynamic_cast<platform::d3d9::SdlDevice*>(Kernel::GI().GetGraphics()->GetDevice());
        if (!device)
        {
            failure = "the frame is not drawn by the SDL device";
            return;
        }
        // The cursor of this frame is where the mouse was last moved to.
        Point2DF expected = MouseAt(options.frames - 1);
        Point2DF cursor = Cursor::GI().GetPosition();
        device->CaptureNextPresent([this, expected, cursor](const std::vector<uint32_t>& pixels, int w, int h) {
            checked = true;
            testsupport::Frame shot{pixels, w, h};
            shot.Save(options.screenshot);
            if (std::fabs(cursor.x - expected.x) > 1 || std::fabs(cursor.y - expected.y) > 1)
            {
                failure = "the cursor is at " + std::to_string(cursor.x) + "," + std::to_string(cursor.y) +
                          " instead of " + std::to_string(expected.x) + "," + std::to_string(expected.y);
                return;
            }
            // The arrow's outline is black and its inside near white (every
            // colour product on the way takes a step off 255), drawn over the
            // blue-grey background: the inside shows a few pixels below the tip.
            int x = static_cast<int>(cursor.x) + 3, y = static_cast<int>(cursor.y) + 12;
            if (shot.CountBright(x, y, x + 1, y + 1, 0xF0) != 1)
            {
                testsupport::Rgb inside = shot.At(x, y);
                failure = "the cursor's inside is " + std::to_string(inside.r) + "," + std::to_string(inside.g) +
                          "," + std::to_string(inside.b);
                return;
            }
            passed = true;
        });
    }

    Options options;
    AnimPlayer player;
    int frame = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (!std::strcmp(argv[i], "--frames"))
            options.frames = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--screenshot"))
            options.screenshot = argv[i + 1];
    }
    if (!platform::HasDisplay())
    {
        std::puts("kernel_demo: no display, skipped");
        return 77;
    }
    // Keeps Mesa's GL driver loaded to the end, so that a leak check at exit
    // does not take its globals for leaks once the window is gone.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // A failure must end the run, not wait for somebody at the dialog.
    platform::SetMessageBoxHook([](const std::string& caption, const std::string& text, platform::MessageBoxButtons) {
        std::fprintf(stderr, "kernel_demo: %s: %s\n", caption.c_str(), text.c_str());
        return platform::MessageBoxAnswer::Yes;
    });
    static Log log("z_log.log", 2, Log::SafeMode);
    DemoApplication application(options);
    KernelParams params(GetModuleHandle(nullptr), &application, Point2DF(1024, 768), false);
    params.SetPauseWhenInactive(false);
    params.SetFps(200);
    params.SetTitle("kernel demo");
    Kernel::GI().Run(params);

    if (!application.checked)
        application.failure = application.failure.empty() ? "no frame was captured" : application.failure;
    if (!application.passed)
    {
        std::fprintf(stderr, "kernel_demo: %s\n", application.failure.c_str());
        return 1;
    }
    std::printf("kernel_demo: screenshot %s\n", options.screenshot.c_str());
    return 0;
}
