/*
 * Stands in for a display device: instead of rendering, it writes draws and traced calls into a
 * mutex-guarded log and answers from scripted settings. ScopedRecordingDirect3D installs a
 * factory, the Direct3D object made by it creates the device, and they all share one log through
 * shared_ptr. A draw arrives in RenderDraw, which copies the batch, and goes on to RecordDraw,
 * which stamps it with the number of presents recorded so far. The log's methods each take its
 * mutex, so none of them may call another while holding it.
 */
#include "platform/d3d9/RecordingDevice.h"

#include <algorithm>
#include <iterator>

namespace platform::d3d9 {

// ---- Recording ----

std::vector<DeviceCall> Recording::Calls() const
{
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // recording.
    std::lock_guard<std::mutex> guard(lock);
    return calls;
}

std::vector<DeviceCall> Recording::Calls(DeviceOp op) const
{
    std::lock_guard<std::mutex> guard(lock);
    std::vector<DeviceCall> matching;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(matching),
                 [op](const DeviceCall& call) { return call.op == op; });
    return matching;
}

size_t Recording::Count(DeviceOp op) const
{
    std::lock_guard<std::mutex> guard(lock);
    return size_t(std::count_if(calls.begin(), calls.end(),
                                [op](const DeviceCall& call) { return call.op == op; }));
}

std::vector<RecordedDraw> Recording::Draws() const
{
    std::lock_guard<std::mutex> guard(lock);
    return draws;
}

// Sets presents back to 0 as well, so the frame numbers of later draws start again from 0. The
// device pointer and the display mode stay as they are.
void Recording::ClearLog()
{
    std::lock_guard<std::mutex> guard(lock);
    calls.clear();
    draws.clear();
    presents = 0;
}

// Replaces what was scripted for op before instead of adding to it: times 3 followed by times 1
// leaves one failure.
void Recording::FailNext(DeviceOp op, HRESULT result, int times)
{
    std::lock_guard<std::mutex> guard(lock);
    failures[op] = {result, times};
}

void Recording::SetDisplayMode(const D3DDISPLAYMODE& mode)
{
    std::lock_guard<std::mutex> guard(lock);
    displayMode = mode;
}

D3DDISPLAYMODE Recording::DisplayMode() const
{
    std::lock_guard<std::mutex> guard(lock);
    return displayMode;
}

RecordingDevice* Recording::Device() const
{
    std::lock_guard<std::mutex> guard(lock);
    return device;
}

// After FailNext(op, result, 2), the first call returns result and leaves a count of 1, the second
// returns it and removes the entry, and the third finds no entry and gives D3D_OK. The count drops
// before it is tested, so a times of 0 still gives one failure.
HRESULT Recording::Injected(DeviceOp op)
{
    std::lock_guard<std::mutex> guard(lock);
    auto found = failures.find(op);
    if (found == failures.end())
        return D3D_OK;
    // Copied out first, because the erase below destroys the entry that found points to.
    HRESULT result = found->second.first;
    if (--found->second.second <= 0)
        failures.erase(found);
    return result;
}

void Recording::Record(const DeviceCall& call)
{
    std::lock_guard<std::mutex> guard(lock);
    calls.push_back(call);
    // Counted by op alone, so a present recorded with a failed result moves the frame number on
    // too.
    if (call.op == DeviceOp::Present)
        ++presents;
}

void Recording::RecordDraw(RecordedDraw draw)
{
    std::lock_guard<std::mutex> guard(lock);
    // Draws logged before the first recorded present get 0, those between the first and the second
    // get 1. Whatever the caller left in frame is overwritten.
    draw.frame = presents;
    draws.push_back(std::move(draw));
}

void Recording::DeviceMade(RecordingDevice* made)
{
    std::lock_guard<std::mutex> guard(lock);
    device = made;
}

void Recording::DeviceGone(RecordingDevice* gone)
{
    std::lock_guard<std::mutex> guard(lock);
    // When a second device was made before the first one died, the pointer already names the
    // second and must survive the end of the first.
    if (device == gone)
        device = nullptr;
}

// ---- RecordingDevice ----

namespace {

// With no renderer to ask for its limit, a fixed one is handed to DeviceCore.
constexpr uint32_t kMaxTextureSide = 8192;

}  // namespace

