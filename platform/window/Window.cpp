/*
 * Keeps two tables over SDL: window classes by lower-cased name, and windows by SDL window id. A
 * class lends its procedure to each window made from it, and the window's record carries its own
 * copy from then on. The calls that take a window look it up among these records first, so a
 * handle made elsewhere is refused. A window that was made holds one count of SDL's video
 * subsystem until DestroyWindow gives it back. The tables and the cursor count are plain globals
 * without a lock.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "platform/CodePage.h"
#include "platform/window/WindowRecords.h"

struct BrushResource
{
};

namespace platform {
namespace windowdetail {
namespace {

struct ClassRecord
{
    WNDPROC procedure;
    HINSTANCE instance;
};

std::map<std::string, ClassRecord> classes;
// Map nodes stay where they are, so a record pointer from FindWindowRecord survives other windows
// coming and going, until its own entry is erased.
std::map<uint32_t, WindowRecord> windows;
int cursorCount = 0;
BrushResource blackBrush;
platform::WindowFailure lastFailure = platform::WindowFailure::None;

// SDL's video has started on a driver that shows nobody anything although
// no driver was asked for: its fallback when there is no display.
bool OnUnseenFallback()
{
    // SDL_GetHint also reads the environment variable of that name; an empty value counts as not
    // asked.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked)
        return false;
    // Null until video is initialised, so this test belongs after SDL_InitSubSystem.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Class names compare without case, as the system's do.
std::string ClassKey(const char* name)
{
    std::string key(name);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

}  // namespace

WindowRecord* FindWindowRecord(uint32_t windowId)
{
    auto found = windows.find(windowId);
    return found == windows.end() ? nullptr : &found->second;
}

WindowRecord* FindWindowRecord(HWND window)
{
    // Compares pointers without dereferencing the handle, so one already destroyed is simply not
    // found.
    for (auto& entry : windows)
        if (entry.second.window == window)
            return &entry.second;
    return nullptr;
}

std::vector<HWND> OwnWindows()
{
    // A copy, so the caller may destroy windows while walking it.
    std::vector<HWND> list;
    for (const auto& entry : windows)
        list.push_back(entry.second.window);
    return list;
}

}  // namespace windowdetail
}  // namespace platform

using namespace platform::windowdetail;

ATOM RegisterClassEx(const WNDCLASSEX* windowClass)
{
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEX) || !windowClass->lpfnWndProc ||
        !windowClass->lpszClassName || !*windowClass->lpszClassName)
        return 0;
    // emplace leaves an existing entry alone: registering "MAIN" after "Main" fails and the first
    // procedure stays.
    auto inserted = classes.emplace(ClassKey(windowClass->lpszClassName),
                                    ClassRecord{windowClass->lpfnWndProc, windowClass->hInstance});
    if (!inserted.second)
        return 0;
    // Any non-zero atom will do: nothing looks a class up by it.
    return static_cast<ATOM>(classes.size());
}

BOOL UnregisterClass(const char* className, HINSTANCE /*instance*/)
{
    if (!className)
        return FALSE;
    // Windows already made from the class keep their own copy of the procedure.
    return classes.erase(ClassKey(className)) ? TRUE : FALSE;
}

HWND CreateWindowEx(DWORD /*exStyle*/, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND /*parent*/, HMENU /*menu*/, HINSTANCE /*instance*/,
                    void* /*param*/)
{
    // Set first, so an early return below reports Other unless it names a closer reason.
    lastFailure = platform::WindowFailure::Other;
    if (!className)
        return nullptr;
    auto found = classes.find(ClassKey(className));
    if (found == classes.end())
        return nullptr;
    // SDL counts these calls. Each failing return after this one has to give the count back, or
    // video would stay up with no window to stop it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        lastFailure = platform::WindowFailure::NoDisplay;
        return nullptr;
    }
    if (OnUnseenFallback())
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        lastFailure = platform::WindowFailure::NoDisplay;
        return nullptr;
    }

    Uint32 flags = (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (style & WS_POPUP)
        flags |= SDL_WINDOW_BORDERLESS;
    std::string utf8Title = platform::ToUtf8(1251, title ? title : "");
    // A GL-ready window spares the device's GL renderer a window re-creation;
    // drivers without GL (dummy, offscreen) get a plain one.
    SDL_Window* window = SDL_CreateWindow(utf8Title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (!window)
        window = SDL_CreateWindow(utf8Title.c_str(), x, y, width, height, flags);
    if (!window)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    WindowRecord record;
    record.window = window;
    record.procedure = found->second.procedure;
    // SDL's events name their window by this id.
    windows[SDL_GetWindowID(window)] = record;
    lastFailure = platform::WindowFailure::None;
    return window;
}

BOOL DestroyWindow(HWND window)
{
    WindowRecord* record = window ? FindWindowRecord(window) : nullptr;
    if (!record)
        return FALSE;
    ForgetMessages(window);
    // The id has to be read while the SDL window still exists, so the erase comes before
    // SDL_DestroyWindow. It also ends the life of record.
    windows.erase(SDL_GetWindowID(window));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return TRUE;
}

BOOL ShowWindow(HWND window, int command)
{
    if (!window || !FindWindowRecord(window))
        return FALSE;
    // Read before the switch changes the flag.
    BOOL wasVisible = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
    switch (command)
    {
    case SW_HIDE:
        SDL_HideWindow(window);
        break;
    case SW_SHOWMINIMIZED:
        SDL_ShowWindow(window);
        SDL_MinimizeWindow(window);
        break;
    case SW_SHOWNORMAL:
        SDL_ShowWindow(window);
        // Also undoes a minimized or maximized state, which plain SW_SHOW leaves alone.
        SDL_RestoreWindow(window);
        break;
    default:
        SDL_ShowWindow(window);
        break;
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND window) { return window && FindWindowRecord(window) ? TRUE : FALSE; }

int ShowCursor(BOOL show)
{
    // Hides add up: two from 0 give -2, one show gives -1 and the cursor is still hidden, the next
    // gives 0 and shows it.
    cursorCount += show ? 1 : -1;
    SDL_ShowCursor(cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCount;
}

HICON LoadIcon(HINSTANCE /*instance*/, const char* /*name*/) { return nullptr; }

HGDIOBJ GetStockObject(int object) { return object == BLACK_BRUSH ? &blackBrush : nullptr; }

LRESULT DefWindowProc(HWND /*window*/, UINT /*message*/, WPARAM /*wparam*/, LPARAM /*lparam*/) { return 0; }

platform::WindowFailure platform::LastWindowFailure() { return lastFailure; }
