/*
 * Keeps the part of a Direct3D 9 device that needs no renderer: it checks calls, holds states and
 * resources in memory, and turns buffered vertices into screen positions. Traced calls fill a
 * DeviceCall, then do their work in a lambda that an injected failure skips, so such a failure
 * changes no state. Setters store values that DrawPrimitive later combines into a batch for the
 * subclass's Render methods. Textures and buffers share the device's DeviceLink, which carries the
 * trace and the count that Reset consults. Drawing needs a stream, an FVF and an open scene first.
 */
#include "platform/d3d9/DeviceCore.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/D3DX9.h"

namespace platform::d3d9 {
namespace {

// Must equal the outer size of samplerStates and stageStates, because the setters check their
// index against this number and then index those arrays.
constexpr uint32_t kStages = 8;

D3DMATRIX Identity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

// Direct3D multiplies row vectors from the left, so in the product a is applied to a vertex before
// b. The casts assign through the D3DMATRIX base, because D3DX wants its derived type.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DXMATRIX out, first, second;
    static_cast<D3DMATRIX&>(first) = a;
    static_cast<D3DMATRIX&>(second) = b;
    D3DXMatrixMultiply(&out, &first, &second);
    return out;
}

// Twice the signed area of the triangle. With a (0,0), b (10,0) and c (0,10) it gives 10 * 10 - 0
// * 0 = 100, which is clockwise on screen.
float Cross(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Screen y runs down, so a positive cross product is clockwise on screen.
bool IsCulled(uint32_t cullMode, const ScreenVertex& a, const ScreenVertex& b,
              const ScreenVertex& c)
{
    float cross = Cross(a, b, c);
    // D3DCULL_CCW removes counter-clockwise triangles, the negative ones. A triangle of zero area
    // passes both modes, since both comparisons are strict.
    if (cullMode == D3DCULL_CCW)
        return cross < 0;
    if (cullMode == D3DCULL_CW)
        return cross > 0;
    return false;
}

// Both formats take 4 bytes a pixel, and MemoryTexture's sizes, pitches and offsets count on that.
// A format of another size cannot simply be added here.
bool IsDeviceFormat(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

}  // namespace

// ---- checks ----

HRESULT CheckPresentParameters(const D3DPRESENT_PARAMETERS& params)
{
    if (params.BackBufferCount > 1 || params.MultiSampleType != 0)
        return D3DERR_INVALIDCALL;
    if (params.SwapEffect < D3DSWAPEFFECT_DISCARD || params.SwapEffect > D3DSWAPEFFECT_COPY)
        return D3DERR_INVALIDCALL;
    uint32_t interval = params.PresentationInterval;
    if (interval != D3DPRESENT_INTERVAL_DEFAULT && interval != D3DPRESENT_INTERVAL_ONE &&
        interval != D3DPRESENT_INTERVAL_IMMEDIATE)
        return D3DERR_INVALIDCALL;
    // A windowed device may leave the format unknown and the sizes zero, so passing this check
    // does not mean the sizes are usable. Full screen has to name all three.
    bool knownFormat = IsDeviceFormat(params.BackBufferFormat);
    if (params.Windowed)
        return knownFormat || params.BackBufferFormat == D3DFMT_UNKNOWN ? D3D_OK : D3DERR_INVALIDCALL;
    if (!knownFormat || params.BackBufferWidth == 0 || params.BackBufferHeight == 0)
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT CheckCreateDevice(uint32_t adapter, D3DDEVTYPE type, uint32_t behaviorFlags,
                          const D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device)
{
    // The out pointer is checked and cleared before anything else, so that a caller who ignores a
    // later failure finds null and not a stale device.
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (adapter != D3DADAPTER_DEFAULT || !params)
        return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    // Exactly one of the three processing flags must be set. Two together give a combined value
    // equal to none of them, and so does zero, so both cases fail below; other behavior flags are
    // masked out and ignored.
    uint32_t processing = behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                           D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                           D3DCREATE_MIXED_VERTEXPROCESSING);
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_MIXED_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    return CheckPresentParameters(*params);
}

// Uses the row-vector convention, with the translation in m[3]. No z is computed, as ScreenVertex
// has none and there is no depth buffer.
ScreenVertex ProjectVertex(const BufferVertex& v, const D3DMATRIX& t, float width, float height)
{
    const auto& m = t.m;
    float x = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0];
    float y = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1];
    float w = v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + m[3][3];
    // A w of 1 needs no division, and a w of 0 would give infinities, so then x and y go on
    // undivided.
    if (w != 0 && w != 1)
    {
        x /= w;
        y /= w;
    }
    // Direct3D 9 puts pixel centres on whole viewport coordinates, GL half a
    // pixel further; the +0.5 keeps texels on the pixels Direct3D gives them.
    ScreenVertex out;
    // With an identity transform and a width of 640, x = -1 lands at 0.5, x = 0 at 320.5 and x = 1
    // at 640.5. For y the sign is turned, so y = 1 is the top edge at 0.5.
    out.x = (x + 1) * 0.5f * width + 0.5f;
    out.y = (1 - y) * 0.5f * height + 0.5f;
    out.diffuse = v.diffuse;
    out.u = v.u;
    out.v = v.v;
    return out;
}

