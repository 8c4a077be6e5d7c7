#include <gtest/gtest.h>

#include <SDL.h>
#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/RunGame.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/gui/GuiSetup.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/media/FlashTexture.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/StartLevel.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/window/EventInjector.h"
#include "platform/window/KeyState.h"
#include "platform/window/Process.h"
#include "screens/states/IntroState.h"
#include "screens/states/LevelLoad.h"
#include "screens/states/StateGameLose.h"
#include "screens/states/StateGamePointsWin.h"
#include "screens/states/StateGameStart.h"
#include "screens/states/StateGameWin.h"
#include "tests/platform/WavBytes.h"
#include "tests/support/TestSupport.h"

namespace fs = boost::filesystem;

namespace {

// The files the program finds in its current directory, copied from the
// staged runtime folder: the settings, the two documents and the pack.
void CopyRuntime(const std::string& to)
{
    for (const char* name : {"EngineSettings.xml", "Game.xml", "GameSettings.xml", "res.xml", "res.pack"})
        fs::copy_file(fs::path(RUNTIME_DIR) / name, fs::path(to) / name, fs::copy_options::overwrite_existing);
}

int Status(int handle) { return AIL_sample_status(SoundManager::GI().GetHandle(handle)); }

// The handle of the one sound playing, or -1.
int PlayingHandle()
{
    int found = -1;
    for (int i = 0; i < SoundManager::HandleCount; ++i)
        if (SoundManager::GI().GetHandle(i) && Status(i) == AIL_SAMPLE_PLAYING)
            found = i;
    return found;
}

}  // namespace

TEST(Application, PausingStopsTheSoundsAndMutesTheMusic)
{
    testsupport::TempDir dir;
    dir.Write("res_/Sound/click.wav", testsupport::WavBytes(22050, 1, 3000));
    testsupport::ScopedCurrentDir here(dir.Path());
    SoundManager& sound = SoundManager::GI();
    sound.Init();
    ASSERT_TRUE(sound.IsEnabled());
    sound.SetMusicVolume(0.6f);

    Game::PlayClickSound();
    int click = PlayingHandle();
    ASSERT_NE(click, -1) << "the click sound plays from res_\\Sound\\click.wav";

    Application::GI().OnPause(true);
    EXPECT_EQ(Status(click), AIL_SAMPLE_STOPPED);
    EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 0.0f);
    Application::GI().OnPause(false);
    EXPECT_EQ(Status(click), AIL_SAMPLE_PLAYING);
    EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 0.6f);
    sound.StopAll();
}

namespace {

// The game's application driven by the kernel on the recording device, in a
// copy of the staged runtime folder; the test's code runs before each
// update, and the run ends after the given number of frames.
class Driven : public IApplication
{
public:
    void Init() override { Application::GI().Init(); }
    void Update(double dt) override
    {
        ++frames;
        if (beforeUpdate)
            beforeUpdate(frames);
        Application::GI().Update(dt);
    }
    void Draw(GraphicsLayerManager* layers) override
    {
        Application::GI().Draw(layers);
        if (frames >= lastFrame)
            Application::GI().Quit();
    }
    void OnPause(bool paused) override { Application::GI().OnPause(paused); }

    std::function<void(int)> beforeUpdate;
    int frames = 0;
    int lastFrame = 5;
};

}  // namespace

