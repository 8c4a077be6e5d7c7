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

// Decodes png, jpg and bmp with SDL2_image and dds with our reader; any other
// type fails. Safe from any thread.
bool DecodeImage(const void* data, size_t size, DecodedImage& image, std::string& error);

}  // namespace platform::d3d9