// ---- MemoryTexture ----

namespace {

// Totals over the textures of all devices. They are atomic because each texture's mutex guards
// only that texture; every change in the size of pixels or wholeCopy has to be matched here.
std::atomic<size_t> heldTextureBytes{0};
std::atomic<size_t> textureCount{0};

}  // namespace

size_t MemoryTexture::HeldBytes() { return heldTextureBytes.load(); }
size_t MemoryTexture::Count() { return textureCount.load(); }

MemoryTexture::MemoryTexture(std::shared_ptr<DeviceLink> link_, const D3DSURFACE_DESC& desc_)
    : link(std::move(link_)), desc(desc_), storedWidth(desc_.Width), storedHeight(desc_.Height),
      contentWidth(desc_.Width), contentHeight(desc_.Height), pixels(size_t(desc_.Width) * desc_.Height * 4, 0)
{
    // The parameter link_ has been moved from by now, so the body must go through the member. This
    // count is what makes Reset refuse while a default-pool texture lives.
    if (desc.Pool == D3DPOOL_DEFAULT)
        ++link->defaultPoolTextures;
    heldTextureBytes += pixels.size();
    ++textureCount;
}

MemoryTexture::~MemoryTexture()
{
    // wholeCopy is counted too, since a texture can be destroyed while a lock past its picture is
    // still open.
    heldTextureBytes -= pixels.size() + wholeCopy.size();
    --textureCount;
    if (desc.Pool == D3DPOOL_DEFAULT)
        --link->defaultPoolTextures;
    // Recorded directly and not through Traced: a destructor has no result to return, so there is
    // no place for an injected failure. The address serves only to identify the texture.
    if (CallTrace* trace = link->trace.get())
    {
        DeviceCall call;
        call.op = DeviceOp::DestroyTexture;
        call.object = this;
        trace->Record(call);
    }
}

void MemoryTexture::SetContentSize(uint32_t width, uint32_t height)
{
    std::lock_guard<std::mutex> guard(lock);
    // Only a texture still all zeros can drop what lies beyond.
    if (everLocked || width == 0 || height == 0 || width > desc.Width || height > desc.Height)
        return;
    picture = true;
    contentWidth = width;
    contentHeight = height;
    // The extra column and row exist only where the picture ends short of the side. A 200 x 256
    // picture in a 256 x 256 texture is stored as 201 x 256, with a pitch of 804 bytes.
    storedWidth = width < desc.Width ? width + 1 : width;
    storedHeight = height < desc.Height ? height + 1 : height;
    heldTextureBytes -= pixels.size();
    // Swapping with a new vector gives the larger allocation back; resize would keep its capacity
    // and save nothing.
    std::vector<uint8_t>(size_t(storedWidth) * storedHeight * 4, 0).swap(pixels);
    heldTextureBytes += pixels.size();
}

void MemoryTexture::DropPixels()
{
    std::lock_guard<std::mutex> guard(lock);
    // An open lock has handed out a pointer into pixels or still has to copy back into them, so
    // they must stay until the unlock.
    if (locked || dropped)
        return;
    heldTextureBytes -= pixels.size();
    std::vector<uint8_t>().swap(pixels);
    // The generation stays as it was, so a reader that is up to date gets Unchanged from
    // ReadIfChanged and does not cause a fetch.
    dropped = true;
}

