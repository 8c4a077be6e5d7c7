/*
 * Drives another process's window over one shared Xlib connection. Open makes that connection and
 * the other functions use it unchecked, so it has to succeed first. WindowOf turns a process id
 * into a window id, which Button and Read then take. X protocol errors are swallowed by a handler,
 * so a failed request shows in Xlib's return values.
 */
#include "bench/StartWatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace startwatch {
namespace {

Display* display = nullptr;

// Xlib's default handler ends the process on a protocol error, such as one for a window destroyed
// after it was listed.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The process id a window says it belongs to (_NET_WM_PID), or -1.
long PidOf(Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands back format 32 items as longs, 8 bytes each on 64-bit Linux, hence the read
    // through unsigned long.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

}  // namespace

bool Open()
{
    if (!display)
        display = XOpenDisplay(nullptr);
    int eventBase, errorBase, major, minor;
    if (display)
        XSetErrorHandler(IgnoreErrors);
    return display && XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
}

unsigned long WindowOf(int pid)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    // Direct children of the root are looked at, not their descendants, and the first match ends
    // the loop.
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        XWindowAttributes attributes;
        if (PidOf(children[i]) == pid && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

void Button(unsigned long window, int x, int y, bool press)
{
    Window child = 0;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    // The button event carries no position and lands where the pointer is, so the motion goes
    // first.
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, press ? True : False, CurrentTime);
    // No reply is awaited after the events, so without the flush they could stay in Xlib's buffer.
    XFlush(display);
}

bool Read(unsigned long window, std::vector<uint32_t>& pixels, int& width, int& height)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    width = image->width;
    height = image->height;
    pixels.resize(size_t(width) * height);
    // Rows in this layout are read as whole 32-bit values; any other layout goes through
    // XGetPixel.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                        image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(image->data + size_t(y) * image->bytes_per_line);
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] =
                0xFF000000u | uint32_t((direct ? row[x] : XGetPixel(image, x, y)) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return true;
}

}  // namespace startwatch
