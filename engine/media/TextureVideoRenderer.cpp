/*
 * Receives decoded video pictures from the filter graph and copies them into a texture the game
 * can draw. The graph offers a format to CheckMediaType, fixes it through SetMediaType, which
 * records the size and makes the texture, and then delivers pictures to DoRenderSample. The
 * recorded size outlives the texture, so after ReleaseTexture the next picture can build a new
 * one. The atomic copying flag links the two sides: while it is set, ReleaseTexture refuses to
 * delete the texture.
 */
#include "engine/media/TextureVideoRenderer.h"

#include <exception>

#include "engine/core/QFString.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureDevice.h"
#include "engine/kernel/Log.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/DxErr.h"

using namespace platform::video;

TextureVideoRenderer::TextureVideoRenderer(MainGraphics* graphics) : graphics(graphics) {}

TextureVideoRenderer::~TextureVideoRenderer() = default;

HRESULT TextureVideoRenderer::CheckMediaType(const MediaType* type)
{
    try
    {
        if (!type)
            return E_POINTER;
        // The format type is checked first because SetMediaType later reads the bitmap header that
        // this type of format carries.
        if (type->formattype != FormatType::VideoInfo)
            return E_INVALIDARG;
        if (type->majortype == MajorType::Video && type->subtype == SubType::RGB24)
            return S_OK;
        return E_FAIL;
    }
    catch (...)
    {
        LogError("CheckMediaType Tread Error");
        throw;
    }
}

HRESULT TextureVideoRenderer::SetMediaType(const MediaType* type)
{
    try
    {
        if (!type)
            return E_POINTER;
        const BitmapInfoHeader& header = type->format.bmiHeader;
        // A negative height in a bitmap header marks rows stored from the top down, so only its
        // magnitude is the size. Widening to 64 bits before negating keeps the lowest 32-bit value
        // from overflowing.
        const int64_t height = header.biHeight < 0 ? -int64_t(header.biHeight) : int64_t(header.biHeight);
        videoSize = Point2DF(static_cast<float>(header.biWidth), static_cast<float>(height));
        CreateTexture();
        return S_OK;
    }
    catch (...)
    {
        LogError("SetMediaType Tread Error");
        throw;
    }
}

bool TextureVideoRenderer::DeviceLost() const { return graphics && graphics->IsDeviceLost(); }

void TextureVideoRenderer::CreateTexture()
{
    IDirect3DDevice9* device = graphics ? graphics->GetDevice() : GetTextureDevice();
    const int width = static_cast<int>(videoSize.x);
    const int height = static_cast<int>(videoSize.y);
    if (!device || width <= 0 || height <= 0)
        return;
    IDirect3DTexture9* made = nullptr;
    // D3DX may substitute a format the device supports for the one requested. CopySample writes
    // four bytes per pixel, so it relies on getting a 32-bit format here. The dynamic usage is
    // what allows a default-pool texture to be locked.
    HRESULT result = D3DXCreateTexture(device, NextPow2(width), NextPow2(height), 1, D3DUSAGE_DYNAMIC, D3DFMT_R8G8B8,
                                       D3DPOOL_DEFAULT, &made);
    if (FAILED(result) || !made)
    {
        LogError(QFString("Create texture failed ") + DXGetErrorString(result));
        return;
    }
    auto wrapped = std::make_unique<Texture>();
    // The wrapper is given the picture's size, not the surface's: a 640 x 480 video lies in a 1024
    // x 512 surface, and CopySample takes its loop bounds from this size.
    wrapped->SetData(made, width, height);
    texture = std::move(wrapped);
    LogWrite("Create texture");
}

bool TextureVideoRenderer::ReleaseTexture()
{
    if (!texture)
        return true;
    if (copying.load())
        return false;
    texture.reset();
    LogWrite("Delete texture");
    return true;
}

Point2DF TextureVideoRenderer::GetVideoSize() const { return texture ? texture->GetSize() : Point2DF(); }

HRESULT TextureVideoRenderer::DoRenderSample(MediaSample* sample)
{
    try
    {
        // Answering S_OK drops the picture without reporting an error to the graph, so the stream
        // can go on until the device is back.
        if (DeviceLost())
            return S_OK;
        if (!texture)
            CreateTexture();
        // The flag has to be cleared on the exception path too, or ReleaseTexture would go on
        // refusing.
        copying.store(true);
        HRESULT result = CopySample(sample);
        copying.store(false);
        return result;
    }
    catch (...)
    {
        // A picture that cannot be copied is dropped; the next one tries again.
        copying.store(false);
        LogError("DoRenderSample Tread Error");
        return E_FAIL;
    }
}

HRESULT TextureVideoRenderer::CopySample(MediaSample* sample)
{
    if (!sample)
        return E_POINTER;
    if (!texture || !texture->GetD3DTexture())
        return E_UNEXPECTED;
    uint8_t* source = nullptr;
    if (FAILED(sample->GetPointer(&source)) || !source)
        return E_POINTER;
    const int width = static_cast<int>(texture->GetSize().x);
    const int height = static_cast<int>(texture->GetSize().y);
    // A picture shorter than the video's size is not read past its end.
    if (sample->GetActualDataLength() < long(width) * height * 3)
        return E_FAIL;

    IDirect3DTexture9* d3dTexture = texture->GetD3DTexture();
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    // The surface is checked to be at least as large as the picture before locking, since the
    // loops below write width by height pixels unconditionally.
    if (FAILED(d3dTexture->GetLevelDesc(0, &desc)) || desc.Width < uint32_t(width) || desc.Height < uint32_t(height))
        return E_FAIL;
    if (FAILED(d3dTexture->LockRect(0, &locked, nullptr, 0)))
        return E_FAIL;
    auto* rows = static_cast<uint8_t*>(locked.pBits);
    const size_t pitch = static_cast<size_t>(locked.Pitch);
    for (int y = 0; y < height; ++y)
    {
        // Source rows are taken as tightly packed, without padding: at a width of 640, row 2
        // starts at byte 3840. Destination rows advance by the pitch, which can be larger than the
        // row's pixels.
        const uint8_t* from = source + size_t(y) * width * 3;
        uint8_t* to = rows + pitch * y;
        for (int x = 0; x < width; ++x, from += 3, to += 4)
        {
            // RGB24 keeps its bytes as blue, green, red, which is also the memory order of a
            // 32-bit Direct3D pixel, so no swap is needed. The fourth byte makes the pixel opaque.
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    return FAILED(d3dTexture->UnlockRect(0)) ? E_FAIL : S_OK;
}
