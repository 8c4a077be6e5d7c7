#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/video/MediaFile.h"
#include "platform/window/WinTypes.h"

// The stand-in for the DirectShow filter graph that plays a media file into
// a video renderer of the engine's: a source filter reading the file with
// FFmpeg, the renderer the graph is given, and the graph's controls
// (run, pause, stop, seek, position, duration, events).
//
// The graph streams on the thread that polls it: Stream hands the renderer
// the picture now due, so the renderer's callbacks come on that thread.
// Pictures are packed 24-bit B, G, R, rows top to bottom. Stopping rewinds
// to the start. The stand-in shows video only: sound streams are not played.
namespace platform::video {

constexpr HRESULT kResult(uint32_t code) { return static_cast<HRESULT>(code); }
constexpr HRESULT E_FAIL = kResult(0x80004005u);
constexpr HRESULT E_POINTER = kResult(0x80004003u);
constexpr HRESULT E_ABORT = kResult(0x80004004u);
constexpr HRESULT E_INVALIDARG = kResult(0x80070057u);
constexpr HRESULT E_UNEXPECTED = kResult(0x8000FFFFu);
constexpr HRESULT VFW_E_NOT_CONNECTED = kResult(0x80040209u);
constexpr HRESULT VFW_E_NOT_FOUND = kResult(0x80040216u);
constexpr HRESULT VFW_E_CANNOT_RENDER = kResult(0x80040218u);
constexpr HRESULT VFW_E_UNSUPPORTED_STREAM = kResult(0x80040265u);
constexpr HRESULT VFW_E_WRONG_STATE = kResult(0x80040227u);

// The event of a stream played to its end.
constexpr long EC_COMPLETE = 1;

enum class MajorType { Video, Audio, Other };
enum class SubType { RGB24, RGB32, Other };
enum class FormatType { VideoInfo, WaveFormatEx, None };

struct BitmapInfoHeader
{
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // negative for rows top to bottom
    uint16_t biBitCount = 0;
};

struct VideoInfoHeader
{
    BitmapInfoHeader bmiHeader;
};

// What a pin offers: the graph offers its renderer packed 24-bit pictures.
struct MediaType
{
    MajorType majortype = MajorType::Other;
    SubType subtype = SubType::Other;
    FormatType formattype = FormatType::None;
    VideoInfoHeader format;  // with FormatType::VideoInfo
};

// One picture handed to the renderer; the bytes stay the graph's.
class MediaSample
{
public:
    MediaSample(uint8_t* data, long size) : data(data), size(size) {}
    HRESULT GetPointer(uint8_t** out) const
    {
        if (!out)
            return E_POINTER;
        *out = data;
        return S_OK;
    }
    long GetActualDataLength() const { return size; }

private:
    uint8_t* data;
    long size;
};

// The base of a video renderer: asked whether it takes a media type, told
// the one agreed on, then handed each picture.
class BaseVideoRenderer
{
public:
    virtual ~BaseVideoRenderer() = default;
    virtual HRESULT CheckMediaType(const MediaType* type) = 0;
    virtual HRESULT SetMediaType(const MediaType* type) = 0;
    virtual HRESULT DoRenderSample(MediaSample* sample) = 0;
};

// The clock the graph plays by, in seconds; the steady clock unless a test
// puts in one of its own (null restores it).
using VideoClock = double (*)();
void SetVideoClock(VideoClock clock);

// The graph's controls, for a test to make them fail: while set, each Run,
// Pause and Stop first asks it and fails with what it answers unless S_OK.
enum class GraphControl { Run, Pause, Stop };
using GraphFault = HRESULT (*)(GraphControl control);
void SetGraphFault(GraphFault fault);

enum class GraphState { Stopped, Paused, Running };

class FilterGraph
{
public:
    FilterGraph();
    ~FilterGraph();
    FilterGraph(const FilterGraph&) = delete;
    FilterGraph& operator=(const FilterGraph&) = delete;

    // The renderer (kept by its owner, who outlives the graph) under a name.
    HRESULT AddFilter(BaseVideoRenderer* renderer, const std::string& name);
    // Reads the media file: VFW_E_NOT_FOUND without it,
    // VFW_E_UNSUPPORTED_STREAM when it cannot be read or holds nothing to play.
    HRESULT AddSourceFilter(const std::string& path);
    // The source's pin by name ("Output"): VFW_E_NOT_FOUND otherwise.
    HRESULT FindPin(const std::string& pin) const;
    // Connects the source's output: its video to the renderer, when it has
    // video, through the renderer's CheckMediaType and SetMediaType (their
    // failure is the answer); VFW_E_CANNOT_RENDER without a renderer for it.
    HRESULT Render();

    HRESULT Run();
    HRESULT Pause();
    HRESULT Stop();
    GraphState GetState() const { return state; }

    // Positions, clamped to 0..duration; seeking starts the stream there
    // again (its end is told again when reached).
    HRESULT SetPositions(ReferenceTime current);
    HRESULT GetCurrentPosition(ReferenceTime* current) const;
    HRESULT GetDuration(ReferenceTime* length) const;

    // One waiting event; E_ABORT when none came within the wait (only no
    // wait is offered: the graph streams on the polling thread).
    HRESULT GetEvent(long* code, long* param1, long* param2, long timeoutMs);
    HRESULT FreeEventParams(long code, long param1, long param2);

    // Running or paused: hands the renderer the picture due now when it is
    // not the one handed last; running: tells EC_COMPLETE once at the end.
    void Stream();

    const std::string& GetError() const { return error; }

private:
    ReferenceTime Position() const;

    std::unique_ptr<MediaFile> source;
    BaseVideoRenderer* renderer = nullptr;
    std::string rendererName;
    bool connected = false;
    GraphState state = GraphState::Stopped;
    ReferenceTime base = 0;     // the position when the clock last started
    double started = 0;         // the clock then, in seconds
    bool completeTold = false;
    bool delivered = false;     // a picture was handed since the last seek
    ReferenceTime deliveredStamp = 0;
    std::deque<long> events;
    std::string error;
};

}  // namespace platform::video
