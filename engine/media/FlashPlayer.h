#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::flash {
class FlashControl;
}

// Receives a movie's events. Both do nothing here.
class FlashListener
{
public:
    virtual ~FlashListener() = default;
    virtual void OnMovieEnded() {}
    virtual void OnFSCommand(const std::string& command, const std::string& arguments)
    {
        (void)command;
        (void)arguments;
    }
};

// Hosts the windowless Flash control: loads a movie into it, follows
// whether it plays, and has it draw into an off-screen 32-bit picture (rows
// top-down, B, G, R, A) whenever it asked to be repainted. The movie's sound
// plays on a free handle of the sound manager at its sound volume. Only the
// window thread uses it.
class FlashPlayer : public FlashListener
{
public:
    enum State
    {
        Stopped = 0,  // idle, or stopped on request
        Playing = 1,
        Ended = 2,    // the control stopped by itself
    };

    FlashPlayer();
    ~FlashPlayer() override;
    FlashPlayer(const FlashPlayer&) = delete;
    FlashPlayer& operator=(const FlashPlayer&) = delete;

    // Loads path (an engine path, taken as it is) and, unless a stop was
    // requested, plays it; false when it cannot play. Makes the picture of
    // width x height. window: unused (the picture is the screen's kind).
    bool LoadMovie(const std::string& path, int width, int height, void* window = nullptr);
    // Has the control draw into the picture; false when it cannot.
    bool Draw();
    // Draws only when the control asked to be repainted since the last
    // successful draw (and once at first); answers whether it drew.
    bool DrawIfNeeded();
    // While playing: when the control no longer plays, the state becomes
    // ended and, unless a stop was requested, OnMovieEnded is called.
    void Poll();

    // -1 without a control or a movie.
    int GetTotalFrames();
    int GetCurrentFrame();
    bool IsPlaying();
    void GotoAndPlay(int frame);
    // Counts the request; unless ended, the state becomes stopped; the first
    // request of a movie that has not ended stops the control.
    void StopPlay();
    // 0 "Low", 1 "Medium", 2 "High".
    void SetQuality(int index);

    // The picture, width x height 32-bit pixels; null before LoadMovie.
    const uint8_t* GetBits() const { return bits.empty() ? nullptr : bits.data(); }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetState() const { return state; }
    int GetStopRequests() const { return stopRequests; }
    bool NeedsRedraw() const { return redrawNeeded; }
    // Why the movie could not be loaded; empty when it was.
    std::string GetError() const;
    platform::flash::FlashControl* GetControl() const { return control.get(); }

private:
    void CreateBitmap();

    int state = Stopped;
    std::unique_ptr<platform::flash::FlashControl> control;
    int stopRequests = 0;
    bool redrawNeeded = true;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;
};
