#include "platform/window/FullScreen.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include "platform/window/WindowManagerHints.h"
#endif

namespace platform {
namespace {

enum class Desktop
{
    NoWindowManager,
    TakesFullScreen,   // a window manager that carries out full-screen requests
    IgnoresFullScreen  // a window manager that does not
};

#if defined(SDL_VIDEO_DRIVER_X11)

Desktop AskDesktop(Display* display)
{
    Window root = DefaultRootWindow(display);
    // Only a window manager redirects the root's children: one client at a
    // time may, and the root's event masks show whether one does.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes) ||
        !(attributes.all_event_masks & SubstructureRedirectMask))
        return Desktop::NoWindowManager;
    if (x11::HintsWindowManagerRuns(display) && x11::HintsSupport(display, "_NET_WM_STATE_FULLSCREEN"))
        return Desktop::TakesFullScreen;
    return Desktop::IgnoresFullScreen;
}

#endif

}  // namespace

bool SetDesktopFullScreen(SDL_Window* window, bool on)
{
    if (!on)
        return SDL_SetWindowFullscreen(window, 0) == 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    {
        switch (AskDesktop(info.info.x11.display))
        {
        case Desktop::IgnoresFullScreen:
            return true;
        case Desktop::NoWindowManager:
        {
            SDL_Rect display;
            int index = SDL_GetWindowDisplayIndex(window);
            if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) == 0)
            {
                SDL_SetWindowPosition(window, display.x, display.y);
                SDL_SetWindowSize(window, display.w, display.h);
            }
            break;
        }
        case Desktop::TakesFullScreen:
            break;
        }
    }
#endif
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

}  // namespace platform
