/*
 * Draws Direct3D 9 style calls through an SDL renderer running on OpenGL or OpenGL ES 2. The
 * device and its textures share an SdlLink, which holds the renderer, a count of the renderers
 * made so far and the lock that guards both against textures released on other threads. A draw
 * turns render states into SDL modes, has the texture upload its changed pixels, then cuts
 * triangles to coordinates SDL accepts. A reset destroys the renderer and opens another, so pixels
 * held only by GL are read back first and older SDL_Texture handles are never touched again.
 * Rendering belongs to the thread that created the device.
 */
#include "platform/d3d9/SdlDevice.h"

#include "platform/d3d9/TextureWrap.h"
#include "platform/window/FullScreen.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace platform::d3d9 {

// What the SDL device's textures share with it.
struct SdlLink : DeviceLink
{
    std::thread::id deviceThread;
    // SDL calls an event watch on whichever thread adds the event, so the bits are atomic;
    // PollState takes and clears them in one step.
    std::atomic<uint32_t> events{0};  // kDeviceReset, kTargetsReset seen since the last poll

    std::mutex lock;  // guards the members below against textures released elsewhere
    // Null from the moment a reset destroys the old renderer until a new one opens, and it stays
    // null if that fails.
    SDL_Renderer* renderer = nullptr;
    uint64_t incarnation = 1;  // counts renderers: a texture of an older one is gone with it
    bool closed = false;       // the device is gone, and every SDL_Texture with it
    // Each handle is kept with the incarnation it was made under, so that FreeReleasedTextures can
    // tell which ones still exist.
    std::vector<std::pair<SDL_Texture*, uint64_t>> released;  // off the device thread
    // Not owned: SdlTexture adds itself when constructed and takes itself out when destroyed, both
    // under the lock.
    std::vector<class SdlTexture*> textures;                   // every one alive
    // The renderer draws into textures, so that textures can be read back:
    // managed pictures then drop their pixels once drawn.
    bool readsTextures = false;
};

namespace {

// Summed over every device in the process, at four bytes per stored pixel.
std::atomic<size_t> sdlTextureBytes{0};

// The texture's pixels as 0xAARRGGBB rows, width by height, drawn one to
// one, unblended and unfiltered, into a target of their own and read from
// there (SDL reads no texture back itself). The texture's blend and scale
// modes are changed on the way.
bool ReadTexturePixels(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, uint8_t* into)
{
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target)
        return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    bool read = SDL_SetRenderTarget(renderer, target) == 0;
    if (read)
    {
        // Blending would mix the pixels with whatever the new target holds, and alpha has to
        // arrive unchanged.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        read = SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
               SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, into, width * 4) == 0;
    }
    // The earlier target is put back before this one is destroyed, whether or not the read worked,
    // so later drawing goes where it went before.
    SDL_SetRenderTarget(renderer, previous);
    SDL_DestroyTexture(target);
    return read;
}

bool CanReadTextures(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

constexpr uint32_t kDeviceReset = 1;
constexpr uint32_t kTargetsReset = 2;

// Only sets bits, since it may run outside the device thread; PollState turns them into device
// states. SDL ignores the result of an event watch.
int WatchRenderEvents(void* userdata, SDL_Event* event)
{
    auto* link = static_cast<SdlLink*>(userdata);
    if (event->type == SDL_RENDER_DEVICE_RESET)
        link->events |= kDeviceReset;
    else if (event->type == SDL_RENDER_TARGETS_RESET)
        link->events |= kTargetsReset;
    return 0;
}

// D3DCOLOR is 0xAARRGGBB: 0x80FF4000 gives red 255, green 64, blue 0 and alpha 128.
SDL_Color ToSdlColor(D3DCOLOR c)
{
    return SDL_Color{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24)};
}

