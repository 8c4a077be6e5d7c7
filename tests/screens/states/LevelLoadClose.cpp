// A program of the tests' own: starts the game as its entry does in the
// current folder (the staged runtime), changes to the loading screen of the
// demo level and, while the worker loads it (making textures for the GL
// device that the window thread keeps drawing with), closes the window as
// the player would. The window's close ends the process at once with 0;
// the main loop ending in any other way exits with 1, and 77 without a
// display.
//
//   level_load_close

#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/Application.h"
#include "app/RunGame.h"
#include "engine/core/NameCompare.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/world/LevelNumbers.h"
#include "platform/MessageBox.h"
#include "platform/window/EventInjector.h"
#include "platform/window/Process.h"
#include "screens/states/LevelLoad.h"

namespace {

// Frames the loop may run before the test gives up.
const int kMaxFrames = 600;

class Closing : public IApplication
{
public:
    void Init() override
    {
        Application::GI().Init();
        LevelLoad::GI().Init();
    }

    void Update(double dt) override
    {
        ++frame;
        if (frame == 2)
        {
            LevelNumbers::GI().SetSeason(0);
            LevelNumbers::GI().SetLevel(0);
            Game::GI().ChangeState(&LevelLoad::GI());
            // The level left, its resources go: the worker makes them all
            // again rather than finding them in the groups.
            for (const char* group : {GameNames::LevelCash, GameNames::GameSeason, GameNames::GameLevel})
                ResourceGroupManager::GI().GetGroup(group)->UnloadAll();
        }
        LevelLoad& loading = LevelLoad::GI();
        if (!closed && loading.IsLoading() && !loading.IsDone() && !loading.IsFailed())
        {
            std::printf("level_load_close: closing at %d of %d\n", loading.GetLoaded(), loading.GetTotal());
            std::fflush(stdout);
            closed = platform::PushWindowEvent(Kernel::GI().GetWindow(), SDL_WINDOWEVENT_CLOSE);
        }
        if (frame > kMaxFrames)
            Kernel::GI().Stop();
        Application::GI().Update(dt);
    }

    void Draw(GraphicsLayerManager* layers) override { Application::GI().Draw(layers); }
    void OnPause(bool paused) override { Application::GI().OnPause(paused); }

    bool closed = false;

private:
    int frame = 0;
};

}  // namespace

int main()
{
    if (!platform::HasDisplay())
    {
        std::puts("level_load_close: no display, skipped");
        return 77;
    }
    // Keeps Mesa's GL driver loaded to the end (see the pixel tests).
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    platform::SetMessageBoxHook([](const std::string& caption, const std::string& text, platform::MessageBoxButtons) {
        std::fprintf(stderr, "level_load_close: %s: %s\n", caption.c_str(), text.c_str());
        return platform::MessageBoxAnswer::Yes;
    });

    EngineSettings& settings = EngineSettings::GI();
    settings.Load("EngineSettings.xml");
    SetCodePage(settings.GetCodePageId());
    static Log log("z_log.log", 2, MakeLogSwitches(settings));
    Closing closing;
    Kernel::GI().Run(MakeKernelParams(settings, GetModuleHandle(nullptr), &closing));
    // The worker must not outlive the program's objects.
    LevelLoad::GI().StopWorker();
    std::fprintf(stderr, "level_load_close: the main loop ended without the window's close (%s)\n",
                 closing.closed ? "asked" : "never asked");
    return 1;
}
