#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/Picture.h"

namespace platform::d3d9 {

struct DdsImage
{
    Picture picture;                   // the first level, decoded
    D3DFORMAT format = D3DFMT_UNKNOWN;  // of the file's pixels
    uint32_t mipLevels = 1;            // in the file
};

// Whether the bytes begin like a DDS file.
bool LooksLikeDds(const void* data, size_t size);

// Reads the first level of a DDS file: uncompressed 32-bit (ARGB, XRGB, ABGR,
// XBGR channel masks) or 24-bit RGB, or DXT1, DXT3, DXT5 blocks. Anything else,
// and files shorter than their header says, fail with a message in error;
// nothing past size is ever read.
bool ReadDds(const void* data, size_t size, DdsImage& image, std::string& error);

}  // namespace platform::d3d9
