// The loading screen's frame rate while its worker loads a demo level: the
// kernel, the game's application and the GL device as the game runs them,
// frame by frame as the kernel's loop runs them (its frame cap included).
// Each iteration measures, in turn:
//   - the same frames with no load running: the loading screen's picture
//     and its bar drawn by a screen that only sleeps as the loading screen's
//     update does;
//   - the frames of the loading screen from its entry until the worker has
//     finished and the screen has changed to the level (that last frame, in
//     which the level is entered on the window thread, is counted apart).
// Before each load the groups of the season and the level are emptied, as a
// change of season and level does, so that everything is read again. The
// goal: during the load, the frames per second and the longest frame stay
// those of the frames without it (the worker may not starve the window
// thread); the longest frame of each run of 30 frames of a load (of the
// whole load when shorter) is set against that of as many frames without a
// load. Each of the three demo levels is measured; the goal line is for
// the one whose load takes longest. Needs an X display (xvfb-run); runs in
// the staged runtime folder, its resources from the pack as the game reads
// them.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/RunGame.h"
#include "bench/GameKernel.h"
#include "bench/GoalReporter.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/input/Cursor.h"
#include "engine/input/WindowsMouse.h"
#include "engine/kernel/FrameLimiter.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Timer.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/GameState.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "platform/MessageBox.h"
#include "platform/window/Process.h"
#include "platform/window/WinApi.h"
#include "screens/states/LevelLoad.h"
#include "tests/support/WindowProgram.h"

namespace {

const char* const logName = "load_screen_bench.log";
// The loading screen's own sleep in each update.
const int loadScreenSleepMs = 50;
// Frames of the screen without a load, before each load.
const int idleFrames = 30;
// A load that takes longer is given up.
const double loadLimitSeconds = 120;

double ThreadCpuMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The game's update (the screen's sleep in it) and the draw with the
// present, of the last frame.
double lastUpdateMs = 0, lastDrawMs = 0;

// One frame as the kernel's loop runs it: the window's messages, the timer,
// the mouse and cursor, the game's update, the cursor, the game's draw, the
// layers into the device, then the frame cap.
void KernelFrame()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    Timer& timer = Timer::GI();
    timer.Update();
    const double dt = timer.GetDelta();
    WindowsMouse::GI().Update(dt);
    Cursor::GI().Update(dt);
    const auto updateStart = std::chrono::steady_clock::now();
    Application::GI().Update(dt);
    const auto drawStart = std::chrono::steady_clock::now();
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    Cursor::GI().Draw(layers.GetLayer("Interface"));
    Application::GI().Draw(&layers);
    layers.Draw();
    lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart).count();
    lastUpdateMs = std::chrono::duration<double, std::milli>(drawStart - updateStart).count();
    FrameLimiter::GI().Sleep(timer.Now() - timer.GetTime());
}

// The loading screen's picture and bar with nothing loading: its update
// sleeps as the loading screen's does, its draw is the loading screen's.
class IdleLoadScreen : public GameState<Game>
{
public:
    IdleLoadScreen() : GameState<Game>("IdleLoadScreen") {}
    void Update(double) override { std::this_thread::sleep_for(std::chrono::milliseconds(loadScreenSleepMs)); }
    void Draw(GraphicsLayer* layer) override { LevelLoad::GI().Draw(layer); }
};

struct Frames
{
    int count = 0;
    double totalMs = 0, longestMs = 0, cpuMs = 0, updateMs = 0, drawMs = 0;

    void Add(double ms, double cpu)
    {
        ++count;
        totalMs += ms;
        cpuMs += cpu;
        updateMs += lastUpdateMs;
        drawMs += lastDrawMs;
        longestMs = std::max(longestMs, ms);
    }
    double Fps() const { return totalMs > 0 ? 1000.0 * count / totalMs : 0; }
};

double MillisSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void EmptyGroup(const char* name)
{
    if (ResourceGroup* group = ResourceGroupManager::GI().GetGroup(name))
        group->UnloadAll();
}

IdleLoadScreen* idleScreen = nullptr;