HRESULT RecordingDevice::Create(std::shared_ptr<Recording> log, const D3DPRESENT_PARAMETERS& params,
                                IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    HRESULT checked = CheckPresentParameters(params);
    if (FAILED(checked))
        return checked;
    if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0)
        return D3DERR_INVALIDCALL;
    auto link = std::make_shared<DeviceLink>();
    // Must come before log is moved into the constructor below, which leaves it empty.
    link->trace = log;
    *device = new RecordingDevice(std::move(link), std::move(log), params);
    return D3D_OK;
}

RecordingDevice::RecordingDevice(std::shared_ptr<DeviceLink> link_, std::shared_ptr<Recording> log_,
                                 const D3DPRESENT_PARAMETERS& params)
    : DeviceCore(std::move(link_), params, kMaxTextureSide), log(std::move(log_))
{
    // This is the member; the parameter log_ has already been moved from.
    log->DeviceMade(this);
}

RecordingDevice::~RecordingDevice()
{
    // Unregistering comes first, so Device() has stopped returning this pointer by the time the
    // DestroyDevice entry appears. The object in that entry is an identity only and must not be
    // dereferenced.
    log->DeviceGone(this);
    DeviceCall call;
    call.op = DeviceOp::DestroyDevice;
    call.object = this;
    log->Record(call);
}

HRESULT RecordingDevice::RenderDraw(const DrawBatch& batch)
{
    // The vertices are copied because the log is read long after the batch is gone.
    RecordedDraw draw;
    draw.type = batch.type;
    draw.primitiveCount = batch.primitiveCount;
    draw.texture = batch.texture;
    draw.transform = batch.transform;
    draw.vertices = batch.vertices;
    draw.screen = batch.screen;
    draw.culled = batch.culled;
    log->RecordDraw(std::move(draw));
    return D3D_OK;
}

// ---- the Direct3D object ----

namespace {

class RecordingDirect3D : public IDirect3D9
{
public:
    explicit RecordingDirect3D(std::shared_ptr<Recording> log_) : log(std::move(log_)) {}

    ~RecordingDirect3D() override
    {
        DeviceCall call;
        call.op = DeviceOp::DestroyDirect3D;
        call.object = this;
        log->Record(call);
    }

    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override
    {
        DeviceCall call;
        call.op = DeviceOp::GetAdapterDisplayMode;
        call.args = {adapter};
        // The lambda calls DisplayMode, which takes the log's mutex; that mutex is not recursive,
        // so the lambda must not run with it held.
        return Traced(log.get(), call, [&](DeviceCall&) {
            if (adapter != D3DADAPTER_DEFAULT || !mode)
                return D3DERR_INVALIDCALL;
            *mode = log->DisplayMode();
            return D3D_OK;
        });
    }

    HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, SDL_Window* focusWindow,
                         uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice9** device) override
    {
        DeviceCall call;
        call.op = DeviceOp::CreateDevice;
        call.args = {adapter, type, behaviorFlags};
        call.object = focusWindow;
        // Copied before the checks run, so the entry keeps the parameters as the caller passed
        // them, without the window filled in below.
        if (params)
            call.present = *params;
        return Traced(log.get(), call, [&](DeviceCall&) {
            HRESULT checked = CheckCreateDevice(adapter, type, behaviorFlags, params, device);
            if (FAILED(checked))
                return checked;
            if (!params->hDeviceWindow)
                params->hDeviceWindow = focusWindow;
            return RecordingDevice::Create(log, *params, device);
        });
    }

private:
    std::shared_ptr<Recording> log;
};

}  // namespace

IDirect3D9* CreateRecordingDirect3D(std::shared_ptr<Recording> log)
{
    return new RecordingDirect3D(std::move(log));
}

ScopedRecordingDirect3D::ScopedRecordingDirect3D() : log(std::make_shared<Recording>())
{
    // The factory captures its own reference, not this, so it never depends on the lifetime of the
    // scope object.
    std::shared_ptr<Recording> shared = log;
    SetDirect3DFactory([shared] { return CreateRecordingDirect3D(shared); });
}

// Objects made earlier go on recording after this, since each holds its own reference to the log.
ScopedRecordingDirect3D::~ScopedRecordingDirect3D()
{
    SetDirect3DFactory(nullptr);
}

}  // namespace platform::d3d9
