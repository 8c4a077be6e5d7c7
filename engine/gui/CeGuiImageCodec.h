#pragma once

#include <CEGUI/ImageCodec.h>

namespace CEGUI {

// The library's image codec on the engine's picture decoder (png, jpg, bmp,
// dds): the picture reaches the texture as RGBA pixels. Our textures load
// their files through the engine's texture loader and never ask for it; it
// stands in for the library's own codec module, which is then not loaded.
class CeGuiImageCodec final : public ImageCodec
{
public:
    CeGuiImageCodec();

    // result on success, null (logged) when the bytes are no picture.
    Texture* load(const RawDataContainer& data, Texture* result) override;
};

}  // namespace CEGUI
