/*
 * Checks a DDS file held in memory and decodes its first level to 32-bit ARGB pixels. ReadDds
 * validates the header, works out how many bytes the first level needs, compares that with what is
 * there, and only then fills the image. Uncompressed pixels go through DecodeMasked, which moves
 * channels by their masks; DXT data goes through DecodeBlocks, which unpacks 4x4 blocks and cuts
 * them at the picture's edge. The decoders check no lengths themselves: they rely on ReadDds
 * having done so and having sized the pixel array.
 */
#include "platform/d3d9/DdsReader.h"

#include <cstring>

namespace platform::d3d9 {
namespace {

// Byte offsets in the file: "DDS ", then the 124-byte header.
constexpr size_t kHeaderEnd = 128;
// The place where the header's own size is stored, not that size; the constants below are offsets
// of 4-byte fields in the same way.
constexpr size_t kHeaderSize = 4;
constexpr size_t kFlags = 8;
constexpr size_t kHeight = 12;
constexpr size_t kWidth = 16;
constexpr size_t kMipCount = 28;
constexpr size_t kPixelFormatSize = 76;
constexpr size_t kPixelFormatFlags = 80;
constexpr size_t kFourCC = 84;
constexpr size_t kBitCount = 88;
constexpr size_t kRedMask = 92;
constexpr size_t kGreenMask = 96;
constexpr size_t kBlueMask = 100;
constexpr size_t kAlphaMask = 104;
constexpr size_t kCaps2 = 112;

constexpr uint32_t kHasMipCount = 0x20000;
constexpr uint32_t kHasDepth = 0x800000;
constexpr uint32_t kAlphaPixels = 0x1;
constexpr uint32_t kFourCCFlag = 0x4;
constexpr uint32_t kRgbFlag = 0x40;
constexpr uint32_t kCubeOrVolume = 0x200 | 0x200000;

// Larger sides than any texture of this device can hold.
constexpr uint32_t kMaxSide = 16384;

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct MaskedLayout
{
    uint32_t bits;
    uint32_t red, green, blue, alpha;
    D3DFORMAT format;
};

// The uncompressed layouts read, by bit count and channel masks.
const MaskedLayout kLayouts[] = {
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, D3DFMT_A8R8G8B8},
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, D3DFMT_X8R8G8B8},
    {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, D3DFMT_A8B8G8R8},
    {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0, D3DFMT_X8B8G8R8},
    {24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, D3DFMT_R8G8B8},
};

// Counts the zero bits below the channel: 0x00FF0000 gives 16. An empty mask gives 0; without that
// test the loop would not end.
int MaskShift(uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1))
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

void DecodeMasked(const uint8_t* data, const MaskedLayout& layout, Picture& picture)
{
    const size_t bytes = layout.bits / 8;
    const int red = MaskShift(layout.red), green = MaskShift(layout.green),
              blue = MaskShift(layout.blue), alpha = MaskShift(layout.alpha);
    for (size_t i = 0; i < picture.argb.size(); ++i)
    {
        const uint8_t* p = data + i * bytes;
        // Only three bytes are read for 24-bit pixels, as a fourth could lie past the data at the
        // last pixel.
        uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
        if (bytes == 4)
            v |= uint32_t(p[3]) << 24;
        uint32_t a = layout.alpha ? (v >> alpha) & 0xFF : 0xFF;
        picture.argb[i] = (a << 24) | (((v >> red) & 0xFF) << 16) | (((v >> green) & 0xFF) << 8) |
                          ((v >> blue) & 0xFF);
    }
}

// The top bits are repeated in the low ones so that the full range is reached: 31 becomes 248 | 7
// = 255, where a plain shift would stop at 248.
uint32_t Expand565(uint16_t c)
{
    uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    r = (r << 3) | (r >> 2);
    g = (g << 2) | (g >> 4);
    b = (b << 3) | (b >> 2);
    return (r << 16) | (g << 8) | b;
}

