#pragma once

#include <cstdint>
#include <vector>

namespace platform::d3d9 {

// A decoded picture: rows top to bottom without gaps, each pixel 0xAARRGGBB
// (in memory on this little-endian machine: B, G, R, A, as A8R8G8B8).
struct Picture
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> argb;
};

}  // namespace platform::d3d9
