/*
 * Make writes the header fields through Put at fixed offsets and appends the data unchanged,
 * ColorBlock packs colour data for the block formats, and the PixelFormat constants choose the
 * layout. Make does not compare the data with the sides, so tests can build files that are too
 * short.
 */
#pragma once

// Builds small DDS files in memory for tests: the 128-byte header, then the
// first level's data as given.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ddsfile {

// With kFourCC set the code names the format; with kRgb set the bit count and channel masks do.
struct PixelFormat
{
    uint32_t flags;
    uint32_t fourCC;
    uint32_t bits;
    uint32_t red, green, blue, alpha;
};

constexpr uint32_t kRgb = 0x40, kAlphaPixels = 0x1, kFourCC = 0x4;

// The array of 5 is four characters and the terminator, so a code of another length does not
// compile. "DXT1" gives 0x31545844.
constexpr uint32_t FourCC(const char (&code)[5])
{
    return uint32_t(uint8_t(code[0])) | (uint32_t(uint8_t(code[1])) << 8) |
           (uint32_t(uint8_t(code[2])) << 16) | (uint32_t(uint8_t(code[3])) << 24);
}

const PixelFormat kArgb32{kRgb | kAlphaPixels, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
const PixelFormat kXrgb32{kRgb, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0};
const PixelFormat kAbgr32{kRgb | kAlphaPixels, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000};
const PixelFormat kRgb24{kRgb, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0};
const PixelFormat kRgb565{kRgb, 0, 16, 0xF800, 0x7E0, 0x1F, 0};
const PixelFormat kDxt1{kFourCC, FourCC("DXT1"), 0, 0, 0, 0, 0};
const PixelFormat kDxt3{kFourCC, FourCC("DXT3"), 0, 0, 0, 0, 0};
const PixelFormat kDxt5{kFourCC, FourCC("DXT5"), 0, 0, 0, 0, 0};

// Writes the lowest byte first. The caller must leave four bytes from at on, as nothing checks it.
inline void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

inline std::vector<uint8_t> Make(uint32_t width, uint32_t height, const PixelFormat& format,
                                 const std::vector<uint8_t>& data, uint32_t caps2 = 0)
{
    // Fields not written below stay zero, the mip count among them.
    std::vector<uint8_t> bytes(128 + data.size(), 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    // The header's size without the four magic bytes.
    Put(bytes, 4, 124);
    Put(bytes, 8, 0x1 | 0x2 | 0x4 | 0x1000);  // caps, height, width, pixel format
    Put(bytes, 12, height);
    Put(bytes, 16, width);
    Put(bytes, 76, 32);
    Put(bytes, 80, format.flags);
    Put(bytes, 84, format.fourCC);
    Put(bytes, 88, format.bits);
    Put(bytes, 92, format.red);
    Put(bytes, 96, format.green);
    Put(bytes, 100, format.blue);
    Put(bytes, 104, format.alpha);
    Put(bytes, 108, 0x1000);  // texture
    Put(bytes, 112, caps2);
    std::copy(data.begin(), data.end(), bytes.begin() + 128);
    return bytes;
}

// A DXT1-style colour block: two RGB565 end points and 16 two-bit indices,
// texel 0 in the lowest bits.
inline std::vector<uint8_t> ColorBlock(uint16_t c0, uint16_t c1, const uint8_t (&indices)[16])
{
    uint32_t packed = 0;
    // Indices 0, 1, 2, 3 for the first row pack into the byte 0xE4.
    for (int i = 0; i < 16; ++i)
        packed |= uint32_t(indices[i] & 3) << (2 * i);
    return {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8),
            uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16), uint8_t(packed >> 24)};
}

}  // namespace ddsfile
