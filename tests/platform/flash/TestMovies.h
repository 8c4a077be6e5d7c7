#pragma once

// Small SWF files written for the tests through the movie tool's writer,
// and a clock the tests move by hand.

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/flash/FlashControl.h"
#include "tools/movies/SwfWriter.h"

namespace flashtest {

// Frames 0..9 red, 10..19 blue, and so on (red, blue, green), at 10 frames a
// second; a soft tone as its sound unless silent.
inline void WriteTestMovie(const std::string& path, int width = 64, int height = 48, int frames = 20,
                           bool withSound = true)
{
    tools::movies::MovieSpec spec;
    spec.width = width;
    spec.height = height;
    spec.frameRate = 10;
    spec.frames = frames;
    spec.draw = [](tools::art::CairoCanvas& canvas, int frame) {
        static const tools::art::Colour colours[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
        canvas.Clear(colours[(frame / 10) % 3]);
    };
    if (withSound)
    {
        spec.sound.resize(size_t(spec.soundRate) * frames / spec.frameRate);
        for (size_t i = 0; i < spec.sound.size(); ++i)
            spec.sound[i] = 0.3f * float(std::sin(i * 0.05));
    }
    tools::movies::WriteSwf(path, spec);
}

// The time the movies play by while a ManualClock lives.
class ManualClock
{
public:
    ManualClock()
    {
        Now() = 100.0;
        platform::flash::SetFlashClock([]() { return Now(); });
    }
    ~ManualClock() { platform::flash::SetFlashClock(nullptr); }

    void Advance(double seconds) { Now() += seconds; }

private:
    static double& Now()
    {
        static double now = 0;
        return now;
    }
};

// A BGRA pixel of a picture of stride bytes a row.
struct Bgra
{
    int b, g, r, a;
};
inline Bgra PixelAt(const uint8_t* pixels, int stride, int x, int y)
{
    const uint8_t* p = pixels + size_t(stride) * y + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace flashtest
