/*
 * Loads each generated movie into the Flash control and watches it for two simulated seconds. A
 * fake clock drives playback, so two drawings taken at different times can be compared, and a
 * counting callback shows whether the movie asks for sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/flash/FlashControl.h"
#include "tests/platform/flash/TestMovies.h"
#include "tools/movies/Movies.h"

using flashtest::ManualClock;
using flashtest::PixelAt;

// Every movie the screens play is staged, plays at 800 x 600 for a few
// seconds with its sound, and moves.
TEST(GeneratedMovies, TheScreensMoviesAreStagedAndPlayWithPicturesAndSound)
{
    const std::vector<std::string> expected = {
        "Video\\logo_zelt.swf",     "Video\\logo_pelumbra.swf", "Video\\intro.swf",
        "Video\\credits.swf",       "Video\\Season0\\0.swf",    "Video\\Season0\\0_end.swf",
        "Video\\Season0\\1.swf",    "Video\\Season0\\1_end.swf", "Video\\Season1\\0.swf",
        "Video\\Season1\\0_end.swf",
    };
    // Vector equality compares order too, so a new movie must be inserted at the place where
    // ListMovies gives it.
    EXPECT_EQ(tools::movies::ListMovies(), expected);

    ManualClock clock;
    for (const std::string& name : expected)
    {
        SCOPED_TRACE(name);
        platform::flash::FlashControl control;
        int sounds = 0;
        control.SetSoundSource([&]() {
            ++sounds;
            return platform::flash::FlashSoundHandle{};
        });
        control.PutMovie(std::string(RUNTIME_DIR) + "/res_\\" + name);
        ASSERT_TRUE(control.HasMovie()) << control.GetError();
        EXPECT_EQ(control.GetHeader().Width(), 800);
        EXPECT_EQ(control.GetHeader().Height(), 600);
        const double seconds = control.TotalFrames() / control.GetHeader().frameRate;
        EXPECT_GE(seconds, 2.5);
        EXPECT_LE(seconds, 8.0);

        ASSERT_TRUE(control.Play());
        EXPECT_EQ(sounds, 1) << "a sound to play";
        control.SetObjectRects(800, 600);
        std::vector<uint8_t> early(800 * 600 * 4), late(800 * 600 * 4);
        // The drawings are taken at 1.0 and 2.0, both inside the 2.5 second minimum checked above,
        // so neither falls after the end of the movie.
        clock.Advance(1.0);
        ASSERT_TRUE(control.Draw(early.data(), 800, 600, 800 * 4));
        clock.Advance(1.0);
        ASSERT_TRUE(control.Draw(late.data(), 800, 600, 800 * 4));
        EXPECT_NE(early, late) << "the picture moves";
        // Not a blank page: several colours at a glance.
        std::vector<int> seen;
        for (int y = 30; y < 600; y += 60)
            for (int x = 40; x < 800; x += 80)
            {
                auto p = PixelAt(late.data(), 800 * 4, x, y);
                // Keeps two bits per channel, which gives 64 colour buckets: (255, 128, 0) becomes
                // 3 * 16 + 2 * 4 + 0 = 56.
                seen.push_back((p.r / 64) * 16 + (p.g / 64) * 4 + p.b / 64);
            }
        // std::unique drops only adjacent repeats, so equal buckets must be brought together
        // first.
        std::sort(seen.begin(), seen.end());
        EXPECT_GE(std::unique(seen.begin(), seen.end()) - seen.begin(), 4);
    }
}
