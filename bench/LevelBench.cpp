// The playable demo level as the game runs it: the kernel, the game's
// application (GUI, status bar, the level of "bag.xml" loaded and entered)
// and its frames, on a device that draws nothing. Each goal is a ratio
// measured within the one run:
//   - a frame (both characters, the scheduler, the status bar, the GUI, the
//     mini map, then the draw): the engine's time against the time
//     SDL_RenderGeometry takes for the same frame's vertices on GL, frame by
//     frame in turn;
//   - the level's load and entry against reading and decoding the files that
//     load opened, one after the other;
//   - the resident memory after 10,000 frames against after 100, from the
//     level's entry (what the level loads on first use counts) and again
//     after a restart (everything loaded: what is left is growth), with the
//     heap allocations of a frame (the window thread's malloc, calloc,
//     realloc and memalign, counted here) and the live heap.
// A level that ends (a catch, a win, the time-out) restarts from its
// snapshots outside the measured time. Needs an X display (xvfb-run); runs
// in the staged runtime folder and reads the files one by one (not the pack)
// so that the load's files can be told apart.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <lua.hpp>
#include <tinyxml.h>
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
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/FileCosts.h"
#include "bench/GameKernel.h"
#include "bench/GoalReporter.h"
#include "bench/NullDevice.h"
#include "bench/SdlRaster.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/input/Cursor.h"
#include "engine/input/WindowsMouse.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "game/app/Application.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/RunGame.h"
#include "game/app/StartLevel.h"
#include "game/world/Level.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/ImageDecoder.h"
#include "platform/window/EventInjector.h"
#include "platform/window/Process.h"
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

// ---- The files a load opens ----

namespace {

bool recordingOpens = false;
std::vector<std::string> openedForReading;

void RecordOpen(const char* path, int flags)
{
    if (!recordingOpens || !windowThread || !path || (flags & O_ACCMODE) != O_RDONLY || path[0] == '/')
        return;
    recordingOpens = false;
    openedForReading.emplace_back(path);
    recordingOpens = true;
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

const double frameTime = 1.0 / 60;
const char* const logName = "level_bench.log";
const int mouseX = 512, mouseY = 384;

bench::NullDirect3D* direct3D = nullptr;
int restarts = 0;

double ThreadCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double MicrosSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// One frame as the kernel runs it, without its frame-rate cap: the window's
// messages, the mouse and cursor, the game's update, the cursor, the game's
// draw and the layers into the device.
void EngineFrame()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    WindowsMouse::GI().Update(frameTime);
    Cursor::GI().Update(frameTime);
    Application::GI().Update(frameTime);
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    Cursor::GI().Draw(layers.GetLayer("Interface"));
    Application::GI().Draw(&layers);
    layers.Draw();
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
    EngineFrame();
}

// The cursor in the middle of the level, and the level past its first
// seconds.
void WarmUp(int frames)
{
    platform::PushMouseMotion(Kernel::GI().GetWindow(), mouseX, mouseY);
    for (int i = 0; i < frames; ++i)
        PlayFrame();
}

// The draws of the next frame, for SDL.
struct CapturedFrame
{
    std::vector<bench::CapturedDraw> draws;
    std::map<int, bench::CapturedTexture> textures;
};

// Every texture drawn so far, by creation index: the device keeps a
// texture's pixels once, at its first draw.
std::map<int, bench::CapturedTexture> knownTextures;

CapturedFrame CaptureFrame()
{
    bench::NullDevice* device = direct3D->device;
    device->capture = true;
    PlayFrame();
    device->capture = false;
    CapturedFrame frame;
    frame.draws.swap(device->captured);
    for (auto& entry : device->capturedTextures)
        knownTextures[entry.first] = entry.second;
    device->capturedTextures.clear();
    frame.textures = knownTextures;
    return frame;
}

// The captured frame's textures on the renderer, by creation index.
class SdlFrame
{
public:
    SdlFrame(SDL_Renderer* r, const CapturedFrame& frame) : renderer(r)
    {
        for (const auto& entry : frame.textures)
        {
            textures.resize(std::max(textures.size(), size_t(entry.first) + 1), nullptr);
            const bench::CapturedTexture& t = entry.second;
            textures[size_t(entry.first)] =
                bench::MakeSdlTexture(renderer, int(t.width), int(t.height), t.pixels.data());
        }
        batches = bench::ToSdlBatches(frame.draws, textures);
    }
    ~SdlFrame()
    {
        for (SDL_Texture* t : textures)
            if (t)
                SDL_DestroyTexture(t);
    }
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;

