/*
 * Plays one media file into one renderer by polling. The caller adds the renderer and the source,
 * calls Render to agree on a format, then starts the graph and calls Stream repeatedly. The
 * position is not counted up anywhere: it is worked out from base, plus the clock time since
 * started while running, and the controls and seeks adjust those. Stream compares picture stamps
 * to avoid handing over the same picture twice, and queues the end event that GetEvent takes out.
 */
#include "platform/video/FilterGraph.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace platform::video {
namespace {

double SteadySeconds()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::atomic<VideoClock> videoClock{&SteadySeconds};
std::atomic<GraphFault> graphFault{nullptr};

double Now() { return videoClock.load()(); }

// An answer other than S_OK, even a success code such as S_FALSE, ends the control before it
// changes the graph's state.
HRESULT Fault(GraphControl control)
{
    GraphFault fault = graphFault.load();
    return fault ? fault(control) : S_OK;
}

}  // namespace

void SetVideoClock(VideoClock clock) { videoClock.store(clock ? clock : &SteadySeconds); }
void SetGraphFault(GraphFault fault) { graphFault.store(fault); }

FilterGraph::FilterGraph() = default;
FilterGraph::~FilterGraph() = default;

HRESULT FilterGraph::AddFilter(BaseVideoRenderer* filter, const std::string& name)
{
    if (!filter)
        return E_POINTER;
    if (renderer)
        return VFW_E_WRONG_STATE;
    renderer = filter;
    rendererName = name;
    return S_OK;
}

HRESULT FilterGraph::AddSourceFilter(const std::string& path)
{
    if (source)
        return VFW_E_WRONG_STATE;
    // Kept local until it opens, so a failed file leaves source null and another can be tried.
    auto file = std::make_unique<MediaFile>();
    switch (file->Open(path, error))
    {
    case MediaFile::Opened::Yes: break;
    case MediaFile::Opened::NotFound: return VFW_E_NOT_FOUND;
    case MediaFile::Opened::Unreadable: return VFW_E_UNSUPPORTED_STREAM;
    }
    source = std::move(file);
    return S_OK;
}

HRESULT FilterGraph::FindPin(const std::string& pin) const
{
    return source && pin == "Output" ? S_OK : VFW_E_NOT_FOUND;
}

HRESULT FilterGraph::Render()
{
    if (!source)
        return VFW_E_NOT_CONNECTED;
    // A file without video also renders; connected stays false and Stream then just watches for
    // the end.
    if (source->HasVideo())
    {
        if (!renderer)
            return VFW_E_CANNOT_RENDER;
        MediaType type;
        type.majortype = MajorType::Video;
        type.subtype = SubType::RGB24;
        type.formattype = FormatType::VideoInfo;
        type.format.bmiHeader.biWidth = source->Width();
        type.format.bmiHeader.biHeight = -source->Height();
        type.format.bmiHeader.biBitCount = 24;
        HRESULT checked = renderer->CheckMediaType(&type);
        // S_FALSE counts as a refusal yet is no failure code, so it is turned into
        // VFW_E_CANNOT_RENDER.
        if (checked != S_OK)
            return FAILED(checked) ? checked : VFW_E_CANNOT_RENDER;
        HRESULT set = renderer->SetMediaType(&type);
        if (FAILED(set))
            return set;
        connected = true;
    }
    return S_OK;
}

ReferenceTime FilterGraph::Position() const
{
    ReferenceTime at = base;
    if (state == GraphState::Running)
    {
        // With base at 3 s, started at 10.0 and the clock now at 12.5, the position is 5.5 s. A
        // clock that went backwards counts as no time passed, and the cap keeps the cast to an
        // integer in range.
        double elapsed = std::max(0.0, Now() - started) * double(kUnitsPerSecond);
        at += elapsed < 1e18 ? static_cast<ReferenceTime>(elapsed) : ReferenceTime(1e18);
    }
    ReferenceTime length = source ? source->Duration() : 0;
    return std::clamp<ReferenceTime>(at, 0, length);
}

HRESULT FilterGraph::Run()
{
    if (HRESULT failed = Fault(GraphControl::Run); failed != S_OK)
        return failed;
    if (!source)
        return VFW_E_NOT_CONNECTED;
    if (state != GraphState::Running)
    {
        started = Now();
        state = GraphState::Running;
    }
    return S_OK;
}

HRESULT FilterGraph::Pause()
{
    if (HRESULT failed = Fault(GraphControl::Pause); failed != S_OK)
        return failed;
    if (!source)
        return VFW_E_NOT_CONNECTED;
    // Must come before the state change, as Position adds the elapsed time only while running.
    base = Position();
    state = GraphState::Paused;
    return S_OK;
}

HRESULT FilterGraph::Stop()
{
    if (HRESULT failed = Fault(GraphControl::Stop); failed != S_OK)
        return failed;
    state = GraphState::Stopped;
    base = 0;
    completeTold = false;
    delivered = false;
    return S_OK;
}

HRESULT FilterGraph::SetPositions(ReferenceTime current)
{
    if (!source)
        return VFW_E_NOT_CONNECTED;
    base = std::clamp<ReferenceTime>(current, 0, source->Duration());
    // Without this a running graph would add the time already played: seeking to 10 s after 4 s of
    // play would land at 14 s.
    started = Now();
    completeTold = false;
    delivered = false;
    return S_OK;
}

HRESULT FilterGraph::GetCurrentPosition(ReferenceTime* current) const
{
    if (!current)
        return E_POINTER;
    *current = Position();
    return S_OK;
}

HRESULT FilterGraph::GetDuration(ReferenceTime* length) const
{
    if (!length)
        return E_POINTER;
    *length = source ? source->Duration() : 0;
    return S_OK;
}

HRESULT FilterGraph::GetEvent(long* code, long* param1, long* param2, long)
{
    if (!code || !param1 || !param2)
        return E_POINTER;
    if (events.empty())
        return E_ABORT;
    *code = events.front();
    *param1 = 0;
    *param2 = 0;
    events.pop_front();
    return S_OK;
}

HRESULT FilterGraph::FreeEventParams(long, long, long) { return S_OK; }

void FilterGraph::Stream()
{
    if (!source || state == GraphState::Stopped)
        return;
    ReferenceTime at = Position();
    if (connected && renderer)
    {
        // The last picture of the stream stays shown at its end.
        ReferenceTime stamp = 0;
        // At the end, a length of 100 gives 99, still inside the stream; the outer max covers a
        // length of 0.
        ReferenceTime asked = std::max<ReferenceTime>(0, std::min(at, source->Duration() - 1));
        const uint8_t* picture = source->PictureAt(asked, stamp);
        if (picture && (!delivered || stamp != deliveredStamp))
        {
            MediaSample sample(const_cast<uint8_t*>(picture), long(source->Width()) * source->Height() * 3);
            // A picture the renderer could not take is handed again next time.
            if (SUCCEEDED(renderer->DoRenderSample(&sample)))
            {
                delivered = true;
                deliveredStamp = stamp;
            }
        }
    }
    // A graph paused at its end tells nothing until it runs; completeTold then holds back repeats
    // until Stop or a seek clears it.
    if (state == GraphState::Running && at >= source->Duration() && !completeTold)
    {
        completeTold = true;
        events.push_back(EC_COMPLETE);
    }
}

}  // namespace platform::video
