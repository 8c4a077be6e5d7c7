#pragma once

#include <cstddef>
#include <string>

#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/Picture.h"

namespace platform::d3d9 {

struct DecodedImage
{
    Picture picture;
    D3DFORMAT fileFormat = D3DFMT_UNKNOWN;  // what the file holds: A8R8G8B8, R8G8B8, DXT1...
    D3DXIMAGE_FILEFORMAT fileType = D3DXIFF_BMP;
    uint32_t mipLevels = 1;
};

// The picture's size as the file's header tells it, without decoding
// anything: png (its IHDR), jpg (its first frame header), bmp (info or core
// header; a top-down height counts as its size), dds. Fails with error for
// other bytes, and for a header cut short or without a size. Decoders
// allocate the whole picture from this size, so it is what to check before
// decoding a file from outside.
bool ReadImageSize(const void* data, size_t size, uint32_t& width, uint32_t& height, std::string& error);

// Decodes png, jpg and bmp with SDL2_image and dds with our reader; any other
// type fails. With maxSide not 0, a picture whose header gives a side above
// it, or no size, fails before anything is decoded. Safe from any thread.
bool DecodeImage(const void* data, size_t size, DecodedImage& image, std::string& error, uint32_t maxSide = 0);

}  // namespace platform::d3d9
