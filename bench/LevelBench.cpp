// The three demo levels as a player runs them, on the game's own SDL device
// (GL, Mesa's llvmpipe under Xvfb in CI): the kernel, the game's
// application, each level entered through the loading screen's worker. Every
// goal is measured within the one run:
//   - memory: the resident memory of the first level from frame 100 to frame
//     10,000, across two restarts, with where it goes (the pictures' pixels
//     kept in memory and on the GL side, the sounds, the rest of the heap,
//     the rest of the process);
//   - a frame of each level: the engine's CPU on the window thread (all of
//     ours, the device layer included) beyond what a plain SDL program takes
//     to draw the same frame (its textures, vertices and order, captured at
//     the device), against the raster time of that frame drawn by the plain
//     program frame after frame, several in flight; medians of many runs of
//     frames, taken in turn; with the heap allocations of a frame;
//   - the load of each level through the loading screen and the level's
//     entry, against reading and decoding the files that it opened.
// A level that ends (a catch, a win, the time-out) starts again from its
// snapshots outside the measured frames. Needs an X display (xvfb-run);
// runs in the staged runtime folder and reads the files one by one (not the
// pack) so that the load's files can be told apart.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/Application.h"
#include "bench/FileCosts.h"
#include "bench/GameKernel.h"
#include "bench/GoalReporter.h"
#include "bench/SdlRaster.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/input/Cursor.h"
#include "engine/input/WindowsMouse.h"
#include "engine/kernel/FrameLimiter.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Timer.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "platform/Sound.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/EventInjector.h"
#include "platform/window/WinApi.h"
#include "screens/states/LevelLoad.h"
#include "tests/support/WindowProgram.h"

// ---- Heap allocations of the window thread ----

namespace {

thread_local bool windowThread = false;
bool countingAllocations = false;
uint64_t allocations = 0;
uint64_t allocatedBytes = 0;
// The heap's live bytes, every thread's.
std::atomic<int64_t> liveHeapBytes{0};

inline void CountAllocation(size_t bytes)
{
    if (countingAllocations && windowThread)
    {
        ++allocations;
        allocatedBytes += bytes;
    }
}

}  // namespace

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
void* __libc_memalign(size_t alignment, size_t size);
size_t malloc_usable_size(void* block) noexcept;

inline void* Counted(void* block, int64_t sign)
{
    if (block)
        liveHeapBytes.fetch_add(sign * static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    return block;
}

// Every C++ new and every Lua allocation ends here.
void* malloc(size_t size)
{
    CountAllocation(size);
    return Counted(__libc_malloc(size), 1);
}
void* calloc(size_t count, size_t size)
{
    CountAllocation(count * size);
    return Counted(__libc_calloc(count, size), 1);
}
void* realloc(void* block, size_t size)
{
    if (size)
        CountAllocation(size);
    Counted(block, -1);
    void* moved = __libc_realloc(block, size);
    // A failed realloc keeps the old block.
    return Counted(moved ? moved : (size ? block : nullptr), 1);
}
void* memalign(size_t alignment, size_t size)
{
    CountAllocation(size);
    return Counted(__libc_memalign(alignment, size), 1);
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** block, size_t alignment, size_t size)
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* allocated = memalign(alignment, size);
    if (!allocated)
        return ENOMEM;
    *block = allocated;
    return 0;
}
void free(void* block) { __libc_free(Counted(block, -1)); }
}

// ---- The files a load opens, on any thread ----

namespace {

std::atomic<bool> recordingOpens{false};
thread_local bool recordingOpen = false;  // inside the recording itself
std::mutex openedLock;
std::vector<std::string> openedForReading;

void RecordOpen(const char* path, int flags)
{
    if (!recordingOpens || recordingOpen || !path || (flags & O_ACCMODE) != O_RDONLY || path[0] == '/')
        return;
    recordingOpen = true;
    {
        std::lock_guard<std::mutex> guard(openedLock);
        openedForReading.emplace_back(path);
    }
    recordingOpen = false;
}

using OpenFunction = int (*)(const char*, int, ...);

// The C library's own open, found once (every thread gets the same answer).
int ForwardOpen(std::atomic<OpenFunction>& next, const char* name, const char* path, int flags, mode_t mode)
{
    OpenFunction real = next.load(std::memory_order_relaxed);
    if (!real)
    {
        real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, name));
        next.store(real, std::memory_order_relaxed);
    }
    return real(path, flags, mode);
}

