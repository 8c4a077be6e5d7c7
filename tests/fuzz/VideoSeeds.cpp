// Writes the seeds of the video reader's target into a folder: the tests'
// short video in a few codecs and containers, small. They are bytes, so the
// build makes them rather than the repository keeping them.
//   make_video_seeds <folder>
#include <cstdio>
#include <string>

#include "tests/platform/video/TestVideos.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const struct
    {
        const char* name;
        const char* codec;
    } seeds[] = {
        {"mpeg4.avi", "mpeg4"},
        {"mjpeg.avi", "mjpeg"},
        {"mpeg4.mp4", "mpeg4"},
        {"mpeg4.mkv", "mpeg4"},
    };
    int failed = 0;
    for (const auto& seed : seeds)
    {
        videotest::VideoSpec spec;
        spec.width = 32;
        spec.height = 24;
        spec.frames = 6;
        spec.keyEvery = 3;
        spec.codec = seed.codec;
        std::string error = videotest::WriteTestVideo(folder + "/" + seed.name, spec);
        if (!error.empty())
        {
            std::fprintf(stderr, "%s: %s\n", seed.name, error.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