// A GL renderer on window for params, with the back buffer letterboxed into
// the window; fills in zero back-buffer sizes. Null when none can be made.
SDL_Renderer* OpenRenderer(SDL_Window* window, D3DPRESENT_PARAMETERS& params, std::string& name,
                           uint32_t& maxTextureSide)
{
    // The window changes mode before the renderer exists, so that an output size read below
    // belongs to the mode asked for.
    if (!platform::SetDesktopFullScreen(window, !params.Windowed))
        return nullptr;
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (params.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE)
        flags |= SDL_RENDERER_PRESENTVSYNC;
    for (const char* wanted : {"opengl", "opengles2"})
    {
        int index = -1;
        // SDL_CreateRenderer wants a driver's index, and the order of the driver list depends on
        // how SDL was built, so the driver is found by name.
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i)
        {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, wanted) == 0)
                index = i;
        }
        if (index < 0)
            continue;
        SDL_Renderer* renderer = SDL_CreateRenderer(window, index, flags);
        if (!renderer)
            continue;
        SDL_RendererInfo info;
        // The renderer is checked again once made, and a software one or one of another name is
        // given up for the next candidate.
        if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, wanted) != 0 ||
            (info.flags & SDL_RENDERER_SOFTWARE))
        {
            SDL_DestroyRenderer(renderer);
            continue;
        }
        // One zero side replaces both: a request of 800x0 in a 1280x720 output becomes 1280x720.
        if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0)
        {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            params.BackBufferWidth = uint32_t(w);
            params.BackBufferHeight = uint32_t(h);
        }
        SDL_RenderSetLogicalSize(renderer, int(params.BackBufferWidth), int(params.BackBufferHeight));
        name = info.name;
        maxTextureSide = uint32_t(std::min(info.max_texture_width, info.max_texture_height));
        // SDL reports 0 when a renderer states no limit; 0 as a limit would leave no usable
        // texture size.
        if (maxTextureSide == 0)
            maxTextureSide = 2048;
        return renderer;
    }
    return nullptr;
}

SDL_BlendFactor ToSdlFactor(uint32_t blend)
{
    switch (blend)
    {
    case D3DBLEND_ZERO: return SDL_BLENDFACTOR_ZERO;
    case D3DBLEND_SRCCOLOR: return SDL_BLENDFACTOR_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return SDL_BLENDFACTOR_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return SDL_BLENDFACTOR_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return SDL_BLENDFACTOR_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    // D3DBLEND_ONE comes here too, along with any factor not listed.
    default: return SDL_BLENDFACTOR_ONE;
    }
}

SDL_BlendOperation ToSdlOperation(uint32_t op)
{
    switch (op)
    {
    case D3DBLENDOP_SUBTRACT: return SDL_BLENDOPERATION_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return SDL_BLENDOPERATION_REV_SUBTRACT;
    case D3DBLENDOP_MIN: return SDL_BLENDOPERATION_MINIMUM;
    case D3DBLENDOP_MAX: return SDL_BLENDOPERATION_MAXIMUM;
    default: return SDL_BLENDOPERATION_ADD;
    }
}

}  // namespace

// A texture whose pixels go to an SDL_Texture on the device thread.
class SdlTexture : public MemoryTexture
{
public:
    SdlTexture(std::shared_ptr<SdlLink> link_, const D3DSURFACE_DESC& desc)
        : MemoryTexture(link_, desc), sdl(link_.get())
    {
        // The base class is complete by now, but the lock is still needed: textures may be made or
        // released on other threads meanwhile.
        std::lock_guard<std::mutex> guard(sdl->lock);
        sdl->textures.push_back(this);
    }

