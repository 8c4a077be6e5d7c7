#include "tests/programs/SystemMouse.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace systemmouse {
namespace {

Display* display = nullptr;
bool redirectRefused = false;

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
    XSync(display, False);
    if (!redirectRefused)
    {
        XSelectInput(display, root, NoEventMask);
        XSync(display, False);
    }
    XSetErrorHandler(previous);
    return redirectRefused;
}

void Move(int dx, int dy, int steps, int& sentX, int& sentY)
{
    sentX = sentY = 0;
    for (int i = 0; i < steps; ++i)
    {
        // SDL drops a raw motion equal to the one before it in the same
        // millisecond as a duplicate: neighbours differ by one.
        int x = dx + i % 2, y = dy + i % 2;
        XTestFakeRelativeMotionEvent(display, x, y, CurrentTime);
        XFlush(display);
        sentX += x;
        sentY += y;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace systemmouse
