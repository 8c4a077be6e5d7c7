#include "platform/MessageBox.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/CodePage.h"
#include "platform/window/Process.h"

namespace platform {
namespace {

std::mutex hookLock;
MessageBoxHook installedHook;

MessageBoxAnswer DefaultAnswer(MessageBoxButtons buttons)
{
    return buttons == MessageBoxButtons::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::Yes;
}

// The thread showing a box. SDL shows it from helper processes of that
// thread, which must not outlive the program.
std::atomic<pid_t> boxThread{0};

// Ends the children of the box's thread, as listed by the system. Only calls
// that are safe in a signal handler.
void EndBoxHelpers()
{
    pid_t thread = boxThread.load();
    if (thread <= 0)
        return;
    char path[64] = "/proc/self/task/";
    char digits[16];
    int count = 0;
    for (pid_t n = thread; n > 0 && count < 15; n /= 10)
        digits[count++] = static_cast<char>('0' + n % 10);
    size_t at = std::strlen(path);
    while (count > 0)
        path[at++] = digits[--count];
    std::strcpy(path + at, "/children");
    int file = open(path, O_RDONLY);
    if (file < 0)
        return;
    char list[512];
    ssize_t size = read(file, list, sizeof(list) - 1);
    close(file);
    pid_t child = 0;
    for (ssize_t i = 0; i <= size; ++i)
    {
        if (i < size && list[i] >= '0' && list[i] <= '9')
            child = child * 10 + (list[i] - '0');
        else if (child > 0)
        {
            kill(child, SIGKILL);
            child = 0;
        }
    }
}

void EndOnTermination(int /*signal*/)
{
    EndBoxHelpers();
    // As a closed window ends the program: streams flushed, exit code 0.
    ExitProcess(0);
}

// While a box is open nothing reads SDL's event queue, so SDL's own handlers
// for SIGINT and SIGTERM, which only queue a quit event, would leave the
// program deaf to them: for that time, the signals end the program, and the
// box with it. A signal that was ignored stays ignored.
class TerminationWhileOpen
{
public:
    TerminationWhileOpen() : previousThread(boxThread.exchange(static_cast<pid_t>(syscall(SYS_gettid))))
    {
        for (int i = 0; i < count; ++i)
        {
            installed[i] = false;
            if (sigaction(signals[i], nullptr, &previous[i]) != 0 || previous[i].sa_handler == SIG_IGN)
                continue;
            struct sigaction action {};
            action.sa_handler = EndOnTermination;
            sigemptyset(&action.sa_mask);
            installed[i] = sigaction(signals[i], &action, nullptr) == 0;
        }
    }
    ~TerminationWhileOpen()
    {
        for (int i = 0; i < count; ++i)
            if (installed[i])
                sigaction(signals[i], &previous[i], nullptr);
        boxThread = previousThread;
    }
    TerminationWhileOpen(const TerminationWhileOpen&) = delete;
    TerminationWhileOpen& operator=(const TerminationWhileOpen&) = delete;

private:
    static constexpr int count = 2;
    static constexpr int signals[count] = {SIGINT, SIGTERM};
    struct sigaction previous[count];
    bool installed[count];
    pid_t previousThread;
};

}  // namespace

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland))
        return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0))
        return false;
    return true;
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> guard(hookLock);
    installedHook = std::move(hook);
}

MessageBoxAnswer ShowMessageBox(const std::string& caption, const std::string& text,
                                MessageBoxButtons buttons)
{
    {
        std::lock_guard<std::mutex> guard(hookLock);
        if (installedHook)
            return installedHook(caption, text, buttons);
    }
    // With an X display and nobody there SDL's box would block for ever;
    // without one it fails at once. Either way the default answer stands in.
    if (!HasDisplay())
        return DefaultAnswer(buttons);

    std::string utf8Caption = ToUtf8(1251, caption);
    std::string utf8Text = ToUtf8(1251, text);
    SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::Ok), "OK"}};
    SDL_MessageBoxButtonData yesNoCancel[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::Yes), "Yes"},
        {0, static_cast<int>(MessageBoxAnswer::No), "No"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::Cancel), "Cancel"}};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.title = utf8Caption.c_str();
    data.message = utf8Text.c_str();
    if (buttons == MessageBoxButtons::Ok)
    {
        data.numbuttons = 1;
        data.buttons = okButton;
    }
    else
    {
        data.numbuttons = 3;
        data.buttons = yesNoCancel;
    }
    int pressed = -1;
    int shown;
    {
        // SDL shows the box from a child process: one that ended normally
        // would write out what our streams still hold a second time.
        std::fflush(nullptr);
        TerminationWhileOpen endOnSignal;
        shown = SDL_ShowMessageBox(&data, &pressed);
    }
    if (shown != 0 || pressed < 0)
        return DefaultAnswer(buttons);
    return static_cast<MessageBoxAnswer>(pressed);
}

}  // namespace platform