    ~SdlTexture() override
    {
        // The bytes leave the count at once, even if the SDL_Texture itself waits in released for
        // the device thread.
        sdlTextureBytes -= handleBytes;
        std::lock_guard<std::mutex> guard(sdl->lock);
        sdl->textures.erase(std::find(sdl->textures.begin(), sdl->textures.end(), this));
        if (!handle)
            return;
        // The handle went with its renderer, so destroying it would touch freed memory. The lock
        // keeps closed and incarnation from changing between this test and the use of the handle.
        if (sdl->closed || handleIncarnation != sdl->incarnation)
            return;
        // SDL textures may be destroyed only on the renderer's thread. Other threads queue the
        // handle for FreeReleasedTextures, which runs at each clear and present.
        if (std::this_thread::get_id() == sdl->deviceThread)
            SDL_DestroyTexture(handle);
        else
            sdl->released.emplace_back(handle, handleIncarnation);
    }

    // NotReady is no error: RenderDraw skips the primitives and reports success. Failed becomes
    // D3DERR_OUTOFVIDEOMEMORY.
    enum class Upload { Ready, NotReady, Failed };

    // Device thread only: makes the SDL_Texture when there is none for the
    // current renderer, brings it up to date unless a lock is open, and sets
    // how it is drawn. NotReady: locked before its pixels ever got there.
    Upload Prepare(SDL_BlendMode blend, SDL_ScaleMode scale)
    {
        // A texture made under incarnation 1 finds 2 here after a reset. Its handle is forgotten,
        // not destroyed, because the old renderer already freed it.
        if (handle && handleIncarnation != sdl->incarnation)
        {
            handle = nullptr;
            sdlTextureBytes -= handleBytes;
            handleBytes = 0;
        }
        if (!handle)
        {
            // Dynamic textures are expected to change often, which is what SDL's streaming access
            // is for.
            const int access = (Desc().Usage & D3DUSAGE_DYNAMIC) ? SDL_TEXTUREACCESS_STREAMING
                                                                  : SDL_TEXTUREACCESS_STATIC;
            handle = SDL_CreateTexture(sdl->renderer, SDL_PIXELFORMAT_ARGB8888, access,
                                       int(StoredWidth()), int(StoredHeight()));
            if (!handle)
                return Upload::Failed;
            // A stored size of 256x128 counts as 131072 bytes.
            handleBytes = size_t(StoredWidth()) * StoredHeight() * 4;
            sdlTextureBytes += handleBytes;
            handleIncarnation = sdl->incarnation;
            // A new SDL_Texture has no pixels and SDL's default modes, so both the upload and the
            // mode calls must happen again.
            uploaded = 0;
            modesSet = false;
        }
        // Unchanged since the upload: nothing to read (an open lock will be
        // uploaded at its unlock).
        if (uploaded != 0 && uploaded == Generation())
            return Ready(blend, scale);
        // Starts true because the callback may not run at all, and a read that was not needed is
        // no failed upload.
        bool updated = true;
        ReadResult read = ReadIfChanged(&uploaded, [&](uint8_t* pixels, uint32_t pitch) {
            if (Desc().Format == D3DFMT_X8R8G8B8)
            {
                // The unused byte of X8R8G8B8 may hold anything; GL would
                // take it for alpha.
                const size_t bytes = size_t(pitch) * StoredHeight();
                // Pixels lie in memory as B, G, R, X, so the unused byte is at offset 3 of every
                // four.
                for (size_t i = 3; i < bytes; i += 4)
                    pixels[i] = 0xFF;
            }
            updated = SDL_UpdateTexture(handle, nullptr, pixels, int(pitch)) == 0;
        });
        if (!updated || read == ReadResult::Failed)
        {
            // Forgetting the generation makes the next Prepare try the upload again instead of
            // trusting half-written pixels.
            uploaded = 0;
            return Upload::Failed;
        }
        // If an earlier upload exists, an open lock does not stop the draw: the texture is drawn
        // with its previous pixels.
        if (read == ReadResult::Locked && uploaded == 0)
            return Upload::NotReady;
        // The GL texture holds the picture now.
        if (read == ReadResult::Read && sdl->readsTextures && IsPicture() && Desc().Pool == D3DPOOL_MANAGED)
            DropPixels();
        return Ready(blend, scale);
    }

