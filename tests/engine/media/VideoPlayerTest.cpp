/*
 * Plays short generated clips through the video player into a Direct3D 9 texture on a recording
 * device, with time moved by hand. A test moves the clock, calls Update, then reads the texture
 * back and works out from its pixels which frame is shown, so seeking and repeating are judged by
 * picture as well as by reported time. The player tests share a fixture with its own device, while
 * the registry tests go through MainGraphics to follow a device reset or loss.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureDevice.h"
#include "engine/media/TextureVideoRenderer.h"
#include "engine/media/VideoPlayer.h"
#include "engine/media/VideoPlayerManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/video/FilterGraph.h"
#include "tests/platform/d3d9/D3D9TestSupport.h"
#include "tests/platform/video/TestVideos.h"
#include "tests/support/TestSupport.h"

using platform::d3d9::DeviceOp;
using platform::d3d9::DeviceState;
namespace video = platform::video;

namespace {

// The time the graphs play by while it lives.
class ManualVideoClock
{
public:
    ManualVideoClock()
    {
        // Starting away from zero keeps clock time and video time apart: after 1.04 s this reads
        // 51.04, and the player must still report 1.04.
        Now() = 50.0;
        // A lambda without captures has no object to read from, which is why the time is a static
        // value and not a field.
        video::SetVideoClock([] { return Now(); });
    }
    ~ManualVideoClock() { video::SetVideoClock(nullptr); }
    void Advance(double seconds) { Now() += seconds; }

private:
    static double& Now()
    {
        static double now = 0;
        return now;
    }
};

int Green(uint32_t argb) { return (argb >> 8) & 0xFF; }
int Red(uint32_t argb) { return (argb >> 16) & 0xFF; }

// A 64 x 48 test video of 30 frames at 10 a second (3 s, a key frame every
// 10), played on a recording device by a manual clock.
class VideoPlayerTest : public ::testing::Test
{
protected:
    // The player is built without arguments, so the device reaches it through SetTextureDevice,
    // which must be called before a test opens a clip.
    void SetUp() override
    {
        D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(1024, 768);
        ASSERT_EQ(platform::d3d9::RecordingDevice::Create(recording, params, &device), D3D_OK);
        SetTextureDevice(device);
        clip = dir.Path() + "/clip.avi";
        ASSERT_EQ(videotest::WriteTestVideo(clip), "");
    }
    // The player goes first because its texture belongs to the device; then the shared pointer is
    // withdrawn, and only then is the fixture's reference released. The device is still null if
    // creating it failed in SetUp.
    void TearDown() override
    {
        player.reset();
        SetTextureDevice(nullptr);
        if (device)
            device->Release();
    }

    std::vector<uint32_t> Pixels() const { return d3d9test::ReadTexture(player->GetTexture()->GetD3DTexture()); }
    // The frame the texture shows, read from its counter corner.
    int ShownFrame() const { return videotest::FrameOfLevel(Green(Pixels()[size_t(40) * 64 + 8])); }
    // The left edge of the red square on its middle row.
    int SquareX() const
    {
        std::vector<uint32_t> pixels = Pixels();
        // The bounds are loose so that small colour shifts do not matter, and the green limit
        // turns away white pixels, which are strong in red too.
        for (int x = 0; x < 64; ++x)
            if (Red(pixels[size_t(16) * 64 + x]) > 150 && Green(pixels[size_t(16) * 64 + x]) < 100)
                return x;
        return -1;
    }
    // Time moves before the update, so that Update shows the picture due at the new time.
    void Step(double seconds)
    {
        clock.Advance(seconds);
        player->Update();
    }

    testsupport::TempDir dir;
    std::string clip;
    ManualVideoClock clock;
    testsupport::LogCapture log;
    std::shared_ptr<platform::d3d9::Recording> recording = std::make_shared<platform::d3d9::Recording>();
    IDirect3DDevice9* device = nullptr;
    // Built with the fixture, before SetUp has made a device, so construction must not need one;
    // the texture is there once a clip is open.
    std::unique_ptr<VideoPlayer> player = std::make_unique<VideoPlayer>();
};

}  // namespace

TEST_F(VideoPlayerTest, PlaysThePicturesIntoAnOpaquePowerOfTwoTextureAsTimeGoesOn)
{
    player->Open(clip.c_str());
    ASSERT_TRUE(player->IsLoaded());
    EXPECT_EQ(player->GetState(), VideoPlayer::Stopped);
    EXPECT_NEAR(player->GetDuration(), 3.0, 0.01);
    EXPECT_EQ(player->GetVideoSize(), Point2DF(64, 48));
    ASSERT_NE(player->GetTexture(), nullptr);
    D3DSURFACE_DESC desc{};
    player->GetTexture()->GetD3DTexture()->GetLevelDesc(0, &desc);
    // The 48 rows are rounded up to the next power of two, 64, while the video size above stays 64
    // x 48.
    EXPECT_EQ(desc.Width, 64u);
    EXPECT_EQ(desc.Height, 64u);
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
    EXPECT_NE(log.Text().find("Create texture"), std::string::npos);

    player->Play();
    player->Update();
    EXPECT_EQ(ShownFrame(), 0);
    EXPECT_EQ(SquareX(), 0);
    std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(pixels[size_t(30) * 64 + 40] >> 24, 0xFFu);  // opaque
    EXPECT_EQ(pixels[size_t(55) * 64 + 40], 0u);           // below the picture: untouched

    // At 10 frames a second 1.04 s falls in frame 10, and the square moves two pixels a frame,
    // hence the 20 below.
    Step(1.04);
    EXPECT_EQ(ShownFrame(), 10);
    EXPECT_NEAR(SquareX(), 20, 1);
    EXPECT_NEAR(player->GetTime(), 1.04, 1e-6);
    // Key frames are 10 apart: frame 17 is decoded on from the last picture.
    Step(0.7);
    // 1.04 + 0.7 = 1.74 s lies in frame 17, seven past the key frame at 10.
    EXPECT_EQ(ShownFrame(), 17);
    EXPECT_FALSE(player->IsFinished());
}

// A file named as mp3 (letter case aside) opens half a second in; the
// name decides, not what the file holds.
TEST_F(VideoPlayerTest, AnMp3FileOpensHalfASecondIn)
{
    // The last two names contain mp3 but do not have it as their extension: one ends in .avi and
    // the other has no dot, so both open at zero.
    const struct
    {
        const char* name;
        double start;
    } cases[] = {{"song.mp3", 0.5}, {"song.MP3", 0.5}, {"song.mp3.avi", 0.0}, {"mp3", 0.0}};
    for (const auto& c : cases)
    {
        const std::string path = dir.Path() + "/" + c.name;
        ASSERT_EQ(std::rename(clip.c_str(), path.c_str()), 0);
        player->Open(path.c_str());
        EXPECT_NEAR(player->GetTime(), c.start, 1e-6) << c.name;
        ASSERT_EQ(std::rename(path.c_str(), clip.c_str()), 0);
    }
}

TEST_F(VideoPlayerTest, PauseHoldsSeekLandsStopRewinds)
{
    player->Open(clip.c_str());
    player->Play();
    Step(0.55);
    EXPECT_EQ(ShownFrame(), 5);

    player->Pause();
    EXPECT_EQ(player->GetState(), VideoPlayer::Paused);
    Step(1.0);
    EXPECT_EQ(ShownFrame(), 5);
    EXPECT_NEAR(player->GetTime(), 0.55, 1e-6);

    // A paused seek shows its picture; forward past a key frame, then back.
    for (double to : {2.35, 1.25, 0.0})
    {
        player->SetTime(to);
        player->Update();
        // The frame is the time times ten, cut to a whole number: 2.35 gives 23 and 1.25 gives 12.
        // The added 0.01 keeps a product just under a whole number from losing a frame.
        EXPECT_EQ(ShownFrame(), int(to * 10 + 0.01)) << to;
        EXPECT_NEAR(player->GetTime(), to, 1e-6);
    }
    player->SetTime(2.0);
    player->Play();
    Step(0.32);
    EXPECT_EQ(ShownFrame(), 23);

    // Stop rewinds the time at once but leaves the last picture in the texture; frame 0 appears
    // only after the next Play and Update.
    player->Stop();
    EXPECT_EQ(player->GetState(), VideoPlayer::Stopped);
    EXPECT_EQ(player->GetTime(), 0.0);
    Step(0.5);
    EXPECT_EQ(ShownFrame(), 23);  // stopped: nothing streams
    // The half second that passed while stopped is not counted, or this would show frame 5.
    player->Play();
    player->Update();
    EXPECT_EQ(ShownFrame(), 0);
    // Seeks outside the video are held to it.
    player->SetTime(-4);
    EXPECT_EQ(player->GetTime(), 0.0);
    player->SetTime(99);
    EXPECT_NEAR(player->GetTime(), 3.0, 0.01);
}

TEST_F(VideoPlayerTest, TheEndRepeatsOrFinishesAsTheModeSays)
{
    // A count of 3 means three passes in all, not three repeats after the first, and Times with a
    // count of 0 ends like Once. The loop's pass starts at 1, so the 0 of Forever is never
    // matched.
    const struct
    {
        int mode;
        int count;
        int passes;  // ends seen before it finishes; 0: never
    } cases[] = {
        {VideoPlayer::Once, 0, 1},
        {VideoPlayer::Times, 3, 3},
        {VideoPlayer::Times, 0, 1},
        {VideoPlayer::Forever, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " count " << c.count);
        player->Open(clip.c_str());
        player->SetRepeatMode(c.mode);
        player->SetRepeatCount(c.count);
        player->Play();
        player->Update();
        for (int pass = 1; pass <= 4; ++pass)
        {
            // The two steps add up to 3.1 s, just over the 3 s clip, so the end is met in the
            // second one. A restart drops the 0.1 s overshoot and begins at exactly 0.0, which is
            // why the next pass shows frame 25 here again.
            Step(2.5);
            EXPECT_EQ(ShownFrame(), 25);
            Step(0.6);  // past the end
            if (pass == c.passes)
            {
                // Finishing leaves the player paused at the end and not stopped, so the time stays
                // near 3 s where Stop would rewind it.
                EXPECT_TRUE(player->IsFinished());
                EXPECT_EQ(player->GetState(), VideoPlayer::Paused);
                EXPECT_EQ(ShownFrame(), 29);  // the last picture stays
                Step(1.0);
                EXPECT_NEAR(player->GetTime(), 3.0, 0.01);
                break;
            }
            // Restarted: from its start again.
            EXPECT_FALSE(player->IsFinished());
            EXPECT_EQ(player->GetState(), VideoPlayer::Playing);
            EXPECT_EQ(player->GetTime(), 0.0);
            player->Update();
            EXPECT_EQ(ShownFrame(), 0);
        }
        player->Close();
        EXPECT_EQ(player->GetRepeatMode(), VideoPlayer::Once);
        EXPECT_EQ(player->GetRepeatCount(), 0);
    }
}

TEST_F(VideoPlayerTest, AMissingOrBrokenFileThrowsItsTextAndLeavesThePlayerClosed)
{
    const std::string notVideo = dir.Write("notes.avi", "RIFF but not a video at all, only text");
    const std::string empty = dir.Write("empty.mp4", "");
    const std::string missing = dir.Path() + "/absent.avi";
    const std::string notFound =
        "Could not add source filter to graph!  (hr==VFW_E_NOT_FOUND)\n"
        "This sample reads a media file from your windows directory.\n"
        "This file is missing from this machine.hr=0x80040216";
    const std::string unreadable = "Could not add source filter to graph!hr=0x80040265";
    const struct
    {
        std::string path;
        std::string text;
    } cases[] = {
        {missing, notFound},
        {dir.Path() + "/no folder/clip.avi", notFound},
        {notVideo, unreadable},
        {empty, unreadable},
        {dir.Path(), unreadable},  // a folder
    };
    for (const auto& c : cases)
    {
        // A good clip is opened first, so the checks after the failure also show that the earlier
        // video and its texture were let go.
        player->Open(clip.c_str());
        try
        {
            player->Open(c.path.c_str());
            ADD_FAILURE() << c.path << " opened";
        }
        catch (const QFString& e)
        {
            EXPECT_EQ(std::string(e.c_str()), "VideoPlayerInit->" + c.text + "->" + c.path);
        }
        EXPECT_FALSE(player->IsLoaded());
        EXPECT_EQ(player->GetTexture(), nullptr);
        player->Play();
        player->Update();
        EXPECT_EQ(player->GetState(), VideoPlayer::Stopped);
        EXPECT_EQ(player->GetTime(), 0.0);
        EXPECT_EQ(player->GetDuration(), 0.0);
    }
}

TEST_F(VideoPlayerTest, ControlsTheGraphRefusesThrowPlainText)
{
    // Static so that the lambda can read it without a capture; assigning to it changes which
    // control the graph refuses.
    static video::GraphControl failing;
    video::SetGraphFault([](video::GraphControl control) { return control == failing ? video::E_FAIL : S_OK; });
    player->Open(clip.c_str());
    const struct
    {
        video::GraphControl control;
        const char* text;
        int stateBefore;
    } cases[] = {
        {video::GraphControl::Run, "Could not play video", VideoPlayer::Stopped},
        {video::GraphControl::Pause, "Could not pause video", VideoPlayer::Playing},
        {video::GraphControl::Stop, "Could not stop video", VideoPlayer::Playing},
    };
    for (const auto& c : cases)
    {
        // Refusing Run lets Stop through, whatever the case before left refused, so each case
        // begins stopped.
        failing = video::GraphControl::Run;
        player->Stop();
        failing = c.control;
        if (c.stateBefore == VideoPlayer::Playing)
        {
            // Play needs Run to pass, so the refusal is moved to Stop for this call and set to the
            // tested control right after.
            failing = video::GraphControl::Stop;
            player->Play();
            failing = c.control;
        }
        try
        {
            if (c.control == video::GraphControl::Run)
                player->Play();
            else if (c.control == video::GraphControl::Pause)
                player->Pause();
            else
                player->Stop();
            ADD_FAILURE() << c.text << ": nothing thrown";
        }
        catch (const char* text)
        {
            // The controls throw plain C strings while Open throws a QFString, so a handler for
            // one type does not catch the other.
            EXPECT_STREQ(text, c.text);
        }
        EXPECT_EQ(player->GetState(), c.stateBefore) << c.text;
    }
    // The last case leaves Stop refused, so the fault is taken out before TearDown destroys the
    // player.
    video::SetGraphFault(nullptr);
}

TEST(TextureVideoRenderer, TakesOnlyPacked24BitVideo)
{
    TextureVideoRenderer renderer(nullptr);
    EXPECT_EQ(renderer.CheckMediaType(nullptr), video::E_POINTER);
    // A wrong major type or subtype answers E_FAIL; the right ones with another format type answer
    // E_INVALIDARG.
    const struct
    {
        video::MajorType major;
        video::SubType sub;
        video::FormatType format;
        HRESULT answer;
    } cases[] = {
        {video::MajorType::Video, video::SubType::RGB24, video::FormatType::VideoInfo, S_OK},
        {video::MajorType::Video, video::SubType::RGB24, video::FormatType::WaveFormatEx, video::E_INVALIDARG},
        {video::MajorType::Video, video::SubType::RGB24, video::FormatType::None, video::E_INVALIDARG},
        {video::MajorType::Video, video::SubType::RGB32, video::FormatType::VideoInfo, video::E_FAIL},
        {video::MajorType::Audio, video::SubType::RGB24, video::FormatType::VideoInfo, video::E_FAIL},
    };
    for (const auto& c : cases)
    {
        video::MediaType type;
        type.majortype = c.major;
        type.subtype = c.sub;
        type.formattype = c.format;
        EXPECT_EQ(renderer.CheckMediaType(&type), c.answer);
    }
    // Without a texture (no device) a picture is not taken; a short one never.
    EXPECT_EQ(renderer.GetVideoSize(), Point2DF());
    EXPECT_TRUE(renderer.ReleaseTexture());
    EXPECT_EQ(renderer.DoRenderSample(nullptr), video::E_POINTER);
    uint8_t bytes[12] = {};
    video::MediaSample sample(bytes, sizeof bytes);
    EXPECT_EQ(renderer.DoRenderSample(&sample), video::E_UNEXPECTED);
}

// The registry on a frame list with a recording device, waits recorded.
class VideoPlayerManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        graphics.SetSleep([this](int ms) { sleeps.push_back(ms); });
        graphics.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
    }
    // HasInstance is asked first because GI would make a registry only to have it deleted. This
    // runs while graphics is still alive, so remaining players go before the device they draw on,
    // and ResetInstance lets the next test start with a new registry.
    void TearDown() override
    {
        if (VideoPlayerManager::HasInstance())
        {
            delete &VideoPlayerManager::GI();
            VideoPlayerManager::ResetInstance();
        }
    }
    platform::d3d9::RecordingDevice& Device() { return *recording.Log().Device(); }

    // Declared before graphics and so destroyed after it, which keeps the recording in place until
    // graphics is gone.
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics graphics;
    std::vector<int> sleeps;
    ManualVideoClock clock;
    testsupport::TempDir dir;
    testsupport::LogCapture log;
};

TEST_F(VideoPlayerManagerTest, AResetAsksTheRegistryWhichAnswersAtOnceWithoutPlayers)
{
    VideoPlayerManager& manager = VideoPlayerManager::GI();
    EXPECT_EQ(manager.GetName(), QFString("VideoPlayerManager"));
    EXPECT_TRUE(manager.AreTexturesReleased());
    try
    {
        VideoPlayerManager second;
        ADD_FAILURE() << "a second registry was made";
    }
    catch (const QFString& e)
    {
        EXPECT_STREQ(e.c_str(), "Cannot create instance of VideoPlayerManager");
    }

    Device().SetDeviceState(DeviceState::NotReset);
    // The call is spent on the reset and returns false, so there is no frame to draw; D3D_OK below
    // shows that the reset went through, without a wait.
    EXPECT_FALSE(graphics.BeginFrame());
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(Device().TestCooperativeLevel(), D3D_OK);
}

TEST_F(VideoPlayerManagerTest, APlayersTextureGoesBeforeAResetAndComesBackWithTheNextPicture)
{
    const std::string clip = dir.Path() + "/clip.mp4";
    ASSERT_EQ(videotest::WriteTestVideo(clip), "");
    VideoPlayer* player = VideoPlayerManager::GI().AddPlayer("Clip", std::make_unique<VideoPlayer>(&graphics));
    // Names ignore case, so the player already held comes back and the new one is not kept; one
    // delete at the end brings the count to 0.
    EXPECT_EQ(VideoPlayerManager::GI().AddPlayer("clip", std::make_unique<VideoPlayer>(&graphics)), player);
    EXPECT_EQ(VideoPlayerManager::GI().GetPlayer("CLIP"), player);
    player->Open(clip.c_str());
    player->Play();
    clock.Advance(0.5);
    player->Update();
    ASSERT_NE(player->GetTexture(), nullptr);

    // Direct3D 9 refuses a reset while default-pool resources exist, so the texture has to be
    // dropped within this BeginFrame.
    Device().SetDeviceState(DeviceState::NotReset);
    EXPECT_FALSE(graphics.BeginFrame());
    // The default-pool texture was gone, so the reset took.
    EXPECT_EQ(Device().TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(player->GetTexture(), nullptr);
    EXPECT_NE(log.Text().find("Delete texture"), std::string::npos);

    // 0.5 + 0.5 = 1.0 s gives frame 10: the video's time ran on across the reset.
    clock.Advance(0.5);
    player->Update();
    ASSERT_NE(player->GetTexture(), nullptr);
    std::vector<uint32_t> pixels = d3d9test::ReadTexture(player->GetTexture()->GetD3DTexture());
    EXPECT_EQ(videotest::FrameOfLevel(Green(pixels[size_t(40) * 64 + 8])), 10);

    // While the device is lost nothing is copied.
    Device().SetDeviceState(DeviceState::Lost);
    EXPECT_FALSE(graphics.BeginFrame());
    // At 1.5 s frame 15 would be due, but the texture, which is kept in this state, still holds
    // frame 10.
    clock.Advance(0.5);
    player->Update();
    pixels = d3d9test::ReadTexture(player->GetTexture()->GetD3DTexture());
    EXPECT_EQ(videotest::FrameOfLevel(Green(pixels[size_t(40) * 64 + 8])), 10);

    VideoPlayerManager::GI().DeletePlayer("Clip");
    EXPECT_EQ(VideoPlayerManager::GI().GetPlayerCount(), 0u);
}
