// The time from the program's start to the first frame of the main menu,
// the start movies skipped by the player's left click as soon as it counts
// (every other frame: a press is a frame with the button down after one
// with it up). Each iteration starts this program again as a process of its
// own (fork and exec: the window, the GL device, the GUI, the screens'
// windows, the two logos and the intro opened and skipped, the main menu
// drawn and shown) and measures, in turn:
//   - the start as the game makes it, its resources from the pack, until
//     the program says that the main menu's first frame has been presented;
//   - the same start with the files one by one, which tells the files that
//     the start opens for reading;
//   - those files read and decoded alone, in this process: pictures to
//     pixels, XML to a document, Lua to a compiled chunk; sounds, fonts and
//     movies only read;
//   - a start of this program that ends at once (the cost of a process).
// The goal is the start against reading and decoding its files. Needs an X
// display (xvfb-run); the started programs run in the staged runtime folder
// and find the movies beside this program, as the game does.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <lua.hpp>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/GoalReporter.h"
#include "bench/FileCosts.h"
#include "bench/GameKernel.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "engine/media/FlashTexture.h"
#include "game/app/Application.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/RunGame.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/ImageDecoder.h"
#include "platform/window/EventInjector.h"
#include "platform/window/Process.h"
#include "platform/window/WinApi.h"
#include "screens/states/IntroState.h"
#include "screens/states/StateMainMenuMain.h"

// ---- The files a start opens for reading (the started program) ----

namespace {

bool recordingOpens = false;
std::vector<std::string> openedForReading;

void RecordOpen(const char* path, bool readOnly)
{
    if (!recordingOpens || !path || !readOnly)
        return;
    recordingOpens = false;
    openedForReading.emplace_back(path);
    recordingOpens = true;
}

template <class Function>
Function Next(std::atomic<Function>& next, const char* name)
{
    Function real = next.load(std::memory_order_relaxed);
    if (!real)
    {
        real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
        next.store(real, std::memory_order_relaxed);
    }
    return real;
}

using OpenFunction = int (*)(const char*, int, ...);
using FopenFunction = FILE* (*)(const char*, const char*);
std::atomic<OpenFunction> nextOpen{nullptr}, nextOpen64{nullptr};
std::atomic<FopenFunction> nextFopen{nullptr}, nextFopen64{nullptr};

mode_t ModeArgument(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

bool ReadOnlyMode(const char* mode) { return mode && mode[0] == 'r' && !std::strchr(mode, '+'); }

}  // namespace

// The engine opens through open(2); the GUI and the XML reader through the
// C library's fopen, which does not come back through open.
extern "C" {
int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    RecordOpen(path, (flags & O_ACCMODE) == O_RDONLY);
    return Next(nextOpen, "open")(path, flags, mode);
}
int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    RecordOpen(path, (flags & O_ACCMODE) == O_RDONLY);
    return Next(nextOpen64, "open64")(path, flags, mode);
}
FILE* fopen(const char* path, const char* mode)
{
    RecordOpen(path, ReadOnlyMode(mode));
    return Next(nextFopen, "fopen")(path, mode);
}
FILE* fopen64(const char* path, const char* mode)
{
    RecordOpen(path, ReadOnlyMode(mode));
    return Next(nextFopen64, "fopen64")(path, mode);
}
}