    // Good for drawing only after Prepare returned Ready, and only until the next reset.
    SDL_Texture* Handle() const { return handle; }

    // Device thread only, before the renderer goes: the pixels back from the
    // GL texture, so that the next renderer gets them.
    void KeepPixels() { RestorePixels(); }

protected:
    bool FetchPixels(std::vector<uint8_t>& into) override
    {
        // Pixels can come back only on the device thread and from a texture of the current
        // renderer; otherwise false, with into untouched.
        if (std::this_thread::get_id() != sdl->deviceThread || !handle || handleIncarnation != sdl->incarnation)
            return false;
        // ReadTexturePixels changes the blend and scale modes, so the remembered ones no longer
        // hold and Ready must set them anew.
        modesSet = false;
        // Nothing here sizes into: it must already hold stored width * stored height * 4 bytes.
        return ReadTexturePixels(sdl->renderer, handle, int(StoredWidth()), int(StoredHeight()), into.data());
    }

private:
    // Sets only the modes that differ from the last ones, so drawing the same texture repeatedly
    // costs no SDL calls here.
    Upload Ready(SDL_BlendMode blend, SDL_ScaleMode scale)
    {
        if (!modesSet || blend != setBlend)
            SDL_SetTextureBlendMode(handle, setBlend = blend);
        if (!modesSet || scale != setScale)
            SDL_SetTextureScaleMode(handle, setScale = scale);
        modesSet = true;
        return Upload::Ready;
    }

    SdlLink* sdl;
    SDL_Texture* handle = nullptr;
    uint64_t handleIncarnation = 0;
    size_t handleBytes = 0;
    uint64_t uploaded = 0;  // generation of the pixels in handle; 0: none yet
    // How handle is drawn, as last set; none set yet unless modesSet.
    bool modesSet = false;
    SDL_BlendMode setBlend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode setScale = SDL_ScaleModeNearest;
};

HRESULT SdlDevice::Create(SDL_Window* window, D3DPRESENT_PARAMETERS& params, IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (!window)
        return D3DERR_INVALIDCALL;
    // Checked before OpenRenderer, which may switch the window's mode, so bad parameters leave the
    // window alone.
    HRESULT checked = CheckPresentParameters(params);
    if (FAILED(checked))
        return checked;
    std::string name;
    uint32_t maxSide = 0;
    SDL_Renderer* renderer = OpenRenderer(window, params, name, maxSide);
    if (!renderer)
        return D3DERR_NOTAVAILABLE;
    auto link = std::make_shared<SdlLink>();
    // The calling thread becomes the device thread for the device's whole life; a reset does not
    // change it.
    link->deviceThread = std::this_thread::get_id();
    link->renderer = renderer;
    link->readsTextures = CanReadTextures(renderer);
    *device = new SdlDevice(std::move(link), window, params, maxSide, std::move(name));
    return D3D_OK;
}

SdlDevice::SdlDevice(std::shared_ptr<SdlLink> link_, SDL_Window* window_,
                     const D3DPRESENT_PARAMETERS& params, uint32_t maxTextureSide, std::string name)
    : DeviceCore(link_, params, maxTextureSide), sdl(std::move(link_)), window(window_),
      rendererName(std::move(name))
{
    // SDL keeps the link's bare address, so the watch must be removed before the link can go, as
    // the destructor does.
    SDL_AddEventWatch(WatchRenderEvents, sdl.get());
}

size_t SdlDevice::TextureBytes() { return sdlTextureBytes.load(); }

SdlDevice::~SdlDevice()
{
    // Goes first, so that no event reaches the link while the rest is torn down.
    SDL_DelEventWatch(WatchRenderEvents, sdl.get());
    std::lock_guard<std::mutex> guard(sdl->lock);
    // Textures may outlive the device. They hold on to the link, see closed in their destructors
    // and leave their handles alone.
    sdl->closed = true;
    // Dropped without SDL_DestroyTexture, since destroying the renderer frees these handles as
    // well.
    sdl->released.clear();
    if (sdl->renderer)
        SDL_DestroyRenderer(sdl->renderer);  // frees every SDL_Texture of it
    sdl->renderer = nullptr;
}

