#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/Sound.h"
#include "tests/platform/WavBytes.h"
#include "tests/support/TestSupport.h"

using testsupport::TempDir;
using testsupport::WavBytes;

namespace {

// Polls until the handle reaches the status; the dummy audio driver plays in
// real time.
bool WaitForStatus(AilSample* sample, int status, int timeoutMs = 3000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (AIL_sample_status(sample) != status)
    {
        // The status is tested before the deadline, so a sound that gets there during the last
        // sleep still counts.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SoundLibrary : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        driver = AIL_open_digital_driver(44100, 16, 2, 0);
        ASSERT_NE(driver, nullptr) << AIL_last_error();
        sample = AIL_allocate_sample_handle(driver);
        ASSERT_NE(sample, nullptr);
    }
    void TearDown() override { AIL_shutdown(); }

    void SetFile(const std::string& bytes)
    {
        // A failed ASSERT leaves only SetFile; the calling test goes on with whatever the handle
        // then holds.
        ASSERT_EQ(AIL_set_named_sample_file(sample, "x.wav", bytes.data(), bytes.size()), 1)
            << AIL_last_error();
    }

    AilDriver* driver = nullptr;
    AilSample* sample = nullptr;
};

}  // namespace

TEST_F(SoundLibrary, ThirtyTwoHandlesOnTheirOwnChannels)
{
    // SetUp already took one handle, so 31 more make 32 and the next request must fail.
    for (int i = 1; i < 32; ++i)
        ASSERT_NE(AIL_allocate_sample_handle(driver), nullptr) << i;
    EXPECT_EQ(AIL_allocate_sample_handle(driver), nullptr);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_DONE);
    // The first handle is the first mixer channel.
    AIL_set_sample_volume_pan(sample, 0.5f, 0.2f);
    // A volume of -1 only queries the channel. 0.5 of SDL_mixer's 128 is 64; the pan must not show
    // up in this number.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(SoundLibrary, AStartGivesTheMixerTheHandlesLevelsAgain)
{
    SetFile(WavBytes(22050, 1, 2000));
    AIL_set_sample_volume_pan(sample, 0.5f, 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    // Unchanged levels are not given again (the sound manager sets them every
    // frame); a start gives them anew, whatever the channel did meanwhile.
    Mix_Volume(0, 10);
    AIL_set_sample_volume_pan(sample, 0.5f, 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), 10);
    AIL_start_sample(sample);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    AIL_set_sample_volume_pan(sample, 0.25f, 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    AIL_stop_sample(sample);
}

TEST_F(SoundLibrary, StatusThroughPauseResumeAndEnd)
{
    // Two seconds, long enough that the sound cannot run out between the checks below.
    SetFile(WavBytes(22050, 1, 2000));
    AIL_stop_sample(sample);  // not started: stays done
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_DONE);
    AIL_start_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
    AIL_stop_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_STOPPED);
    // Changing the loops restarts the channel; the pause must survive it.
    AIL_set_sample_loop_count(sample, 0);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_STOPPED);
    AIL_resume_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
    AIL_end_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_DONE);
    // Resuming continues only a stopped sample; one that was ended stays done.
    AIL_resume_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_DONE);
}

TEST_F(SoundLibrary, ShortSoundPlaysOutButLoopedOneGoesOn)
{
    SetFile(WavBytes(44100, 2, 100));
    AIL_start_sample(sample);
    EXPECT_TRUE(WaitForStatus(sample, AIL_SAMPLE_DONE));

    AIL_start_sample(sample);
    // A loop count of 0 repeats without end, and here it is set on a sound already started. The
    // 250 ms wait is more than twice the 100 ms sound, so a single pass would be over by then.
    AIL_set_sample_loop_count(sample, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
    AIL_end_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_DONE);
}

TEST_F(SoundLibrary, PausedSoundDoesNotPlayOut)
{
    SetFile(WavBytes(44100, 2, 100));
    AIL_start_sample(sample);
    AIL_stop_sample(sample);
    // Longer than the whole sound: had the pause not held, the status would be done by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_STOPPED);
    AIL_resume_sample(sample);
    EXPECT_TRUE(WaitForStatus(sample, AIL_SAMPLE_DONE));
}

TEST_F(SoundLibrary, FileSetsRateAndFreshState)
{
    // Set before the file is loaded, to show that loading puts back one pass, full volume and
    // centre pan.
    AIL_set_sample_volume_pan(sample, 0.3f, 0.1f);
    AIL_set_sample_loop_count(sample, 0);
    SetFile(WavBytes(22050, 1, 1000));
    EXPECT_EQ(AIL_sample_playback_rate(sample), 22050);
    EXPECT_EQ(AIL_sample_loop_count(sample), 1);
    float volume = 0, pan = 0;
    AIL_sample_volume_pan(sample, &volume, &pan);
    EXPECT_FLOAT_EQ(volume, 1.0f);
    EXPECT_FLOAT_EQ(pan, 0.5f);

    // Values outside 0 to 1 are clamped: 1.5 becomes 1 and -0.5 becomes 0.
    AIL_set_sample_volume_pan(sample, 1.5f, -0.5f);
    AIL_sample_volume_pan(sample, &volume, &pan);
    EXPECT_FLOAT_EQ(volume, 1.0f);
    EXPECT_FLOAT_EQ(pan, 0.0f);
}

