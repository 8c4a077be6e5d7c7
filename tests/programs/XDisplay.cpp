/*
 * Inspects an X display and feeds it pointer input, over one Xlib connection that the functions
 * share. Open must have succeeded before any other function is called, because they all use that
 * connection. The queries about windows and pixels wait for the server's reply. The pointer and
 * button calls only send XTest events and flush them, so they can return before the server has
 * acted.
 */
#include "tests/programs/XDisplay.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "platform/window/WindowManagerHints.h"

namespace xdisplay {
namespace {

Display* display = nullptr;
bool redirectRefused = false;

// Installed in place of Xlib's default handler, which would end the program on the refusal
// expected here. Other errors are swallowed without setting the flag.
int NoteRefusal(Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        redirectRefused = true;
    return 0;
}

}  // namespace

bool Open()
{
    if (!display)
        display = XOpenDisplay(nullptr);
    int eventBase, errorBase, major, minor;
    return display && XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
}

// Only one client may ask for the map and configure requests of the root
// window's children: the window manager.
bool WindowManagerRuns()
{
    redirectRefused = false;
    XErrorHandler previous = XSetErrorHandler(NoteRefusal);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask);
    // XSelectInput is only queued. Without this round trip the refusal could arrive after the flag
    // is read.
    XSync(display, False);
    if (!redirectRefused)
    {
        // The request was granted, so this client now holds the redirection; it gives it up so
        // that a window manager can still start.
        XSelectInput(display, root, NoEventMask);
        XSync(display, False);
    }
    XSetErrorHandler(previous);
    return redirectRefused;
}

bool HintsWindowManagerRuns() { return platform::x11::HintsWindowManagerRuns(display); }

Area Screen()
{
    Area area;
    area.width = DisplayWidth(display, DefaultScreen(display));
    area.height = DisplayHeight(display, DefaultScreen(display));
    return area;
}

bool WindowArea(SDL_Window* window, Area& area)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XWindowAttributes attributes;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's own corner (0, 0) is translated to the root.
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
        !XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &area.x, &area.y,
                               &child))
        return false;
    area.width = attributes.width;
    area.height = attributes.height;
    return true;
}

bool Screenshot(std::vector<uint32_t>& pixels, int& width, int& height)
{
    Area screen = Screen();
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, unsigned(screen.width),
                              unsigned(screen.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    width = screen.width;
    height = screen.height;
    pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = 0xFF000000u | (uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    return true;
}

void MoveBy(int dx, int dy)
{
    XTestFakeRelativeMotionEvent(display, dx, dy, CurrentTime);
    XFlush(display);
}

void MoveTo(int x, int y)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XFlush(display);
}

void LeftButton(bool down)
{
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XFlush(display);
}

}  // namespace xdisplay