bool SdlDevice::OnDeviceThread() const
{
    return std::this_thread::get_id() == sdl->deviceThread;
}

// Passes SDL's events through Direct3D's order of states. After a device reset event one poll
// answers Lost and the next NotReset, so the caller sees both steps.
DeviceState SdlDevice::PollState(DeviceState current)
{
    uint32_t seen = sdl->events.exchange(0);
    if (seen & kDeviceReset)
    {
        lostReported = true;
        return DeviceState::Lost;
    }
    // Only a loss reported here moves on by itself; a Lost state that came from elsewhere stays as
    // it is.
    if (current == DeviceState::Lost && lostReported)
    {
        lostReported = false;
        return DeviceState::NotReset;
    }
    // Lost targets skip the Lost step, and a device that is already Lost or NotReset is left in
    // its state.
    if ((seen & kTargetsReset) && current == DeviceState::Usable)
        return DeviceState::NotReset;
    return current;
}

MemoryTexture* SdlDevice::MakeTexture(const D3DSURFACE_DESC& desc)
{
    return new SdlTexture(sdl, desc);
}

void SdlDevice::FreeReleasedTextures()
{
    std::lock_guard<std::mutex> guard(sdl->lock);
    for (const auto& [texture, incarnation] : sdl->released)
    {
        // Handles of an older incarnation were freed with their renderer and are only forgotten.
        if (incarnation == sdl->incarnation)
            SDL_DestroyTexture(texture);
    }
    sdl->released.clear();
}

HRESULT SdlDevice::RenderReset(D3DPRESENT_PARAMETERS& params)
{
    if (!params.hDeviceWindow)
        params.hDeviceWindow = window;
    {
        // The order matters: pixels are read while the old renderer lives, then it is destroyed,
        // then the incarnation is raised. The mutex is not recursive, so nothing called in this
        // block may take it again; FetchPixels therefore uses the link without locking.
        std::lock_guard<std::mutex> guard(sdl->lock);
        // Pictures held only by their GL textures come back first.
        for (SdlTexture* texture : sdl->textures)
            texture->KeepPixels();
        sdl->released.clear();
        // SDL allows one renderer per window, so the old one must go before OpenRenderer can
        // succeed on the same window.
        if (sdl->renderer)
            SDL_DestroyRenderer(sdl->renderer);
        sdl->renderer = nullptr;
        // From here every existing handle counts as stale, and each texture makes a new one at its
        // next Prepare.
        ++sdl->incarnation;
    }
    std::string name;
    uint32_t maxSide = 0;
    SDL_Renderer* renderer = OpenRenderer(params.hDeviceWindow, params, name, maxSide);
    // After a failure the link has no renderer, while window and rendererName keep their old
    // values.
    if (!renderer)
        return D3DERR_NOTAVAILABLE;
    window = params.hDeviceWindow;
    rendererName = name;
    // Forces FitToWindow to set the logical size again on the new renderer, even if the window
    // kept its size.
    fittedWidth = fittedHeight = 0;
    std::lock_guard<std::mutex> guard(sdl->lock);
    sdl->renderer = renderer;
    sdl->readsTextures = CanReadTextures(renderer);
    return D3D_OK;
}

