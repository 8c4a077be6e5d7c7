/*
 * Plays a movie without a timer: the public calls that depend on time first run Advance, which
 * turns the clock's distance from startTime into a frame, ends the movie when its frames run out
 * and asks for a repaint when the video picture changes. Play sets startTime and starts the sound
 * at the same position; the two then run independently. Draw paints white, then copies in a scaled
 * picture that is cached until the picture, its size or the quality changes. The sample is given
 * an address inside the movie's own sound buffer, so the sound is ended before the movie is
 * replaced or destroyed.
 */
#include "platform/flash/FlashControl.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/flash/SwfMovie.h"

namespace platform::flash {
namespace {

// A header rate of 0 (or one too slow to be meant) plays at the rate the
// authoring tools default to.
constexpr double kDefaultFrameRate = 12.0;
constexpr double kSlowestFrameRate = 0.01;

double SteadySeconds()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Atomic, so replacing the clock on one thread while another reads it is no data race.
std::atomic<FlashClock> flashClock{&SteadySeconds};

constexpr uint32_t kWhite = 0xFFFFFFFFu;

}  // namespace

void SetFlashClock(FlashClock clock) { flashClock.store(clock ? clock : &SteadySeconds); }

double FlashNow() { return flashClock.load()(); }

FlashControl::FlashControl() : scaleFlags(SWS_BICUBIC) {}

FlashControl::~FlashControl() { EndSound(); }

void FlashControl::PutMovie(const std::string& path)
{
    EndSound();
    playing = false;
    frame = 0;
    shownPicture = -1;
    picture.clear();
    // -2 rather than -1, since PictureAt answers -1 for a frame that has no picture yet.
    pictureOf = -2;
    auto loaded = std::make_unique<SwfMovie>();
    error.clear();
    if (loaded->Open(path, error))
        movie = std::move(loaded);
    else
        movie.reset();
    Invalidate();
}

const SwfHeader& FlashControl::GetHeader() const
{
    static const SwfHeader none;
    return movie ? movie->GetHeader() : none;
}

double FlashControl::FrameRate() const
{
    double rate = movie ? movie->GetHeader().frameRate : 0.0;
    return rate < kSlowestFrameRate ? kDefaultFrameRate : rate;
}

bool FlashControl::Play()
{
    if (!movie)
        return false;
    // Catches up first, so a movie that ran out since the last call counts as stopped and is
    // started again, from its last frame rather than from 0.
    Advance();
    if (playing)
        return true;
    playing = true;
    // Dates the start back by the frames already passed: at 12 frames per second, frame 24 puts it
    // two seconds before now.
    startTime = FlashNow() - frame / FrameRate();
    StartSound();
    Advance();
    return true;
}

void FlashControl::StopPlay()
{
    // Must come before playing is cleared, or the timeline would stand on the frame of the last
    // query instead of the present one.
    Advance();
    playing = false;
    EndSound();
}

bool FlashControl::IsPlaying()
{
    Advance();
    return playing;
}

int FlashControl::TotalFrames() { return movie ? movie->GetHeader().frameCount : -1; }

int FlashControl::CurrentFrame()
{
    Advance();
    return movie ? frame : -1;
}

void FlashControl::GotoFrame(int to)
{
    if (!movie)
        return;
    Advance();
    playing = false;
    EndSound();
    // The inner max keeps the range valid for a header with 0 frames.
    frame = std::clamp(to, 0, std::max(movie->GetHeader().frameCount - 1, 0));
    int now = movie->PictureAt(frame);
    if (now != shownPicture)
    {
        shownPicture = now;
        Invalidate();
    }
}

void FlashControl::PutQuality2(const std::string& quality)
{
    // Any other string, "High" included, selects bicubic, which is also the constructor's choice.
    int flags = quality == "Low" ? SWS_POINT : quality == "Medium" ? SWS_BILINEAR : SWS_BICUBIC;
    if (flags != scaleFlags)
    {
        scaleFlags = flags;
        pictureOf = -2;
        Invalidate();
    }
}

void FlashControl::SetObjectRects(int width, int height)
{
    rectWidth = std::max(width, 0);
    rectHeight = std::max(height, 0);
    Invalidate();
}

void FlashControl::SetInvalidate(std::function<void()> handler) { invalidate = std::move(handler); }

void FlashControl::SetSoundSource(FlashSoundSource source) { soundSource = std::move(source); }

void FlashControl::Invalidate()
{
    if (invalidate)
        invalidate();
}

void FlashControl::Advance()
{
    // Forgetting a finished handle keeps later calls from ending it.
    if (soundSample && AIL_sample_status(soundSample) == AIL_SAMPLE_DONE)
        soundSample = nullptr;  // played out, or ended by the sound's owner
    if (!movie || !playing)
        return;
    const int total = movie->GetHeader().frameCount;
    double elapsed = (FlashNow() - startTime) * FrameRate();
    // 24 frames at 12 per second end once two seconds have passed.
    if (total <= 0 || elapsed >= total)
    {
        frame = std::max(total - 1, 0);
        playing = false;
        EndSound();
    }
    else
    {
        // A clock that was set back gives a negative time, which is held at frame 0.
        frame = std::max(static_cast<int>(elapsed), 0);
    }
    int now = movie->PictureAt(frame);
    // Several frames may share one video picture; moving between those needs no repaint.
    if (now != shownPicture)
    {
        shownPicture = now;
        Invalidate();
    }
}

void FlashControl::StartSound()
{
    EndSound();
    if (!soundSource || !movie)
        return;
    const std::vector<int16_t>& sound = movie->GetSound();
    // The cast comes before the doubling, so the index is even and playback begins on a left
    // sample.
    size_t from = static_cast<size_t>(frame / FrameRate() * SwfMovie::SoundRate) * 2;
    if (from >= sound.size())
        return;
    FlashSoundHandle handle = soundSource();
    if (!handle.sample)
        return;
    AIL_init_sample(handle.sample, AIL_FORMAT_STEREO_16, 0);
    AIL_set_sample_address(handle.sample, sound.data() + from, (sound.size() - from) * sizeof(int16_t));
    AIL_set_sample_playback_rate(handle.sample, SwfMovie::SoundRate);
    AIL_set_sample_volume_pan(handle.sample, handle.volume, 0.5f);
    AIL_start_sample(handle.sample);
    // Remembered only if it really started; otherwise the movie runs on silently.
    if (AIL_sample_status(handle.sample) == AIL_SAMPLE_PLAYING)
        soundSample = handle.sample;
}

void FlashControl::EndSound()
{
    if (soundSample && AIL_sample_status(soundSample) != AIL_SAMPLE_DONE)
        AIL_end_sample(soundSample);
    soundSample = nullptr;
}

bool FlashControl::Draw(uint8_t* pixels, int width, int height, int stride)
{
    if (!movie || !pixels || width <= 0 || height <= 0 || stride < width * 4)
        return false;
    Advance();
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(pixels + size_t(stride) * y), width, kWhite);