std::atomic<OpenFunction> nextOpen{nullptr}, nextOpen64{nullptr};

mode_t ModeArgument(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {
int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    RecordOpen(path, flags);
    return ForwardOpen(nextOpen, "open", path, flags, mode);
}
int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    RecordOpen(path, flags);
    return ForwardOpen(nextOpen64, "open64", path, flags, mode);
}
}

namespace {

const char* const logName = "level_bench.log";
const int mouseX = 512, mouseY = 384;
// A load that takes longer is given up.
const double loadLimitMs = 120000;

using Clock = std::chrono::steady_clock;
int restarts = 0;

double ThreadCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double MicrosSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

platform::d3d9::SdlDevice* Device()
{
    MainGraphics* graphics = Kernel::GI().GetGraphics();
    return graphics ? dynamic_cast<platform::d3d9::SdlDevice*>(graphics->GetDevice()) : nullptr;
}

// One frame as the kernel runs it: the window's messages, the timer, the
// mouse and cursor, the game's update, the cursor, the game's draw, the
// layers into the device and its present; with the frame cap when asked
// (the loading screen's frames), else as fast as the device goes.
void KernelFrame(bool capped)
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
    Application::GI().Update(dt);
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    Cursor::GI().Draw(layers.GetLayer("Interface"));
    Application::GI().Draw(&layers);
    layers.Draw();
    if (capped)
        FrameLimiter::GI().Sleep(timer.Now() - timer.GetTime());
}

bool LevelEnded()
{
    const Level& level = Level::GI();
    return level.caughtStage != 0 || level.winStage != 0 || level.timeLeft <= 0 ||
           Game::GI().GetCurrentState() != &Level::GI();
}

// A frame of play; an ended level starts again from its snapshots first
// (not counted in the frame's allocations).
void PlayFrame()
{
    if (LevelEnded())
    {
        const bool counting = countingAllocations;
        countingAllocations = false;
        if (Game::GI().GetCurrentState() != &Level::GI())
            Game::GI().ChangeState(&Level::GI());
        Level::GI().Reload();
        ++restarts;
        countingAllocations = counting;
    }
    KernelFrame(false);
}

void EmptyGroup(const char* name)
{
    if (ResourceGroup* group = ResourceGroupManager::GI().GetGroup(name))
        group->UnloadAll();
}

struct Entry
{
    bool ok = false;
    double ms = 0;  // from the change to the loading screen to the end of the level's first frame
    std::vector<std::string> files;
};

// The level entered as the level choice enters it: the loading screen, its
// worker, then the level. With fresh, the groups of the season and the level
// are emptied first, as a change of both does, so that everything is read
// again.
Entry EnterThroughLoadingScreen(int season, int level, bool fresh)
{
    Game& game = Game::GI();
    LevelLoad& screen = LevelLoad::GI();
    if (fresh)
        for (const char* group : {GameNames::LevelCash, GameNames::GameLevel, GameNames::GameSeason})
            EmptyGroup(group);
    LevelNumbers::GI().SetSeason(season);
    LevelNumbers::GI().SetLevel(level);
    {
        std::lock_guard<std::mutex> guard(openedLock);
        openedForReading.clear();
    }
    Entry entry;
    recordingOpens = true;
    const auto start = Clock::now();
    game.ChangeState(&screen);
    while (game.GetCurrentState() == &screen && MicrosSince(start) < loadLimitMs * 1000)
        KernelFrame(true);
    entry.ok = game.GetCurrentState() == &Level::GI();
    entry.ms = MicrosSince(start) / 1000;
    recordingOpens = false;
    std::lock_guard<std::mutex> guard(openedLock);
    entry.files = openedForReading;
    if (game.GetCurrentState() == &screen)
        screen.StopWorker();
    return entry;
}

// The cursor in the middle of the level, and the level past its first
// seconds.
void WarmUp(int frames)
{
    platform::PushMouseMotion(Kernel::GI().GetWindow(), mouseX, mouseY);
    for (int i = 0; i < frames; ++i)
        PlayFrame();
}

struct Spread
{
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.max = values.back();
    s.median = values[values.size() / 2];
    return s;
}

void Report(benchmark::State& state, const char* name, const Spread& s)
{
    state.counters[std::string(name) + "_min"] = s.min;
    state.counters[name] = s.median;
    state.counters[std::string(name) + "_max"] = s.max;
}

// ---- Memory ----