SDL_BlendMode SdlDevice::BlendMode() const
{
    if (!GetRenderState(D3DRS_ALPHABLENDENABLE))
        return SDL_BLENDMODE_NONE;
    uint32_t source = GetRenderState(D3DRS_SRCBLEND), dest = GetRenderState(D3DRS_DESTBLEND);
    uint32_t op = GetRenderState(D3DRS_BLENDOP);
    // The usual alpha blending maps to SDL's built-in mode; other combinations are composed below.
    if (source == D3DBLEND_SRCALPHA && dest == D3DBLEND_INVSRCALPHA && op == D3DBLENDOP_ADD)
        return SDL_BLENDMODE_BLEND;
    SDL_BlendFactor s = ToSdlFactor(source), d = ToSdlFactor(dest);
    SDL_BlendOperation o = ToSdlOperation(op);
    // The same factors and operation serve colour and alpha, as no separate alpha states are read
    // here.
    return SDL_ComposeCustomBlendMode(s, d, o, s, d, o);
}

SDL_ScaleMode SdlDevice::ScaleMode() const
{
    // SDL has one scale mode for growing and shrinking, so a linear filter on either side makes
    // both linear. Filters numbered above linear count as linear too.
    auto linear = [](uint32_t filter) { return filter >= D3DTEXF_LINEAR; };
    return linear(GetSamplerState(D3DSAMP_MAGFILTER)) || linear(GetSamplerState(D3DSAMP_MINFILTER))
               ? SDL_ScaleModeLinear
               : SDL_ScaleModeNearest;
}

void SdlDevice::FitToWindow()
{
    int width = 0, height = 0;
    // The logical size is set again only when the output size changed. If setting it fails, the
    // fitted size stays old and the next whole clear tries again.
    if (SDL_GetRendererOutputSize(sdl->renderer, &width, &height) != 0 ||
        (width == fittedWidth && height == fittedHeight))
        return;
    // SDL scales the back buffer to fit, centres it and turns mouse event
    // positions into back-buffer units, all from the same viewport.
    const D3DPRESENT_PARAMETERS& present = PresentParameters();
    if (SDL_RenderSetLogicalSize(sdl->renderer, int(present.BackBufferWidth), int(present.BackBufferHeight)) == 0)
    {
        fittedWidth = width;
        fittedHeight = height;
    }
}

bool SdlDevice::BackBufferCoversWindow() const
{
    int width = 0, height = 0;
    SDL_Rect viewport{};
    float scaleX = 1, scaleY = 1;
    if (SDL_GetRendererOutputSize(sdl->renderer, &width, &height) != 0)
        return false;
    SDL_RenderGetViewport(sdl->renderer, &viewport);
    SDL_RenderGetScale(sdl->renderer, &scaleX, &scaleY);
    // The viewport is in back-buffer units. 800x600 at scale 2 covers a 1600x1200 window; in a
    // 1920x1080 one the scale is 1.8 and 1440 is not 1920, so there are bars. The 0.5 rounds away
    // float error.
    return viewport.x == 0 && viewport.y == 0 && int(float(viewport.w) * scaleX + 0.5f) == width &&
           int(float(viewport.h) * scaleY + 0.5f) == height;
}

HRESULT SdlDevice::RenderClear(uint32_t count, const D3DRECT* rects, D3DCOLOR color)
{
    FreeReleasedTextures();
    SDL_Renderer* renderer = sdl->renderer;
    SDL_Color c = ToSdlColor(color);
    // A clear replaces pixels, alpha included, whatever blending the last draw left set.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (!rects)
    {
        // A whole clear starts a frame: the frame fits the window's size of
        // now. SDL clears the whole window, the bars around the back buffer
        // with it: they are black, and only the back buffer takes the colour.
        FitToWindow();
        // A back buffer that covers the window leaves no bars: one clear in
        // its colour gives the same pixels as the two steps.
        if (BackBufferCoversWindow())
        {
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            return SDL_RenderClear(renderer) == 0 ? D3D_OK : D3DERR_DRIVERINTERNALERROR;
        }
        const D3DPRESENT_PARAMETERS& present = PresentParameters();
        SDL_Rect backBuffer{0, 0, int(present.BackBufferWidth), int(present.BackBufferHeight)};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0xFF);
        if (SDL_RenderClear(renderer) != 0)
            return D3DERR_DRIVERINTERNALERROR;
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        return SDL_RenderFillRect(renderer, &backBuffer) == 0 ? D3D_OK : D3DERR_DRIVERINTERNALERROR;
    }
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    for (uint32_t i = 0; i < count; ++i)
    {
        // x2 and y2 lie just outside the rectangle: x1 = 10 and x2 = 110 give a width of 100.
        SDL_Rect area{rects[i].x1, rects[i].y1, rects[i].x2 - rects[i].x1, rects[i].y2 - rects[i].y1};
        if (SDL_RenderFillRect(renderer, &area) != 0)
            return D3DERR_DRIVERINTERNALERROR;
    }
    return D3D_OK;
}