    void Draw() { bench::DrawSdlFrame(renderer, batches); }

private:
    SDL_Renderer* renderer;
    std::vector<SDL_Texture*> textures;
    std::vector<bench::SdlBatch> batches;
};

// ---- The frame against its raster time ----

void BM_LevelFrameAgainstRaster(benchmark::State& state)
{
    SDL_Renderer* renderer = bench::MakeSdlRenderer();
    if (!renderer)
    {
        state.SkipWithError("no GL renderer");
        return;
    }
    WarmUp(120);
    const CapturedFrame captured = CaptureFrame();
    {
        SdlFrame sdl(renderer, captured);
        sdl.Draw();
        double engineMicros = 0, engineCpuMicros = 0, rasterMicros = 0;
        const int restartsBefore = restarts;
        for (auto _ : state)
        {
            const double cpuStart = ThreadCpuMicros();
            const auto start = std::chrono::steady_clock::now();
            PlayFrame();
            const auto drawn = std::chrono::steady_clock::now();
            engineCpuMicros += ThreadCpuMicros() - cpuStart;
            sdl.Draw();
            engineMicros += std::chrono::duration<double, std::micro>(drawn - start).count();
            rasterMicros += MicrosSince(drawn);
        }
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["engine_us"] = engineMicros / n;
        state.counters["engine_cpu_us"] = engineCpuMicros / n;
        state.counters["raster_us"] = rasterMicros / n;
        state.counters["ratio"] = rasterMicros > 0 ? engineMicros / rasterMicros : 0;
        state.counters["draw_calls"] = static_cast<double>(captured.draws.size());
        state.counters["restarts"] = restarts - restartsBefore;
    }
    SDL_DestroyRenderer(renderer);
}

// ---- Allocations and resident memory ----

size_t ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

struct MemoryRun
{
    size_t residentShort = 0, residentLong = 0;
    int64_t heapShort = 0, heapLong = 0;
    double allocationsPerFrame = 0, bytesPerFrame = 0;
    double longestFrameMs = 0;
};

// Resident memory and live heap after 100 and after 10,000 frames of play,
// and the allocations of the frames between.
MemoryRun PlayAndMeasure()
{
    const int shortRun = 100, longRun = 10000;
    MemoryRun run;
    for (int i = 0; i < shortRun; ++i)
        PlayFrame();
    run.residentShort = ResidentKilobytes();
    run.heapShort = liveHeapBytes.load() / 1024;
    allocations = 0;
    allocatedBytes = 0;
    countingAllocations = true;
    for (int i = shortRun; i < longRun; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        PlayFrame();
        run.longestFrameMs = std::max(run.longestFrameMs, MicrosSince(start) / 1000);
    }
    countingAllocations = false;
    run.residentLong = ResidentKilobytes();
    run.heapLong = liveHeapBytes.load() / 1024;
    const double frames = longRun - shortRun;
    run.allocationsPerFrame = static_cast<double>(allocations) / frames;
    run.bytesPerFrame = static_cast<double>(allocatedBytes) / frames;
    return run;
}

// First from the level's entry, as a player starts it: what the level keeps
// loading on first use (its cache of animations) counts. Then once more after
// a restart, everything of the level loaded: what is left is growth.
void BM_LevelAllocationsAndResidentMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        const int restartsBefore = restarts;
        const MemoryRun first = PlayAndMeasure();
        Level::GI().Reload();
        const MemoryRun warm = PlayAndMeasure();
        state.counters["rss_100_kb"] = static_cast<double>(first.residentShort);
        state.counters["rss_10000_kb"] = static_cast<double>(first.residentLong);
        state.counters["ratio"] = first.residentShort ? double(first.residentLong) / double(first.residentShort) : 0;
        state.counters["heap_100_kb"] = static_cast<double>(first.heapShort);
        state.counters["heap_10000_kb"] = static_cast<double>(first.heapLong);
        state.counters["warm_rss_100_kb"] = static_cast<double>(warm.residentShort);
        state.counters["warm_rss_10000_kb"] = static_cast<double>(warm.residentLong);
        state.counters["warm_ratio"] =
            warm.residentShort ? double(warm.residentLong) / double(warm.residentShort) : 0;
        state.counters["warm_heap_growth_kb"] = static_cast<double>(warm.heapLong - warm.heapShort);
        state.counters["allocs_per_frame"] = warm.allocationsPerFrame;
        state.counters["alloc_bytes_per_frame"] = warm.bytesPerFrame;
        state.counters["first_allocs_per_frame"] = first.allocationsPerFrame;
        // A first-use load stalls its frame.
        state.counters["longest_frame_ms"] = first.longestFrameMs;
        state.counters["warm_longest_frame_ms"] = warm.longestFrameMs;
        state.counters["restarts"] = restarts - restartsBefore;
    }
}