size_t ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

struct Memory
{
    double residentMb = 0, heapMb = 0, pixelsMb = 0, glMb = 0, soundsMb = 0;
    int textures = 0;
};

Memory MeasureMemory()
{
    Memory m;
    const double mb = 1024.0 * 1024.0;
    m.residentMb = static_cast<double>(ResidentKilobytes()) / 1024;
    m.heapMb = static_cast<double>(liveHeapBytes.load()) / mb;
    m.pixelsMb = static_cast<double>(platform::d3d9::MemoryTexture::HeldBytes()) / mb;
    m.glMb = static_cast<double>(platform::d3d9::SdlDevice::TextureBytes()) / mb;
    m.soundsMb = static_cast<double>(SoundManager::GI().GetCacheBytes() + AIL_sound_cache_info().bytes) / mb;
    m.textures = static_cast<int>(platform::d3d9::MemoryTexture::Count());
    return m;
}

// The first level from its entry through the loading screen: frame 100,
// then on to frame 10,000 with restarts at frames 3,400 and 6,700 (the
// resident memory just before each and 100 frames after).
void BM_LevelMemory(benchmark::State& state)
{
    const int season = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
    for (auto _ : state)
    {
        const Entry entry = EnterThroughLoadingScreen(season, level, true);
        if (!entry.ok)
        {
            state.SkipWithError("the level did not start");
            return;
        }
        platform::PushMouseMotion(Kernel::GI().GetWindow(), mouseX, mouseY);
        const int restartsBefore = restarts;
        Memory at100, at10000, beforeRestart[2], afterRestart[2];
        double longestMs = 0;
        allocations = 0;
        for (int frame = 1; frame <= 10000; ++frame)
        {
            for (int r = 0; r < 2; ++r)
                if (frame == 3400 + 3300 * r)
                {
                    beforeRestart[r] = MeasureMemory();
                    Level::GI().Reload();
                }
            const auto start = Clock::now();
            PlayFrame();
            longestMs = std::max(longestMs, MicrosSince(start) / 1000);
            if (frame == 100)
                at100 = MeasureMemory();
            for (int r = 0; r < 2; ++r)
                if (frame == 3500 + 3300 * r)
                    afterRestart[r] = MeasureMemory();
        }
        at10000 = MeasureMemory();
        state.counters["rss_100_mb"] = at100.residentMb;
        state.counters["rss_10000_mb"] = at10000.residentMb;
        state.counters["ratio"] = at100.residentMb > 0 ? at10000.residentMb / at100.residentMb : 0;
        for (int r = 0; r < 2; ++r)
            state.counters["restart" + std::to_string(r + 1) + "_growth_mb"] =
                afterRestart[r].residentMb - beforeRestart[r].residentMb;
        state.counters["heap_mb"] = at10000.heapMb;
        state.counters["pixels_mb"] = at10000.pixelsMb;
        state.counters["gl_textures_mb"] = at10000.glMb;
        state.counters["sounds_mb"] = at10000.soundsMb;
        state.counters["textures"] = at10000.textures;
        state.counters["longest_frame_ms"] = longestMs;
        state.counters["restarts"] = restarts - restartsBefore + 2;
    }
}

// ---- The frame against its raster time ----

// The draws of one frame as the device gave them to SDL, drawn again by a
// renderer of a window of its own: a plain SDL program's frame.
class ReplayedFrame
{
public:
    ~ReplayedFrame() { Clear(); }

    // The next frame of play, captured.
    void Capture(platform::d3d9::SdlDevice& device)
    {
        draws.clear();
        device.WatchGeometry([this](platform::d3d9::MemoryTexture* texture, const std::vector<SDL_Vertex>& v) {
            draws.push_back({texture, v});
            if (texture && !pixels.count(texture))
            {
                Pixels& p = pixels[texture];
                p.width = int(texture->StoredWidth());
                p.height = int(texture->StoredHeight());
                std::vector<uint8_t> bytes;
                if (texture->CopyPixels(bytes))
                {
                    p.argb.resize(size_t(p.width) * p.height);
                    std::memcpy(p.argb.data(), bytes.data(), p.argb.size() * 4);
                }
            }
        });
        PlayFrame();
        device.WatchGeometry(nullptr);
    }