// The caller must already hold the mutex, which is not recursive, so this must not take it again.
// The fetch goes into a separate vector: when it fails, the texture stays dropped and the byte
// count stays right.
bool MemoryTexture::HavePixels()
{
    if (!dropped)
        return true;
    std::vector<uint8_t> fetched(size_t(storedWidth) * storedHeight * 4, 0);
    if (!FetchPixels(fetched))
        return false;
    pixels.swap(fetched);
    heldTextureBytes += pixels.size();
    dropped = false;
    return true;
}

// Dropped pixels are fetched straight into out and the texture stays dropped, so a copy does not
// raise the memory held. After a failed fetch out has its full size but no meaningful contents.
bool MemoryTexture::CopyPixels(std::vector<uint8_t>& out)
{
    std::lock_guard<std::mutex> guard(lock);
    if (locked)
        return false;
    if (!dropped)
    {
        out = pixels;
        return true;
    }
    out.assign(size_t(storedWidth) * storedHeight * 4, 0);
    return FetchPixels(out);
}

bool MemoryTexture::RestorePixels()
{
    std::lock_guard<std::mutex> guard(lock);
    return HavePixels();
}

HRESULT MemoryTexture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* out)
{
    if (level != 0 || !out)
        return D3DERR_INVALIDCALL;
    *out = desc;
    return D3D_OK;
}

// The mutex is held only during this call. Between lock and unlock it is the locked flag that
// keeps readers, DropPixels and a second lock away from the memory handed out. The flags are
// recorded and otherwise have no effect.
HRESULT MemoryTexture::LockRect(uint32_t level, D3DLOCKED_RECT* out, const D3DRECT* rect,
                                uint32_t flags)
{
    DeviceCall call;
    call.op = DeviceOp::LockRect;
    call.args = {level, flags};
    call.object = this;
    return Traced(link->trace.get(), call, [&](DeviceCall&) {
        if (level != 0 || !out)
            return D3DERR_INVALIDCALL;
        if (desc.Pool == D3DPOOL_DEFAULT && !(desc.Usage & D3DUSAGE_DYNAMIC))
            return D3DERR_INVALIDCALL;
        D3DRECT whole{0, 0, int32_t(desc.Width), int32_t(desc.Height)};
        const D3DRECT& area = rect ? *rect : whole;
        // The rectangle is half open, must not be empty and must lie within the full texture, not
        // just the stored part. Ruling out negative values here is what makes the unsigned casts
        // below correct.
        if (area.x1 < 0 || area.y1 < 0 || area.x1 >= area.x2 || area.y1 >= area.y2 ||
            area.x2 > whole.x2 || area.y2 > whole.y2)
            return D3DERR_INVALIDCALL;
        std::lock_guard<std::mutex> guard(lock);
        // Dropped pixels are brought back before the flag is set, so a failed fetch leaves the
        // texture unlocked.
        if (locked || !HavePixels())
            return D3DERR_INVALIDCALL;
        locked = true;
        everLocked = true;
        // The limit is the picture and not the stored part, so the spare zeros cannot be written
        // through a direct pointer. With a 200 x 256 picture in a 256 x 256 texture, a rectangle
        // ending at x2 = 200 is direct with pitch 804; one ending at 201 gets the whole copy with
        // pitch 1024.
        if (uint32_t(area.x2) <= contentWidth && uint32_t(area.y2) <= contentHeight)
        {
            out->Pitch = int32_t(Pitch());
            // The pointer is to the rectangle's first pixel, not the texture's. At pitch 804 a
            // rectangle starting at (10, 2) begins 2 * 804 + 10 * 4 = 1648 bytes in.
            out->pBits = pixels.data() + size_t(area.y1) * Pitch() + size_t(area.x1) * 4;
            return D3D_OK;
        }
        // Past the picture: a whole copy, zeros around the stored part.
        const size_t wholePitch = size_t(desc.Width) * 4;
        wholeCopy.assign(wholePitch * desc.Height, 0);
        heldTextureBytes += wholeCopy.size();
        // The two layouts have different pitches, so rows are copied one at a time. Rows below
        // storedHeight and columns past storedWidth keep the zeros from assign.
        for (uint32_t y = 0; y < storedHeight; ++y)
            std::memcpy(wholeCopy.data() + y * wholePitch, pixels.data() + size_t(y) * Pitch(), Pitch());
        out->Pitch = int32_t(wholePitch);
        out->pBits = wholeCopy.data() + size_t(area.y1) * wholePitch + size_t(area.x1) * 4;
        return D3D_OK;
    });
}

