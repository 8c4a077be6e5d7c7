/*
 * Reads sound files into a cache, starts them on a pool of sample handles and keeps their volume
 * and pan in step with the settings and the listener. A start goes through PlaySample, which looks
 * the name up in the cache, takes a handle from FreeHandle and records its position, kind and
 * start number in arrays that share the handle's index. The stop, pause and volume methods later
 * walk the handles by those records. Init has to succeed first, since the work on handles is
 * guarded by the enabled flag.
 */
#include "engine/media/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/kernel/Log.h"

namespace {

// Beyond this distance a sound keeps its lowest level.
constexpr float AttenuationDistance = 1700.0f;
constexpr float MinimumAttenuation = 0.2f;
// A horizontal offset of this much pans fully to one side...
constexpr float PanDistance = 600.0f;
// ...fading back to the centre as the vertical offset grows to this.
constexpr float PanFadeHeight = 1200.0f;
constexpr float MinPan = 0.05f;
constexpr float MaxPan = 0.95f;
// Every sound plays this much above its own rate.
constexpr int RateRaise = 1000;
constexpr int RawRate = 44100;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

SoundManager::SoundManager()
{
    std::fill(std::begin(handlePositions), std::end(handlePositions),
              Point2DF(NotPositional, NotPositional));
}

void SoundManager::Init()
{
    // A second call after success changes nothing; after a failed open the flag is still false, so
    // another call tries again.
    if (enabled)
        return;
    soundVolume = 1.0f;
    musicVolume = 1.0f;
    AIL_set_redist_directory("*redist");
    AIL_startup();
    driver = AIL_open_digital_driver(44100, 16, 2, 0);
    if (!driver)
    {
        LogWrite(QFString("Sound is off: ") + AIL_last_error());
        return;
    }
    enabled = true;
    std::fill(std::begin(handlePositions), std::end(handlePositions),
              Point2DF(NotPositional, NotPositional));
    std::fill(std::begin(handleIsMusic), std::end(handleIsMusic), false);
    for (int i = 0; i < HandleCount; ++i)
    {
        // The pool may end up smaller than HandleCount, which is why the loops and bounds checks
        // use handles.size().
        AilSample* sample = AIL_allocate_sample_handle(driver);
        if (!sample)
            break;
        handles.push_back(sample);
    }
    musicHandle = -1;
}

void SoundManager::Load(const std::string& name)
{
    if (!enabled || cache.count(name))
        return;
    cache[name] = AIL_file_read(name);
}

int SoundManager::PlaySound(const std::string& name)
{
    if (!enabled)
        return 0;
    Load(name);
    return PlaySample(name, false);
}

int SoundManager::PlaySoundEx(const std::string& name, bool loop)
{
    if (!enabled)
        return 0;
    Load(name);
    return loop ? PlayLooped(name) : PlaySample(name, false);
}

int SoundManager::PlayLooped(const std::string& name)
{
    if (!enabled)
        return 0;
    int handle = PlaySample(name, false);
    if (handle != -1)
        AIL_set_sample_loop_count(handles[handle], 0);
    return handle;
}

int SoundManager::PlayMusic(const std::string& name)
{
    if (!enabled)
        return 0;
    // Asking for the current music again must not restart it, so callers can repeat the request
    // freely.
    if (name == musicName)
        return -1;
    // The old music ends before the new one starts, so its handle counts as done and FreeHandle
    // can give it out again.
    if (musicHandle != -1)
        AIL_end_sample(handles[musicHandle]);
    int handle = PlaySample(name, true);
    if (handle == -1)
        return -1;
    // A loop count of 0 means repeat without end, not play zero times.
    AIL_set_sample_loop_count(handles[handle], 0);
    musicName = name;
    musicHandle = handle;
    return handle;
}

int SoundManager::PlaySample(const std::string& name, bool isMusic)
{
    if (!enabled)
        return 0;
    auto entry = cache.find(name);
    // An unreadable file has an empty entry and stops here, before a handle is taken and before
    // the size in front is read.
    if (entry == cache.end() || entry->second.size() < sizeof(std::uint32_t))
        return -1;

    int index = FreeHandle();
    if (index == -1)
        return -1;
    AilSample* sample = handles[index];

    const std::vector<unsigned char>& bytes = entry->second;
    std::uint32_t size = 0;
    // Copied out rather than read through a cast pointer, because the byte buffer promises no
    // alignment for a 32-bit value.
    std::memcpy(&size, bytes.data(), sizeof size);
    const unsigned char* data = bytes.data() + sizeof size;
    if (!AIL_set_named_sample_file(sample, name, data, size))
    {
        // Not a sound file: the bytes are taken as 16-bit stereo samples.
        AIL_init_sample(sample, AIL_FORMAT_STEREO_16, 0);
        AIL_set_sample_address(sample, data, size);
        AIL_set_sample_playback_rate(sample, RawRate);
    }

    float volume = 0.0f;
    float pan = 0.0f;
    AIL_sample_volume_pan(sample, &volume, &pan);
    // Music keeps the pan read from the sample and scales its volume. For a sound, both values are
    // replaced below by those computed from its position.
    volume = Clamp01(volume * (isMusic ? musicVolume : soundVolume));
    if (!isMusic)
    {
        // Remembered per handle so that SetListenerPosition can work the sound out again when the
        // view moves.
        handlePositions[index] = soundPosition;
        ComputeVolumePan(soundPosition, listenerPosition, volume, pan);
    }
    AIL_set_sample_volume_pan(sample, volume, pan);

    // Added to the rate the sample has by now, so this must follow the choice of format above: raw
    // data at 44100 plays at 45100.
    AIL_set_sample_playback_rate(sample, AIL_sample_playback_rate(sample) + RateRaise);

    AIL_start_sample(sample);
    handleIsMusic[index] = isMusic;
    // Counted up before use, so the first start gets 1 and 0 stays free to mean none. FreeHandle
    // compares these numbers to find the oldest sound.
    handleStart[index] = ++lastStart;
    // Only x is reset, as ComputeVolumePan looks at x alone to tell whether a sound is positional.
    soundPosition.x = NotPositional;
    return index;
}

int SoundManager::FreeHandle()
{
    for (size_t i = 0; i < handles.size(); ++i)
        if (AIL_sample_status(handles[i]) == AIL_SAMPLE_DONE)
            return static_cast<int>(i);
    // A paused handle is never done, and the level does not resume what it
    // paused under a screen: without this, every visit of the in-game menu
    // would strand the sounds it paused until no handle was left. So when
    // none is done, the oldest paused sound is ended and its handle reused.
    int oldest = -1;
    // With no handle done and paused sounds numbered 12, 7 and 9, the one numbered 7 gives way.
    // Playing sounds and music are passed over.
    for (size_t i = 0; i < handles.size(); ++i)
        if (!handleIsMusic[i] && AIL_sample_status(handles[i]) == AIL_SAMPLE_STOPPED &&
            (oldest == -1 || handleStart[i] < handleStart[oldest]))
            oldest = static_cast<int>(i);
    if (oldest != -1)
        AIL_end_sample(handles[oldest]);
    return oldest;
}

void SoundManager::StopSound(int handle)
{
    if (!enabled || handle < 0 || handle >= static_cast<int>(handles.size()))
        return;
    AIL_end_sample(handles[handle]);
}

void SoundManager::StopSounds()
{
    if (!enabled)
        return;
    for (size_t i = 0; i < handles.size(); ++i)
        if (!handleIsMusic[i])
            AIL_end_sample(handles[i]);
}

void SoundManager::StopAll()
{
    if (!enabled)
        return;
    for (AilSample* sample : handles)
        AIL_end_sample(sample);
    // Without clearing the name, PlayMusic would take the same music for still current and refuse
    // to start it.
    musicName.clear();
    musicHandle = -1;
}

void SoundManager::PauseSounds()
{
    if (!enabled)
        return;
    for (size_t i = 0; i < handles.size(); ++i)
        if (!handleIsMusic[i])
            AIL_stop_sample(handles[i]);
}

void SoundManager::ResumeSounds()
{
    if (!enabled)
        return;
    // Only paused handles resume; one that had finished by itself is left alone.
    for (size_t i = 0; i < handles.size(); ++i)
        if (!handleIsMusic[i] && AIL_sample_status(handles[i]) == AIL_SAMPLE_STOPPED)
            AIL_resume_sample(handles[i]);
}

void SoundManager::SetSoundVolume(float volume)
{
    if (!enabled)
        return;
    soundVolume = volume;
    for (size_t i = 0; i < handles.size(); ++i)
    {
        if (static_cast<int>(i) == musicHandle)
            continue;
        float oldVolume = 0.0f;
        float pan = 0.0f;
        // Read for the pan, which is written back unchanged with the new volume.
        AIL_sample_volume_pan(handles[i], &oldVolume, &pan);
        AIL_set_sample_volume_pan(handles[i], Clamp01(volume), pan);
    }
}

float SoundManager::GetSoundVolume() const { return enabled ? soundVolume : 0.0f; }

void SoundManager::SetMusicVolume(float volume)
{
    if (!enabled)
        return;
    // Stored even when no music plays, because PlaySample applies it to the next music. Music
    // started while muted is therefore silent until UnmuteMusic.
    musicVolume = volume;
    if (musicHandle == -1)
        return;
    float oldVolume = 0.0f;
    float pan = 0.0f;
    AIL_sample_volume_pan(handles[musicHandle], &oldVolume, &pan);
    AIL_set_sample_volume_pan(handles[musicHandle], Clamp01(volume), pan);
}

float SoundManager::GetMusicVolume() const { return enabled ? musicVolume : 0.0f; }

void SoundManager::MuteMusic()
{
    if (!enabled)
        return;
    savedMusicVolume = musicVolume;
    SetMusicVolume(0.0f);
}

void SoundManager::UnmuteMusic()
{
    if (!enabled)
        return;
    SetMusicVolume(savedMusicVolume);
}

void SoundManager::SetSoundPosition(const Point2DF& position)
{
    if (!enabled)
        return;
    soundPosition = position;
}

void SoundManager::SetListenerPosition(const Point2DF& position)
{
    if (!enabled)
        return;
    listenerPosition = position;
    for (size_t i = 0; i < handles.size(); ++i)
    {
        if (handleIsMusic[i])
            continue;
        float volume = 0.0f;
        float pan = 0.0f;
        // Sounds without a position come out centred at the plain sound volume, wherever the
        // listener is.
        ComputeVolumePan(handlePositions[i], listenerPosition, volume, pan);
        AIL_set_sample_volume_pan(handles[i], volume, pan);
    }
}

void SoundManager::ComputeVolumePan(const Point2DF& source, const Point2DF& listener, float& volume,
                                    float& pan) const
{
    if (!enabled)
    {
        volume = 0.0f;
        pan = 0.0f;
        return;
    }
    // Exact comparison works here because the marker is assigned, never calculated, and a float
    // holds it exactly.
    if (source.x == NotPositional)
    {
        volume = soundVolume;
        pan = 0.5f;
        return;
    }
    Point2DF d = listener - source;
    // At distance 850 the factor is 0.5; the floor of 0.2 is reached at 1360 and holds from there
    // on.
    float factor = std::max(1.0f - d.Length() / AttenuationDistance, MinimumAttenuation);
    volume = soundVolume * factor;
    float nearness = std::max(1.0f - std::fabs(d.y) / PanFadeHeight, 0.0f);
    // A source 150 to the right on the listener's level has d.x = -150 and pans to 0.75; at a
    // vertical offset of 600 nearness is 0.5, giving 0.625. The clamp keeps a little sound on the
    // far side.
    pan = std::clamp(0.5f - (d.x / PanDistance) * nearness, MinPan, MaxPan);
}

AilSample* SoundManager::GetHandle(int index) const
{
    if (index < 0 || index >= static_cast<int>(handles.size()))
        return nullptr;
    return handles[index];
}

unsigned SoundManager::GetStartNumber(int index) const
{
    if (index < 0 || index >= static_cast<int>(handles.size()))
        return 0;
    return handleStart[index];
}

size_t SoundManager::GetCacheBytes() const
{
    // Counts the size field in front of each file too; unreadable files add nothing.
    size_t bytes = 0;
    for (const auto& entry : cache)
        bytes += entry.second.size();
    return bytes;
}