    // A window beside the game's (not over it, where it would hide the
    // game's pixels from the X server), on the renderer the game's device
    // uses, without vsync.
    bool Open(const std::string& rendererName)
    {
        window = SDL_CreateWindow("plain", 1040, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
        if (!window)
            return false;
        for (int i = 0; i < SDL_GetNumRenderDrivers() && !renderer; ++i)
        {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && rendererName == info.name)
                renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED);
        }
        if (!renderer)
            return false;
        SDL_RenderSetLogicalSize(renderer, 1024, 768);
        for (auto& [texture, p] : pixels)
            if (!p.argb.empty())
                made[texture] = bench::MakeSdlTexture(renderer, p.width, p.height, p.argb.data());
        return true;
    }

    void Draw()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0x55, 0xFF);
        SDL_RenderClear(renderer);
        for (const Call& d : draws)
        {
            auto found = made.find(d.texture);
            SDL_RenderGeometry(renderer, found == made.end() ? nullptr : found->second, d.vertices.data(),
                               int(d.vertices.size()), nullptr, 0);
        }
        SDL_RenderPresent(renderer);
    }

    size_t Calls() const { return draws.size(); }

    void Clear()
    {
        for (auto& entry : made)
            SDL_DestroyTexture(entry.second);
        made.clear();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        if (window)
            SDL_DestroyWindow(window);
        window = nullptr;
        pixels.clear();
        draws.clear();
    }

private:
    struct Call
    {
        const void* texture;
        std::vector<SDL_Vertex> vertices;
    };
    struct Pixels
    {
        int width = 0, height = 0;
        std::vector<uint32_t> argb;
    };
    std::vector<Call> draws;
    std::map<const void*, Pixels> pixels;
    std::map<const void*, SDL_Texture*> made;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

void BM_LevelFrame(benchmark::State& state)
{
    const int season = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
    platform::d3d9::SdlDevice* device = Device();
    if (!device)
    {
        state.SkipWithError("no SDL device");
        return;
    }
    // Runs of this many frames, the engine's and the plain program's in turn.
    const int run = 20, runs = 15;
    for (auto _ : state)
    {
        if (!EnterThroughLoadingScreen(season, level, false).ok)
        {
            state.SkipWithError("the level did not start");
            return;
        }
        WarmUp(120);
        ReplayedFrame replay;
        replay.Capture(*device);
        if (!replay.Open(device->RendererName()))
        {
            state.SkipWithError("no GL renderer for the plain program");
            return;
        }
        replay.Draw();
        std::vector<double> engineCpu, engineWall, plainCpu, raster, ours, ratio, allocs, plainAllocs;
        for (int r = 0; r < runs; ++r)
        {
            allocations = 0;
            countingAllocations = true;
            double cpu = ThreadCpuMicros();
            auto start = Clock::now();
            for (int i = 0; i < run; ++i)
                PlayFrame();
            countingAllocations = false;
            engineWall.push_back(MicrosSince(start) / run);
            engineCpu.push_back((ThreadCpuMicros() - cpu) / run);
            allocs.push_back(static_cast<double>(allocations) / run);

            allocations = 0;
            countingAllocations = true;
            cpu = ThreadCpuMicros();
            start = Clock::now();
            for (int i = 0; i < run; ++i)
                replay.Draw();
            raster.push_back(MicrosSince(start) / run);
            plainCpu.push_back((ThreadCpuMicros() - cpu) / run);
            countingAllocations = false;
            plainAllocs.push_back(static_cast<double>(allocations) / run);
            ours.push_back(engineCpu.back() - plainCpu.back());
            ratio.push_back(raster.back() > 0 ? ours.back() / raster.back() : 0);
        }
        Report(state, "engine_cpu_us", SpreadOf(engineCpu));
        Report(state, "plain_cpu_us", SpreadOf(plainCpu));
        Report(state, "ours_us", SpreadOf(ours));
        Report(state, "raster_us", SpreadOf(raster));
        Report(state, "ratio", SpreadOf(ratio));
        state.counters["engine_wall_us"] = SpreadOf(engineWall).median;
        // The GL driver's own allocations are the plain program's as well.
        state.counters["allocs_per_frame"] = SpreadOf(allocs).median;
        state.counters["plain_allocs_per_frame"] = SpreadOf(plainAllocs).median;
        state.counters["draw_calls"] = static_cast<double>(replay.Calls());
    }
}

// ---- The load against reading and decoding its files ----

