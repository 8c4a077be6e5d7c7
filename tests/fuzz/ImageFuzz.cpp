// Picture files as a texture file would hold them (png, jpg, bmp, dds): the
// size in the header, the decoder with its limit, and the texture made on
// the recording device, whose largest texture is 8192 x 8192. A header that
// claims more than the device holds is refused before anything is decoded.
#include <memory>
#include <string>

#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/ImageDecoder.h"
#include "platform/d3d9/RecordingDevice.h"

namespace {

// Larger pictures are decoded only through the size check: slow to fuzz.
constexpr uint32_t kDecodedSide = 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t width = 0, height = 0;
    std::string error;
    const bool known = platform::d3d9::ReadImageSize(data, size, width, height, error);

    platform::d3d9::DecodedImage image;
    if (platform::d3d9::DecodeImage(data, size, image, error, kDecodedSide))
    {
        const platform::d3d9::Picture& picture = image.picture;
        if (!known || picture.width > kDecodedSide || picture.height > kDecodedSide ||
            picture.argb.size() != size_t(picture.width) * picture.height)
            __builtin_trap();
    }

    if (!known || (width > kDecodedSide && width <= 8192) || (height > kDecodedSide && height <= 8192))
        return 0;
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 64;
    params.BackBufferHeight = 64;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = true;
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    IDirect3DDevice9* device = nullptr;
    if (platform::d3d9::RecordingDevice::Create(std::make_shared<platform::d3d9::Recording>(), params, &device) !=
        D3D_OK)
        __builtin_trap();
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
    HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
        device, data, uint32_t(size), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
        D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr, &texture);
    if ((width > 8192 || height > 8192) && result != D3DERR_INVALIDCALL)
        __builtin_trap();
    if (texture)
        texture->Release();
    device->Release();
    return 0;
}
