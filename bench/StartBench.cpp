// The start of the game as a player makes it, measured from outside its
// process: the game's own program is started in the staged runtime folder
// (its settings, its pack, its movies beside it), the system's pointer
// clicks the left button on its window every few frames from the moment the
// window shows (the player skipping the movies), and the window's pixels are
// read back until they show the main menu. Each start gives the time from the
// fork to the first frame of anything and to the first frame of the main
// menu (its background picture, as drawn, over most of the window). The
// goal: the main menu's first frame within 0.5 s. Needs an X display
// (xvfb-run) with the test extension.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench/GoalReporter.h"
#include "bench/StartWatch.h"
#include "platform/d3d9/ImageDecoder.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const menuPicture = RUNTIME_DIR "/res/datafiles/imagesets/MainMenuBack.png";
// A start that takes longer is given up.
const double startLimitMs = 30000;
// How often the window is looked at, and the pointer's button changes.
const int pollMs = 4;
const int clickMs = 10;
// Points of a grid over the window that must show the menu's background.
const int gridX = 32, gridY = 24;
const double menuShare = 0.6;

double MillisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Reference
{
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

bool LoadReference(Reference& reference)
{
    std::ifstream in(menuPicture, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::d3d9::DecodedImage image;
    std::string error;
    if (bytes.empty() || !platform::d3d9::DecodeImage(bytes.data(), bytes.size(), image, error))
        return false;
    reference.width = static_cast<int>(image.picture.width);
    reference.height = static_cast<int>(image.picture.height);
    reference.argb = image.picture.argb;
    return true;
}

bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

// Whether the window shows anything but black, and whether it shows the
// menu's background over most of the grid.
void Look(const std::vector<uint32_t>& pixels, int width, int height, const Reference& menu, bool& drawn,
          bool& isMenu)
{
    int lit = 0, matching = 0, points = 0;
    for (int j = 0; j < gridY; ++j)
        for (int i = 0; i < gridX; ++i)
        {
            const int x = (2 * i + 1) * width / (2 * gridX), y = (2 * j + 1) * height / (2 * gridY);
            const uint32_t p = pixels[size_t(y) * width + x];
            ++points;
            lit += (p & 0xFFFFFF) != 0;
            const int rx = x * menu.width / width, ry = y * menu.height / height;
            matching += Near(p, menu.argb[size_t(ry) * menu.width + rx]);
        }
    drawn = lit > points / 10;
    isMenu = matching >= menuShare * points;
}

struct Start
{
    bool ok = false;
    std::string error;
    double firstFrameMs = 0, menuMs = 0;
    int clicks = 0;
};

Start StartGame(const Reference& menu)
{
    Start start;
    const auto began = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        if (chdir(RUNTIME_DIR) != 0)
            _exit(127);
        execl("./game", "game", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
    {
        start.error = "no fork";
        return start;
    }
    unsigned long window = 0;
    bool pressed = false;
    auto lastClick = Clock::now();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    while (MillisSince(began) < startLimitMs)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
        {
            start.error = "the game ended before its main menu (status " + std::to_string(status) + ")";
            return start;
        }
        if (!window)
            window = startwatch::WindowOf(pid);
        if (window && startwatch::Read(window, pixels, width, height) && width > 0 && height > 0)
        {
            bool drawn = false, isMenu = false;
            Look(pixels, width, height, menu, drawn, isMenu);
            const double now = MillisSince(began);
            if (drawn && start.firstFrameMs == 0)
                start.firstFrameMs = now;
            if (isMenu)
            {
                start.menuMs = now;
                start.ok = true;
                break;
            }
            if (MillisSince(lastClick) >= clickMs)
            {
                startwatch::Button(window, 8, 8, pressed = !pressed);
                start.clicks += pressed;
                lastClick = Clock::now();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    if (!start.ok && start.error.empty())
        start.error = "no main menu within the time allowed";
    if (pressed && window)
        startwatch::Button(window, 8, 8, false);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return start;
}

Reference menuReference;

void Report(benchmark::State& state, const char* name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return;
    state.counters[std::string(name) + "_min"] = values.front();
    state.counters[name] = values[values.size() / 2];
    state.counters[std::string(name) + "_max"] = values.back();
}

void BM_StartToMainMenu(benchmark::State& state)
{
    std::vector<double> first, menu, clicks;
    for (auto _ : state)
    {
        const Start start = StartGame(menuReference);
        if (!start.ok)
        {
            state.SkipWithError(start.error.c_str());
            return;
        }
        first.push_back(start.firstFrameMs);
        menu.push_back(start.menuMs);
        clicks.push_back(start.clicks);
    }
    Report(state, "first_frame_ms", first);
    Report(state, "menu_ms", menu);
    Report(state, "clicks", clicks);
}
BENCHMARK(BM_StartToMainMenu)->Iterations(5)->Unit(benchmark::kMillisecond);

void PrintGoal(const bench::RunCounters& runs)
{
    const auto* c = bench::GoalReporter::Find(runs, "BM_StartToMainMenu");
    if (!c || !c->count("menu_ms"))
        return;
    auto v = [c](const char* name) { return bench::GoalReporter::Value(*c, name); };
    std::printf("start to the main menu's first frame, movies skipped, seen from outside: %.0f / %.0f / %.0f ms "
                "min/median/max (goal <= 500 ms); the first frame of anything %.0f / %.0f / %.0f ms; %.0f clicks\n",
                v("menu_ms_min"), v("menu_ms"), v("menu_ms_max"), v("first_frame_ms_min"), v("first_frame_ms"),
                v("first_frame_ms_max"), v("clicks"));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!startwatch::Open())
    {
        std::puts("start_bench: no X display with the test extension, skipped");
        return 0;
    }
    if (!LoadReference(menuReference))
    {
        std::printf("start_bench: cannot read %s\n", menuPicture);
        return 1;
    }
    bench::GoalReporter reporter(PrintGoal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
