#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/CairoCanvas.h"

namespace tools::movies {

// What one movie file holds: frames drawn one by one on a canvas of the
// movie's size, and a sound of mono samples at soundRate.
struct MovieSpec
{
    int width = 800, height = 600;
    int frameRate = 25;
    int frames = 75;
    // Draws frame (0 .. frames-1) on a canvas the movie's size.
    std::function<void(art::CairoCanvas& canvas, int frame)> draw;
    // Mono sound, -1..1; empty for a silent movie. Any length: it is cut to
    // (or padded with silence to) the movie's length.
    std::vector<float> sound;
    int soundRate = 44100;  // 44100, 22050 or 11025: the rates a SWF allows
};

// Writes a SWF file with the frames as FLV1 video (one picture per frame)
// and the sound as MP3, through libavformat and libavcodec; makes the
// file's folders on the way. Throws std::runtime_error on a failure.
void WriteSwf(const std::string& path, const MovieSpec& spec);

}  // namespace tools::movies
