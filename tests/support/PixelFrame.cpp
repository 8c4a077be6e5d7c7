/*
 * Opens a real window drawn by the SDL device and reads a presented frame back for colour checks.
 * A test makes a PixelWindow, stops unless Ready, arms CaptureNextFrame, draws and presents, then
 * looks at the Frame. The capture writes through a reference, so the caller's Frame must outlive
 * that present. PlaceCursor needs no PixelWindow, as it drives the shared mouse and cursor
 * objects.
 */
#include "tests/support/PixelFrame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/graphics/MainGraphics.h"
#include "engine/input/Cursor.h"
#include "engine/input/WindowsMouse.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/WinApi.h"

namespace testsupport {
namespace {

LRESULT Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProc(window, message, wparam, lparam);
}

}  // namespace

::testing::AssertionResult Near(const Rgb& got, const Rgb& want, int tolerance)
{
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want ("
                                         << want.r << "," << want.g << "," << want.b << ")";
}

Rgb Frame::At(int x, int y) const
{
    // No bounds check: x and y must lie inside a captured frame. 0xFF102030 gives red 16, green
    // 32, blue 48; the alpha byte is dropped.
    uint32_t p = pixels[static_cast<size_t>(y) * width + x];
    return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

int Frame::CountBright(int x0, int y0, int x1, int y1, int level) const
{
    int count = 0;
    // The right and bottom edges are clipped to the frame, the left and top ones are not, so x0
    // and y0 must not be negative. An uncaptured frame counts 0.
    for (int y = y0; y < y1 && y < height; ++y)
        for (int x = x0; x < x1 && x < width; ++x)
        {
            Rgb c = At(x, y);
            count += c.r > level && c.g > level && c.b > level;
        }
    return count;
}

bool Frame::Save(const std::string& pngPath) const
{
    // The surface borrows the pixels, so freeing it leaves the vector alone. The cast is there
    // because SDL takes a non-const pointer; saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    bool saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

void CaptureNextFrame(platform::d3d9::SdlDevice* device, Frame& frame)
{
    device->CaptureNextPresent([&frame](const std::vector<uint32_t>& pixels, int width, int height) {
        frame.pixels = pixels;
        frame.width = width;
        frame.height = height;
    });
}

// A failed step returns early and leaves device null, which is what Ready reports. Graphics must
// not be called then, as graphics may be null too.
PixelWindow::PixelWindow(const char* name) : className(name)
{
    WNDCLASSEX windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEX);
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassEx(&windowClass))
        return;
    window = CreateWindowEx(0, className.c_str(), className.c_str(), WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                            nullptr, nullptr, nullptr);
    if (!window)
        return;
    graphics = std::make_unique<MainGraphics>();
    graphics->InitDevice(false, window, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
    device = dynamic_cast<platform::d3d9::SdlDevice*>(graphics->GetDevice());
}

// Takes down in reverse: the graphics while their window still stands, then the window, then the
// class the window was made from.
PixelWindow::~PixelWindow()
{
    if (graphics)
        graphics->Release();
    graphics.reset();
    if (window)
        DestroyWindow(window);
    UnregisterClass(className.c_str(), nullptr);
}

void PlaceCursor(int x, int y)
{
    WindowsMouse::GI().SetScale(Point2DF(1024, 768), Point2DF(1024, 768));
    Cursor::GI().Init(&WindowsMouse::GI(), Rect2D(0, 0, 1024, 768), true);
    // The position travels as a mouse message carries it, x in the low 16 bits and y above: (10,
    // 2) becomes 0x2000A. A negative x would overwrite y's bits.
    WindowsMouse::GI().OnMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(x | (y << 16)));
    WindowsMouse::GI().Update(0.01);
    Cursor::GI().Update(0.01);
}

}  // namespace testsupport
