#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Sound.h"
#include "platform/flash/SwfHeader.h"

namespace platform::flash {

class SwfMovie;

// The clock movies play by, in seconds; the steady clock unless a test puts
// in one of its own (null restores it).
using FlashClock = double (*)();
void SetFlashClock(FlashClock clock);
double FlashNow();

// Where a movie's sound plays: a sample handle of the sound library and the
// volume to play at. The handle is the movie's until its sound ends or the
// movie stops; a null handle leaves the movie silent.
struct FlashSoundHandle
{
    AilSample* sample = nullptr;
    float volume = 1.0f;
};
using FlashSoundSource = std::function<FlashSoundHandle()>;

// The windowless Flash control as its host drives it: a movie is loaded by
// path, played on its own clock from its header's frame rate, asked for its
// frames and whether it plays, stopped, and drawn into a 32-bit picture. It
// shows the video stream a SWF file carries (scaled to fit the rectangle,
// white around it) and plays its sound through the sound library; the
// timeline plays once and stands on its last frame. Frames count from 0.
//
// Time moves on whenever the control is asked anything or draws; when the picture
// changes, it tells its site (SetInvalidate), as the control asks its site
// to repaint. Only the thread that made it uses it.
class FlashControl
{
public:
    FlashControl();
    ~FlashControl();
    FlashControl(const FlashControl&) = delete;
    FlashControl& operator=(const FlashControl&) = delete;

    // The Movie property: loads the file, standing on frame 0, not playing.
    // A file that cannot be loaded leaves no movie; GetError says why.
    void PutMovie(const std::string& path);
    // Plays on from the current frame, with the sound from that frame's
    // time; false without a movie.
    bool Play();
    // The timeline stands where it is; the sound ends.
    void StopPlay();
    bool IsPlaying();
    // -1 without a movie.
    int TotalFrames();
    int CurrentFrame();
    // Goes to the frame (clamped to the movie) and stands there.
    void GotoFrame(int frame);
    // "Low", "Medium" or "High": how the picture is scaled.
    void PutQuality2(const std::string& quality);
    void PutWMode(const std::string& mode) { wmode = mode; }
    const std::string& GetWMode() const { return wmode; }
    // The in-place rectangle the movie is fitted into.
    void SetObjectRects(int width, int height);

    // The site's repaint request.
    void SetInvalidate(std::function<void()> invalidate);
    // Where the sound plays; without a source the movie is silent.
    void SetSoundSource(FlashSoundSource source);

    // Draws the current picture into rows of 32-bit pixels (memory order B,
    // G, R, A) of the rectangle's size, stride in bytes. False without a
    // movie or a rectangle.
    bool Draw(uint8_t* pixels, int width, int height, int stride);

    // Why the last PutMovie left no movie; empty when it loaded.
    const std::string& GetError() const { return error; }
    bool HasMovie() const { return movie != nullptr; }
    const SwfHeader& GetHeader() const;
    // The sample the movie's sound plays on, null when none plays.
    AilSample* GetSoundSample() const { return soundSample; }

private:
    // Brings the timeline to the clock's time; ends the movie at its end.
    void Advance();
    double FrameRate() const;
    void StartSound();
    void EndSound();
    void Invalidate();

    std::unique_ptr<SwfMovie> movie;
    std::string error;
    std::string wmode = "Window";
    int scaleFlags;
    int rectWidth = 0, rectHeight = 0;

    bool playing = false;
    int frame = 0;            // the current frame
    double startTime = 0;     // the clock's time at which frame 0 began, while playing
    int shownPicture = -1;    // the video picture the last invalidation was for
    // The picture scaled to the stage's place in the rectangle.
    std::vector<uint8_t> picture;
    int pictureOf = -2;       // the video picture it holds (-2: none)
    int fitWidth = 0, fitHeight = 0;

    std::function<void()> invalidate;
    FlashSoundSource soundSource;
    AilSample* soundSample = nullptr;
};

}  // namespace platform::flash