// Uploads a texture ahead of its draw. One that is still locked counts as success, because
// RenderDraw calls Prepare again.
HRESULT SdlDevice::RenderTexture(MemoryTexture* texture)
{
    auto* sdlTexture = static_cast<SdlTexture*>(texture);
    return sdlTexture->Prepare(BlendMode(), ScaleMode()) == SdlTexture::Upload::Failed
               ? D3DERR_OUTOFVIDEOMEMORY
               : D3D_OK;
}

HRESULT SdlDevice::RenderDraw(const DrawBatch& batch)
{
    SDL_Renderer* renderer = sdl->renderer;
    const SDL_BlendMode blend = BlendMode();
    SDL_Texture* handle = nullptr;
    if (batch.texture)
    {
        auto* texture = static_cast<SdlTexture*>(batch.texture);
        switch (texture->Prepare(blend, ScaleMode()))
        {
        case SdlTexture::Upload::Failed: return D3DERR_OUTOFVIDEOMEMORY;
        case SdlTexture::Upload::NotReady: return D3D_OK;  // still being written elsewhere
        case SdlTexture::Upload::Ready: handle = texture->Handle(); break;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, blend);

    if (batch.type == D3DPT_LINELIST)
    {
        // Each pair of vertices is one line in the first vertex's colour; a last vertex without a
        // partner is dropped.
        for (size_t i = 0; i + 1 < batch.screen.size(); i += 2)
        {
            const ScreenVertex& a = batch.screen[i];
            const ScreenVertex& b = batch.screen[i + 1];
            SDL_Color c = ToSdlColor(a.diffuse);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            // SDL moves line ends half a pixel onto pixel centres: a line
            // along canvas row y lights row y.
            if (SDL_RenderDrawLineF(renderer, a.x, a.y, b.x, b.y) != 0)
                return D3DERR_DRIVERINTERNALERROR;
        }
        return D3D_OK;
    }

    vertices.clear();
    const bool partStored = handle && batch.texture->IsPartStored();
    const float scaleU = partStored ? batch.texture->StoredScaleU() : 1;
    const float scaleV = partStored ? batch.texture->StoredScaleV() : 1;
    for (uint32_t t = 0; t < batch.primitiveCount; ++t)
    {
        // batch.culled has one entry per triangle, while batch.screen has three vertices for each:
        // triangle 2 uses 6, 7 and 8.
        if (batch.culled[t])
            continue;
        const ScreenVertex triangle[3] = {batch.screen[3 * t], batch.screen[3 * t + 1], batch.screen[3 * t + 2]};
        const ScreenVertex* pieces = triangle;
        size_t count = 3;
        // SDL refuses a textured draw with any coordinate outside 0..1.
        if (handle && !(InsideTexture(triangle[0]) && InsideTexture(triangle[1]) && InsideTexture(triangle[2])))
        {
            // Coordinates beyond 0..1 repeat the texture, so the triangle is cut at the repeats
            // into pieces, and count may become any number of vertices.
            wrapped.clear();
            AppendWrapped(triangle, wrapped);
            pieces = wrapped.data();
            count = wrapped.size();
        }
        // Comes after the wrapping, since the stored part is a share of a single repeat and needs
        // coordinates already within 0..1.
        if (partStored)
        {
            stored.clear();
            for (size_t i = 0; i + 2 < count; i += 3)
            {
                const ScreenVertex piece[3] = {pieces[i], pieces[i + 1], pieces[i + 2]};
                AppendInsideStored(piece, scaleU, scaleV, stored);
            }
            pieces = stored.data();
            count = stored.size();
        }
        for (size_t i = 0; i < count; ++i)
        {
            const ScreenVertex& s = pieces[i];
            vertices.push_back(SDL_Vertex{{s.x, s.y}, ToSdlColor(s.diffuse), {s.u, s.v}});
        }
    }
    // All triangles culled or cut away: the draw succeeds, and neither the sink nor SDL is called.
    if (vertices.empty())
        return D3D_OK;
    if (geometrySink)
        geometrySink(handle ? batch.texture : nullptr, vertices);
    // Without an index list SDL takes every three vertices as a triangle, in the order they were
    // added.
    return SDL_RenderGeometry(renderer, handle, vertices.data(), int(vertices.size()), nullptr, 0) == 0
               ? D3D_OK
               : D3DERR_DRIVERINTERNALERROR;
}

HRESULT SdlDevice::RenderPresent()
{
    if (captureSink)
    {
        // The sink is taken out before it is called, so it serves one frame and may itself ask for
        // another capture.
        FrameSink sink = std::move(captureSink);
        captureSink = nullptr;
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        // Read before the present, after which SDL no longer promises what the back buffer holds.
        if (ReadBackBuffer(pixels, width, height))
            sink(pixels, width, height);
    }
    SDL_RenderPresent(sdl->renderer);
    FreeReleasedTextures();
    return D3D_OK;
}

bool SdlDevice::ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height)
{
    if (!OnDeviceThread() || !sdl->renderer)
        return false;
    // SDL reads the letterboxed viewport, in window pixels.
    SDL_Rect viewport;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetViewport(sdl->renderer, &viewport);
    SDL_RenderGetScale(sdl->renderer, &scaleX, &scaleY);
    // Viewport units times scale give window pixels: 800x600 at scale 2 reads 1600x1200, so the
    // picture may differ in size from the back buffer.
    width = int(viewport.w * scaleX);
    height = int(viewport.h * scaleY);
    pixels.assign(size_t(width) * height, 0);
    return SDL_RenderReadPixels(sdl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                width * 4) == 0;
}

