/*
 * Plays small generated WAV files through SoundManager and reads the result back from the AIL
 * sample behind each handle. Effects and music share 32 handles, and a start takes the lowest free
 * one, so the tests can name the handle they expect. A sample is playing, stopped (paused) or
 * done, and a done one is free again. The last test runs the manager without an audio device,
 * where calls are accepted but have no effect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/media/SoundManager.h"
#include "tests/platform/WavBytes.h"
#include "tests/support/TestSupport.h"

using testsupport::ScopedCurrentDir;
using testsupport::TempDir;
using testsupport::WavBytes;

namespace {

const char* const LongSound = "Sound\\long.wav";    // still playing when a test ends
const char* const ShortSound = "Sound\\click.wav";
const char* const MusicA = "Music\\a.wav";
const char* const MusicB = "Music\\b.wav";

// Pan runs from left to right with 0.5 in the middle.
struct VolumePan
{
    float volume;
    float pan;
};

VolumePan Read(AilSample* sample)
{
    // Starts at -1, a value no sample has, so a query that wrote nothing would show.
    VolumePan v{-1, -1};
    AIL_sample_volume_pan(sample, &v.volume, &v.pan);
    return v;
}

class SoundManagerTest : public ::testing::Test
{
protected:
    // The current directory is changed before the files are written and before sound looks for
    // them by relative path; the member order dir, here, sound ensures this.
    SoundManagerTest() : here(dir.Path())
    {
        dir.Write(LongSound, WavBytes(22050, 1, 20000));
        dir.Write(ShortSound, WavBytes(22050, 1, 30));
        dir.Write(MusicA, WavBytes(22050, 2, 500));
        dir.Write(MusicB, WavBytes(22050, 2, 500));
    }
    // A destructor's body runs before the members go, so the audio is shut down while sound and
    // the files still exist.
    ~SoundManagerTest() override { AIL_shutdown(); }

    // PlayMusic expects a name that was loaded beforehand, whereas PlaySound reads its file itself
    // on the first start.
    void SetUp() override
    {
        sound.Init();
        ASSERT_TRUE(sound.IsEnabled()) << AIL_last_error();
        sound.Load(MusicA);
        sound.Load(MusicB);
    }

    int Status(int handle) { return AIL_sample_status(sound.GetHandle(handle)); }

    TempDir dir;
    ScopedCurrentDir here;
    SoundManager sound;
};

}  // namespace

TEST_F(SoundManagerTest, PositionalRule)
{
    const Point2DF listener(1000, 300);
    struct Case
    {
        Point2DF source;
        float volume;
        float pan;
    };
    // Volume is 1 - distance / 1700 and does not fall below 0.2. At (1500, -900) the source is 500
    // aside and 1200 above, a distance of 1300, which gives about 0.235. The same row shows that a
    // source far above or below stays centred even when it is off to one side. Pan stops at 0.05
    // and 0.95, so neither side falls quite silent.
    const Case cases[] = {
        {{150, 300}, 0.5f, 0.05f},                          // 850 to the left
        {{1850, 300}, 0.5f, 0.95f},                         // 850 to the right
        {{1000, 3300}, 0.2f, 0.5f},                         // 3000 away
        {{1500, -900}, 1.0f - 1300.0f / 1700.0f, 0.5f},     // 1200 above
        {{400, 1800}, 0.2f, 0.5f},                          // 1500 below
        {{1150, 900}, 1.0f - 618.466f / 1700.0f, 0.625f},   // near: partly panned
        {{SoundManager::NotPositional, 5}, 1.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        float volume = -1, pan = -1;
        sound.ComputeVolumePan(c.source, listener, volume, pan);
        EXPECT_NEAR(volume, c.volume, 1e-4) << c.source.x << "," << c.source.y;
        EXPECT_NEAR(pan, c.pan, 1e-4) << c.source.x << "," << c.source.y;
    }

    // The sound volume multiplies the positional one: 0.5 * 0.5 = 0.25. A sound without a position
    // has only the factor 0.5.
    sound.SetSoundVolume(0.5f);
    float volume = -1, pan = -1;
    sound.ComputeVolumePan(Point2DF(150, 300), listener, volume, pan);
    EXPECT_NEAR(volume, 0.25f, 1e-4);
    sound.ComputeVolumePan(Point2DF(SoundManager::NotPositional, 0), listener, volume, pan);
    EXPECT_NEAR(volume, 0.5f, 1e-4);
}

TEST_F(SoundManagerTest, PositionAppliesToNextSoundAndFollowsListener)
{
    sound.SetMusicVolume(0.4f);
    int music = sound.PlayMusic(MusicA);
    sound.SetListenerPosition(Point2DF(1000, 300));
    // The position is used up by the next start, so placed gets it and plain, started right after,
    // has none.
    sound.SetSoundPosition(Point2DF(150, 300));
    int placed = sound.PlaySound(LongSound);
    int plain = sound.PlaySound(LongSound);
    ASSERT_EQ(music, 0);
    ASSERT_EQ(placed, 1);
    ASSERT_EQ(plain, 2);
    EXPECT_NEAR(Read(sound.GetHandle(placed)).volume, 0.5f, 1e-4);
    EXPECT_NEAR(Read(sound.GetHandle(placed)).pan, 0.05f, 1e-4);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(plain)).volume, 1.0f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(plain)).pan, 0.5f);
    // Music follows its own volume and ignores positions.
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(music)).volume, 0.4f);

    // The listener walks over to the placed sound.
    sound.SetListenerPosition(Point2DF(1850, 300));
    // The listener is now 1700 to the right, twice as far as before, but pan is already at its
    // limit.
    EXPECT_NEAR(Read(sound.GetHandle(placed)).pan, 0.05f, 1e-4);
    // At the source itself the distance is 0: full volume, centred. The sounds without a position
    // have not moved in all this.
    sound.SetListenerPosition(Point2DF(150, 300));
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(placed)).volume, 1.0f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(placed)).pan, 0.5f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(plain)).volume, 1.0f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(music)).volume, 0.4f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(music)).pan, 0.5f);
}

TEST_F(SoundManagerTest, ThirtyTwoHandlesAndTheFileReadOnce)
{
    EXPECT_EQ(sound.PlaySound(LongSound), 0);
    // Gone from the disk: every further start plays the cached bytes.
    ASSERT_EQ(std::remove("Sound/long.wav"), 0);
    for (int i = 1; i < 32; ++i)
        ASSERT_EQ(sound.PlaySound(LongSound), i);
    // With all 32 playing, a start is refused with -1 and does not cut off a playing sound. This
    // holds for a file not used before as well.
    EXPECT_EQ(sound.PlaySound(LongSound), -1);
    EXPECT_EQ(sound.PlaySound(ShortSound), -1);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(Status(i), AIL_SAMPLE_PLAYING) << i;

    // An ended handle is the first free one again.
    sound.StopSound(7);
    // -1 is what a failed start returns, so passing it on to StopSound has to be harmless.
    sound.StopSound(-1);
    EXPECT_EQ(sound.PlaySound(LongSound), 7);
}

TEST_F(SoundManagerTest, UnreadableFileNeverPlays)
{
    EXPECT_EQ(sound.PlaySound("Sound\\missing.wav"), -1);
    dir.Write("Sound\\missing.wav", WavBytes(22050, 1, 30));
    // The first failure is remembered by name. The file exists now, but it is not looked for
    // again.
    EXPECT_EQ(sound.PlaySound("Sound\\missing.wav"), -1);
    // The file is found whatever the case of its name (the cache keeps the
    // two names apart).
    EXPECT_EQ(sound.PlaySound("sound\\CLICK.wav"), 0);
    EXPECT_NE(sound.PlaySound(ShortSound), -1);
}

TEST_F(SoundManagerTest, EverySoundPlaysAThousandHertzAboveItsRate)
{
    // No header: taken as raw 16-bit stereo samples at 44100 Hz (2 s).
    dir.Write("Sound\\raw.pcm", std::string(44100 * 4 * 2, '\x02'));
    sound.Load(LongSound);
    struct Case
    {
        int handle;
        int rate;
    };
    // The expected rate is the file's own plus 1000: 22050 becomes 23050 and 44100 becomes 45100.
    // The sounds are started while the table is filled, in the order of its rows, so all four are
    // playing when the rates are read.
    const Case cases[] = {
        {sound.PlaySound(LongSound), 23050},
        {sound.PlaySound("Sound\\raw.pcm"), 45100},
        {sound.PlayLooped(LongSound), 23050},
        {sound.PlayMusic(MusicA), 23050},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.handle, -1);
        EXPECT_EQ(AIL_sample_playback_rate(sound.GetHandle(c.handle)), c.rate) << c.handle;
    }
}

TEST_F(SoundManagerTest, LoopedSoundsAndMusicLoopWithoutEnd)
{
    sound.Load(ShortSound);
    int once = sound.PlaySoundEx(LongSound, false);
    int looped = sound.PlaySoundEx(ShortSound, true);
    int music = sound.PlayMusic(MusicA);
    // For AIL a loop count of 1 means played once and 0 means repeated without end.
    EXPECT_EQ(AIL_sample_loop_count(sound.GetHandle(once)), 1);
    EXPECT_EQ(AIL_sample_loop_count(sound.GetHandle(looped)), 0);
    EXPECT_EQ(AIL_sample_loop_count(sound.GetHandle(music)), 0);
    // A looped start of a name that was not loaded fails.
    EXPECT_EQ(sound.PlayLooped("Sound\\never-loaded.wav"), -1);
}

TEST_F(SoundManagerTest, MusicIsNotRestartedByItsOwnName)
{
    int a = sound.PlayMusic(MusicA);
    ASSERT_EQ(a, 0);
    int effect = sound.PlaySound(LongSound);
    // -1 here does not mean that the music failed. The same name is already current, so it plays
    // on and GetMusicHandle still gives its handle.
    EXPECT_EQ(sound.PlayMusic(MusicA), -1);
    EXPECT_EQ(sound.GetMusicHandle(), a);
    EXPECT_EQ(Status(a), AIL_SAMPLE_PLAYING);

    // Other music ends the old one and takes the first free handle: its own.
    EXPECT_EQ(sound.PlayMusic(MusicB), a);
    // The effect holds handle 1 throughout; only handle 0 was freed and taken again.
    EXPECT_EQ(Status(effect), AIL_SAMPLE_PLAYING);

    // Music that was never loaded: the old music ends, but stays current.
    EXPECT_EQ(sound.PlayMusic("Music\\unknown.wav"), -1);
    EXPECT_EQ(Status(a), AIL_SAMPLE_DONE);
    EXPECT_EQ(sound.GetMusicHandle(), a);
    // MusicB has ended but still counts as the current name, so asking for it is refused. Another
    // name starts normally.
    EXPECT_EQ(sound.PlayMusic(MusicB), -1);
    EXPECT_EQ(sound.PlayMusic(MusicA), a);
}

TEST_F(SoundManagerTest, MuteThenUnmuteRestoresTheMusicVolume)
{
    sound.SetMusicVolume(0.6f);
    int music = sound.PlayMusic(MusicA);
    int effect = sound.PlaySound(LongSound);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(music)).volume, 0.6f);

    sound.MuteMusic();
    // Muting sets the volume itself to 0, as the getter shows, and keeps the old value for
    // UnmuteMusic.
    EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(music)).volume, 0.0f);
    sound.UnmuteMusic();
    EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(music)).volume, 0.6f);

    // Each volume reaches its own handles only; out of range is clamped.
    sound.SetSoundVolume(1.5f);
    // The manager keeps the 1.5 as it was set; only the sample is limited to 1.
    EXPECT_FLOAT_EQ(sound.GetSoundVolume(), 1.5f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(effect)).volume, 1.0f);
    sound.SetSoundVolume(0.3f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(effect)).volume, 0.3f);
    EXPECT_FLOAT_EQ(Read(sound.GetHandle(music)).volume, 0.6f);
}

TEST_F(SoundManagerTest, PauseStopAndResumeLeaveTheMusicAlone)
{
    int music = sound.PlayMusic(MusicA);
    int first = sound.PlaySound(LongSound);
    int second = sound.PlaySound(LongSound);

    sound.PauseSounds();
    // Stopped is AIL's paused state and can be resumed. Done, checked further down, is final.
    EXPECT_EQ(Status(first), AIL_SAMPLE_STOPPED);
    EXPECT_EQ(Status(second), AIL_SAMPLE_STOPPED);
    EXPECT_EQ(Status(music), AIL_SAMPLE_PLAYING);
    // A paused handle is not free.
    EXPECT_EQ(sound.PlaySound(LongSound), 3);

    sound.ResumeSounds();
    EXPECT_EQ(Status(first), AIL_SAMPLE_PLAYING);
    EXPECT_EQ(Status(second), AIL_SAMPLE_PLAYING);

    // Ends every effect, including the one started on handle 3 during the pause, but not the
    // music.
    sound.StopSounds();
    EXPECT_EQ(Status(first), AIL_SAMPLE_DONE);
    EXPECT_EQ(Status(3), AIL_SAMPLE_DONE);
    EXPECT_EQ(Status(music), AIL_SAMPLE_PLAYING);

    // StopAll includes the music and also forgets which one was current, so the same name can be
    // started again below.
    sound.StopAll();
    EXPECT_EQ(Status(music), AIL_SAMPLE_DONE);
    EXPECT_EQ(sound.GetMusicHandle(), -1);
    EXPECT_EQ(sound.PlayMusic(MusicA), 0);  // its name was forgotten
}

TEST_F(SoundManagerTest, FinishedSoundFreesItsHandle)
{
    ASSERT_EQ(sound.PlaySound(ShortSound), 0);
    // Played out by the audio thread in real time; bounded wait.
    for (int i = 0; i < 600 && Status(0) != AIL_SAMPLE_DONE; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(Status(0), AIL_SAMPLE_DONE);
    // Handle 0 again, although nobody called StopSound: a sound that has played out frees its
    // handle by itself.
    EXPECT_EQ(sound.PlaySound(ShortSound), 0);
}

TEST_F(SoundManagerTest, EveryStartOnAHandleGetsANewNumber)
{
    // 0 stands for no start: a handle not used yet, or one outside the range on either side.
    EXPECT_EQ(sound.GetStartNumber(0), 0u);
    EXPECT_EQ(sound.GetStartNumber(-1), 0u);
    EXPECT_EQ(sound.GetStartNumber(SoundManager::HandleCount), 0u);
    ASSERT_EQ(sound.PlaySound(LongSound), 0);
    // Handles are reused, so a handle alone does not identify a sound. Together with its start
    // number it does: once the number differs, the handle carries something else.
    const unsigned first = sound.GetStartNumber(0);
    EXPECT_NE(first, 0u);
    sound.StopSound(0);
    EXPECT_EQ(sound.GetStartNumber(0), first);  // kept until the handle is reused

    // The freed handle carries the next sound, then the music: new numbers.
    ASSERT_EQ(sound.PlaySound(LongSound), 0);
    const unsigned second = sound.GetStartNumber(0);
    EXPECT_NE(second, first);
    sound.StopSound(0);
    ASSERT_EQ(sound.PlayMusic(MusicA), 0);
    EXPECT_NE(sound.GetStartNumber(0), second);
    EXPECT_NE(sound.GetStartNumber(0), first);
    // A failed start changes nothing.
    const unsigned music = sound.GetStartNumber(0);
    EXPECT_EQ(sound.PlaySound("Sound\\missing.wav"), -1);
    EXPECT_EQ(sound.GetStartNumber(0), music);
}

TEST_F(SoundManagerTest, SoundsAndMusicStartedAgainAreNotDecodedAgain)
{
    // The counters are compared as differences, so earlier activity in the same process does not
    // matter.
    const AilSoundCacheInfo before = AIL_sound_cache_info();
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(sound.PlaySound(LongSound), -1);
    sound.StopAll();
    ASSERT_NE(sound.PlayMusic(MusicA), -1);
    ASSERT_NE(sound.PlayMusic(MusicB), -1);
    ASSERT_NE(sound.PlayMusic(MusicA), -1);
    ASSERT_NE(sound.PlayLooped(LongSound), -1);
    // Sounds are known by their files: the two music files are two sounds,
    // each decoded and resampled once, though they hold the same bytes.
    const AilSoundCacheInfo after = AIL_sound_cache_info();
    // Three files were used: the long sound and the two pieces of music. Neither the repeated
    // starts nor the looped one nor the return to MusicA adds to the count.
    EXPECT_EQ(after.decodes - before.decodes, 3u);
    EXPECT_EQ(after.conversions - before.conversions, 3u);
}

TEST_F(SoundManagerTest, PausedSoundsNeverStrandTheHandles)
{
    // Each cycle starts sounds, pauses them as the level does under a menu,
    // then goes on as the game may: the level carries on without resuming
    // them, the game is reactivated, the level restarts or is left.
    const struct
    {
        const char* name;
        // Called at the end of each cycle with the sounds still paused. The lambdas capture
        // nothing, which lets them convert to a plain function pointer.
        void (*after)(SoundManager&);
    } cases[] = {
        {"never resumed", [](SoundManager&) {}},
        {"resumed and ended", [](SoundManager& s) {
             s.ResumeSounds();
             s.StopSounds();
         }},
        {"ended while paused", [](SoundManager& s) { s.StopSounds(); }},
        {"all ended while paused", [](SoundManager& s) { s.StopAll(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sound.StopAll();
        int music = sound.PlayMusic(MusicA);
        ASSERT_NE(music, -1);
        // The music leaves 31 handles. Three paused sounds a cycle would fill them by the eleventh
        // if they were never given up, so 100 cycles are ample.
        for (int cycle = 0; cycle < 100; ++cycle)
        {
            SCOPED_TRACE(cycle);
            for (int i = 0; i < 3; ++i)
                ASSERT_NE(sound.PlaySound(LongSound), -1);
            sound.PauseSounds();
            ASSERT_NE(sound.PlaySound(ShortSound), -1);  // the menu's click
            c.after(sound);
        }
        // The case that ends everything also ends the music, and then there is no handle to check.
        if (sound.GetMusicHandle() != -1)
        {
            EXPECT_EQ(Status(music), AIL_SAMPLE_PLAYING);
        }
    }

    // A paused sound gives way only when no handle is free, the oldest first,
    // and never to the music.
    sound.StopAll();
    ASSERT_EQ(sound.PlayMusic(MusicA), 0);
    for (int i = 1; i < 32; ++i)
        ASSERT_EQ(sound.PlaySound(LongSound), i);
    sound.PauseSounds();
    // All 32 are taken and 1 to 31 are paused. Handle 1 was started first, so it is replaced
    // first; it now plays, and the next start takes 2. Handle 3 stays paused and the music on 0 is
    // left alone.
    EXPECT_EQ(sound.PlaySound(LongSound), 1);
    EXPECT_EQ(Status(1), AIL_SAMPLE_PLAYING);
    EXPECT_EQ(sound.PlaySound(LongSound), 2);
    EXPECT_EQ(Status(3), AIL_SAMPLE_STOPPED);
    EXPECT_EQ(Status(0), AIL_SAMPLE_PLAYING);
    sound.ResumeSounds();
    // After resuming, no handle is free and none is paused, so there is nothing left to give way.
    EXPECT_EQ(sound.PlaySound(LongSound), -1);
}

namespace {

// Sets an environment variable for the object's lifetime.
class ScopedEnv
{
public:
    ScopedEnv(const char* n, const char* value) : name(n)
    {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(n))
            previous = old;
        setenv(n, value, 1);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~ScopedEnv()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the test passes a literal.
    const char* name;
    // Empty when the variable was not set, which is different from set to an empty text.
    std::optional<std::string> previous;
};

}  // namespace

TEST(SoundManagerWithoutDevice, SilentAndAnswersZero)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    dir.Write(ShortSound, WavBytes(22050, 1, 30));
    // SDL takes its audio driver from this variable. A driver that does not exist makes opening
    // the device fail, so it must be set before Init.
    ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
    SoundManager sound;
    sound.Init();
    EXPECT_FALSE(sound.IsEnabled());
    EXPECT_EQ(sound.GetHandle(0), nullptr);

    sound.Load(ShortSound);
    // Without a device a start answers 0 and not -1, so callers do not see an error. GetHandle
    // gives null for that 0.
    EXPECT_EQ(sound.PlaySound(ShortSound), 0);
    EXPECT_EQ(sound.PlaySoundEx(ShortSound, true), 0);
    EXPECT_EQ(sound.PlayLooped(ShortSound), 0);
    EXPECT_EQ(sound.PlayMusic(ShortSound), 0);
    EXPECT_EQ(sound.PlaySample(ShortSound, true), 0);
    sound.SetSoundVolume(0.5f);
    sound.SetMusicVolume(0.5f);
    sound.MuteMusic();
    sound.UnmuteMusic();
    // The setters above were ignored: both volumes read 0, not 0.5.
    EXPECT_EQ(sound.GetSoundVolume(), 0.0f);
    EXPECT_EQ(sound.GetMusicVolume(), 0.0f);
    sound.SetListenerPosition(Point2DF(1, 1));
    sound.SetSoundPosition(Point2DF(1, 1));
    // Preset to -1 to show that both results are written even without a device.
    float volume = -1, pan = -1;
    sound.ComputeVolumePan(Point2DF(0, 0), Point2DF(0, 0), volume, pan);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(pan, 0.0f);
    // These calls have nothing to act on; the test requires that they return normally.
    sound.StopSound(0);
    sound.StopSounds();
    sound.PauseSounds();
    sound.ResumeSounds();
    sound.StopAll();
    // PlayMusic answered 0 above, but no music became current.
    EXPECT_EQ(sound.GetMusicHandle(), -1);
}