void BM_LoadingScreenFrames(benchmark::State& state)
{
    const int season = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    Game& game = Game::GI();
    LevelLoad& screen = LevelLoad::GI();
    Frames idle, loading;
    double handoverMs = 0, loadMs = 0;
    // The longest frame of each run of as many frames, with and without a
    // load: like against like (the longest of more frames is longer).
    double loadLongestSum = 0, idleLongestSum = 0;
    int loadRuns = 0, idleRuns = 0;
    int loads = 0;
    for (auto _ : state)
    {
        // The loading screen's pictures, then its frames without a load.
        LevelNumbers::GI().SetSeason(season);
        LevelNumbers::GI().SetLevel(level);
        screen.Enter();
        game.ChangeState(idleScreen);
        std::vector<double> idleMs;
        for (int i = 0; i < idleFrames; ++i)
        {
            const double cpu = ThreadCpuMillis();
            const auto start = std::chrono::steady_clock::now();
            KernelFrame();
            idleMs.push_back(MillisSince(start));
            idle.Add(idleMs.back(), ThreadCpuMillis() - cpu);
        }

        // Everything read again, behind the loading screen.
        for (const char* group : {GameNames::LevelCash, GameNames::GameLevel, GameNames::GameSeason})
            EmptyGroup(group);
        game.ChangeState(&screen);
        const auto loadStart = std::chrono::steady_clock::now();
        std::vector<double> loadMsOfFrames;
        while (game.GetCurrentState() == &screen && MillisSince(loadStart) < loadLimitSeconds * 1000)
        {
            const double cpu = ThreadCpuMillis();
            const auto start = std::chrono::steady_clock::now();
            KernelFrame();
            const double ms = MillisSince(start);
            if (game.GetCurrentState() == &screen)
            {
                loading.Add(ms, ThreadCpuMillis() - cpu);
                loadMsOfFrames.push_back(ms);
            }
            else
                handoverMs += ms;
        }
        loadMs += MillisSince(loadStart);
        ++loads;
        // Runs of the idle frames' count; a shorter load is one run, against
        // as many idle frames just before it.
        const size_t run = std::clamp<size_t>(loadMsOfFrames.size(), 1, idleMs.size());
        for (size_t from = 0; from + run <= loadMsOfFrames.size(); from += run, ++loadRuns)
            loadLongestSum += *std::max_element(loadMsOfFrames.begin() + std::ptrdiff_t(from),
                                                loadMsOfFrames.begin() + std::ptrdiff_t(from + run));
        idleLongestSum += *std::max_element(idleMs.end() - std::ptrdiff_t(run), idleMs.end());
        ++idleRuns;
        if (game.GetCurrentState() != &Level::GI())
        {
            state.SkipWithError(game.GetCurrentState() == &screen ? "the load did not end" : "the load failed");
            screen.StopWorker();
            break;
        }
    }
    state.counters["load_ms"] = loads ? loadMs / loads : 0;
    state.counters["load_frames"] = loads ? double(loading.count) / loads : 0;
    state.counters["load_fps"] = loading.Fps();
    state.counters["idle_fps"] = idle.Fps();
    state.counters["fps_ratio"] = idle.Fps() > 0 ? loading.Fps() / idle.Fps() : 0;
    state.counters["load_longest_ms"] = loading.longestMs;
    state.counters["idle_longest_ms"] = idle.longestMs;
    const double loadRunLongest = loadRuns ? loadLongestSum / loadRuns : 0;
    const double idleRunLongest = idleRuns ? idleLongestSum / idleRuns : 0;
    state.counters["mean_load_longest_ms"] = loadRunLongest;
    state.counters["mean_idle_longest_ms"] = idleRunLongest;
    state.counters["longest_ratio"] = idleRunLongest > 0 ? loadRunLongest / idleRunLongest : 0;
    // The window thread's own work in a frame (its sleep not counted).
    state.counters["load_cpu_ms"] = loading.count ? loading.cpuMs / loading.count : 0;
    state.counters["idle_cpu_ms"] = idle.count ? idle.cpuMs / idle.count : 0;
    state.counters["load_update_ms"] = loading.count ? loading.updateMs / loading.count : 0;
    state.counters["idle_update_ms"] = idle.count ? idle.updateMs / idle.count : 0;
    state.counters["load_draw_ms"] = loading.count ? loading.drawMs / loading.count : 0;
    state.counters["idle_draw_ms"] = idle.count ? idle.drawMs / idle.count : 0;
    // The frame that enters the level, on the window thread.
    state.counters["enter_level_ms"] = loads ? handoverMs / loads : 0;
}
BENCHMARK(BM_LoadingScreenFrames)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->ArgNames({"season", "level"})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// The goal's line, after the console report, for the level whose load takes
// longest.
void PrintGoal(const bench::RunCounters& runs)
{
    const std::map<std::string, double>* longest = nullptr;
    std::string longestName;
    for (const auto& run : runs)
        if (!longest || bench::GoalReporter::Value(run.second, "load_ms") > bench::GoalReporter::Value(*longest, "load_ms"))
        {
            longest = &run.second;
            longestName = run.first;
        }
    if (!longest)
        return;
    auto v = [longest](const char* name) { return bench::GoalReporter::Value(*longest, name); };
    std::printf("loading screen (%s, load %.0f ms): %.1f frames a second against %.1f with no load, ratio %.2f "
                "(goal >= 0.9); longest of 30 frames %.1f ms against %.1f ms with no load, ratio %.2f (goal <= 1.5); "
                "longest of all %.1f ms against %.1f ms\n",
                longestName.c_str(), v("load_ms"), v("load_fps"), v("idle_fps"), v("fps_ratio"),
                v("mean_load_longest_ms"), v("mean_idle_longest_ms"), v("longest_ratio"), v("load_longest_ms"),
                v("idle_longest_ms"));
}

// The game's application; on its first frame the benchmarks run, then the
// kernel stops.
class BenchApplication : public IApplication
{
public:
    void Init() override
    {
        Application::GI().Init();
        LevelLoad::GI().Init();
    }
    void Update(double dt) override
    {
        if (!ran)
        {
            ran = true;
            idleScreen = new IdleLoadScreen();
            bench::GoalReporter reporter(PrintGoal);
            benchmark::RunSpecifiedBenchmarks(&reporter);
            Kernel::GI().Stop();
            return;
        }
        Application::GI().Update(dt);
    }
    void Draw(GraphicsLayerManager* layers) override { Application::GI().Draw(layers); }
    void OnPause(bool paused) override { Application::GI().OnPause(paused); }

private:
    bool ran = false;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!testsupport::StartWindowProgram("load_screen_bench"))
        return 0;
    // The game's own settings (the resources from the pack) and log.
    BenchApplication application;
    bench::RunGameKernel(&application, logName);
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove(logName, ec);
    return 0;
}
