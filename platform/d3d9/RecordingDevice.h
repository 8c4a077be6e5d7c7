#pragma once

// The recording twin of the SDL device: the same states, checks and
// resources, no display and no GPU. It keeps every call of the Direct3D
// object, the device and their textures and buffers in order with its
// arguments and result, and every primitive drawn with its vertices both raw
// and on screen. Tests can make chosen calls fail and drive device loss.
//
//   platform::d3d9::ScopedRecordingDirect3D recording;  // Direct3DCreate9 now records
//   ... the engine creates its device and draws a frame ...
//   auto draws = recording.Log().Draws();
//   recording.Log().Device()->SetDeviceState(platform::d3d9::DeviceState::Lost);

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/d3d9/DeviceCore.h"

namespace platform::d3d9 {

struct RecordedDraw
{
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    uint32_t primitiveCount = 0;
    const IDirect3DBaseTexture9* texture = nullptr;  // stage 0 (identity only), or none
    D3DMATRIX transform{};                           // world * view * projection
    std::vector<BufferVertex> vertices;              // as read from the buffer
    std::vector<ScreenVertex> screen;                // where they land, one per vertex
    std::vector<bool> culled;                        // per triangle, by the cull mode
    uint32_t frame = 0;                              // presents before this draw
};

class RecordingDevice;

// The log, shared by the recording objects and the test; outlives them.
// Safe from any thread.
class Recording : public CallTrace
{
public:
    std::vector<DeviceCall> Calls() const;
    std::vector<DeviceCall> Calls(DeviceOp op) const;
    size_t Count(DeviceOp op) const;
    std::vector<RecordedDraw> Draws() const;
    // Forgets calls and draws; scripted failures stay.
    void ClearLog();

    // The next `times` calls of op fail with result and do nothing else.
    void FailNext(DeviceOp op, HRESULT result, int times = 1);
    // What GetAdapterDisplayMode answers (1024 x 768, 60 Hz, X8R8G8B8 at first).
    void SetDisplayMode(const D3DDISPLAYMODE& mode);
    D3DDISPLAYMODE DisplayMode() const;
    // The last device made into this log while it lives, else null.
    RecordingDevice* Device() const;

    HRESULT Injected(DeviceOp op) override;
    void Record(const DeviceCall& call) override;
    void RecordDraw(RecordedDraw draw);
    void DeviceMade(RecordingDevice* device);
    void DeviceGone(RecordingDevice* device);

private:
    mutable std::mutex lock;
    std::vector<DeviceCall> calls;
    std::vector<RecordedDraw> draws;
    uint32_t presents = 0;
    std::map<DeviceOp, std::pair<HRESULT, int>> failures;
    D3DDISPLAYMODE displayMode{1024, 768, 60, D3DFMT_X8R8G8B8};
    RecordingDevice* device = nullptr;
};

class RecordingDevice : public DeviceCore
{
public:
    // A device recording into log. There is no window to take a size from:
    // the back-buffer sizes must be given.
    static HRESULT Create(std::shared_ptr<Recording> log, const D3DPRESENT_PARAMETERS& params,
                          IDirect3DDevice9** device);

protected:
    ~RecordingDevice() override;
    HRESULT RenderReset(D3DPRESENT_PARAMETERS&) override { return D3D_OK; }
    HRESULT RenderClear(uint32_t, const D3DRECT*, D3DCOLOR) override { return D3D_OK; }
    HRESULT RenderDraw(const DrawBatch& batch) override;
    HRESULT RenderPresent() override { return D3D_OK; }

private:
    RecordingDevice(std::shared_ptr<DeviceLink> link, std::shared_ptr<Recording> log,
                    const D3DPRESENT_PARAMETERS& params);
    std::shared_ptr<Recording> log;
};

// A Direct3D object whose devices record into log.
IDirect3D9* CreateRecordingDirect3D(std::shared_ptr<Recording> log);

// While it lives, Direct3DCreate9 makes recording objects writing into Log().
class ScopedRecordingDirect3D
{
public:
    ScopedRecordingDirect3D();
    ~ScopedRecordingDirect3D();
    ScopedRecordingDirect3D(const ScopedRecordingDirect3D&) = delete;
    ScopedRecordingDirect3D& operator=(const ScopedRecordingDirect3D&) = delete;

    Recording& Log() { return *log; }

private:
    std::shared_ptr<Recording> log;
};

}  // namespace platform::d3d9