HRESULT MemoryTexture::UnlockRect(uint32_t level)
{
    DeviceCall call;
    call.op = DeviceOp::UnlockRect;
    call.args = {level};
    call.object = this;
    return Traced(link->trace.get(), call, [&](DeviceCall&) {
        std::lock_guard<std::mutex> guard(lock);
        if (level != 0 || !locked)
            return D3DERR_INVALIDCALL;
        locked = false;
        // Every successful unlock counts as a change, even if nothing was written, so the next
        // ReadIfChanged hands out the pixels again.
        ++generation;
        // A filled wholeCopy is the only sign that the lock was not direct. It must be emptied
        // again below, or the next direct lock would have its writes overwritten by old contents.
        if (!wholeCopy.empty())
        {
            // The picture goes back; what was written beyond it is not kept.
            const size_t wholePitch = size_t(desc.Width) * 4;
            // Copies contentWidth by contentHeight, not the stored size, so the spare column and
            // row remain zero whatever the caller wrote there.
            for (uint32_t y = 0; y < contentHeight; ++y)
                std::memcpy(pixels.data() + size_t(y) * Pitch(), wholeCopy.data() + y * wholePitch,
                            size_t(contentWidth) * 4);
            heldTextureBytes -= wholeCopy.size();
            std::vector<uint8_t>().swap(wholeCopy);
        }
        return D3D_OK;
    });
}

// ---- MemoryVertexBuffer ----

MemoryVertexBuffer::MemoryVertexBuffer(std::shared_ptr<DeviceLink> link_, uint32_t length,
                                       uint32_t, uint32_t)
    : link(std::move(link_)), bytes(length, 0)
{
}

// The buffer keeps one lock at a time, and data points at offset, not at the start. A discard
// under a trace overwrites the whole buffer, even when only a range is locked.
HRESULT MemoryVertexBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
{
    DeviceCall call;
    call.op = DeviceOp::LockVertexBuffer;
    call.args = {offset, size, flags};
    call.object = this;
    return Traced(link->trace.get(), call, [&](DeviceCall&) {
        if (!data || locked)
            return D3DERR_INVALIDCALL;
        // A size of 0 means up to the end: in a buffer of 240 bytes, offset 48 gives 48 + 192 =
        // 240. The min keeps the subtraction from wrapping when offset is past the end, and the
        // 64-bit sum keeps a huge size from wrapping into range.
        uint64_t end = uint64_t(offset) + (size ? size : Length() - std::min(offset, Length()));
        if (offset >= Length() || end > Length())
            return D3DERR_INVALIDCALL;
        // Discarded contents are gone: under the recording twin, vertices
        // not written again read as NaN.
        if ((flags & D3DLOCK_DISCARD) && link->trace)
            std::memset(bytes.data(), 0xFF, bytes.size());
        locked = true;
        *data = bytes.data() + offset;
        return D3D_OK;
    });
}

// Has to come before drawing, because DrawPrimitive refuses a stream that is still locked.
HRESULT MemoryVertexBuffer::Unlock()
{
    DeviceCall call;
    call.op = DeviceOp::UnlockVertexBuffer;
    call.object = this;
    return Traced(link->trace.get(), call, [&](DeviceCall&) {
        if (!locked)
            return D3DERR_INVALIDCALL;
        locked = false;
        return D3D_OK;
    });
}

// ---- DeviceCore ----

DeviceCore::DeviceCore(std::shared_ptr<DeviceLink> link_, const D3DPRESENT_PARAMETERS& params,
                       uint32_t maxSide)
    : link(std::move(link_)), present(params), maxTextureSide(maxSide)
{
    // Needs present to be set already, since the depth default is read from it. The bindings start
    // as null, so nothing is released here.
    RestoreDefaultStates();
}

// Gives back the references held by the bindings. Resources the caller still holds live on with
// their own share of the link.
DeviceCore::~DeviceCore()
{
    BindTexture(nullptr);
    BindStream(nullptr);
}