// Weighs the three colour bytes one at a time, so that no carry runs from one into the next. With
// weights 2 and 1, 255 and 0 give 170. The top byte stays zero for the caller to fill.
uint32_t Mix(uint32_t c0, uint32_t c1, uint32_t w0, uint32_t w1)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        uint32_t a = (c0 >> shift) & 0xFF, b = (c1 >> shift) & 0xFF;
        out |= ((a * w0 + b * w1) / (w0 + w1)) << shift;
    }
    return out;
}

// The 16 colours of a colour block, alpha 255 except the transparent entry
// of a three-colour DXT1 block.
void DecodeColorBlock(const uint8_t* block, bool allowThreeColour, uint32_t out[16])
{
    uint16_t raw0 = uint16_t(block[0] | (block[1] << 8));
    uint16_t raw1 = uint16_t(block[2] | (block[3] << 8));
    uint32_t c0 = Expand565(raw0), c1 = Expand565(raw1);
    uint32_t palette[4];
    palette[0] = 0xFF000000 | c0;
    palette[1] = 0xFF000000 | c1;
    // The order of the two stored 16-bit values picks the mode, so the raw values are compared,
    // not the expanded ones. DXT3 and DXT5 take four colours in either order.
    if (raw0 > raw1 || !allowThreeColour)
    {
        palette[2] = 0xFF000000 | Mix(c0, c1, 2, 1);
        palette[3] = 0xFF000000 | Mix(c0, c1, 1, 2);
    }
    else
    {
        palette[2] = 0xFF000000 | Mix(c0, c1, 1, 1);
        palette[3] = 0;
    }
    uint32_t indices = ReadU32(block + 4);
    for (int i = 0; i < 16; ++i)
        out[i] = palette[(indices >> (2 * i)) & 3];
}

// Spreads 4 bits over 8 by multiplying by 17, so 15 becomes 255 and 8 becomes 136. The low half of
// each byte comes first. The colour already in texels is kept, so the colour block must be decoded
// before.
void DecodeExplicitAlpha(const uint8_t* block, uint32_t texels[16])
{
    for (int i = 0; i < 16; ++i)
    {
        uint32_t a = (block[i / 2] >> (4 * (i % 2))) & 0xF;
        texels[i] = (texels[i] & 0x00FFFFFF) | ((a * 17) << 24);
    }
}

void DecodeInterpolatedAlpha(const uint8_t* block, uint32_t texels[16])
{
    uint32_t a0 = block[0], a1 = block[1];
    uint32_t alphas[8] = {a0, a1};
    // The order of the two ends picks the table. With 255 and 0 there are six steps between, the
    // first (6 * 255 + 0) / 7 = 218; with 0 and 255 there are four, the first 255 / 5 = 51,
    // followed by fixed 0 and 255.
    if (a0 > a1)
    {
        for (uint32_t i = 1; i < 7; ++i)
            alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    }
    else
    {
        for (uint32_t i = 1; i < 5; ++i)
            alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // The 3-bit indices cross byte borders, so the six bytes are joined to one 48-bit number
    // first.
    uint64_t indices = 0;
    for (int i = 0; i < 6; ++i)
        indices |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        texels[i] = (texels[i] & 0x00FFFFFF) | (alphas[(indices >> (3 * i)) & 7] << 24);
}

void DecodeBlocks(const uint8_t* data, D3DFORMAT format, Picture& picture)
{
    const uint32_t blockBytes = format == D3DFMT_DXT1 ? 8 : 16;
    const uint32_t blocksWide = (picture.width + 3) / 4;
    const uint32_t blocksHigh = (picture.height + 3) / 4;
    for (uint32_t by = 0; by < blocksHigh; ++by)
    {
        for (uint32_t bx = 0; bx < blocksWide; ++bx)
        {
            const uint8_t* block = data + (size_t(by) * blocksWide + bx) * blockBytes;
            uint32_t texels[16];
            if (format == D3DFMT_DXT1)
            {
                DecodeColorBlock(block, true, texels);
            }
            else
            {
                DecodeColorBlock(block + 8, false, texels);
                if (format == D3DFMT_DXT3)
                    DecodeExplicitAlpha(block, texels);
                else
                    DecodeInterpolatedAlpha(block, texels);
            }
            for (uint32_t i = 0; i < 16; ++i)
            {
                // A block at the right or bottom edge may reach past the picture: for a width of 5
                // the second block gives column 4 only.
                uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                if (x < picture.width && y < picture.height)
                    picture.argb[size_t(y) * picture.width + x] = texels[i];
            }
        }
    }
}

}  // namespace

