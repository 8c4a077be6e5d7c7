#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Point2D.h"
#include "platform/video/FilterGraph.h"

class MainGraphics;
class Texture;

// The video renderer of a player's graph: each picture of the stream is
// copied into a dynamic default-pool texture of the video's size rounded up
// to powers of two, opaque, in its top-left corner. The texture goes before
// a device reset (ReleaseTexture) and comes back with the next picture.
class TextureVideoRenderer : public platform::video::BaseVideoRenderer
{
public:
    // The frame list gives the device and whether it is lost; without one
    // the texture device is used and never counts as lost.
    explicit TextureVideoRenderer(MainGraphics* graphics);
    ~TextureVideoRenderer() override;
    TextureVideoRenderer(const TextureVideoRenderer&) = delete;
    TextureVideoRenderer& operator=(const TextureVideoRenderer&) = delete;

    // Only video of packed 24-bit pictures described by a video header.
    HRESULT CheckMediaType(const platform::video::MediaType* type) override;
    // Takes the video's size from the type and makes the texture.
    HRESULT SetMediaType(const platform::video::MediaType* type) override;
    // Copies one picture into the texture (made first when there is none);
    // nothing while the device is lost. Never throws.
    HRESULT DoRenderSample(platform::video::MediaSample* sample) override;

    // Makes the texture for the video's size; without a device, or when the
    // device refuses, there is none (the reason is logged).
    void CreateTexture();
    // True once there is no texture; false, keeping it, while a picture is
    // being copied into it.
    bool ReleaseTexture();

    // The texture's picture size, (0, 0) without a texture.
    Point2DF GetVideoSize() const;
    Texture* GetTexture() const { return texture.get(); }

private:
    HRESULT CopySample(platform::video::MediaSample* sample);
    bool DeviceLost() const;

    MainGraphics* graphics;
    std::unique_ptr<Texture> texture;
    Point2DF videoSize;
    std::atomic<bool> copying{false};
};
