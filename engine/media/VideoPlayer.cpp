/*
 * Opens a media file in a filter graph, controls its playback and exposes the picture as a
 * texture. Open builds the graph around a TextureVideoRenderer, and Play, Pause and Stop pass the
 * request on and change the state once the graph has accepted it. Update must run every frame: it
 * streams the graph and handles the end of the file according to the repeat mode. Close resets the
 * repeat settings and Open begins with it, so they have to be set after Open.
 */
#include "engine/media/VideoPlayer.h"

#include <cstdio>
#include <string>
#include <strings.h>

#include "engine/media/TextureVideoRenderer.h"
#include "platform/video/FilterGraph.h"

using namespace platform::video;

namespace {

bool IsMp3(const std::string& fileName)
{
    // Only the text after the last dot counts, in either case: "a.b.MP3" matches, while a name
    // without a dot does not.
    size_t dot = fileName.rfind('.');
    return dot != std::string::npos && strcasecmp(fileName.c_str() + dot + 1, "mp3") == 0;
}

}  // namespace

VideoPlayer::VideoPlayer(MainGraphics* graphics) : graphics(graphics) {}

// The graph goes first: it holds the renderer.
VideoPlayer::~VideoPlayer() { Close(); }

void VideoPlayer::ThrowResult(const char* text, long result)
{
    char code[16];
    // The mask keeps eight digits where long has 64 bits and a negative result would be
    // sign-extended: E_FAIL prints as 0x80004005.
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result) & 0xFFFFFFFFul);
    throw QFString(text) + "hr=" + code;
}

void VideoPlayer::Open(const QFString& fileName)
{
    try
    {
        Close();
        graph = std::make_unique<FilterGraph>();
        renderer = std::make_unique<TextureVideoRenderer>(graphics);
        // The renderer joins the graph before Render is called, so that it is there to be
        // connected to the file's video. This class keeps ownership and passes a plain pointer.
        HRESULT result = graph->AddFilter(renderer.get(), "TEXTURERENDERER");
        if (FAILED(result))
            ThrowResult("Could not add renderer filter to graph!", result);
        result = graph->AddSourceFilter(fileName.str());
        if (result == VFW_E_NOT_FOUND)
            ThrowResult("Could not add source filter to graph!  (hr==VFW_E_NOT_FOUND)\n"
                        "This sample reads a media file from your windows directory.\n"
                        "This file is missing from this machine.",
                        result);
        if (FAILED(result))
            ThrowResult("Could not add source filter to graph!", result);
        result = graph->FindPin("Output");
        if (FAILED(result))
            ThrowResult("Could not find output pin!", result);
        result = graph->Render();
        if (FAILED(result))
            ThrowResult("Could not render source output pin!", result);
        // The size is read after Render because the renderer reports (0, 0) until it has a
        // texture. A file without a picture keeps that size.
        videoSize = renderer->GetVideoSize();
        // This has to be set before the SetTime call below, which returns at once when nothing is
        // loaded.
        loaded = true;
        if (IsMp3(fileName.str()))
            SetTime(0.5);
    }
    catch (const QFString& e)
    {
        // A half-built graph is torn down before the error goes on, so a failed Open leaves the
        // player unloaded.
        Close();
        throw QFString("VideoPlayerInit->") + e + "->" + fileName;
    }
}

void VideoPlayer::Close()
{
    graph.reset();
    renderer.reset();
    videoSize = Point2DF();
    loaded = false;
    repeatCount = 0;
    repeatsDone = 0;
    repeatMode = Once;
    state = Stopped;
}

void VideoPlayer::Play()
{
    // Asking for the current state again does not reach the graph, and when the graph refuses, the
    // exception leaves the state as it was.
    if (!loaded || state == Playing)
        return;
    if (FAILED(graph->Run()))
        throw "Could not play video";
    state = Playing;
    finished = false;
}

void VideoPlayer::Pause()
{
    if (!loaded || state == Paused)
        return;
    if (FAILED(graph->Pause()))
        throw "Could not pause video";
    state = Paused;
}

void VideoPlayer::Stop()
{
    if (!loaded || state == Stopped)
        return;
    if (FAILED(graph->Stop()))
        throw "Could not stop video";
    state = Stopped;
    repeatsDone = 0;
}

void VideoPlayer::Restart() { SetTime(0); }

void VideoPlayer::Update()
{
    if (!loaded)
        return;
    graph->Stream();
    long code = 0;
    long param1 = 0;
    long param2 = 0;
    // The timeout of 0 makes this a poll: with no event waiting the call fails and the frame is
    // finished.
    if (FAILED(graph->GetEvent(&code, &param1, &param2, 0)))
        return;
    if (code == EC_COMPLETE)
    {
        // In Times mode the count is the total number of plays: with 3, the first and second end
        // restart the file and the third finishes it. A count of 0 or 1 finishes at the first end.
        if (repeatMode == Forever)
            Restart();
        else if (repeatMode == Times && ++repeatsDone < repeatCount)
            Restart();
        else
        {
            // Pausing, unlike Stop, leaves repeatsDone as it is, so the number can still be read
            // afterwards.
            Pause();
            finished = true;
        }
    }
    graph->FreeEventParams(code, param1, param2);
}

void VideoPlayer::SetTime(double seconds)
{
    if (!loaded)
        return;
    const double units = seconds * double(kUnitsPerSecond);
    // The negated test sends NaN as well as negative times to 0. The cap of 9e18 stays below the
    // 64-bit limit of about 9.22e18, beyond which the conversion would be undefined.
    const ReferenceTime at = !(units > 0) ? 0 : units > 9e18 ? ReferenceTime(9e18) : static_cast<ReferenceTime>(units);
    if (FAILED(graph->SetPositions(at)))
        throw QFString("Could not SetTime");
}

double VideoPlayer::GetTime() const
{
    ReferenceTime at = 0;
    if (!loaded || FAILED(graph->GetCurrentPosition(&at)))
        return 0;
    return double(at) / double(kUnitsPerSecond);
}

double VideoPlayer::GetDuration() const
{
    ReferenceTime length = 0;
    if (!loaded || FAILED(graph->GetDuration(&length)))
        return 0;
    return double(length) / double(kUnitsPerSecond);
}

void VideoPlayer::SetRepeatCount(int count)
{
    if (loaded)
        repeatCount = count;
}

// There is no renderer before Open or after Close, and the renderer itself may be without a
// texture, so callers must expect null.
Texture* VideoPlayer::GetTexture() const { return renderer ? renderer->GetTexture() : nullptr; }
