#pragma once

// What the SDL device and its recording twin share: the device's states and
// their checks, textures and vertex buffers kept in memory, and the turning
// of buffered vertices into screen positions. The two differ only in what
// they do with a clear, a batch of primitives, a present and a reset.

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/d3d9/D3D9.h"

namespace platform::d3d9 {

// One vertex of format XYZ | DIFFUSE | TEX1 (0x142) as it lies in a buffer.
struct BufferVertex
{
    float x, y, z;
    D3DCOLOR diffuse;
    float u, v;
};
static_assert(sizeof(BufferVertex) == 24, "the engine's vertices are 24 bytes");
constexpr uint32_t kBufferVertexFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A vertex after the transforms and the viewport, in back-buffer pixels with
// pixel (i, j) covering [i, i+1) x [j, j+1) (GL's convention; Direct3D 9's
// pixel centres are half a pixel up and left of these).
struct ScreenVertex
{
    float x, y;
    D3DCOLOR diffuse;
    float u, v;
};

// Every call that the recording twin keeps. DeviceCall::args holds the call's
// numbers in argument order, as listed here.
enum class DeviceOp
{
    GetAdapterDisplayMode,  // adapter
    CreateDevice,           // adapter, type, flags; object = window; present
    DestroyDirect3D,        // object = the Direct3D object
    DestroyDevice,          // object = the device
    TestCooperativeLevel,
    Reset,                  // present
    CreateVertexBuffer,     // length, usage, fvf, pool; object = buffer
    LockVertexBuffer,       // offset, size, flags; object = buffer
    UnlockVertexBuffer,     // object = buffer
    CreateTexture,          // width, height, levels, usage, format, pool; object = texture
    LockRect,               // level, flags; object = texture
    UnlockRect,             // level; object = texture
    DestroyTexture,         // object = texture
    BeginScene,
    EndScene,
    Clear,                  // count, flags, color, stencil; z
    SetStreamSource,        // stream, offset, stride; object = buffer
    SetFVF,                 // fvf
    SetRenderState,         // state, value
    SetSamplerState,        // sampler, type, value
    SetTextureStageState,   // stage, type, value
    SetTransform,           // state; matrix
    SetTexture,             // stage; object = texture
    DrawPrimitive,          // type, start vertex, primitive count
    Present,
};

struct DeviceCall
{
    DeviceOp op = DeviceOp::TestCooperativeLevel;
    std::array<uint32_t, 6> args{};
    const void* object = nullptr;  // identity only: it may be gone
    D3DMATRIX matrix{};
    D3DPRESENT_PARAMETERS present{};
    float z = 0;
    HRESULT result = D3D_OK;
};

// Sees every call of a device and of its resources (the recording twin).
class CallTrace
{
public:
    virtual ~CallTrace() = default;
    // A failure a test asked for, which the call then returns without acting;
    // D3D_OK otherwise.
    virtual HRESULT Injected(DeviceOp op) = 0;
    virtual void Record(const DeviceCall& call) = 0;
};

// Runs body (which may fill in the call) unless the trace injects a failure,
// and records the call with its result. The call is the caller's own, not a
// copy: a frame makes a few hundred of them.
template <class Body>
HRESULT Traced(CallTrace* trace, DeviceCall& call, Body body)
{
    if (trace)
    {
        HRESULT injected = trace->Injected(call.op);
        if (FAILED(injected))
        {
            call.result = injected;
            trace->Record(call);
            return injected;
        }
    }
    call.result = body(call);
    if (trace)
        trace->Record(call);
    return call.result;
}

// What a device's resources keep of the device; lives on while any of them
// does, so a resource may outlive its device.
struct DeviceLink
{
    virtual ~DeviceLink() = default;
    std::shared_ptr<CallTrace> trace;  // null for the SDL device
    std::atomic<int> defaultPoolTextures{0};
};

// A texture of one level kept as pixels in memory, A8R8G8B8 or X8R8G8B8,
// 4 bytes a pixel, zeros at first. Managed textures are restored from these
// pixels after a reset. Default-pool (dynamic) textures keep the pixels only
// as the place locked writes wait for the window thread; a reset refuses to
// run while one exists, so nothing is ever restored from them.
//
// After SetContentSize only the picture is stored, with one column and one
// row of zeros beyond it where it ends short of the texture's side (so that
// filtering at its edge blends with zeros as it would in the whole texture);
// the rest of the texture reads as zeros. A lock inside the stored part
// reaches the pixels themselves; any other lock works on a whole copy of the
// texture, whose picture goes back at the unlock.
//
// A device that keeps its own copy of a picture (the SDL device's GL
// texture) may free these pixels once it has it (DropPixels) and give them
// back when they are wanted again (FetchPixels): a managed picture is then
// held once.
class MemoryTexture : public IDirect3DTexture9
{
public:
    MemoryTexture(std::shared_ptr<DeviceLink> link, const D3DSURFACE_DESC& desc);
    ~MemoryTexture() override;

