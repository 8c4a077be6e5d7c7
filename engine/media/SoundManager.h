#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Point2D.h"
#include "engine/core/Singleton.h"
#include "platform/Sound.h"

// Plays the game's sounds and its music. Files are read once and kept for the
// whole run (the sound library keeps them decoded); 32 sample handles play
// them. Sounds placed in the world are
// attenuated and panned by their distance from the listener, which follows
// the view; one handle at a time carries the looping music.
//
// Until Init opens the digital driver, and for good when it cannot, the
// manager is silent: every operation does nothing and answers 0.
// Names are paths relative to the current directory, compared exactly.
// Only the window thread calls it.
class SoundManager : public SimpleSingleton<SoundManager>
{
public:
    static constexpr int HandleCount = 32;
    // A source x of this value marks a sound that is not positional.
    static constexpr float NotPositional = 1000000.0f;

    SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void Init();

    // Reads the file into the cache unless it is there already. A file that
    // cannot be read is cached without data and never plays.
    void Load(const std::string& name);

    // Start a sound; each answers the handle index, or -1 when the sound
    // cannot be read or every handle plays (a paused sound gives way).
    int PlaySound(const std::string& name);
    int PlaySoundEx(const std::string& name, bool loop);
    int PlayLooped(const std::string& name);  // the sound must be loaded
    // Starts looping music (loaded before) unless it is the current music:
    // then the music plays on undisturbed and the answer is -1.
    int PlayMusic(const std::string& name);
    int PlaySample(const std::string& name, bool isMusic);

    void StopSound(int handle);  // -1 does nothing
    void StopSounds();           // every handle but the music
    void StopAll();              // and forgets the music
    void PauseSounds();          // every handle but the music
    void ResumeSounds();

    // Volumes 0..1.
    void SetSoundVolume(float volume);
    float GetSoundVolume() const;
    void SetMusicVolume(float volume);
    float GetMusicVolume() const;
    void MuteMusic();
    void UnmuteMusic();

    // Where the next sound started plays; it applies to that one sound only.
    void SetSoundPosition(const Point2DF& position);
    // The centre of the view; every sound handle is re-attenuated and re-panned.
    void SetListenerPosition(const Point2DF& position);

    // Volume (sound volume scaled by distance, at least a fifth of it) and pan
    // (0 left .. 1 right) of a source heard from the listener.
    void ComputeVolumePan(const Point2DF& source, const Point2DF& listener, float& volume,
                          float& pan) const;

    bool IsEnabled() const { return enabled; }
    int GetMusicHandle() const { return musicHandle; }
    // The sample handle at index, null when there is none.
    AilSample* GetHandle(int index) const;
    // Every start of a sound or music on a handle gets a new number (from 1
    // on), so that whoever keeps a handle index can tell later whether the
    // handle still carries the sound it started; 0 for no handle or none
    // started on it yet.
    unsigned GetStartNumber(int index) const;
    // Bytes of the sound files held in the cache.
    size_t GetCacheBytes() const;

private:
    // The first done handle; when none is, the handle of the oldest paused
    // sound, ended. -1 when every handle plays.
    int FreeHandle();

    bool enabled = false;
    AilDriver* driver = nullptr;
    std::vector<AilSample*> handles;
    Point2DF handlePositions[HandleCount];
    bool handleIsMusic[HandleCount] = {};
    unsigned handleStart[HandleCount] = {};
    unsigned lastStart = 0;
    int musicHandle = -1;
    std::string musicName;

    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    float savedMusicVolume = 1.0f;

    Point2DF listenerPosition;
    Point2DF soundPosition;

    // Per name the bytes as read (size in front), empty when unreadable.
    std::map<std::string, std::vector<unsigned char>> cache;
};