TEST_F(SoundLibrary, PlaybackRateChangesLength)
{
    struct Case
    {
        int fileRate;
        int playRate;
        int expectedMs;
    };
    // The length is the frame count over the playback rate: 44100 frames at 45100 Hz last 44100 /
    // 45100 s, about 978 ms.
    for (const Case& c : {Case{22050, 22050, 1000}, Case{22050, 44100, 500}, Case{44100, 45100, 978},
                          Case{44100, 22050, 2000}})
    {
        SetFile(WavBytes(c.fileRate, 2, 1000));
        // Has to follow SetFile, which sets the rate back to the file's own.
        AIL_set_sample_playback_rate(sample, c.playRate);
        AIL_start_sample(sample);
        EXPECT_NEAR(AIL_sample_ms_length(sample), c.expectedMs, 2) << c.fileRate << " at " << c.playRate;
    }
}

TEST_F(SoundLibrary, RawSamplesAndUndecodableData)
{
    std::string junk(44100 * 4, '\x01');
    EXPECT_EQ(AIL_set_named_sample_file(sample, "junk.wav", junk.data(), junk.size()), 0);
    EXPECT_EQ(AIL_set_named_sample_file(sample, "empty.wav", junk.data(), 0), 0);
    // Starting a handle whose load failed is harmless to call and leaves it done.
    AIL_start_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_DONE);

    AIL_init_sample(sample, AIL_FORMAT_STEREO_16, 0);
    // 176399 bytes are 44099 whole 4-byte frames and 3 bytes over, which still comes to 1000 ms
    // within the tolerance.
    AIL_set_sample_address(sample, junk.data(), junk.size() + 3 - 4);  // not whole frames
    EXPECT_EQ(AIL_sample_playback_rate(sample), 44100);
    AIL_start_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
    EXPECT_NEAR(AIL_sample_ms_length(sample), 1000, 1);
}

TEST(SoundFileRead, SizeInFrontOfTheBytes)
{
    TempDir dir;
    // The explicit length keeps the zero byte inside the data, so a read that stopped at a zero
    // would be noticed.
    dir.Write("Sound/a.bin", std::string("abc\0d", 5));
    std::vector<unsigned char> bytes = AIL_file_read(dir.Path() + "\\Sound\\a.bin");
    ASSERT_EQ(bytes.size(), 4u + 5u);
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data(), 4);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.end()), std::string("abc\0d", 5));

    dir.Write("empty.bin", "");
    // An empty file still gives its 4-byte size, which tells it from a missing one, where nothing
    // comes back.
    EXPECT_EQ(AIL_file_read(dir.Path() + "/empty.bin").size(), 4u);
    EXPECT_TRUE(AIL_file_read(dir.Path() + "/missing.bin").empty());
    EXPECT_TRUE(AIL_file_read(dir.Path()).empty());  // a folder
}

namespace {

AilSoundCacheInfo CacheInfo() { return AIL_sound_cache_info(); }

}  // namespace

