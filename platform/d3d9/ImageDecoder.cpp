/*
 * Reads a picture's size from its first bytes, or decodes the whole file into rows of 0xAARRGGBB
 * pixels. DecodeImage is the way in: with a side limit it first has ReadImageSize pick a header
 * parser by the leading bytes, then sends dds data to ReadDds and the rest to SDL2_image. Both
 * routes fill the same DecodedImage, whose fileFormat tells what the file held, though the pixels
 * end up 32-bit either way. Failures return false with a message in error.
 */
#include "platform/d3d9/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/d3d9/DdsReader.h"

namespace platform::d3d9 {
namespace {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "pixels are kept as little-endian 0xAARRGGBB");

// True when the surface can express transparency, not when a pixel uses it: a 32-bit png with an
// alpha channel counts even if it is fully opaque.
bool HasTransparency(SDL_Surface* surface)
{
    if (surface->format->Amask)
        return true;
    // Asked without SDL_GetColorKey, which sets SDL's error for a picture
    // without a key: on the loader's thread that error's buffer outlives
    // the thread.
    if (SDL_HasColorKey(surface))
        return true;
    const SDL_Palette* palette = surface->format->palette;
    if (palette)
    {
        // A palette picture has no alpha mask, so its transparency shows only in the alpha of its
        // palette entries.
        for (int i = 0; i < palette->ncolors; ++i)
            if (palette->colors[i].a != 255)
                return true;
    }
    return false;
}

bool DecodeWithSdlImage(const void* data, size_t size, DecodedImage& image, std::string& error)
{
    // IMG_Init keeps unguarded state; the loader thread and the window thread
    // both decode.
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

    // SDL_RWFromConstMem takes its size as an int, and a larger value would turn negative or wrap
    // in the cast below.
    if (size > size_t(INT_MAX))
    {
        error = "image too large";
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!source)
    {
        error = SDL_GetError();
        return false;
    }
    // Each IMG_is test puts the stream back where it was, so the next test and the load below
    // start at the first byte.
    if (IMG_isPNG(source))
        image.fileType = D3DXIFF_PNG;
    else if (IMG_isJPG(source))
        image.fileType = D3DXIFF_JPG;
    else if (IMG_isBMP(source))
        image.fileType = D3DXIFF_BMP;
    else
    {
        SDL_RWclose(source);
        error = "not a png, jpg, bmp or dds image";
        return false;
    }
    // The 1 hands source over to SDL_image, which closes it on failure too; closing it here again
    // would be a double free.
    SDL_Surface* loaded = IMG_Load_RW(source, 1);
    if (!loaded)
    {
        error = IMG_GetError();
        return false;
    }
    // Transparency and depth must be read before the conversion: the ARGB8888 copy has an alpha
    // mask and four bytes per pixel whatever the file held.
    bool alpha = HasTransparency(loaded);
    int depth = loaded->format->BytesPerPixel;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
    {
        error = SDL_GetError();
        return false;
    }
    // Without transparency, three bytes per pixel give R8G8B8 and any other depth X8R8G8B8, such
    // as an opaque 8-bit palette picture.
    image.fileFormat = alpha ? D3DFMT_A8R8G8B8 : depth == 3 ? D3DFMT_R8G8B8 : D3DFMT_X8R8G8B8;
    image.mipLevels = 1;
    Picture& picture = image.picture;
    picture.width = static_cast<uint32_t>(argb->w);
    picture.height = static_cast<uint32_t>(argb->h);
    picture.argb.resize(size_t(picture.width) * picture.height);
    SDL_LockSurface(argb);
    for (uint32_t y = 0; y < picture.height; ++y)
    {
        // SDL may pad its rows, so rows are found by pitch and only width * 4 bytes of each are
        // copied, leaving Picture without gaps.
        const uint8_t* row = static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch;
        std::memcpy(&picture.argb[size_t(y) * picture.width], row, size_t(picture.width) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    // An opaque picture gets full alpha in every pixel, so 0x00123456 would become 0xFF123456.
    if (!alpha)
    {
        for (uint32_t& pixel : picture.argb)
            pixel |= 0xFF000000;
    }
    return true;
}

uint32_t BigEndian16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t BigEndian32(const uint8_t* p) { return (BigEndian16(p) << 16) | BigEndian16(p + 2); }
uint32_t LittleEndian16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t LittleEndian32(const uint8_t* p) { return LittleEndian16(p) | (LittleEndian16(p + 2) << 16); }

bool PngSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height)
{
    // Signature, then the IHDR chunk: length, type, width, height.
    if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    width = BigEndian32(bytes + 16);
    height = BigEndian32(bytes + 20);
    return true;
}

// The first start-of-frame segment; the segments before it are skipped by
// their lengths.
bool JpegSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height)
{
    // For example, a segment FF E0 with length 16 at offset 2 puts its length field at 4, and the
    // next marker is looked for at 4 + 16 = 20.
    size_t at = 2;  // past the start of image
    while (at + 1 < size)
    {
        if (bytes[at] != 0xFF)
            return false;
        uint8_t marker = bytes[at + 1];
        if (marker == 0xFF)  // fill byte
        {
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))  // no length
            continue;
        if (marker == 0xD9 || marker == 0xDA)  // end of image, start of scan
            return false;
        if (at + 2 > size)
            return false;
        // The length counts its own two bytes but not the marker, so less than 2 is malformed.
        const size_t length = BigEndian16(bytes + at);
        if (length < 2)
            return false;
        // C4, C8 and CC lie within the range of frame markers but are no frames: Huffman tables, a
        // reserved code and arithmetic coding conditions.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            // Length, precision, height, width.
            if (length < 7 || at + 7 > size)
                return false;
            height = BigEndian16(bytes + at + 3);
            width = BigEndian16(bytes + at + 5);
            return true;
        }
        at += length;
    }
    return false;
}