// ---- The load against reading and decoding its files ----

void EmptyGroup(const char* name)
{
    if (ResourceGroup* group = ResourceGroupManager::GI().GetGroup(name))
        group->UnloadAll();
}

void BM_LevelLoadAgainstFileReads(benchmark::State& state)
{
    double loadMicros = 0, readMicros = 0;
    bench::FileCosts costs;
    for (auto _ : state)
    {
        // As a change of level and season does: nothing of the level kept.
        state.PauseTiming();
        for (const char* group : {GameNames::LevelCash, GameNames::GameLevel, GameNames::GameSeason})
            EmptyGroup(group);
        state.ResumeTiming();
        openedForReading.clear();
        recordingOpens = true;
        const auto start = std::chrono::steady_clock::now();
        Level::GI().LoadAndEnterCurrentLevel();
        const auto loaded = std::chrono::steady_clock::now();
        recordingOpens = false;
        const std::vector<std::string> paths = openedForReading;
        const auto readStart = std::chrono::steady_clock::now();
        costs = bench::ReadAndDecode(paths);
        readMicros += MicrosSince(readStart);
        loadMicros += std::chrono::duration<double, std::micro>(loaded - start).count();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["load_ms"] = loadMicros / n / 1000;
    state.counters["read_decode_ms"] = readMicros / n / 1000;
    state.counters["ratio"] = readMicros > 0 ? loadMicros / readMicros : 0;
    bench::ReportFileCosts(state, costs);
}

// The memory first: its first run starts from the level's entry.
BENCHMARK(BM_LevelAllocationsAndResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameAgainstRaster)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoadAgainstFileReads)->Iterations(5)->Unit(benchmark::kMillisecond);

// Each goal's line after the console report.
void PrintGoals(const bench::RunCounters& runs)
{
    auto print = [&runs](const char* run, const char* format, std::vector<const char*> names) {
        const auto* c = bench::GoalReporter::Find(runs, run);
        if (!c)
            return;
        double v[3] = {0, 0, 0};
        for (size_t i = 0; i < names.size() && i < 3; ++i)
            v[i] = bench::GoalReporter::Value(*c, names[i]);
        std::printf(format, v[0], v[1], v[2]);
    };
    print("BM_LevelFrameAgainstRaster", "frame: engine %.0f us against raster %.0f us, ratio %.3f (goal <= 0.10)\n",
          {"engine_us", "raster_us", "ratio"});
    print("BM_LevelLoadAgainstFileReads",
          "load: %.0f ms against %.0f ms of reading and decoding its files, ratio %.2f (goal <= 2)\n",
          {"load_ms", "read_decode_ms", "ratio"});
    print("BM_LevelAllocationsAndResidentMemory",
          "memory: %.0f allocations a frame; resident after 10,000 frames against 100: %.2f from the entry, "
          "%.2f after a restart (goal: no growth)\n",
          {"allocs_per_frame", "ratio", "warm_ratio"});
}

// The game's application; on its first frame the benchmarks run, then the
// kernel stops.
class BenchApplication : public IApplication
{
public:
    void Init() override
    {
        Application::GI().Init();
        // A start through the game's screens: the level of "bag.xml" loaded
        // and entered as the loading screen does it.
        if (Game::GI().GetCurrentState() != &Level::GI())
        {
            LevelLoad::GI().SetSeason(StartLevel::GI().season);
            LevelLoad::GI().SetLevel(StartLevel::GI().level);
            Level::GI().LoadAndEnterCurrentLevel();
        }
        // The device's wait before each present is no work of the engine's.
        if (MainGraphics* graphics = Kernel::GI().GetGraphics())
            graphics->SetSleep([](int) {});
    }
    void Update(double dt) override
    {
        if (!ran)
        {
            ran = true;
            if (Game::GI().GetCurrentState() != &Level::GI())
                std::fprintf(stderr, "level_bench: the demo level did not start\n");
            else
            {
                bench::GoalReporter reporter(PrintGoals);
                benchmark::RunSpecifiedBenchmarks(&reporter);
            }
            Kernel::GI().Stop();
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
    direct3D = new bench::NullDirect3D();
    platform::d3d9::SetDirect3DFactory([] { return direct3D; });
    BenchApplication application;
    // The game's own settings and log, but the files one by one.
    bench::RunGameKernel(&application, logName, false);
    platform::d3d9::SetDirect3DFactory(nullptr);
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove(logName, ec);
    return 0;
}