TEST_F(SoundLibrary, ASoundStartedAgainIsNeitherDecodedNorResampledAgain)
{
    const std::string file = WavBytes(22050, 1, 1000);
    // The same bytes in another buffer are the same sound; bytes of the same
    // size that differ are not.
    const std::string copy = file;
    std::string other = file;
    // Only the last byte changes, so comparing sizes or the beginning of the data would not tell
    // the two apart.
    other[other.size() - 1] = '\x7F';

    const AilSoundCacheInfo before = CacheInfo();
    auto start = [&](const std::string& bytes, int rate) {
        SetFile(bytes);
        AIL_set_sample_playback_rate(sample, rate);
        AIL_start_sample(sample);
        EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
        const AilSoundCacheInfo now = CacheInfo();
        // Running totals since the snapshot: decodes first, then conversions.
        return std::make_pair(now.decodes - before.decodes, now.conversions - before.conversions);
    };
    using Counts = std::pair<unsigned, unsigned>;
    EXPECT_EQ(start(file, 23050), Counts(1, 1));
    const int length = AIL_sample_ms_length(sample);
    EXPECT_NEAR(length, 957, 2);
    EXPECT_EQ(start(copy, 23050), Counts(1, 1));
    EXPECT_EQ(AIL_sample_ms_length(sample), length);
    EXPECT_EQ(start(file, 44100), Counts(1, 2));  // another rate: resampled, not decoded
    EXPECT_NEAR(AIL_sample_ms_length(sample), 500, 2);
    // Both rates of this sound are still cached, so going back to the first adds nothing.
    EXPECT_EQ(start(file, 23050), Counts(1, 2));
    EXPECT_EQ(start(other, 23050), Counts(2, 3));

    // Two handles play the one cached sound at once.
    AilSample* second = AIL_allocate_sample_handle(driver);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(AIL_set_named_sample_file(second, "x.wav", file.data(), file.size()), 1);
    AIL_set_sample_playback_rate(second, 23050);
    AIL_start_sample(second);
    SetFile(file);
    AIL_set_sample_playback_rate(sample, 23050);
    AIL_start_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
    EXPECT_EQ(AIL_sample_status(second), AIL_SAMPLE_PLAYING);
    EXPECT_EQ(AIL_sample_ms_length(second), length);
    EXPECT_EQ(CacheInfo().decodes - before.decodes, 2u);
    EXPECT_EQ(CacheInfo().conversions - before.conversions, 3u);

    // Undecodable bytes are remembered too, with their error.
    std::string junk(1000, '\x01');
    EXPECT_EQ(AIL_set_named_sample_file(sample, "junk.wav", junk.data(), junk.size()), 0);
    const std::string error = AIL_last_error();
    EXPECT_EQ(error.rfind("cannot decode junk.wav", 0), 0u) << error;
    // The failed decode was counted once, taking the total from 2 to 3; this second try must
    // repeat the error without decoding.
    EXPECT_EQ(AIL_set_named_sample_file(sample, "junk.wav", junk.data(), junk.size()), 0);
    EXPECT_EQ(AIL_last_error(), error);
    EXPECT_EQ(CacheInfo().decodes - before.decodes, 3u);

    // Raw samples (1 s): copied and resampled once as well.
    const std::string raw(44100 * 4, '\x02');
    for (int i = 0; i < 2; ++i)
    {
        AIL_init_sample(sample, AIL_FORMAT_STEREO_16, 0);
        AIL_set_sample_address(sample, raw.data(), raw.size());
        AIL_set_sample_playback_rate(sample, 45100);
        AIL_start_sample(sample);
        EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
    }
    EXPECT_EQ(CacheInfo().conversions - before.conversions, 4u);
}

TEST_F(SoundLibrary, TheCacheKeepsToItsLimitAndAPlayingSoundKeepsItsOwn)
{
    EXPECT_EQ(CacheInfo().limit, AIL_SOUND_CACHE_DEFAULT_LIMIT);
    // A 1 s mono file: 44 KB decoded, 86 KB for the device at 45100 Hz; two
    // of them do not fit.
    const std::string first = WavBytes(22050, 1, 1000);
    const std::string second = WavBytes(22050, 1, 1001);
    const std::string huge = WavBytes(22050, 1, 6000);
    // 204800 bytes. One short sound takes about 130 KB in both forms, so two need about 260 KB;
    // the 6 s file exceeds the limit with its 264600 decoded bytes alone.
    AIL_set_sound_cache_limit(200 << 10);
    struct RestoreLimit
    {
        // Runs also when an ASSERT leaves the test early, so the small limit does not stay behind.
        ~RestoreLimit() { AIL_set_sound_cache_limit(AIL_SOUND_CACHE_DEFAULT_LIMIT); }
    } restore;

    AilSample* other = AIL_allocate_sample_handle(driver);
    ASSERT_NE(other, nullptr);
    auto start = [&](AilSample* handle, const std::string& bytes) {
        ASSERT_EQ(AIL_set_named_sample_file(handle, "x.wav", bytes.data(), bytes.size()), 1);
        AIL_set_sample_playback_rate(handle, 45100);
        AIL_start_sample(handle);
        EXPECT_LE(CacheInfo().bytes, CacheInfo().limit);
    };
    start(sample, first);
    // At 45100 Hz the sound lasts only about 489 ms; looping keeps it playing through the
    // remaining checks.
    AIL_set_sample_loop_count(sample, 0);
    const int length = AIL_sample_ms_length(sample);
    const unsigned decodes = CacheInfo().decodes;
    start(other, second);  // pushes the first sound out of the cache
    start(other, huge);    // larger than the limit: played, not kept
    EXPECT_EQ(CacheInfo().decodes, decodes + 2);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
    EXPECT_EQ(AIL_sample_ms_length(sample), length);

    // No new decode: the huge sound did not push this one out.
    start(other, second);
    EXPECT_EQ(CacheInfo().decodes, decodes + 2);
    // Decoded again although the other handle is still playing it, which shows that it had left
    // the cache.
    start(other, first);
    EXPECT_EQ(CacheInfo().decodes, decodes + 3);
    start(other, huge);
    EXPECT_EQ(CacheInfo().decodes, decodes + 4);

    // A limit of 0 empties the cache at once, while both handles play on from the data they hold.
    AIL_set_sound_cache_limit(0);
    EXPECT_EQ(CacheInfo().bytes, 0u);
    EXPECT_EQ(AIL_sample_status(other), AIL_SAMPLE_PLAYING);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
}
