/*
 * Plays a Flash movie into a Direct3D texture that can be drawn like an ordinary image. Open
 * builds a black texture, an image over its movie-sized corner and then the player, which starts
 * at frame 0. Once per frame Update polls the player and copies a newly drawn picture into the
 * texture, and Draw hands the image to the layer. Without a player or an image these calls simply
 * do nothing, so they may come before Open or after Release.
 */
#include "engine/media/FlashTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/Transform.h"
#include "engine/kernel/Log.h"
#include "engine/media/FlashPlayer.h"
#include "platform/FileSystem.h"
#include "platform/d3d9/D3D9.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

}  // namespace

FlashTexture::FlashTexture() = default;

FlashTexture::~FlashTexture() { Release(); }

std::string FlashTexture::MoviePath(const std::string& path)
{
    // A leading '/' is this system's absolute path, as a drive is there.
    if ((path.size() > 1 && path[1] == ':') || (!path.empty() && path[0] == '/'))
        return path;
    return platform::ExecutableFolder() + path;
}

bool FlashTexture::Open(const QFString& path, int movieWidth, int movieHeight)
{
    Release();
    // An 800 x 600 movie gets a 1024 x 1024 texture; the image's rectangle still covers 800 x 600,
    // so the black margin is not part of what Draw shows.
    const int textureWidth = NextPow2(movieWidth);
    const int textureHeight = NextPow2(movieHeight);
    std::vector<uint32_t> black(size_t(textureWidth) * textureHeight, kOpaqueBlack);
    texture = std::make_unique<Texture>(black.data(), textureWidth, textureHeight, D3DFMT_A8R8G8B8);
    const Point2DF size(static_cast<float>(movieWidth), static_cast<float>(movieHeight));
    image = std::make_unique<CommonImage>(texture.get(), Rect2D(0, 0, size.x, size.y), Point2DF(), size);
    width = size.x;
    height = size.y;

    player = std::make_unique<FlashPlayer>();
    const std::string moviePath = MoviePath(path.c_str());
    if (!player->LoadMovie(moviePath, movieWidth, movieHeight, nullptr))
    {
        // The texture, image and player stay in place after a failed load, so GetError can still
        // be asked through GetPlayer.
        LogError(QFString("FlashTexture::Open->") + player->GetError().c_str());
        return false;
    }
    player->SetQuality(2);
    player->GotoAndPlay(0);
    return true;
}

int FlashTexture::Update()
{
    if (!player)
        return 0;
    // Poll comes before the frame number is read, so the test below sees the movie's state for
    // this frame.
    player->Poll();
    if (player->GetCurrentFrame() == 0)
        return 0;
    if (player->DrawIfNeeded() && texture && texture->GetD3DTexture())
    {
        IDirect3DTexture9* d3dTexture = texture->GetD3DTexture();
        D3DSURFACE_DESC desc{};
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(d3dTexture->GetLevelDesc(0, &desc)) && SUCCEEDED(d3dTexture->LockRect(0, &locked, nullptr, 0)))
        {
            // Rows advance by the texture's pitch (its power-of-two width of
            // 32-bit pixels); never past the locked rows or columns.
            const size_t pitch = static_cast<size_t>(locked.Pitch);
            // The narrowest of movie, surface and pitch wins: an 800-wide movie in a 1024-wide
            // surface with a pitch of 4096 bytes gives min(800, 1024, 1024) = 800 columns.
            const int columns = std::min({player->GetWidth(), static_cast<int>(desc.Width), static_cast<int>(pitch / 4)});
            const int rows = std::min(player->GetHeight(), static_cast<int>(desc.Height));
            const uint8_t* source = player->GetBits();
            auto* destination = static_cast<uint8_t*>(locked.pBits);
            for (int y = 0; source && columns > 0 && y < rows; ++y)
                std::memcpy(destination + pitch * y, source + size_t(player->GetWidth()) * 4 * y, size_t(columns) * 4);
            d3dTexture->UnlockRect(0);
        }
    }
    return 1;
}

void FlashTexture::Draw(float x, float y, GraphicsLayer* layer) const
{
    if (!image || !layer)
        return;
    Transform transform;
    transform.Scale(Point2DF(scale, scale));
    layer->DrawImage(image.get(), Point2DF(x, y), 0, 0, transform, Color());
}

int FlashTexture::GetTotalFrames() const { return player ? player->GetTotalFrames() : -1; }

bool FlashTexture::IsPlaying() const { return player && player->IsPlaying(); }

void FlashTexture::Stop()
{
    if (player)
        player->StopPlay();
}

void FlashTexture::Release()
{
    // The image was built on a plain pointer to the texture, so it goes before the texture does.
    // Width, height and scale keep their values.
    player.reset();
    image.reset();
    texture.reset();
}
