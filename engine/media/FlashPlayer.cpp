/*
 * Connects the Flash control to an off-screen picture, the sound manager and a playback state. The
 * control calls back when its picture is out of date, and the owner calls DrawIfNeeded and Poll
 * repeatedly to refresh the picture and to notice the end of the movie. LoadMovie must come first,
 * since the picture has no memory until then.
 */
#include "engine/media/FlashPlayer.h"

#include "engine/media/SoundManager.h"
#include "platform/flash/FlashControl.h"

namespace {

// The sound manager hands out its handles from the first; the movie takes
// the last one free, so that the music started over a movie (the credits)
// finds its usual handle.
platform::flash::FlashSoundHandle FreeSoundHandle()
{
    SoundManager& sounds = SoundManager::GI();
    platform::flash::FlashSoundHandle handle;
    if (!sounds.IsEnabled())
        return handle;
    for (int i = SoundManager::HandleCount - 1; i >= 0; --i)
    {
        AilSample* sample = sounds.GetHandle(i);
        if (sample && AIL_sample_status(sample) == AIL_SAMPLE_DONE)
        {
            handle.sample = sample;
            handle.volume = sounds.GetSoundVolume();
            break;
        }
    }
    return handle;
}

}  // namespace

FlashPlayer::FlashPlayer() : control(std::make_unique<platform::flash::FlashControl>())
{
    control->PutWMode("Transparent");
    control->SetInvalidate([this]() { redrawNeeded = true; });
    control->SetSoundSource(&FreeSoundHandle);
}

FlashPlayer::~FlashPlayer() = default;

bool FlashPlayer::LoadMovie(const std::string& path, int movieWidth, int movieHeight, void* window)
{
    (void)window;
    control->PutMovie(path);
    if (stopRequests == 0 && !control->Play())
        return false;
    width = movieWidth;
    height = movieHeight;
    CreateBitmap();
    control->SetObjectRects(width, height);
    state = Playing;
    return true;
}

void FlashPlayer::CreateBitmap()
{
    // Four bytes per pixel, so 640 x 480 takes 1,228,800 bytes. A width or height of zero or less
    // leaves the vector empty, and Draw then answers false.
    bits.assign(size_t(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4, 0);
}

bool FlashPlayer::Draw()
{
    if (bits.empty())
        return false;
    return control->Draw(bits.data(), width, height, width * 4);
}

bool FlashPlayer::DrawIfNeeded()
{
    if (!redrawNeeded)
        return false;
    if (!Draw())
        return false;
    // Cleared only after a successful draw, so a failed one is tried again on the next call.
    redrawNeeded = false;
    return true;
}

void FlashPlayer::Poll()
{
    if (state != Playing || control->IsPlaying())
        return;
    // Set before the event, so that the end is reported once and a handler that loads another
    // movie keeps its Playing state.
    state = Ended;
    if (stopRequests == 0)
        OnMovieEnded();
}

int FlashPlayer::GetTotalFrames() { return control ? control->TotalFrames() : -1; }

int FlashPlayer::GetCurrentFrame() { return control ? control->CurrentFrame() : -1; }

bool FlashPlayer::IsPlaying() { return control && control->IsPlaying(); }

void FlashPlayer::GotoAndPlay(int frame)
{
    control->GotoFrame(frame);
    control->Play();
}

void FlashPlayer::StopPlay()
{
    // Counted even after the movie has ended; a non-zero count keeps LoadMovie from calling Play
    // and Poll from calling OnMovieEnded.
    ++stopRequests;
    if (state == Ended)
        return;
    state = Stopped;
    if (stopRequests == 1 && control)
        control->StopPlay();
}

void FlashPlayer::SetQuality(int index)
{
    static const char* const names[] = {"Low", "Medium", "High"};
    if (index >= 0 && index <= 2)
        control->PutQuality2(names[index]);
}

std::string FlashPlayer::GetError() const { return control->GetError(); }
