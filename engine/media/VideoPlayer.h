#pragma once

#include <memory>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"

class MainGraphics;
class Texture;
class TextureVideoRenderer;
namespace platform::video {
class FilterGraph;
}

// A media file played into a texture: the filter graph with the file as its
// source and a TextureVideoRenderer as its video renderer. Only the window
// thread uses it:
//
//   VideoPlayer* player = new VideoPlayer(Kernel::GI().GetGraphics());
//   player->Open("res_\\Video\\clip.avi");   // throws QFString
//   player->SetRepeatMode(VideoPlayer::Forever);
//   player->Play();                          // throws const char*
//   each frame: player->Update();  then draw player->GetTexture(), whose
//               picture is player->GetVideoSize() in its top-left corner
//
// A player registered in the VideoPlayerManager gives its texture up before
// a device reset.
class VideoPlayer
{
public:
    enum State
    {
        Playing = 0,
        Paused = 1,
        Stopped = 2,
    };
    enum RepeatMode
    {
        Once = 0,
        Forever = 1,
        Times = 2,  // the repeat count's number of times
    };

    explicit VideoPlayer(MainGraphics* graphics = nullptr);
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Closes what was open and opens the file, stopped on its start; an
    // "mp3" file starts at 0.5 s. Throws "VideoPlayerInit->" + what failed
    // + "hr=" + the result code + "->" + the file name.
    void Open(const QFString& fileName);
    void Close();

    // Each throws its zero-terminated text when the graph refuses: "Could
    // not play video", "Could not pause video", "Could not stop video".
    void Play();
    void Pause();
    void Stop();  // back to the start
    // Once a frame: streams the picture due and takes one waiting event of
    // the graph; the stream's end repeats or finishes as the mode says.
    void Update();

    // Seconds; SetTime throws "Could not SetTime". 0 when not loaded.
    void SetTime(double seconds);
    double GetTime() const;
    double GetDuration() const;

    // Only while loaded (opening sets it back to 0).
    void SetRepeatCount(int count);
    void SetRepeatMode(int mode) { repeatMode = mode; }
    int GetRepeatMode() const { return repeatMode; }
    int GetRepeatCount() const { return repeatCount; }
    int GetRepeatsDone() const { return repeatsDone; }

    bool IsLoaded() const { return loaded; }
    int GetState() const { return state; }
    bool IsFinished() const { return finished; }
    Point2DF GetVideoSize() const { return videoSize; }
    TextureVideoRenderer* GetRenderer() const { return renderer.get(); }
    // The renderer's texture; null before the first picture and after it
    // was given up.
    Texture* GetTexture() const;

private:
    [[noreturn]] static void ThrowResult(const char* text, long result);
    void Restart();

    MainGraphics* graphics;
    std::unique_ptr<platform::video::FilterGraph> graph;
    std::unique_ptr<TextureVideoRenderer> renderer;
    Point2DF videoSize;
    bool loaded = false;
    int state = Stopped;
    int repeatMode = Once;
    int repeatCount = 0;
    int repeatsDone = 0;
    bool finished = false;
};
