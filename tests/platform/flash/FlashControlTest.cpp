/*
 * Tests the SWF header reader on bytes built by hand, and FlashControl on small movies written to
 * a temporary folder. The control tests share a fixture whose ManualClock supplies the time, so
 * playback moves when a test advances the clock and not by waiting. They follow a movie from
 * PutMovie through Play, StopPlay and GotoFrame, and look at the frame number, the drawn pixels,
 * the repaint requests and the state of the sound sample. The last one covers files that are
 * missing, foreign or cut short.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Sound.h"
#include "platform/flash/FlashControl.h"
#include "platform/flash/SwfHeader.h"
#include "tests/platform/flash/TestMovies.h"
#include "tests/support/TestSupport.h"

using flashtest::ManualClock;
using flashtest::PixelAt;
using platform::flash::FlashControl;
using platform::flash::FlashSoundHandle;
using platform::flash::ReadSwfHeader;
using platform::flash::SwfHeader;

namespace {

// Header bytes: signature, version 9, a length, the stage RECT of 800 x 600
// pixels (16000 x 12000 twips in 15-bit fields), 25.5 frames a second and
// 300 frames.
std::vector<uint8_t> HeaderBytes(const char* signature)
{
    // What follows the first eight bytes of the file; it is built apart because a CWS file
    // compresses this part and leaves those eight bytes plain.
    std::vector<uint8_t> body;
    // 5 bits of 15, then 0, 16000, 0, 12000 in 15 bits each: 65 bits.
    const uint32_t fields[] = {0, 16000, 0, 12000};
    // The RECT's fields do not fall on byte borders, so they are collected as single bits, highest
    // first, and packed afterwards.
    std::vector<bool> bits;
    for (int i = 4; i >= 0; --i)
        bits.push_back((15 >> i) & 1);
    for (uint32_t f : fields)
        for (int i = 14; i >= 0; --i)
            bits.push_back((f >> i) & 1);
    // The next field starts on a whole byte: 65 bits are padded to 72, which makes 9 bytes.
    while (bits.size() % 8)
        bits.push_back(false);
    for (size_t i = 0; i < bits.size(); i += 8)
    {
        uint8_t byte = 0;
        for (int k = 0; k < 8; ++k)
            byte = uint8_t((byte << 1) | bits[i + k]);
        body.push_back(byte);
    }
    // Low byte first in both fields. The rate is 8.8 fixed point: 0x80 is 128/256 = 0.5, plus 25.
    // The count is 44 + 1 * 256 = 300.
    body.insert(body.end(), {0x80, 25, 300 & 0xFF, 300 >> 8});
    body.resize(body.size() + 40, 0);  // tags would follow

    std::vector<uint8_t> file = {uint8_t(signature[0]), uint8_t(signature[1]), uint8_t(signature[2]), 9};
    // Taken before compression, since the format stores the unpacked length, the eight leading
    // bytes included: 9 + 4 + 40 + 8 = 61.
    uint32_t length = uint32_t(body.size() + 8);
    for (int i = 0; i < 4; ++i)
        file.push_back(uint8_t(length >> (8 * i)));
    if (signature[0] == 'C')
    {
        // In and out: compress reads the room in the buffer from size and puts the packed length
        // there, to which the buffer is then cut.
        uLongf size = compressBound(uLong(body.size()));
        std::vector<uint8_t> packed(size);
        compress(packed.data(), &size, body.data(), uLong(body.size()));
        packed.resize(size);
        body = packed;
    }
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Copies by length, so the zero bytes in a header survive.
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Frames 0..19 of the test movie at 10 a second, with its sound.
class FlashControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.Path() + "/movie.swf";
        flashtest::WriteTestMovie(path);
    }
    // Runs after the test's body, when a FlashControl declared there is already gone, so the sound
    // library is not shut down under a living control.
    ~FlashControlTest() override { AIL_shutdown(); }

    testsupport::TempDir dir;
    std::string path;
    // Starts at 100 seconds and puts the library's own clock back when the fixture is destroyed.
    ManualClock clock;
};

}  // namespace

TEST(SwfHeader, ReadsPlainAndCompressedHeaders)
{
    for (const char* signature : {"FWS", "CWS"})
    {
        SCOPED_TRACE(signature);
        std::vector<uint8_t> bytes = HeaderBytes(signature);
        SwfHeader header;
        std::string error;
        ASSERT_TRUE(ReadSwfHeader(bytes.data(), bytes.size(), header, error)) << error;
        EXPECT_EQ(header.compressed, signature[0] == 'C');
        EXPECT_EQ(header.version, 9);
        EXPECT_EQ(header.Width(), 800);
        EXPECT_EQ(header.Height(), 600);
        // 25.5 has an exact binary form, so no rounding blurs the comparison.
        EXPECT_DOUBLE_EQ(header.frameRate, 25.5);
        EXPECT_EQ(header.frameCount, 300);
    }
}

TEST(SwfHeader, RefusesWhatIsNoMovieItCanRead)
{
    std::vector<uint8_t> plain = HeaderBytes("FWS");
    std::vector<uint8_t> noStage = plain;
    // The top five bits of this byte, the first after the eight leading ones, hold the field size.
    noStage[8] = 0;  // field size 0: a stage of no size
    std::vector<uint8_t> brokenZip = HeaderBytes("CWS");
    // The first byte becomes 0xA5 ^ 8 = 0xAD, whose low four bits are not zlib's 8 for deflate, so
    // unpacking fails at once.
    for (size_t i = 8; i < brokenZip.size(); ++i)
        brokenZip[i] = uint8_t(0xA5 ^ i);
    // The cut cases end at different places: 3 bytes are less than the leading eight, 8 bytes stop
    // right before the RECT, and 12 bytes hold four of its nine.
    const struct
    {
        std::string bytes;
        const char* error;
    } cases[] = {
        {"FWS", "too short"},
        {Bytes(plain).substr(0, 12), "cut short"},
        {Bytes(plain).substr(0, 8), "cut short"},
        {"GIF89a\x01\x02\x01\x02", "not a SWF file"},
        {"ZWS\x0d" + Bytes(plain).substr(4), "LZMA"},
        {Bytes(noStage), "no size"},
        {Bytes(brokenZip), "broken"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        SwfHeader header;
        std::string error;
        EXPECT_FALSE(ReadSwfHeader(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), header, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(FlashControlTest, PlaysItsTimelineByTheClockAndEndsOnTheLastFrame)
{
    FlashControl control;
    int repaints = 0;
    control.SetInvalidate([&]() { ++repaints; });
    control.PutMovie(path);
    ASSERT_TRUE(control.HasMovie()) << control.GetError();
    EXPECT_EQ(control.TotalFrames(), 20);
    EXPECT_EQ(control.GetHeader().Width(), 64);
    EXPECT_EQ(control.CurrentFrame(), 0);
    EXPECT_FALSE(control.IsPlaying());

    ASSERT_TRUE(control.Play());
    EXPECT_TRUE(control.IsPlaying());
    // 0.55 s at 10 frames a second is 5.5, well between two frames, so rounding cannot tip the
    // result.
    clock.Advance(0.55);
    EXPECT_EQ(control.CurrentFrame(), 5);
    // Advance adds to a number and calls nothing, so the repaints are counted after the control
    // has been asked for its frame.
    int before = repaints;
    clock.Advance(0.1);
    EXPECT_EQ(control.CurrentFrame(), 6);
    EXPECT_GT(repaints, before) << "a new picture asks for a repaint";

    // 2.15 s have now passed since Play, more than the 2 s that 20 frames take.
    clock.Advance(1.5);
    EXPECT_FALSE(control.IsPlaying());
    EXPECT_EQ(control.CurrentFrame(), 19);
    before = repaints;
    clock.Advance(1.0);
    EXPECT_EQ(control.CurrentFrame(), 19);
    EXPECT_EQ(repaints, before) << "an ended movie stands still";

    // A stopped movie stands where it stopped and plays on from there.
    control.GotoFrame(3);
    EXPECT_EQ(control.CurrentFrame(), 3);
    ASSERT_TRUE(control.Play());
    // Four frames on from frame 3, which gives the 7 expected below; counting from the first Play
    // would give another frame.
    clock.Advance(0.4);
    control.StopPlay();
    EXPECT_EQ(control.CurrentFrame(), 7);
    clock.Advance(5);
    EXPECT_FALSE(control.IsPlaying());
    EXPECT_EQ(control.CurrentFrame(), 7);
}

TEST_F(FlashControlTest, DrawsTheCurrentPictureFittedIntoItsRectangle)
{
    FlashControl control;
    control.PutMovie(path);
    // Twice as wide as the stage: white bars left and right.
    const int width = 128, height = 48, stride = width * 4;
    // The stage is 64 x 48, so the height fixes the scale at 1 and leaves 128 - 64 = 64 columns, a
    // bar of 32 on either side.
    control.SetObjectRects(width, height);
    std::vector<uint8_t> pixels(size_t(stride) * height);
    ASSERT_TRUE(control.Play());
    // 0.25 s is frame 2, one of the red frames 0 to 9.
    clock.Advance(0.25);
    ASSERT_TRUE(control.Draw(pixels.data(), width, height, stride));
    // The middle of the rectangle, inside the stage. The bounds are loose, so the colour need not
    // come back exactly.
    auto red = PixelAt(pixels.data(), stride, 64, 24);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 60);
    EXPECT_EQ(red.a, 255);
    auto bar = PixelAt(pixels.data(), stride, 5, 24);
    // No channel can exceed 255, so the sum reaches 4 * 255 just when the four of them are full.
    EXPECT_EQ(bar.r + bar.g + bar.b + bar.a, 4 * 255) << "white around the stage";

    clock.Advance(1.0);  // frame 12: blue
    ASSERT_TRUE(control.Draw(pixels.data(), width, height, stride));
    auto blue = PixelAt(pixels.data(), stride, 64, 24);
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r, 60);

    // Back to a red frame: decoding starts again from its key frame.
    control.GotoFrame(2);
    ASSERT_TRUE(control.Draw(pixels.data(), width, height, stride));
    EXPECT_GT(PixelAt(pixels.data(), stride, 64, 24).r, 200);
}

TEST_F(FlashControlTest, SoundPlaysOnTheGivenHandleAndStopsWithTheMovie)
{
    AilDriver* driver = AIL_open_digital_driver(44100, 16, 2, 0);
    ASSERT_NE(driver, nullptr) << AIL_last_error();
    AilSample* sample = AIL_allocate_sample_handle(driver);
    ASSERT_NE(sample, nullptr);

    // Declared after the sample is allocated and destroyed before the fixture shuts the library
    // down, so the handle stays valid for the control's whole life.
    FlashControl control;
    int asked = 0;
    // The control does not allocate a sample itself here: the owner lends it one, with the volume
    // to play at, and asked counts the requests.
    control.SetSoundSource([&]() {
        ++asked;
        return FlashSoundHandle{sample, 0.5f};
    });
    control.PutMovie(path);
    ASSERT_TRUE(control.Play());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(control.GetSoundSample(), sample);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
    float volume = 0, pan = 0;
    AIL_sample_volume_pan(sample, &volume, &pan);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    // About the movie's two seconds of sound.
    EXPECT_NEAR(AIL_sample_ms_length(sample), 2000, 150);

    control.StopPlay();
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_DONE);
    EXPECT_EQ(control.GetSoundSample(), nullptr);

    // Played on from frame 10: the second half of the sound.
    control.GotoFrame(10);
    ASSERT_TRUE(control.Play());
    // Frames 10 to 19 are left, one second. The length is that of the sample, so the sound was
    // handed over from the middle on.
    EXPECT_NEAR(AIL_sample_ms_length(sample), 1000, 150);
    // The movie's end ends it too.
    clock.Advance(1.2);
    EXPECT_FALSE(control.IsPlaying());
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_DONE);

    // A handle its owner took back is left alone.
    control.GotoFrame(0);
    ASSERT_TRUE(control.Play());
    AIL_end_sample(sample);
    // The answer is not checked; the call lets the control look at the sample again after its
    // owner ended it.
    control.IsPlaying();
    EXPECT_EQ(control.GetSoundSample(), nullptr);
}

TEST_F(FlashControlTest, AFileThatIsNoMovieLeavesNoMovieAndSaysWhy)
{
    const std::vector<uint8_t> header = HeaderBytes("FWS");
    std::string truncated;
    {
        // A third of a real movie: the header is whole and the rest breaks off.
        std::string whole = testsupport::ReadFile(path);
        truncated = whole.substr(0, whole.size() / 3);
    }
    const struct
    {
        std::string name;
        std::string bytes;  // empty: no file
        const char* error;
    } cases[] = {
        {"missing.swf", "", "missing.swf\": cannot open the file"},
        {"text.swf", "just some text, no movie at all", "not a SWF file"},
        {"folder.swf", "", "folder.swf\": cannot open the file"},
    };
    testsupport::TempDir files;
    // Writing a file below it makes folder.swf a directory, which must be refused like a missing
    // file.
    files.Write("folder.swf/inside", "x");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rows without bytes are not written: missing.swf must not exist, and folder.swf is
        // already a directory.
        if (!c.bytes.empty())
            files.Write(c.name, c.bytes);
        FlashControl control;
        control.PutMovie(files.Path() + "/" + c.name);
        EXPECT_FALSE(control.HasMovie());
        // -1 and not 0, because 0 is a valid current frame.
        EXPECT_EQ(control.TotalFrames(), -1);
        EXPECT_EQ(control.CurrentFrame(), -1);
        EXPECT_FALSE(control.Play());
        EXPECT_FALSE(control.IsPlaying());
        std::vector<uint8_t> pixels(64 * 48 * 4);
        control.SetObjectRects(64, 48);
        EXPECT_FALSE(control.Draw(pixels.data(), 64, 48, 64 * 4));
        // Read last, so the reason must also outlast the failed Play and Draw.
        EXPECT_NE(control.GetError().find(c.error), std::string::npos) << control.GetError();
    }

    // A movie cut short keeps what it has: its header's timeline, the
    // pictures before the cut.
    files.Write("cut.swf", truncated);
    FlashControl control;
    control.PutMovie(files.Path() + "/cut.swf");
    ASSERT_TRUE(control.HasMovie()) << control.GetError();
    EXPECT_EQ(control.TotalFrames(), 20);
    ASSERT_TRUE(control.Play());
    // Longer than the 2 s the header promises, so the movie must end although its pictures ran out
    // earlier.
    clock.Advance(3);
    EXPECT_FALSE(control.IsPlaying());

    // A header with nothing after it is a movie with nothing to show.
    files.Write("bare.swf", Bytes(header));
    FlashControl bare;
    bare.PutMovie(files.Path() + "/bare.swf");
    ASSERT_TRUE(bare.HasMovie()) << bare.GetError();
    EXPECT_EQ(bare.TotalFrames(), 300);
    // 8 x 6 has the shape of the 800 x 600 stage, so no bars appear and the pixel read below
    // belongs to the stage.
    bare.SetObjectRects(8, 6);
    std::vector<uint8_t> pixels(8 * 6 * 4, 0);
    ASSERT_TRUE(bare.Draw(pixels.data(), 8, 6, 8 * 4));
    // The buffer started as zeros, so 255 shows that Draw painted even without a picture.
    EXPECT_EQ(PixelAt(pixels.data(), 32, 4, 3).g, 255);
}
