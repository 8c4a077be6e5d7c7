#pragma once

// The device that draws: SDL_Renderer on a GL driver ("opengl", else
// "opengles2"; never SDL's software renderer), one canvas unit to one pixel
// of the back buffer, which is scaled to fit the window's size of each
// frame, centred between black bars. Full screen is desktop-sized
// (FullScreen.h).
//
// - Textures keep their pixels in memory and reach an SDL_Texture when the
//   device thread first draws them or sets them, and again after they were
//   unlocked or the device was reset. SDL_Renderer is not thread-safe, so a
//   texture made, locked or released on another thread never touches SDL
//   there: its SDL_Texture is made on the device thread, and freed there at
//   the next clear or present.
// - Triangle lists go out as SDL_RenderGeometry with the transforms applied
//   here, culled here by the cull mode; line lists as lines in the colour of
//   their first vertex. Texture coordinates outside 0..1, which SDL refuses,
//   wrap as Direct3D's default addressing does (TextureWrap.h).
// - Blending follows the blend states; the texture filter is linear when the
//   magnification or minification filter is. Stage 0 always modulates the
//   texture by the diffuse colour; alpha test and lighting are not drawn
//   (with alpha blending on, an alpha test of "at least 1" changes nothing).
// - Device loss: SDL_RENDER_DEVICE_RESET makes the device lost for one
//   TestCooperativeLevel, then not reset; SDL_RENDER_TARGETS_RESET makes it
//   not reset. Reset makes a new renderer; managed textures come back from
//   their pixels.

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include <functional>

#include "platform/d3d9/DeviceCore.h"

namespace platform::d3d9 {

struct SdlLink;

class SdlDevice : public DeviceCore
{
public:
    // A device drawing into window from the calling thread. Zero back-buffer
    // sizes in windowed mode are filled in with the window's. Fails with
    // D3DERR_NOTAVAILABLE when no GL renderer can be made.
    static HRESULT Create(SDL_Window* window, D3DPRESENT_PARAMETERS& params, IDirect3DDevice9** device);

    // "opengl" or "opengles2".
    const std::string& RendererName() const { return rendererName; }

    // What has been drawn since the last present (call before Present): the
    // back buffer as the window shows it, letterboxed and scaled to window
    // pixels, as 0xAARRGGBB rows top to bottom. Device thread only.
    bool ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height);

    // Hands the next presented frame, read back just before it is shown, to
    // sink (screenshots and end-to-end pixel checks). Device thread only.
    using FrameSink = std::function<void(const std::vector<uint32_t>& pixels, int width, int height)>;
    void CaptureNextPresent(FrameSink sink) { captureSink = std::move(sink); }

    // Sees each geometry call as it goes to SDL: the texture drawn (null for
    // none) and the vertices; benchmarks replay a frame with it. Device
    // thread only; null stops it.
    using GeometrySink = std::function<void(MemoryTexture* texture, const std::vector<SDL_Vertex>& vertices)>;
    void WatchGeometry(GeometrySink sink) { geometrySink = std::move(sink); }

    // Bytes of pixels in the SDL textures of every SDL device (4 a pixel).
    static size_t TextureBytes();

protected:
    ~SdlDevice() override;
    bool OnDeviceThread() const override;
    DeviceState PollState(DeviceState current) override;
    MemoryTexture* MakeTexture(const D3DSURFACE_DESC& desc) override;
    HRESULT RenderReset(D3DPRESENT_PARAMETERS& params) override;
    HRESULT RenderClear(uint32_t count, const D3DRECT* rects, D3DCOLOR color) override;
    HRESULT RenderTexture(MemoryTexture* texture) override;
    HRESULT RenderDraw(const DrawBatch& batch) override;
    HRESULT RenderPresent() override;

private:
    SdlDevice(std::shared_ptr<SdlLink> link, SDL_Window* window, const D3DPRESENT_PARAMETERS& params,
              uint32_t maxTextureSide, std::string rendererName);
    SDL_BlendMode BlendMode() const;
    SDL_ScaleMode ScaleMode() const;
    void FreeReleasedTextures();
    // Refits the back buffer when the window's drawable size has changed.
    void FitToWindow();
    // Whether the fitted back buffer fills the whole window (no bars).
    bool BackBufferCoversWindow() const;

    std::shared_ptr<SdlLink> sdl;
    SDL_Window* window;
    std::string rendererName;
    bool lostReported = false;
    int fittedWidth = 0, fittedHeight = 0;  // the window size the back buffer was last fitted to
    std::vector<SDL_Vertex> vertices;
    std::vector<ScreenVertex> wrapped;  // one triangle's pieces
    std::vector<ScreenVertex> stored;   // those pieces on a texture stored in part
    FrameSink captureSink;
    GeometrySink geometrySink;
};

}  // namespace platform::d3d9