TEST(ApplicationRun, StartsOnTheStagedPackAndRunsFrames)
{
    // A run changes the engine's globals for good (kernel, GUI, loaders,
    // layers): it needs a process of its own, which ctest gives every test.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1)
        GTEST_SKIP() << "the kernel runs once a process and leaves its state behind; run this test on its own";

    testsupport::TempDir dir;
    CopyRuntime(dir.Path());
    testsupport::ScopedCurrentDir here(dir.Path());
    if (Game::HasInstance())
    {
        delete &Game::GI();
        Game::ResetInstance();
    }
    std::vector<std::string> dialogs;
    platform::SetMessageBoxHook([&dialogs](const std::string& caption, const std::string& text,
                                           platform::MessageBoxButtons) {
        dialogs.push_back(caption + ": " + text);
        return platform::MessageBoxAnswer::Yes;
    });
    platform::d3d9::ScopedRecordingDirect3D direct3D;
    testsupport::LogCapture log;

    EngineSettings::GI().Load("EngineSettings.xml");
    ASSERT_TRUE(EngineSettings::GI().IsLoadResourcesFromPack());
    Driven app;
    app.beforeUpdate = [](int frame) {
        // The hidden picture is asked for in one frame.
        bool held = frame == 3;
        for (SDL_Scancode key : {SDL_SCANCODE_F1, SDL_SCANCODE_F8, SDL_SCANCODE_KP_5})
            platform::SetScancodeDown(key, held);
    };
    Kernel::GI().Run(MakeKernelParams(EngineSettings::GI(), GetModuleHandle(nullptr), &app));
    platform::SetMessageBoxHook(nullptr);
    platform::ReleaseAllKeys();

    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    EXPECT_EQ(app.frames, 5);
    std::vector<std::string> lines = log.Lines();
    auto at = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("Err->", 0), std::string::npos) << line;
    ASSERT_LT(at("Start main loop"), static_cast<long>(lines.size()));
    EXPECT_LT(at("Kernel Init successfully"), at("Start Level->CommonLoad"));
    EXPECT_LT(at("End Level->CommonLoad"), at("Start Init State"));
    // The main menu builds its windows first; it loads the layout the other
    // screens find theirs in.
    EXPECT_LT(at("Start Init State"), at("Start Init StateMainMenuMain"));
    EXPECT_LT(at("Start Init StateMainMenuMain"), at("End Init StateMainMenuMain"));
    EXPECT_LT(at("End Init StateMainMenuMain"), at("End Init State"));
    EXPECT_LT(at("End Init State"), at("Start main loop"));
    EXPECT_EQ(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.rfind("Start load", 0) == 0; }),
              lines.end())
        << "no level is loaded at start";

    // The start sequence: the first logo plays on the movie screen.
    EXPECT_EQ(Game::GI().GetStack().size(), 1u);
    EXPECT_EQ(Game::GI().GetCurrentState(), &IntroState::GI());
    EXPECT_EQ(IntroState::GI().GetMovie(), StateGameStart::FirstLogo);
    EXPECT_EQ(IntroState::GI().GetNext(), &StateGameStart::GI());
    ASSERT_NE(IntroState::GI().GetFlash(), nullptr);
    EXPECT_TRUE(IntroState::GI().GetFlash()->IsPlaying());
    // The screens the level hands over to.
    const Level::ResultScreens& screens = Level::GetResultScreens();
    EXPECT_EQ(screens.win, &StateGameWin::GI());
    EXPECT_EQ(screens.lose, &StateGameLose::GI());
    EXPECT_EQ(screens.pointsWin, &StateGamePointsWin::GI());
    EXPECT_EQ(screens.levelLoad, &LevelLoad::GI());

    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    struct Layer
    {
        const char* name;
        int priority;
    };
    for (const Layer& expected : {Layer{"Game", 0}, Layer{"MiniMap", 1}, Layer{"GuiFirst", 5}, Layer{"GuiThird", 9}})
    {
        GraphicsLayer* layer = layers.GetLayer(expected.name);
        ASSERT_NE(layer, nullptr) << expected.name;
        EXPECT_EQ(layer->GetPriority(), expected.priority) << expected.name;
    }
    EXPECT_NE(GetGuiSheet(), nullptr) << "the GUI started";
    EXPECT_NE(ResourceRegistry::GI().FindDescription("cursor_look"), nullptr);
    EXPECT_EQ(StartLevel::GI().season, 0);
    EXPECT_EQ(StartLevel::GI().level, 0);
    EXPECT_EQ(LevelNumbers::GI().GetSeason(), 0);
    EXPECT_EQ(LevelNumbers::GI().GetLevel(), 0);
    EXPECT_EQ(Level::GI().GetBalance().bonuses.size(), 3u);
    EXPECT_FALSE(StringManager::GI().GetString("Game", "clear_save").IsEmpty());
    ResourceGroupManager::GI().SetAutoCreate(false);
    EXPECT_NE(ResourceGroupManager::GI().GetGroup("StatusBar"), nullptr);
    EXPECT_TRUE(SoundManager::GI().IsEnabled());
    // Drawn from the pack (no fallback was logged) in the one frame the keys
    // were held.
    Texture* hidden = TextureLoader::GI().Find("Image\\Hidden\\beware");
    ASSERT_NE(hidden, nullptr);
    std::set<uint32_t> framesShown;
    for (const platform::d3d9::RecordedDraw& draw : direct3D.Log().Draws())
        if (draw.texture == hidden->GetD3DTexture())
            framesShown.insert(draw.frame);
    EXPECT_EQ(framesShown.size(), 1u);
}

TEST(ProgramEntry, RunsTheDemoUntilTheWindowCloses)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Closing the window ends the process at once, with exit code 0, so the
    // program runs in a child process, in a folder that the test makes and
    // names to the child. A watcher there closes the window once the main
    // loop runs; the log is read here afterwards.
    const char* const variable = "GAME_ENTRY_TEST_DIR";
    std::unique_ptr<testsupport::TempDir> made;
    std::string folder;
    if (const char* given = std::getenv(variable))
        folder = given;
    else
    {
        made = std::make_unique<testsupport::TempDir>();
        folder = made->Path();
        CopyRuntime(folder);
        setenv(variable, folder.c_str(), 1);
    }
    auto runAndClose = [&folder] {
        testsupport::ScopedCurrentDir here(folder);
        platform::d3d9::ScopedRecordingDirect3D direct3D;
        std::thread([] {
            using namespace std::chrono;
            for (auto end = steady_clock::now() + seconds(60); steady_clock::now() < end;
                 std::this_thread::sleep_for(milliseconds(20)))
            {
                if (testsupport::ReadFile("z_log.log").find("Start main loop") != std::string::npos)
                {
                    platform::PushQuit();
                    return;
                }
            }
            std::fprintf(stderr, "the main loop never started\n");
            std::_Exit(4);
        }).detach();
        RunGame(GetModuleHandle(nullptr));
        std::fprintf(stderr, "the main loop ended without the window closing\n");
        std::_Exit(5);
    };
    EXPECT_EXIT(runAndClose(), ::testing::ExitedWithCode(0), "");
    unsetenv(variable);

    // The demo's settings: a log file in safe mode, written from the start.
    std::string log = testsupport::ReadFile(folder + "/z_log.log");
    EXPECT_EQ(log.rfind(std::string(60, '-') + "\nKernel Start Init\n", 0), 0u) << log;
    EXPECT_NE(log.find("Start main loop\n"), std::string::npos) << log;
    // The start writes no error: the program found its movies beside it.
    EXPECT_EQ(log.find("Err->"), std::string::npos) << log;
}