bool LooksLikeDds(const void* data, size_t size)
{
    return data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

// On failure image is left as it was, since it is written only after the last check.
bool ReadDds(const void* data, size_t size, DdsImage& image, std::string& error)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (!LooksLikeDds(data, size))
    {
        error = "not a DDS file";
        return false;
    }
    if (size < kHeaderEnd)
    {
        error = "DDS header truncated";
        return false;
    }
    if (ReadU32(bytes + kHeaderSize) != 124 || ReadU32(bytes + kPixelFormatSize) != 32)
    {
        error = "DDS header sizes are wrong";
        return false;
    }
    const uint32_t flags = ReadU32(bytes + kFlags);
    const uint32_t width = ReadU32(bytes + kWidth);
    const uint32_t height = ReadU32(bytes + kHeight);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    {
        error = "DDS size out of range";
        return false;
    }
    if ((flags & kHasDepth) || (ReadU32(bytes + kCaps2) & kCubeOrVolume))
    {
        error = "DDS cube maps and volumes are not read";
        return false;
    }

    const uint32_t pfFlags = ReadU32(bytes + kPixelFormatFlags);
    D3DFORMAT format = D3DFMT_UNKNOWN;
    const MaskedLayout* layout = nullptr;
    uint64_t needed = 0;
    if (pfFlags & kFourCCFlag)
    {
        uint32_t fourCC = ReadU32(bytes + kFourCC);
        if (fourCC != D3DFMT_DXT1 && fourCC != D3DFMT_DXT3 && fourCC != D3DFMT_DXT5)
        {
            error = "DDS block format not read (only DXT1, DXT3, DXT5)";
            return false;
        }
        format = static_cast<D3DFORMAT>(fourCC);
        needed = uint64_t((width + 3) / 4) * ((height + 3) / 4) * (format == D3DFMT_DXT1 ? 8 : 16);
    }
    else if (pfFlags & kRgbFlag)
    {
        uint32_t bits = ReadU32(bytes + kBitCount);
        // Without the flag the mask field is ignored and counts as zero, so that it matches the
        // layouts without alpha.
        uint32_t alpha = (pfFlags & kAlphaPixels) ? ReadU32(bytes + kAlphaMask) : 0;
        for (const MaskedLayout& candidate : kLayouts)
        {
            if (candidate.bits == bits && candidate.red == ReadU32(bytes + kRedMask) &&
                candidate.green == ReadU32(bytes + kGreenMask) &&
                candidate.blue == ReadU32(bytes + kBlueMask) && candidate.alpha == alpha)
                layout = &candidate;
        }
        if (!layout)
        {
            error = "DDS pixel layout not read (only 8-bit channels in 24 or 32 bits)";
            return false;
        }
        format = layout->format;
        needed = uint64_t(width) * height * (bits / 8);
    }
    else
    {
        error = "DDS pixel format is neither RGB nor block-compressed";
        return false;
    }
    // size is at least kHeaderEnd here, so the difference cannot wrap below zero. Bytes beyond the
    // first level are allowed and left unread.
    if (size - kHeaderEnd < needed)
    {
        error = "DDS pixel data truncated";
        return false;
    }

    image.format = format;
    image.mipLevels = (flags & kHasMipCount) ? ReadU32(bytes + kMipCount) : 1;
    if (image.mipLevels == 0)
        image.mipLevels = 1;
    image.picture.width = width;
    image.picture.height = height;
    image.picture.argb.assign(size_t(width) * height, 0);
    if (layout)
        DecodeMasked(bytes + kHeaderEnd, *layout, image.picture);
    else
        DecodeBlocks(bytes + kHeaderEnd, format, image.picture);
    return true;
}

}  // namespace platform::d3d9