    uint32_t GetLevelCount() override { return 1; }
    HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const D3DRECT* rect,
                     uint32_t flags) override;
    HRESULT UnlockRect(uint32_t level) override;
    void SetContentSize(uint32_t width, uint32_t height) override;

    const D3DSURFACE_DESC& Desc() const { return desc; }
    const DeviceLink* Link() const { return link.get(); }
    // The stored part, from the top-left corner: the whole texture unless
    // SetContentSize made it smaller.
    uint32_t StoredWidth() const { return storedWidth; }
    uint32_t StoredHeight() const { return storedHeight; }
    uint32_t Pitch() const { return storedWidth * 4; }
    // Texture coordinates of the whole texture times these are those of the
    // stored part (1 when all is stored).
    float StoredScaleU() const { return float(desc.Width) / float(storedWidth); }
    float StoredScaleV() const { return float(desc.Height) / float(storedHeight); }
    bool IsPartStored() const { return storedWidth != desc.Width || storedHeight != desc.Height; }

    enum class ReadResult { Unchanged, Read, Locked, Failed };
    // When the pixels changed since *seen and no lock is open, hands the
    // stored part to reader(pixels, pitch) under the texture's lock and
    // updates *seen. A *seen of 0 always reads. Failed: the pixels were
    // dropped and cannot be fetched.
    template <class Reader>
    ReadResult ReadIfChanged(uint64_t* seen, Reader reader)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (locked)
            return ReadResult::Locked;
        if (*seen == generation)
            return ReadResult::Unchanged;
        if (!HavePixels())
            return ReadResult::Failed;
        reader(pixels.data(), Pitch());
        *seen = generation;
        return ReadResult::Read;
    }
    // A copy of the stored part, pitch StoredWidth() * 4, fetched from the
    // device when dropped; false when a lock is open or it cannot be had.
    bool CopyPixels(std::vector<uint8_t>& out);
    // Holds the pixels again when they were dropped; false when they cannot
    // be had.
    bool RestorePixels();
    // Whether a picture set with SetContentSize: locked once to be filled,
    // then only drawn.
    bool IsPicture() const { return picture; }
    bool HoldsPixels() const { return !dropped; }
    // Counts unlocks; ReadIfChanged's *seen is one of these.
    uint64_t Generation() const { return generation.load(); }

    // Bytes of pixels held in memory, by every texture of every device.
    static size_t HeldBytes();
    static size_t Count();

protected:
    // Frees the pixels unless a lock is open; the device has them.
    void DropPixels();
    // Puts the stored part back into pixels (already of its size); false
    // when the device cannot. Called under the texture's lock.
    virtual bool FetchPixels(std::vector<uint8_t>& into)
    {
        (void)into;
        return false;
    }

    std::shared_ptr<DeviceLink> link;

private:
    // Under the lock: fetches dropped pixels back; false when that fails.
    bool HavePixels();

    const D3DSURFACE_DESC desc;
    std::mutex lock;
    bool locked = false;
    bool everLocked = false;
    bool picture = false;
    bool dropped = false;
    std::atomic<uint64_t> generation{1};  // counts unlocks; starts above the "never read" 0
    uint32_t storedWidth, storedHeight;
    uint32_t contentWidth, contentHeight;  // of the picture inside the stored part
    std::vector<uint8_t> pixels;
    // The whole texture while a lock reaches past the stored part.
    std::vector<uint8_t> wholeCopy;
};

// A vertex buffer as bytes in memory. Used by the window thread only.
class MemoryVertexBuffer : public IDirect3DVertexBuffer9
{
public:
    MemoryVertexBuffer(std::shared_ptr<DeviceLink> link, uint32_t length, uint32_t usage,
                       uint32_t fvf);
    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
    HRESULT Unlock() override;

    bool IsLocked() const { return locked; }
    const uint8_t* Data() const { return bytes.data(); }
    uint32_t Length() const { return static_cast<uint32_t>(bytes.size()); }
    const DeviceLink* Link() const { return link.get(); }

private:
    std::shared_ptr<DeviceLink> link;
    std::vector<uint8_t> bytes;
    bool locked = false;
};

enum class DeviceState
{
    Usable,
    Lost,         // cannot be reset yet
    NotReset,     // waits for Reset
    DriverError,  // TestCooperativeLevel answers D3DERR_DRIVERINTERNALERROR
};

