/*
 * Answers two yes-or-no questions about the window manager from properties on the root window,
 * both read through one helper that turns a missing or mistyped property into an empty list.
 */
#include "platform/window/WindowManagerHints.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

namespace platform::x11 {
namespace {

// The items of a 32-bit property of the type given (Xlib hands them over
// as longs); none when the window has no such property.
std::vector<unsigned long> Items(Display* display, Window window, const char* property, Atom type)
{
    Atom found = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 65536, False, type, &found,
                           &format, &count, &after, &data) == Success &&
        data && found == type && format == 32)
    {
        // With format 32 Xlib stores each item in an unsigned long, 8 bytes wide on 64-bit Linux,
        // so stepping by uint32_t would misread the list.
        const unsigned long* first = reinterpret_cast<const unsigned long*>(data);
        items.assign(first, first + count);
    }
    // Xlib can allocate data even when the type does not match, so it is freed outside the branch
    // above.
    if (data)
        XFree(data);
    return items;
}

}  // namespace

bool HintsWindowManagerRuns(Display* display)
{
    const char* const check = "_NET_SUPPORTING_WM_CHECK";
    std::vector<unsigned long> own = Items(display, DefaultRootWindow(display), check, XA_WINDOW);
    // The size test must come first, since own[0] does not exist in an empty list. If the root
    // names 0x400001, window 0x400001 must carry exactly that one value too.
    return own.size() == 1 && own[0] && Items(display, own[0], check, XA_WINDOW) == own;
}

bool HintsSupport(Display* display, const char* state)
{
    std::vector<unsigned long> states = Items(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM);
    return std::count(states.begin(), states.end(), XInternAtom(display, state, False)) > 0;
}

}  // namespace platform::x11