bool BmpSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height)
{
    if (size < 18)
        return false;
    const uint32_t headerSize = LittleEndian32(bytes + 14);
    if (headerSize == 12)  // core header: 16-bit sides
    {
        if (size < 22)
            return false;
        width = LittleEndian16(bytes + 18);
        height = LittleEndian16(bytes + 20);
        return true;
    }
    // Both sides are four bytes here, the height ending at offset 26.
    if (headerSize < 16 || size < 26)
        return false;
    const int32_t w = int32_t(LittleEndian32(bytes + 18));
    const int32_t h = int32_t(LittleEndian32(bytes + 22));
    // INT32_MIN has no positive counterpart in 32 bits, so negating it below would overflow. A
    // height of -64 gives 64.
    if (w < 0 || h == INT32_MIN)
        return false;
    width = uint32_t(w);
    height = uint32_t(h < 0 ? -h : h);  // negative: rows top-down
    return true;
}

bool DdsSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height)
{
    if (size < 20)
        return false;
    // A dds header stores height before width.
    height = LittleEndian32(bytes + 12);
    width = LittleEndian32(bytes + 16);
    return true;
}

}  // namespace

bool ReadImageSize(const void* data, size_t size, uint32_t& width, uint32_t& height, std::string& error)
{
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The parsers write the sides only when they succeed, so after a failure both stay 0.
    width = height = 0;
    bool known = false;
    if (!bytes || size == 0)
        error = "no image data";
    else if (size >= 8 && std::memcmp(bytes, png, 8) == 0)
        known = PngSize(bytes, size, width, height);
    else if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        known = JpegSize(bytes, size, width, height);
    else if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        known = BmpSize(bytes, size, width, height);
    else if (LooksLikeDds(data, size))
        known = DdsSize(bytes, size, width, height);
    else
    {
        error = "not a png, jpg, bmp or dds image";
        return false;
    }
    if (!known && error.empty())
        error = "the image's header gives no size";
    return known;
}

bool DecodeImage(const void* data, size_t size, DecodedImage& image, std::string& error, uint32_t maxSide)
{
    if (!data || size == 0)
    {
        error = "no image data";
        return false;
    }
    if (maxSide)
    {
        uint32_t width = 0, height = 0;
        if (!ReadImageSize(data, size, width, height, error))
            return false;
        // A side equal to the limit passes: with maxSide 2048, 2048x16 is decoded and 2049x16 is
        // refused.
        if (width > maxSide || height > maxSide)
        {
            error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                    std::to_string(maxSide) + "x" + std::to_string(maxSide);
            return false;
        }
    }
    // Dds has to branch off here, since DecodeWithSdlImage accepts only png, jpg and bmp.
    if (LooksLikeDds(data, size))
    {
        DdsImage dds;
        if (!ReadDds(data, size, dds, error))
            return false;
        image.picture = std::move(dds.picture);
        image.fileFormat = dds.format;
        image.fileType = D3DXIFF_DDS;
        image.mipLevels = dds.mipLevels;
        return true;
    }
    return DecodeWithSdlImage(data, size, image, error);
}

}  // namespace platform::d3d9