// One DrawPrimitive as the renderer gets it.
struct DrawBatch
{
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    uint32_t primitiveCount = 0;
    MemoryTexture* texture = nullptr;  // stage 0, or none
    D3DMATRIX transform{};             // world * view * projection
    std::vector<BufferVertex> vertices;  // as the buffer holds them; kept by the recording twin only
    std::vector<ScreenVertex> screen;  // one per vertex
    std::vector<bool> culled;          // one per triangle, by the cull mode
};

// Checks shared by both Direct3D objects' CreateDevice.
HRESULT CheckCreateDevice(uint32_t adapter, D3DDEVTYPE type, uint32_t behaviorFlags,
                          const D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);
HRESULT CheckPresentParameters(const D3DPRESENT_PARAMETERS& params);

// Where a vertex lands: transform, perspective divide, viewport of
// width x height pixels.
ScreenVertex ProjectVertex(const BufferVertex& vertex, const D3DMATRIX& transform, float width,
                           float height);

class DeviceCore : public IDirect3DDevice9
{
public:
    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    // Not traced: it changes nothing.
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void** sharedHandle) override;
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture,
                          void** sharedHandle) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                  uint32_t stencil) override;
    HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* data, uint32_t offsetInBytes,
                            uint32_t stride) override;
    HRESULT SetFVF(uint32_t fvf) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override;
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) override;
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                 uint32_t value) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex,
                          uint32_t primitiveCount) override;
    HRESULT Present(const D3DRECT* source, const D3DRECT* dest, SDL_Window* overrideWindow,
                    const void* dirtyRegion) override;

    // Moves the device between usable and the loss states as a driver would.
    // Tests drive device loss with it; Reset makes a device usable again.
    void SetDeviceState(DeviceState newState) { state = newState; }
    DeviceState GetDeviceState() const { return state; }

    const D3DPRESENT_PARAMETERS& PresentParameters() const { return present; }
    uint32_t GetRenderState(D3DRENDERSTATETYPE type) const;
    uint32_t GetSamplerState(D3DSAMPLERSTATETYPE type) const;  // of sampler 0
    uint32_t GetTextureStageState(D3DTEXTURESTAGESTATETYPE type) const;  // of stage 0

protected:
    // params must have passed CheckPresentParameters with its sizes filled in.
    DeviceCore(std::shared_ptr<DeviceLink> link, const D3DPRESENT_PARAMETERS& params,
               uint32_t maxTextureSide);
    ~DeviceCore() override;

    virtual bool OnDeviceThread() const { return true; }
    // The state a TestCooperativeLevel answers from, after what the driver
    // reported since the last one.
    virtual DeviceState PollState(DeviceState current) { return current; }
    virtual MemoryTexture* MakeTexture(const D3DSURFACE_DESC& desc);
    // Called on the device thread of a usable device only. params may be
    // changed (sizes filled in); RenderReset fails leave the device not reset.
    virtual HRESULT RenderReset(D3DPRESENT_PARAMETERS& params) = 0;
    virtual HRESULT RenderClear(uint32_t count, const D3DRECT* rects, D3DCOLOR color) = 0;
    virtual HRESULT RenderTexture(MemoryTexture*) { return D3D_OK; }  // at SetTexture
    virtual HRESULT RenderDraw(const DrawBatch& batch) = 0;
    virtual HRESULT RenderPresent() = 0;

    CallTrace* Trace() const { return link->trace.get(); }

    std::shared_ptr<DeviceLink> link;

private:
    void RestoreDefaultStates();
    void BindTexture(MemoryTexture* texture);
    void BindStream(MemoryVertexBuffer* buffer);
    D3DMATRIX CombinedTransform() const;

    std::atomic<DeviceState> state{DeviceState::Usable};
    D3DPRESENT_PARAMETERS present;
    const uint32_t maxTextureSide;
    bool inScene = false;
    std::array<uint32_t, 256> renderStates{};
    std::array<std::array<uint32_t, 14>, 8> samplerStates{};
    std::array<std::array<uint32_t, 33>, 8> stageStates{};
    D3DMATRIX world{}, view{}, projection{};
    D3DMATRIX combined{};  // world * view * projection, kept from the last change of any of them
    MemoryTexture* texture0 = nullptr;  // one reference held while set
    MemoryVertexBuffer* stream = nullptr;  // one reference held while set
    uint32_t streamOffset = 0;
    uint32_t streamStride = 0;
    uint32_t fvf = 0;
    DrawBatch scratch;  // the batch of the current draw
};

}  // namespace platform::d3d9
