/*
 * Creates managed Direct3D textures on the shared texture device, either by decoding a file held
 * in memory or by copying raw pixels. Both constructors pass the new texture to SetData, which
 * takes over its reference and records the picture size and its power-of-two size; the destructor
 * releases that reference. Only file decoding is retried, with a wait that can be replaced while
 * other threads load.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "engine/graphics/TextureDevice.h"
#include "engine/resources/ResourceCP.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/DxErr.h"

namespace {

constexpr int kFileAttempts = 4;
constexpr int kRetryMilliseconds = 50;

void ThreadSleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Textures are made on the level loader thread too.
std::atomic<Texture::RetrySleep> retrySleep{&ThreadSleep};

// Exchanges the red and blue bytes; alpha and green stay.
uint32_t SwapRedBlue(uint32_t v)
{
    // For example, 0x80112233 becomes 0x80332211.
    return (v & 0xFF000000u) | ((v & 0xFFu) << 16) | (v & 0x0000FF00u) | ((v >> 16) & 0xFFu);
}

}  // namespace

int NextPow2(int n)
{
    int p = 1;
    // The bound stops doubling at 2^30, before a signed int would overflow; a larger n is returned
    // unchanged. 300 gives 512, and 256 stays 256.
    while (p < n && p <= (1 << 29))
        p <<= 1;
    return p < n ? n : p;
}

void Texture::SetRetrySleep(RetrySleep sleep) { retrySleep.store(sleep ? sleep : &ThreadSleep); }

Texture::Texture() = default;

Texture::Texture(const ResourceCP& description) : Resource(description)
{
    const std::vector<char>& bytes = description.GetData();
    HRESULT result = D3D_OK;
    for (int attempt = 1;; ++attempt)
    {
        IDirect3DTexture9* made = nullptr;
        D3DXIMAGE_INFO info{};
        // D3DX_DEFAULT rounds the sides up to powers of two, and D3DX_FILTER_NONE keeps the
        // picture unscaled in the top-left corner.
        result = D3DXCreateTextureFromFileInMemoryEx(
            GetTextureDevice(), bytes.data(), static_cast<uint32_t>(bytes.size()), D3DX_DEFAULT, D3DX_DEFAULT,
            D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr,
            &made);
        if (SUCCEEDED(result))
        {
            // info holds the file's own size, such as 300 x 200, not that of the 512 x 256 texture
            // around it.
            SetData(made, static_cast<int>(info.Width), static_cast<int>(info.Height));
            return;
        }
        // Leaves before the wait, so four failed attempts cost three pauses, 150 ms by default.
        if (attempt == kFileAttempts)
            break;
        // A device busy with a reset may refuse for a moment.
        retrySleep.load()(kRetryMilliseconds);
    }
    throw QFString("TextureCreate->") + DXGetErrorString(result);
}

Texture::Texture(const void* pixels, int width, int height, int format)
{
    IDirect3DTexture9* made = nullptr;
    HRESULT result = D3DXCreateTexture(GetTextureDevice(), static_cast<uint32_t>(std::max(width, 0)),
                                       static_cast<uint32_t>(std::max(height, 0)), 1, 0,
                                       static_cast<D3DFORMAT>(format), D3DPOOL_MANAGED, &made);
    if (FAILED(result))
        throw QFString("TextureCreate->") + DXGetErrorString(result);
    SetData(made, width, height);
    if (!pixels)
        return;

    D3DLOCKED_RECT locked{};
    D3DSURFACE_DESC desc{};
    if (FAILED(texture->GetLevelDesc(0, &desc)) || FAILED(texture->LockRect(0, &locked, nullptr, 0)))
    {
        // The destructor does not run when a constructor throws, so the texture has to be released
        // by hand.
        texture->Release();
        texture = nullptr;
        throw QFString("Failed to load texture from memory: IDirect3DTexture9::LockRect failed.");
    }
    // Never past the locked rows, whatever the sizes asked.
    const size_t pitch = static_cast<size_t>(locked.Pitch) & ~size_t(3);
    // The smallest of the width asked for, the texture's width and the pixels that fit in one
    // locked row.
    const int columns = std::min({std::max(width, 0), static_cast<int>(desc.Width), static_cast<int>(pitch / 4)});
    const int rows = std::min(std::max(height, 0), static_cast<int>(desc.Height));
    auto* destination = static_cast<uint8_t*>(locked.pBits);
    const bool swap = format == D3DFMT_A8R8G8B8 || format == D3DFMT_A8B8G8R8;
    for (int y = 0; y < rows; ++y)
    {
        // Rows are stepped by the pitch, since the driver may pad them, while the source advances
        // by the full width asked for even when fewer columns are copied.
        auto* row = reinterpret_cast<uint32_t*>(destination + pitch * y);
        if (format == D3DFMT_R8G8B8)
        {
            // Three bytes a pixel, R, G, B; the device holds it as X8R8G8B8.
            const auto* source = static_cast<const uint8_t*>(pixels) + size_t(3) * width * y;
            // The source has no alpha, so the top byte is filled with 0xFF.
            for (int x = 0; x < columns; ++x, source += 3)
                row[x] = 0xFF000000u | (uint32_t(source[0]) << 16) | (uint32_t(source[1]) << 8) | source[2];
        }
        else
        {
            // Byte buffers (the GUI's) need not be aligned for 32-bit reads.
            const auto* source = static_cast<const uint8_t*>(pixels) + size_t(4) * width * y;
            std::memcpy(row, source, size_t(columns) * 4);
            if (swap)
                std::transform(row, row + columns, row, SwapRedBlue);
        }
    }
    texture->UnlockRect(0);
}

Texture::~Texture()
{
    if (texture)
        texture->Release();
}

void Texture::SetData(IDirect3DTexture9* d3dTexture, int width, int height)
{
    // Being given the texture already held must not release it, as that would drop the reference
    // being kept.
    if (texture && texture != d3dTexture)
        texture->Release();
    texture = d3dTexture;
    size = Point2DF(static_cast<float>(width), static_cast<float>(height));
    // Worked out from the picture size and not read from the texture.
    pow2Size = Point2DF(static_cast<float>(NextPow2(width)), static_cast<float>(NextPow2(height)));
}