namespace {

const char* const childFlag = "--start-child";
const char* const logName = "start_bench.log";
// Where the clicks land: a corner of the canvas clear of the menu's buttons.
const int clickX = 8, clickY = 8;
// A start that takes longer is given up.
const int childLimitMs = 120000;

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---- The started program ----

Clock::time_point childStart;
int reportFd = -1;

// The game's application, with the player clicking the left button.
// After the frame that drew the main menu has been presented, says so on
// the report pipe: "menu <ms since main> <frames> <movies shown> <ms from
// main to the first update>", then the files opened, "file <path>" each,
// and stops the kernel.
class StartApplication : public IApplication
{
public:
    void Init() override { Application::GI().Init(); }
    void Update(double dt) override
    {
        if (frames == 0)
            initMs = MillisSince(childStart);
        if (menuShown)
        {
            if (!reported)
                Report();
            return;
        }
        // A click on every other frame: the mouse counts a press on a frame
        // whose button is down after a frame whose button was up.
        if (frames++ % 2 == 0)
        {
            platform::PushMouseButton(Kernel::GI().GetWindow(), SDL_BUTTON_LEFT, true, clickX, clickY);
            platform::PushMouseButton(Kernel::GI().GetWindow(), SDL_BUTTON_LEFT, false, clickX, clickY);
        }
        Application::GI().Update(dt);
        CountMovie();
    }
    void Draw(GraphicsLayerManager* layers) override
    {
        Application::GI().Draw(layers);
        CountMovie();
        if (Game::GI().GetCurrentState() == &StateMainMenuMain::GI())
            menuShown = true;
    }
    void OnPause(bool paused) override { Application::GI().OnPause(paused); }

private:
    // A movie screen that opened its movie counts once.
    void CountMovie()
    {
        IntroState& intro = IntroState::GI();
        FlashTexture* flash = intro.GetFlash();
        if (Game::GI().GetCurrentState() == &intro && flash && flash != lastFlash && flash->GetTotalFrames() > 0)
        {
            lastFlash = flash;
            ++movies;
        }
    }