void BM_LevelLoad(benchmark::State& state)
{
    const int season = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
    std::vector<double> loads, reads, ratios;
    bench::FileCosts costs;
    for (auto _ : state)
    {
        const Entry entry = EnterThroughLoadingScreen(season, level, true);
        if (!entry.ok)
        {
            state.SkipWithError("the level did not start");
            return;
        }
        const auto readStart = Clock::now();
        costs = bench::ReadAndDecode(entry.files);
        reads.push_back(MicrosSince(readStart) / 1000);
        loads.push_back(entry.ms);
        ratios.push_back(reads.back() > 0 ? loads.back() / reads.back() : 0);
    }
    Report(state, "load_ms", SpreadOf(loads));
    Report(state, "read_decode_ms", SpreadOf(reads));
    Report(state, "ratio", SpreadOf(ratios));
    bench::ReportFileCosts(state, costs);
}

// The memory first: from the first entry of the run.
BENCHMARK(BM_LevelMemory)->Args({0, 0})->ArgNames({"season", "level"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->ArgNames({"season", "level"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLoad)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->ArgNames({"season", "level"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Each goal's line after the console report.
void PrintGoals(const bench::RunCounters& runs)
{
    using bench::GoalReporter;
    for (const auto& [name, c] : runs)
    {
        auto v = [&c](const char* counter) { return GoalReporter::Value(c, counter); };
        const std::string which = name.substr(name.find('/') + 1);
        if (name.rfind("BM_LevelMemory", 0) == 0)
            std::printf("memory (%s): resident %.0f MB at frame 100, %.0f MB at frame 10,000, ratio %.3f (goal: "
                        "<= 300 MB, within 2%%); restarts %+.1f MB and %+.1f MB (goal: no growth); of it: pictures "
                        "%.0f MB in memory and %.0f MB as GL textures (%.0f textures), sounds %.0f MB, the rest of "
                        "the heap %.0f MB, the rest of the process (code, libraries, the GL driver's own) %.0f MB\n",
                        which.c_str(), v("rss_100_mb"), v("rss_10000_mb"), v("ratio"), v("restart1_growth_mb"),
                        v("restart2_growth_mb"), v("pixels_mb"), v("gl_textures_mb"), v("textures"),
                        v("sounds_mb"), v("heap_mb") - v("pixels_mb") - v("gl_textures_mb") - v("sounds_mb"),
                        v("rss_10000_mb") - v("heap_mb"));
        if (name.rfind("BM_LevelFrame", 0) == 0)
            std::printf("frame (%s): engine CPU %.0f us beyond the plain program's %.0f us against raster %.0f us, "
                        "ratio %.3f / %.3f / %.3f min/median/max (goal <= 0.05); %.1f heap allocations a frame beyond "
                        "the plain program's %.1f (the GL driver's) (goal <= 10); %.0f draw calls\n",
                        which.c_str(), v("ours_us"), v("plain_cpu_us"), v("raster_us"), v("ratio_min"), v("ratio"),
                        v("ratio_max"), v("allocs_per_frame") - v("plain_allocs_per_frame"),
                        v("plain_allocs_per_frame"), v("draw_calls"));
        if (name.rfind("BM_LevelLoad", 0) == 0)
            std::printf("load (%s): through the loading screen %.0f ms against %.0f ms of reading and decoding its "
                        "%.0f files, ratio %.2f / %.2f / %.2f min/median/max (goal <= 2)\n",
                        which.c_str(), v("load_ms"), v("read_decode_ms"), v("files"), v("ratio_min"), v("ratio"),
                        v("ratio_max"));
    }
}

// The game's application; on its first frame the benchmarks run, then the
// kernel stops.
class BenchApplication : public IApplication
{
public:
    void Init() override
    {
        Application::GI().Init();
        // The device's wait before each present is no work of the engine's.
        if (MainGraphics* graphics = Kernel::GI().GetGraphics())
            graphics->SetSleep([](int) {});
    }
    void Update(double dt) override
    {
        if (!ran)
        {
            ran = true;
            bench::GoalReporter reporter(PrintGoals);
            benchmark::RunSpecifiedBenchmarks(&reporter);
            LevelLoad::GI().StopWorker();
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
    windowThread = true;
    benchmark::Initialize(&argc, argv);
    if (!testsupport::StartWindowProgram("level_bench"))
        return 0;
    BenchApplication application;
    // The game's own settings, device and log, but the files one by one, and
    // frames as fast as the device draws them.
    bench::RunGameKernel(&application, logName, false, false);
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove(logName, ec);
    return 0;
}