    // The stage keeps its shape inside the rectangle.
    const SwfHeader& header = movie->GetHeader();
    // The smaller ratio wins: a 400x300 stage in 800x800 scales by 2 to 800x600, with 100 white
    // rows above and below. ReadSwfHeader refuses stages under one pixel, so neither divisor is 0.
    double scale = std::min(double(width) / header.Width(), double(height) / header.Height());
    int w = std::clamp(static_cast<int>(std::lround(header.Width() * scale)), 1, width);
    int h = std::clamp(static_cast<int>(std::lround(header.Height() * scale)), 1, height);
    int x0 = (width - w) / 2;
    int y0 = (height - h) / 2;

    int wanted = movie->PictureAt(frame);
    if (wanted < 0)
        return true;
    if (wanted != pictureOf || w != fitWidth || h != fitHeight)
    {
        // Decoded into a separate buffer, so a failure leaves the previous picture intact.
        std::vector<uint8_t> scaled(size_t(w) * h * 4);
        if (movie->DecodePicture(wanted, scaled.data(), w, h, w * 4, scaleFlags))
        {
            picture.swap(scaled);
            pictureOf = wanted;
            fitWidth = w;
            fitHeight = h;
        }
    }
    // After a failed decode the previous picture is still shown if its size fits; otherwise the
    // rectangle stays white.
    if (picture.empty() || fitWidth != w || fitHeight != h)
        return true;
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels + size_t(stride) * (y0 + y) + size_t(x0) * 4, picture.data() + size_t(w) * 4 * y,
                    size_t(w) * 4);
    return true;
}

}  // namespace platform::flash