// ---- the Direct3D object ----

namespace {

class SdlDirect3D : public IDirect3D9
{
public:
    // Pairs with the SDL_InitSubSystem in CreateSdlDirect3D; SDL counts these calls, so video
    // stays up for its other users.
    ~SdlDirect3D() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override
    {
        if (adapter != D3DADAPTER_DEFAULT || !mode)
            return D3DERR_INVALIDCALL;
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
            return D3DERR_NOTAVAILABLE;
        mode->Width = uint32_t(desktop.w);
        mode->Height = uint32_t(desktop.h);
        mode->RefreshRate = uint32_t(desktop.refresh_rate);
        mode->Format = D3DFMT_X8R8G8B8;
        return D3D_OK;
    }

    HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, SDL_Window* focusWindow,
                         uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice9** device) override
    {
        HRESULT checked = CheckCreateDevice(adapter, type, behaviorFlags, params, device);
        if (FAILED(checked))
            return checked;
        // The fallback is written into the caller's parameters, where Create also fills in
        // back-buffer sizes given as zero.
        if (!params->hDeviceWindow)
            params->hDeviceWindow = focusWindow;
        return SdlDevice::Create(params->hDeviceWindow, *params, device);
    }
};

}  // namespace

IDirect3D9* CreateSdlDirect3D()
{
    // The object is made only once video has started, so its destructor never gives back a start
    // that did not happen.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return new SdlDirect3D;
}

}  // namespace platform::d3d9
