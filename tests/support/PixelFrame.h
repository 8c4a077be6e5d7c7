#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/WinTypes.h"

class MainGraphics;
namespace platform::d3d9 {
class SdlDevice;
}

namespace testsupport {

struct Rgb
{
    int r, g, b;
};

// Each channel within tolerance of the wanted one.
::testing::AssertionResult Near(const Rgb& got, const Rgb& want, int tolerance = 4);

// A frame read back from the device just before it was shown: 0xAARRGGBB
// rows, top to bottom.
struct Frame
{
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;

    Rgb At(int x, int y) const;
    // Pixels of [x0, x1) x [y0, y1) brighter than level in every channel.
    int CountBright(int x0, int y0, int x1, int y1, int level) const;
    bool Save(const std::string& pngPath) const;
};

// The next frame the device presents, copied when it is; empty until then.
void CaptureNextFrame(platform::d3d9::SdlDevice* device, Frame& frame);

// A 1024 x 768 popup window of its own class, drawn by the frame device on
// GL (the SDL device). Everything goes again when the object does.
class PixelWindow
{
public:
    explicit PixelWindow(const char* className);
    ~PixelWindow();
    PixelWindow(const PixelWindow&) = delete;
    PixelWindow& operator=(const PixelWindow&) = delete;

    // False when the window or the GL device could not be made.
    bool Ready() const { return device != nullptr; }
    MainGraphics& Graphics() { return *graphics; }
    platform::d3d9::SdlDevice* Device() const { return device; }
    HWND Window() const { return window; }

private:
    std::string className;
    HWND window = nullptr;
    std::unique_ptr<MainGraphics> graphics;
    platform::d3d9::SdlDevice* device = nullptr;
};

// Moves the cursor to (x, y) through the window-message mouse, as a frame
// does (message, mouse update, cursor update).
void PlaceCursor(int x, int y);

}  // namespace testsupport
