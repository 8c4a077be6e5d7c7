/*
 * Tests the movie player and the texture that shows its picture, without a window. The fixture
 * gives them a recording device, a small generated movie and a clock moved by hand, so a test can
 * choose the frame, call Update and then look at the pixels or at the number of texture locks. A
 * lock stands for a picture copied into the texture, which is how the tests tell a real refresh
 * from an Update that had nothing to do. The last test follows the movie's sound through the
 * shared SoundManager.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureDevice.h"
#include "engine/media/FlashPlayer.h"
#include "engine/media/FlashTexture.h"
#include "engine/media/SoundManager.h"
#include "platform/FileSystem.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/flash/FlashControl.h"
#include "tests/platform/d3d9/D3D9TestSupport.h"
#include "tests/platform/flash/TestMovies.h"
#include "tests/support/TestSupport.h"

using flashtest::ManualClock;
using platform::d3d9::DeviceOp;

namespace {

// Opaque black, the colour the whole texture has after Open and keeps outside the movie's area.
constexpr uint32_t kBlack = 0xFF000000u;

// Pixels are ARGB, with red in bits 16 to 23 and blue in the lowest byte. The limits leave room
// for small differences in how the colour is drawn.
bool IsRed(uint32_t argb) { return ((argb >> 16) & 0xFF) > 200 && (argb & 0xFF) < 60 && (argb >> 24) == 0xFF; }
bool IsBlue(uint32_t argb) { return (argb & 0xFF) > 200 && ((argb >> 16) & 0xFF) < 60; }

// A recording device to make the texture on, a 640 x 480 test movie (red
// frames 0-9, blue 10-19 at 10 a second) and the clock it plays by.
class FlashTextureTest : public ::testing::Test
{
protected:
    // The device has to be set before a test opens a movie, since the texture is made on it. If an
    // ASSERT fails here, the test body is skipped but TearDown still runs, with device possibly
    // null.
    void SetUp() override
    {
        D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(1024, 768);
        ASSERT_EQ(platform::d3d9::RecordingDevice::Create(recording, params, &device), D3D_OK);
        SetTextureDevice(device);
        movie = dir.Path() + "/movie.swf";
        flashtest::WriteTestMovie(movie, 640, 480);
    }
    void TearDown() override
    {
        // Cleared before the release, so that the texture code is not left with a pointer to a
        // device that is gone.
        SetTextureDevice(nullptr);
        if (device)
            device->Release();
    }

    // The whole texture row by row, not just the movie: with a 1024 wide texture the pixel (x, y)
    // is at y * 1024 + x. The texture must exist.
    std::vector<uint32_t> Pixels(const FlashTexture& flash)
    {
        return d3d9test::ReadTexture(flash.GetTexture()->GetD3DTexture());
    }
    // Counts from the device's creation on, so tests compare differences, and take a new starting
    // count after they have read pixels.
    size_t Locks() const { return recording->Calls(DeviceOp::LockRect).size(); }

    testsupport::TempDir dir;
    std::string movie;
    ManualClock clock;
    testsupport::LogCapture log;
    std::shared_ptr<platform::d3d9::Recording> recording = std::make_shared<platform::d3d9::Recording>();
    IDirect3DDevice9* device = nullptr;
};

// Counts the ends it is told of.
class CountingPlayer : public FlashPlayer
{
public:
    // Counting, rather than setting a flag, lets a test see that the end is not reported twice.
    void OnMovieEnded() override { ++ended; }
    int ended = 0;
};

}  // namespace

TEST(FlashTexturePath, DrivesAndAbsolutePathsStayOthersGoBelowTheProgramsFolder)
{
    testsupport::TempDir elsewhere;
    // The current folder is a different one, so a path resolved against it would not match.
    testsupport::ScopedCurrentDir here(elsewhere.Path());
    const std::string program = platform::ExecutableFolder();
    const struct
    {
        // A drive letter with a colon is enough to leave a path alone, even without a slash after
        // it. Other relative paths are appended to the folder's string as they are, with
        // backslashes kept and no separator added, so an empty path gives the folder itself.
        const char* path;
        std::string expected;
    } cases[] = {
        {"C:\\Games\\intro.swf", "C:\\Games\\intro.swf"},
        {"d:movie.swf", "d:movie.swf"},
        {"/srv/movies/intro.swf", "/srv/movies/intro.swf"},
        {"res_\\Video\\intro.swf", program + "res_\\Video\\intro.swf"},
        {"x", program + "x"},
        {"", program},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlashTexture::MoviePath(c.path), c.expected) << c.path;
}

TEST_F(FlashTextureTest, OpensAPowerOfTwoBlackTextureAndDrawsTheMoviesCorner)
{
    FlashTexture flash;
    ASSERT_TRUE(flash.Open(movie.c_str(), 640, 480));
    EXPECT_EQ(flash.GetTotalFrames(), 20);
    EXPECT_TRUE(flash.IsPlaying());
    ASSERT_NE(flash.GetTexture(), nullptr);
    // Each side is rounded up on its own: 640 to 1024 and 480 to 512.
    EXPECT_EQ(flash.GetTexture()->GetPow2Size(), Point2DF(1024, 512));
    D3DSURFACE_DESC desc{};
    flash.GetTexture()->GetD3DTexture()->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 1024u);
    EXPECT_EQ(desc.Height, 512u);
    std::vector<uint32_t> pixels = Pixels(flash);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == kBlack; }));

    // Drawn from the top-left 640 x 480, scaled.
    flash.SetScale(1.28f);
    GraphicsLayer layer("movie");
    flash.Draw(0, 0, &layer);
    ASSERT_EQ(layer.GetGraphics()->GetItemCount(), 1u);
    const DrawItem& quad = layer.GetGraphics()->GetItem(0);
    EXPECT_EQ(quad.texture, flash.GetTexture());
    float maxX = 0, maxY = 0, maxU = 0, maxV = 0;
    for (const DrawVertex& v : quad.vertices)
    {
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
        maxU = std::max(maxU, v.u);
        maxV = std::max(maxV, v.v);
    }
    // The scale enlarges the quad to 819.2 x 614.4 but leaves the texture coordinates at 0.625 and
    // 0.9375, the part of the texture that the movie fills.
    EXPECT_FLOAT_EQ(maxX, 640 * 1.28f);
    EXPECT_FLOAT_EQ(maxY, 480 * 1.28f);
    EXPECT_FLOAT_EQ(maxU, 640.0f / 1024);
    EXPECT_FLOAT_EQ(maxV, 480.0f / 512);

    flash.Release();
    EXPECT_EQ(flash.GetTexture(), nullptr);
    EXPECT_EQ(flash.GetPlayer(), nullptr);
    EXPECT_EQ(flash.GetTotalFrames(), -1);
    // A released object can still be updated and drawn: Update answers 0 and Draw adds no item, so
    // the count stays at the one from the draw above.
    EXPECT_EQ(flash.Update(), 0);
    flash.Draw(0, 0, &layer);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 1u);
}

TEST_F(FlashTextureTest, RefreshesOnlyOffTheFirstFrameAndOnlyAfterARepaint)
{
    FlashTexture flash;
    ASSERT_TRUE(flash.Open(movie.c_str(), 640, 480));
    const size_t opened = Locks();

    // Frame 0: the control has a picture to paint, but the texture stays black.
    EXPECT_EQ(flash.Update(), 0);
    EXPECT_EQ(flash.Update(), 0);
    EXPECT_EQ(Locks(), opened);
    EXPECT_TRUE(flash.GetPlayer()->NeedsRedraw());

    clock.Advance(0.15);  // frame 1
    EXPECT_EQ(flash.Update(), 1);
    EXPECT_EQ(Locks(), opened + 1);
    std::vector<uint32_t> pixels = Pixels(flash);
    EXPECT_TRUE(IsRed(pixels[0])) << std::hex << pixels[0];
    // The last pixel of the movie, row 479 and column 639. Together with the two black pixels
    // below, it shows that the copy fills the movie's area and does not run over into the rest of
    // the row or the rows beneath.
    EXPECT_TRUE(IsRed(pixels[size_t(479) * 1024 + 639]));
    EXPECT_EQ(pixels[640], kBlack) << "right of the movie";
    EXPECT_EQ(pixels[size_t(480) * 1024], kBlack) << "below the movie";

    // No new picture: no repaint, no copy; the answer is still 1.
    const size_t afterFirst = Locks();
    EXPECT_EQ(flash.Update(), 1);
    EXPECT_EQ(Locks(), afterFirst);

    clock.Advance(0.9);  // frame 11: blue
    EXPECT_EQ(flash.Update(), 1);
    EXPECT_TRUE(IsBlue(Pixels(flash)[size_t(100) * 1024 + 100]));

    // Stopped, the timeline stands; a repaint is still copied.
    flash.Stop();
    EXPECT_FALSE(flash.IsPlaying());
    const size_t stopped = Locks();
    clock.Advance(0.5);
    // The 1 says that the movie is past its first frame, not that something was copied; the lock
    // count tells that.
    EXPECT_EQ(flash.Update(), 1);
    EXPECT_EQ(Locks(), stopped);
    flash.GetPlayer()->SetQuality(0);  // the control repaints in its new quality
    EXPECT_EQ(flash.Update(), 1);
    EXPECT_EQ(Locks(), stopped + 1);
}

TEST_F(FlashTextureTest, AMissingOrBrokenMovieCannotBeOpenedAndShowsNothing)
{
    // Starts with the signature of an uncompressed SWF and a version byte, so the file looks like
    // a movie until the rest is read.
    const std::string broken = dir.Write("broken.swf", "FWS\x09 not really a movie");
    for (const std::string& path : {dir.Path() + "/absent.swf", broken})
    {
        SCOPED_TRACE(path);
        FlashTexture flash;
        EXPECT_FALSE(flash.Open(path.c_str(), 800, 600));
        EXPECT_EQ(flash.GetTotalFrames(), -1);
        EXPECT_FALSE(flash.IsPlaying());
        const size_t opened = Locks();
        flash.Update();
        flash.Stop();
        EXPECT_EQ(Locks(), opened);
        // A failed Open still leaves a black texture behind, so Draw queues a quad as usual. Code
        // that needs to know whether a movie is there has to look at Open's result or the frame
        // count, not at the texture.
        ASSERT_NE(flash.GetTexture(), nullptr);
        GraphicsLayer layer("movie");
        flash.Draw(0, 0, &layer);
        EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 1u) << "black, as opened";
        const std::string said = "FlashTexture::Open->\"" + path + "\": ";
        std::vector<std::string> errors = log.Errors();
        // rfind with position 0 can match just at the start, so this tests for a prefix; the
        // reason that follows the path is left open.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.rfind(said, 0) == 0; }))
            << log.Text();
    }
}

TEST_F(FlashTextureTest, AMovieFoundBelowTheProgramsFolderWhateverTheCurrentFolder)
{
    testsupport::TempDir elsewhere;
    testsupport::ScopedCurrentDir here(elsewhere.Path());
    std::string relative =
        boost::filesystem::relative(movie, platform::ExecutableFolder()).generic_string();
    // Backslashes, as in the game's own paths, so the test covers their conversion as well as the
    // choice of folder.
    std::replace(relative.begin(), relative.end(), '/', '\\');
    // An empty result would mean that no relative path exists, and Open would then be given the
    // program's folder itself.
    ASSERT_FALSE(relative.empty());
    FlashTexture flash;
    EXPECT_TRUE(flash.Open(relative.c_str(), 640, 480)) << relative << "\n" << log.Text();
    EXPECT_EQ(flash.GetTotalFrames(), 20);
}

TEST_F(FlashTextureTest, PlayerEndsByItselfOrStopsOnRequest)
{
    {
        CountingPlayer player;
        ASSERT_TRUE(player.LoadMovie(movie, 640, 480));
        EXPECT_EQ(player.GetState(), FlashPlayer::Playing);
        // The 20 frames at 10 a second last 2 s, so the movie is over by now; the state changes
        // when Poll notices it.
        clock.Advance(2.5);
        EXPECT_EQ(player.GetState(), FlashPlayer::Playing) << "until polled";
        player.Poll();
        EXPECT_EQ(player.GetState(), FlashPlayer::Ended);
        EXPECT_EQ(player.ended, 1);
        player.Poll();
        EXPECT_EQ(player.ended, 1);
        // A stop after the end does not turn Ended into Stopped.
        player.StopPlay();
        EXPECT_EQ(player.GetState(), FlashPlayer::Ended);
    }
    {
        CountingPlayer player;
        ASSERT_TRUE(player.LoadMovie(movie, 640, 480));
        player.StopPlay();
        EXPECT_EQ(player.GetState(), FlashPlayer::Stopped);
        EXPECT_FALSE(player.IsPlaying());
        // Only the first request reaches the control: played again behind
        // the player's back, the second leaves it playing.
        player.GetControl()->Play();
        player.StopPlay();
        EXPECT_EQ(player.GetStopRequests(), 2);
        EXPECT_TRUE(player.IsPlaying());
        clock.Advance(3);
        player.Poll();
        EXPECT_EQ(player.GetState(), FlashPlayer::Stopped) << "a stopped movie reports no end";
        EXPECT_EQ(player.ended, 0);
    }
    {
        // A stop asked for before the movie loads keeps it from playing.
        CountingPlayer player;
        player.StopPlay();
        ASSERT_TRUE(player.LoadMovie(movie, 640, 480));
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST_F(FlashTextureTest, TheMoviesSoundPlaysOnTheSoundManagersLastFreeHandleUntilStopped)
{
    // The manager is shared by the whole process, so the volume changed below is set back at the
    // end.
    SoundManager& sounds = SoundManager::GI();
    sounds.Init();
    ASSERT_TRUE(sounds.IsEnabled()) << AIL_last_error();
    sounds.SetSoundVolume(0.75f);
    AilSample* last = sounds.GetHandle(SoundManager::HandleCount - 1);
    ASSERT_NE(last, nullptr);

    FlashTexture flash;
    ASSERT_TRUE(flash.Open(movie.c_str(), 640, 480));
    EXPECT_EQ(AIL_sample_status(last), AIL_SAMPLE_PLAYING);
    float volume = 0, pan = 0;
    AIL_sample_volume_pan(last, &volume, &pan);
    // The movie's sound starts at the manager's sound volume, like an effect.
    EXPECT_FLOAT_EQ(volume, 0.75f);
    // The movie searches from the top while ordinary sounds take the first free handle, so the two
    // stay apart as long as there is room.
    for (int i = 0; i < SoundManager::HandleCount - 1; ++i)
        EXPECT_EQ(AIL_sample_status(sounds.GetHandle(i)), AIL_SAMPLE_DONE) << i;

    flash.Stop();
    EXPECT_EQ(AIL_sample_status(last), AIL_SAMPLE_DONE);

    // Released while playing: the sound goes with the movie.
    ASSERT_TRUE(flash.Open(movie.c_str(), 640, 480));
    EXPECT_EQ(AIL_sample_status(last), AIL_SAMPLE_PLAYING);
    flash.Release();
    EXPECT_EQ(AIL_sample_status(last), AIL_SAMPLE_DONE);
    sounds.SetSoundVolume(1.0f);
}