    void Report()
    {
        reported = true;
        recordingOpens = false;
        std::ostringstream out;
        out << "menu " << MillisSince(childStart) << ' ' << frames << ' ' << movies << ' ' << initMs << '\n';
        std::string cwd = std::filesystem::current_path().string() + "/";
        for (const std::string& path : openedForReading)
            out << "file " << (path[0] == '/' ? path : cwd + path) << '\n';
        const std::string text = out.str();
        for (size_t done = 0; done < text.size();)
        {
            const ssize_t n = write(reportFd, text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        close(reportFd);
        Kernel::GI().Stop();
    }

    bool menuShown = false, reported = false;
    int frames = 0, movies = 0;
    double initMs = 0;
    const FlashTexture* lastFlash = nullptr;
};

// The game's start: its settings and log, the resources from the pack or
// the files one by one ("pack" or "files"); "none" ends at once.
int RunChild(const std::string& resources, int fd)
{
    childStart = Clock::now();
    reportFd = fd;
    if (resources == "none")
    {
        const char line[] = "menu 0 0 0 0\n";
        (void)!write(reportFd, line, sizeof line - 1);
        return 0;
    }
    recordingOpens = true;
    platform::SetMessageBoxHook([](const std::string& caption, const std::string& text, platform::MessageBoxButtons) {
        std::fprintf(stderr, "start_bench: %s: %s\n", caption.c_str(), text.c_str());
        return platform::MessageBoxAnswer::Yes;
    });
    StartApplication application;
    bench::RunGameKernel(&application, logName, resources == "pack");
    std::error_code ec;
    std::filesystem::remove(logName, ec);
    return 0;
}

// ---- The measuring program ----

struct Start
{
    bool ok = false;
    std::string error;
    double wallMs = 0;  // from before the fork to the report of the menu
    double mainMs = 0;  // from the started program's main
    double initMs = 0;  // from its main to its first frame's update
    int frames = 0, movies = 0;
    std::vector<std::string> files;
};

// Starts this program as "--start-child <resources> <fd>" and waits for its
// report; the wait for its exit is not counted.
Start StartProgram(const std::string& resources)
{
    Start start;
    int fds[2];
    if (pipe(fds) != 0)
    {
        start.error = "no pipe";
        return start;
    }
    const std::string fd = std::to_string(fds[1]);
    const auto began = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        execl("/proc/self/exe", "start_bench", childFlag, resources.c_str(), fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0)
    {
        close(fds[0]);
        start.error = "no fork";
        return start;
    }
    std::string text;
    bool menu = false;
    for (;;)
    {
        pollfd wait{fds[0], POLLIN, 0};
        const int remaining = childLimitMs - static_cast<int>(MillisSince(began));
        if (remaining <= 0 || poll(&wait, 1, remaining) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
        if (!menu && text.find('\n') != std::string::npos)
        {
            menu = true;
            start.wallMs = MillisSince(began);
        }
    }
    close(fds[0]);
    int status = 0;
    if (!menu)
        kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::istringstream lines(text);
    std::string word;
    if (menu && lines >> word && word == "menu" && lines >> start.mainMs >> start.frames >> start.movies >> start.initMs)
    {
        start.ok = true;
        std::string line;
        while (std::getline(lines, line))
            if (line.compare(0, 5, "file ") == 0)
                start.files.push_back(line.substr(5));
    }
    else
        start.error = "the started program reported no main menu (exit status " + std::to_string(status) + ")";
    return start;
}

// The game's data: what the start opened below the runtime folder or this
// program's own (the movies), each file once; the system's libraries,
// drivers and configuration are left out.
std::vector<std::string> GameFiles(const std::vector<std::string>& opened)
{
    const std::string runtime = std::filesystem::weakly_canonical(RUNTIME_DIR).string() + "/";
    const std::string own = platform::ExecutableFolder();
    std::set<std::string> seen;
    std::vector<std::string> files;
    for (const std::string& path : opened)
    {
        std::error_code ec;
        const std::string real = std::filesystem::weakly_canonical(path, ec).string();
        const bool game = path.compare(0, runtime.size(), runtime) == 0 || path.compare(0, own.size(), own) == 0 ||
                          real.compare(0, runtime.size(), runtime) == 0;
        if (game && std::filesystem::is_regular_file(path, ec) && seen.insert(real).second)
            files.push_back(path);
    }
    return files;
}

void BM_StartToMainMenu(benchmark::State& state)
{
    double startMs = 0, startMainMs = 0, initMs = 0, filesStartMs = 0, readMs = 0, processMs = 0;
    int frames = 0, movies = 0;
    size_t opens = 0;
    bench::FileCosts costs;
    for (auto _ : state)
    {
        const Start game = StartProgram("pack");
        const Start files = StartProgram("files");
        const Start none = StartProgram("none");
        if (!game.ok || !files.ok || !none.ok)
        {
            state.SkipWithError((!game.ok ? game.error : !files.ok ? files.error : none.error).c_str());
            return;
        }
        const std::vector<std::string> paths = GameFiles(files.files);
        const auto readStart = Clock::now();
        costs = bench::ReadAndDecode(paths);
        readMs += MillisSince(readStart);
        startMs += game.wallMs;
        startMainMs += game.mainMs;
        initMs += game.initMs;
        filesStartMs += files.wallMs;
        processMs += none.wallMs;
        frames = game.frames;
        movies = game.movies;
        opens = files.files.size();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["start_ms"] = startMs / n;
    state.counters["from_main_ms"] = startMainMs / n;
    // The kernel's and the application's Init, before the first frame.
    state.counters["init_ms"] = initMs / n;
    state.counters["files_start_ms"] = filesStartMs / n;
    state.counters["read_decode_ms"] = readMs / n;
    state.counters["ratio"] = readMs > 0 ? startMs / readMs : 0;
    state.counters["process_ms"] = processMs / n;
    state.counters["frames"] = frames;
    state.counters["movies"] = movies;
    state.counters["opens"] = static_cast<double>(opens);
    bench::ReportFileCosts(state, costs);
}
BENCHMARK(BM_StartToMainMenu)->Iterations(4)->Unit(benchmark::kMillisecond);

// The goal's line after the console report.
void PrintGoal(const bench::RunCounters& runs)
{
    const auto* c = bench::GoalReporter::Find(runs, "BM_StartToMainMenu");
    if (!c || !c->count("ratio"))
        return;
    auto v = [c](const char* name) { return bench::GoalReporter::Value(*c, name); };
    std::printf("start to the main menu (%.0f movies skipped in %.0f frames): %.0f ms against %.0f ms of "
                "reading and decoding its %.0f files, ratio %.1f; a process alone %.0f ms\n",
                v("movies"), v("frames"), v("start_ms"), v("read_decode_ms"), v("files"), v("ratio"),
                v("process_ms"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], childFlag) == 0)
        return RunChild(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (!platform::HasDisplay())
    {
        std::puts("start_bench: no display, skipped");
        return 0;
    }
    bench::GoalReporter reporter(PrintGoal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
