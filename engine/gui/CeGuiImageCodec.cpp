#include "engine/gui/CeGuiImageCodec.h"

#include <CEGUI/DataContainer.h>
#include <CEGUI/Logger.h>
#include <CEGUI/Size.h>
#include <CEGUI/Texture.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/TextureDevice.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/ImageDecoder.h"

namespace CEGUI {

CeGuiImageCodec::CeGuiImageCodec() : ImageCodec("CeGuiImageCodec - the engine's picture decoder")
{
    d_supportedFormat = "png jpg bmp dds";
}

namespace {

// The largest texture side of the device the GUI's textures go to; 0 (no
// limit) without a device. A picture's header may claim a size that would
// take gigabytes to decode: what the device cannot hold is refused first.
uint32_t LargestTextureSide()
{
    IDirect3DDevice9* device = GetTextureDevice();
    D3DCAPS9 caps{};
    if (!device || FAILED(device->GetDeviceCaps(&caps)))
        return 0;
    return caps.MaxTextureWidth < caps.MaxTextureHeight ? caps.MaxTextureWidth : caps.MaxTextureHeight;
}

}  // namespace

Texture* CeGuiImageCodec::load(const RawDataContainer& data, Texture* result)
{
    platform::d3d9::DecodedImage image;
    std::string error;
    if (!result ||
        !platform::d3d9::DecodeImage(data.getDataPtr(), data.getSize(), image, error, LargestTextureSide()))
    {
        if (Logger* logger = Logger::getSingletonPtr())
            logger->logEvent("CeGuiImageCodec::load - " + String(error.c_str()), Errors);
        return nullptr;
    }
    const platform::d3d9::Picture& picture = image.picture;
    std::vector<uint8_t> rgba(picture.argb.size() * 4);
    for (size_t i = 0; i < picture.argb.size(); ++i)
    {
        const uint32_t p = picture.argb[i];
        rgba[4 * i] = uint8_t(p >> 16);
        rgba[4 * i + 1] = uint8_t(p >> 8);
        rgba[4 * i + 2] = uint8_t(p);
        rgba[4 * i + 3] = uint8_t(p >> 24);
    }
    result->loadFromMemory(rgba.data(), Sizef(float(picture.width), float(picture.height)), Texture::PF_RGBA);
    return result;
}

}  // namespace CEGUI