// Run at construction and after each successful Reset, so a caller must set its states, transforms
// and bindings again after a reset.
void DeviceCore::RestoreDefaultStates()
{
    BindTexture(nullptr);
    BindStream(nullptr);
    streamOffset = streamStride = fvf = 0;
    // States not named below read as 0 until they are set.
    renderStates.fill(0);
    renderStates[D3DRS_ZENABLE] = present.EnableAutoDepthStencil ? 1 : 0;
    renderStates[D3DRS_ZWRITEENABLE] = 1;
    renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
    renderStates[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    renderStates[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    renderStates[D3DRS_LIGHTING] = 1;
    renderStates[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    for (auto& sampler : samplerStates)
    {
        sampler.fill(0);
        sampler[D3DSAMP_ADDRESSU] = sampler[D3DSAMP_ADDRESSV] = 1;  // wrap
        sampler[D3DSAMP_MAGFILTER] = sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    }
    for (uint32_t i = 0; i < kStages; ++i)
    {
        auto& stage = stageStates[i];
        stage.fill(0);
        // Only stage 0 is on: its color is texture times current, which in the first stage is the
        // vertex diffuse, and its alpha is the texture's alone.
        stage[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        stage[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        stage[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        stage[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        stage[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        stage[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    }
    world = view = projection = Identity();
    // The cached product must follow every change of the three matrices, as draws read only
    // combined.
    combined = CombinedTransform();
}

void DeviceCore::BindTexture(MemoryTexture* texture)
{
    // The new reference is taken before the old one is dropped. Binding the texture already bound,
    // when this is its last reference, would otherwise destroy it in between.
    if (texture)
        texture->AddRef();
    if (texture0)
        texture0->Release();
    texture0 = texture;
}

void DeviceCore::BindStream(MemoryVertexBuffer* buffer)
{
    // Same order as in BindTexture, for the same reason: the buffer may be the one already bound.
    if (buffer)
        buffer->AddRef();
    if (stream)
        stream->Release();
    stream = buffer;
}

uint32_t DeviceCore::GetRenderState(D3DRENDERSTATETYPE type) const
{
    // A type out of range gives 0, which cannot be told from a state whose value is 0.
    return type < renderStates.size() ? renderStates[type] : 0;
}

uint32_t DeviceCore::GetSamplerState(D3DSAMPLERSTATETYPE type) const
{
    return type < samplerStates[0].size() ? samplerStates[0][type] : 0;
}

uint32_t DeviceCore::GetTextureStageState(D3DTEXTURESTAGESTATETYPE type) const
{
    return type < stageStates[0].size() ? stageStates[0][type] : 0;
}

D3DMATRIX DeviceCore::CombinedTransform() const
{
    // World comes first and projection last, as the vertex is a row vector on the left.
    return Multiply(Multiply(world, view), projection);
}

// Called by CreateTexture once its arguments are checked, so an override can rely on a supported
// format, a known pool and sides within the limit.
MemoryTexture* DeviceCore::MakeTexture(const D3DSURFACE_DESC& desc)
{
    return new MemoryTexture(link, desc);
}

HRESULT DeviceCore::GetDeviceCaps(D3DCAPS9* caps)
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = D3DCAPS9{D3DDEVTYPE_HAL, D3DADAPTER_DEFAULT, maxTextureSide, maxTextureSide};
    return D3D_OK;
}

HRESULT DeviceCore::TestCooperativeLevel()
{
    DeviceCall call;
    call.op = DeviceOp::TestCooperativeLevel;
    return Traced(Trace(), call, [&](DeviceCall&) {
        if (!OnDeviceThread())
            return D3DERR_INVALIDCALL;
        // The base class asks PollState only here. Other calls go by the state last stored, so a
        // loss reported through polling is noticed once the caller tests the device.
        state = PollState(state);
        switch (state.load())
        {
        case DeviceState::Lost: return D3DERR_DEVICELOST;
        case DeviceState::NotReset: return D3DERR_DEVICENOTRESET;
        case DeviceState::DriverError: return D3DERR_DRIVERINTERNALERROR;
        case DeviceState::Usable: break;
        }
        return D3D_OK;
    });
}

HRESULT DeviceCore::Reset(D3DPRESENT_PARAMETERS* params)
{
    DeviceCall call;
    call.op = DeviceOp::Reset;
    // Copied before the reset runs, because RenderReset may fill in sizes; the trace thus keeps
    // what the caller asked for.
    if (params)
        call.present = *params;
    return Traced(Trace(), call, [&](DeviceCall&) {
        if (!params || !OnDeviceThread())
            return D3DERR_INVALIDCALL;
        // A lost device cannot be reset yet; the caller has to wait until TestCooperativeLevel
        // answers D3DERR_DEVICENOTRESET. A usable device may be reset as well.
        if (state == DeviceState::Lost)
            return D3DERR_DEVICELOST;
        if (state == DeviceState::DriverError)
            return D3DERR_DRIVERINTERNALERROR;
        // As on Direct3D: default-pool resources must be gone first.
        if (link->defaultPoolTextures > 0)
            return D3DERR_INVALIDCALL;
        HRESULT checked = CheckPresentParameters(*params);
        if (FAILED(checked))
            return checked;
        // Cleared before the renderer runs, so an open scene is over even when the reset then
        // fails.
        inScene = false;
        HRESULT result = RenderReset(*params);
        if (FAILED(result))
        {
            // The old parameters and states stay in place, and the caller may try Reset again from
            // NotReset.
            state = DeviceState::NotReset;
            return result;
        }
        // Must follow RenderReset, which may have filled in the back-buffer sizes, and precede
        // RestoreDefaultStates, which reads the depth setting from here.
        present = *params;
        RestoreDefaultStates();
        state = DeviceState::Usable;
        return D3D_OK;
    });
}

// The usage and FVF are recorded, but the buffer ignores them: the layout at draw time comes from
// SetFVF and the stride.
HRESULT DeviceCore::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t bufferFvf,
                                       D3DPOOL pool, IDirect3DVertexBuffer9** buffer, void**)
{
    DeviceCall call;
    call.op = DeviceOp::CreateVertexBuffer;
    call.args = {length, usage, bufferFvf, pool};
    return Traced(Trace(), call, [&](DeviceCall& done) {
        if (!buffer)
            return D3DERR_INVALIDCALL;
        *buffer = nullptr;
        if (length == 0 || pool > D3DPOOL_SYSTEMMEM)
            return D3DERR_INVALIDCALL;
        *buffer = new MemoryVertexBuffer(link, length, usage, bufferFvf);
        // Set only on success, so a record of a failed creation carries no object.
        done.object = *buffer;
        return D3D_OK;
    });
}

HRESULT DeviceCore::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                  D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture,
                                  void**)
{
    DeviceCall call;
    call.op = DeviceOp::CreateTexture;
    call.args = {width, height, levels, usage, format, pool};
    return Traced(Trace(), call, [&](DeviceCall& done) {
        if (!texture)
            return D3DERR_INVALIDCALL;
        *texture = nullptr;
        // A levels value of 0 or 1 is taken, and both give a texture of a single level.
        if (width == 0 || height == 0 || width > maxTextureSide || height > maxTextureSide ||
            levels > 1)
            return D3DERR_INVALIDCALL;
        if (!IsDeviceFormat(format))
            return D3DERR_INVALIDCALL;
        if (pool != D3DPOOL_MANAGED && pool != D3DPOOL_DEFAULT)
            return D3DERR_INVALIDCALL;
        // Dynamic is the only usage allowed, and only in the default pool. A default-pool texture
        // without it can be created, but LockRect will refuse it.
        if ((usage & ~D3DUSAGE_DYNAMIC) || (pool == D3DPOOL_MANAGED && usage))
            return D3DERR_INVALIDCALL;
        D3DSURFACE_DESC desc{format, D3DRTYPE_TEXTURE, usage, pool, width, height};
        *texture = MakeTexture(desc);
        done.object = *texture;
        return D3D_OK;
    });
}

HRESULT DeviceCore::BeginScene()
{
    DeviceCall call;
    call.op = DeviceOp::BeginScene;
    return Traced(Trace(), call, [&](DeviceCall&) {
        // Scenes do not nest: a second BeginScene fails until EndScene, and DrawPrimitive works
        // only between the two.
        if (!OnDeviceThread() || inScene)
            return D3DERR_INVALIDCALL;
        inScene = true;
        return D3D_OK;
    });
}

HRESULT DeviceCore::EndScene()
{
    DeviceCall call;
    call.op = DeviceOp::EndScene;
    return Traced(Trace(), call, [&](DeviceCall&) {
        if (!OnDeviceThread() || !inScene)
            return D3DERR_INVALIDCALL;
        inScene = false;
        return D3D_OK;
    });
}

HRESULT DeviceCore::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color,
                          float z, uint32_t stencil)
{
    DeviceCall call;
    call.op = DeviceOp::Clear;
    call.args = {count, flags, color, stencil};
    call.z = z;
    return Traced(Trace(), call, [&](DeviceCall&) {
        // The arguments are checked before the state, so a wrong call fails even while the device
        // is lost. A right one then succeeds without drawing.
        if (!OnDeviceThread() || (count && !rects))
            return D3DERR_INVALIDCALL;
        // There is no depth or stencil buffer: only the target is cleared.
        if (!(flags & D3DCLEAR_TARGET) || state != DeviceState::Usable)
            return D3D_OK;
        return RenderClear(count, count ? rects : nullptr, color);
    });
}

HRESULT DeviceCore::SetStreamSource(uint32_t index, IDirect3DVertexBuffer9* data, uint32_t offset,
                                    uint32_t stride)
{
    DeviceCall call;
    call.op = DeviceOp::SetStreamSource;
    call.args = {index, offset, stride};
    call.object = data;
    return Traced(Trace(), call, [&](DeviceCall&) {
        // The cast gives null for a buffer of another class, and comparing links turns away one
        // from another device. A null data is valid and unbinds the stream.
        auto* buffer = dynamic_cast<MemoryVertexBuffer*>(data);
        if (index != 0 || (data && (!buffer || buffer->Link() != link.get())))
            return D3DERR_INVALIDCALL;
        BindStream(buffer);
        // Offset and stride are stored as given; DrawPrimitive checks them against the buffer's
        // length.
        streamOffset = offset;
        streamStride = stride;
        return D3D_OK;
    });
}

HRESULT DeviceCore::SetFVF(uint32_t value)
{
    DeviceCall call;
    call.op = DeviceOp::SetFVF;
    call.args = {value};
    return Traced(Trace(), call, [&](DeviceCall&) {
        // Any value is accepted here. One other than kBufferVertexFvf shows up only as a failed
        // DrawPrimitive.
        fvf = value;
        return D3D_OK;
    });
}

HRESULT DeviceCore::SetRenderState(D3DRENDERSTATETYPE type, uint32_t value)
{
    DeviceCall call;
    call.op = DeviceOp::SetRenderState;
    call.args = {type, value};
    return Traced(Trace(), call, [&](DeviceCall&) {
        // Only the index is checked, not the value: the array has 256 entries, so type 255 is
        // stored and 256 fails.
        if (type >= renderStates.size())
            return D3DERR_INVALIDCALL;
        renderStates[type] = value;
        return D3D_OK;
    });
}

HRESULT DeviceCore::SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value)
{
    DeviceCall call;
    call.op = DeviceOp::SetSamplerState;
    call.args = {sampler, type, value};
    return Traced(Trace(), call, [&](DeviceCall&) {
        // The sizes of the first sampler's array stand for all, as every sampler has the same
        // number of states.
        if (sampler >= kStages || type >= samplerStates[0].size())
            return D3DERR_INVALIDCALL;
        samplerStates[sampler][type] = value;
        return D3D_OK;
    });
}

HRESULT DeviceCore::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                         uint32_t value)
{
    DeviceCall call;
    call.op = DeviceOp::SetTextureStageState;
    call.args = {stage, type, value};
    return Traced(Trace(), call, [&](DeviceCall&) {
        if (stage >= kStages || type >= stageStates[0].size())
            return D3DERR_INVALIDCALL;
        stageStates[stage][type] = value;
        return D3D_OK;
    });
}

HRESULT DeviceCore::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix)
{
    DeviceCall call;
    call.op = DeviceOp::SetTransform;
    call.args = {type};
    // With a null pointer the record keeps a matrix of zeros, and the body then fails.
    if (matrix)
        call.matrix = *matrix;
    return Traced(Trace(), call, [&](DeviceCall&) {
        if (!matrix)
            return D3DERR_INVALIDCALL;
        switch (type)
        {
        case D3DTS_WORLD: world = *matrix; break;
        case D3DTS_VIEW: view = *matrix; break;
        case D3DTS_PROJECTION: projection = *matrix; break;
        default: return D3DERR_INVALIDCALL;
        }
        // Multiplied once per change here, so that each draw can use the product as it is.
        combined = CombinedTransform();
        return D3D_OK;
    });
}

HRESULT DeviceCore::SetTexture(uint32_t stage, IDirect3DBaseTexture9* base)
{
    DeviceCall call;
    call.op = DeviceOp::SetTexture;
    call.args = {stage};
    call.object = base;
    return Traced(Trace(), call, [&](DeviceCall&) {
        auto* texture = dynamic_cast<MemoryTexture*>(base);
        if (!OnDeviceThread() || stage >= kStages ||
            (base && (!texture || texture->Link() != link.get())))
            return D3DERR_INVALIDCALL;
        // Only stage 0 is ever drawn with.
        if (stage != 0)
            return D3D_OK;
        // Bound before the renderer sees it, so the texture stays bound even if RenderTexture
        // fails. While the device is not usable it is bound without being handed over.
        BindTexture(texture);
        if (texture && state == DeviceState::Usable)
            return RenderTexture(texture);
        return D3D_OK;
    });
}

HRESULT DeviceCore::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex,
                                  uint32_t primitiveCount)
{
    DeviceCall call;
    call.op = DeviceOp::DrawPrimitive;
    call.args = {type, startVertex, primitiveCount};
    return Traced(Trace(), call, [&](DeviceCall&) {
        if (!OnDeviceThread() || !inScene || !stream || stream->IsLocked())
            return D3DERR_INVALIDCALL;
        // The one supported layout has 24 bytes; a larger stride is fine, and the bytes beyond are
        // skipped.
        if (fvf != kBufferVertexFvf || streamStride < sizeof(BufferVertex))
            return D3DERR_INVALIDCALL;
        uint32_t perPrimitive;
        if (type == D3DPT_LINELIST)
            perPrimitive = 2;
        else if (type == D3DPT_TRIANGLELIST)
            perPrimitive = 3;
        else
            return D3DERR_INVALIDCALL;
        // Counted in 64 bits, since 2,000,000,000 triangles already need 6,000,000,000 vertices,
        // more than 32 bits hold.
        uint64_t count = uint64_t(primitiveCount) * perPrimitive;
        // Two triangles from vertex 6 at stride 24 and offset 0 end at (6 + 6) * 24 = 288 bytes,
        // so the buffer must be at least that long.
        uint64_t end = streamOffset + (uint64_t(startVertex) + count) * streamStride;
        if (primitiveCount == 0 || end > stream->Length())
            return D3DERR_INVALIDCALL;
        // Draws on a lost device succeed without effect, but only after the checks above; the
        // caller learns of the loss from Present or TestCooperativeLevel.
        if (state != DeviceState::Usable)
            return D3D_OK;

        // Kept from call to call: a frame's draws allocate nothing.
        DrawBatch& batch = scratch;
        batch.type = type;
        batch.primitiveCount = primitiveCount;
        batch.texture = texture0;
        batch.transform = combined;
        batch.screen.resize(count);
        const float width = float(present.BackBufferWidth), height = float(present.BackBufferHeight);
        const uint8_t* first = stream->Data() + streamOffset + uint64_t(startVertex) * streamStride;
        // The buffer's own vertices are kept for the recording twin only.
        batch.vertices.resize(Trace() ? count : 0);
        for (uint64_t i = 0; i < count; ++i)
        {
            BufferVertex vertex;
            // Copied out bytewise because offset and stride are the caller's and need not leave
            // the vertex aligned for a float.
            std::memcpy(&vertex, first + i * streamStride, sizeof(BufferVertex));
            if (!batch.vertices.empty())
                batch.vertices[i] = vertex;
            batch.screen[i] = ProjectVertex(vertex, batch.transform, width, height);
        }
        // For lines the list stays empty, so a renderer must not index culled unless the batch
        // holds triangles.
        batch.culled.clear();
        if (type == D3DPT_TRIANGLELIST)
        {
            batch.culled.resize(primitiveCount);
            for (uint32_t t = 0; t < primitiveCount; ++t)
                batch.culled[t] = IsCulled(renderStates[D3DRS_CULLMODE], batch.screen[3 * t],
                                           batch.screen[3 * t + 1], batch.screen[3 * t + 2]);
        }
        // The batch is reused by the next draw and its texture pointer carries no reference of its
        // own, so a renderer must copy what it wants to keep.
        return RenderDraw(batch);
    });
}

HRESULT DeviceCore::Present(const D3DRECT* source, const D3DRECT* dest, SDL_Window* overrideWindow,
                            const void* dirtyRegion)
{
    DeviceCall call;
    call.op = DeviceOp::Present;
    return Traced(Trace(), call, [&](DeviceCall&) {
        if (!OnDeviceThread() || source || dest || overrideWindow || dirtyRegion)
            return D3DERR_INVALIDCALL;
        // Every state but Usable gives the same answer here, unlike draws and clears, which report
        // success. TestCooperativeLevel tells the states apart.
        if (state != DeviceState::Usable)
            return D3DERR_DEVICELOST;
        return RenderPresent();
    });
}

}  // namespace platform::d3d9
