#include "platform/d3d9/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <mutex>

#include "platform/d3d9/DdsReader.h"

namespace platform::d3d9 {
namespace {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "pixels are kept as little-endian 0xAARRGGBB");

bool HasTransparency(SDL_Surface* surface)
{
    if (surface->format->Amask)
        return true;
    Uint32 key;
    if (SDL_GetColorKey(surface, &key) == 0)
        return true;
    const SDL_Palette* palette = surface->format->palette;
    if (palette)
    {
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
    SDL_Surface* loaded = IMG_Load_RW(source, 1);
    if (!loaded)
    {
        error = IMG_GetError();
        return false;
    }
    bool alpha = HasTransparency(loaded);
    int depth = loaded->format->BytesPerPixel;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
    {
        error = SDL_GetError();
        return false;
    }
    image.fileFormat = alpha ? D3DFMT_A8R8G8B8 : depth == 3 ? D3DFMT_R8G8B8 : D3DFMT_X8R8G8B8;
    image.mipLevels = 1;
    Picture& picture = image.picture;
    picture.width = static_cast<uint32_t>(argb->w);
    picture.height = static_cast<uint32_t>(argb->h);
    picture.argb.resize(size_t(picture.width) * picture.height);
    SDL_LockSurface(argb);
    for (uint32_t y = 0; y < picture.height; ++y)
    {
        const uint8_t* row = static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch;
        std::memcpy(&picture.argb[size_t(y) * picture.width], row, size_t(picture.width) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    if (!alpha)
    {
        for (uint32_t& pixel : picture.argb)
            pixel |= 0xFF000000;
    }
    return true;
}

}  // namespace

bool DecodeImage(const void* data, size_t size, DecodedImage& image, std::string& error)
{
    if (!data || size == 0)
    {
        error = "no image data";
        return false;
    }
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
