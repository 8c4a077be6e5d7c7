/*
 * Covers the ways a texture comes into being: from picture files through TextureLoader, from raw
 * pixels through the Texture constructor, and from a Direct3D texture handed to SetData. The
 * fixture's Put supplies the files, its recording device counts calls and fails them on request,
 * and sleeps() and log show what the retries left behind. A load that keeps failing ends in the
 * guarantee texture or, with the guarantee switched off, in a thrown QFString.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/d3d9/D3DX9.h"
#include "tests/platform/d3d9/ClaimedSizeFiles.h"
#include "tests/engine/graphics/GraphicsResourceFixture.h"

using d3d9test::ReadTexture;
using graphicstest::Dds;
using graphicstest::Picture;
using platform::d3d9::DeviceOp;

namespace {

using TextureTest = graphicstest::GraphicsResources;

// Level 0 is the full-size image. The texture must already hold a Direct3D texture, because the
// pointer is used unchecked.
D3DSURFACE_DESC DescOf(const Texture* texture)
{
    D3DSURFACE_DESC desc{};
    texture->GetD3DTexture()->GetLevelDesc(0, &desc);
    return desc;
}

}  // namespace

TEST(NextPow2, SmallestPowerOfTwoNotBelow)
{
    // Zero and negative sizes give 1, exact powers stay as they are, and the rest round up: 1025
    // is just past 1024 and gives 2048.
    const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {60, 64}, {64, 64}, {100, 128}, {1025, 2048}};
    for (const auto& c : cases)
        EXPECT_EQ(NextPow2(c[0]), c[1]) << c[0];
}

TEST_F(TextureTest, PictureFilesGiveTheirSizeAndAPowerOfTwoTexture)
{
    Put("t100.png", Picture(100, 60));
    Put("t64.bmp", Picture(64, 64, 0xFF00FF00, true));
    Put("t5.dds", Dds(5, 3));
    const struct
    {
        const char* name;
        const char* type;
        // Each side is rounded up by itself, so 100 x 60 becomes 128 x 64 and not a square.
        Point2DF size, pow2;
    } cases[] = {
        {"t100", "png", {100, 60}, {128, 64}},
        {"t64", "bmp", {64, 64}, {64, 64}},
        {"t5", "dds", {5, 3}, {8, 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The name is given without its extension; the type expected below is the extension of the
        // file that was put there.
        Texture* t = TextureLoader::GI().LoadToGroup(c.name, "Test");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetName(), c.name);
        EXPECT_EQ(t->GetType(), c.type);
        EXPECT_EQ(t->GetSize(), c.size);
        EXPECT_EQ(t->GetPow2Size(), c.pow2);
        ASSERT_NE(t->GetD3DTexture(), nullptr);
        D3DSURFACE_DESC desc = DescOf(t);
        // Compares the reported size with the real surface, so a size that was merely computed
        // would not be enough.
        EXPECT_EQ(Point2DF(float(desc.Width), float(desc.Height)), c.pow2);
        // Direct3D keeps a system memory copy of managed textures, so they outlive a device reset.
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    }
    EXPECT_TRUE(sleeps().empty());
    EXPECT_TRUE(log.Errors().empty());

    // Unloading releases the Direct3D textures.
    Group("Test")->UnloadAll();
    // One destroy for each of the three files; a reference still held somewhere would leave the
    // count short.
    EXPECT_EQ(recording->Count(DeviceOp::DestroyTexture), 3u);
}

TEST_F(TextureTest, CorruptFileFallsBackAfterFourAttempts)
{
    Put("broken.png", "this is no picture");
    Texture* t = TextureLoader::GI().LoadToGroup("broken", "Test");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetName(), "broken");
    EXPECT_EQ(t->GetSize(), Point2DF(8, 8));
    // The fallback is the registered guarantee texture itself, although it reports the name that
    // was asked for.
    EXPECT_EQ(TextureLoader::GI().Find("engine_texture_guarantee"), t);
    // Four attempts have three gaps between them, hence three waits. The error is logged once, not
    // once an attempt.
    EXPECT_EQ(sleeps(), (std::vector<int>{50, 50, 50}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Load->broken->TextureCreate->D3DXERR_INVALIDDATA"});

    // Without the guarantee the text that was logged above reaches the caller as an exception
    // instead.
    ResourceRegistry::GI().SetUseGuarantee(false);
    Put("broken2.png", "neither is this");
    try
    {
        TextureLoader::GI().LoadToGroup("broken2", "Test");
        // Reached only if nothing was thrown; FAIL also leaves the test function.
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Load->broken2->TextureCreate->D3DXERR_INVALIDDATA");
    }
}

TEST_F(TextureTest, APictureLargerThanTheDeviceHoldsFallsBackWithoutBeingDecoded)
{
    // A few hundred kilobytes whose decoding would take gigabytes.
    std::vector<uint8_t> png = claimedsize::BlackPng(20000, 20000);
    Put("huge.png", std::string(png.begin(), png.end()));
    auto start = std::chrono::steady_clock::now();
    Texture* t = TextureLoader::GI().LoadToGroup("huge", "Test");
    // The second has to cover all four attempts together, which leaves no time to decode 400
    // million pixels even once.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(t, TextureLoader::GI().Find("engine_texture_guarantee"));
    EXPECT_EQ(sleeps(), (std::vector<int>{50, 50, 50}));
    // The code differs from the INVALIDDATA of a corrupt file, which shows that the size was
    // refused and not the contents.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Load->huge->TextureCreate->D3DERR_INVALIDCALL"});
}

TEST_F(TextureTest, ARefusingDeviceIsAskedAgain)
{
    Put("t.png", Picture(16, 16));
    // Three refusals use up the first three attempts and the fourth succeeds, so there are three
    // waits but neither a fallback nor an error line.
    recording->FailNext(DeviceOp::CreateTexture, D3DERR_OUTOFVIDEOMEMORY, 3);
    Texture* t = TextureLoader::GI().LoadToGroup("t", "Test");
    EXPECT_EQ(t->GetSize(), Point2DF(16, 16));
    EXPECT_NE(t, TextureLoader::GI().Find("engine_texture_guarantee"));
    EXPECT_EQ(sleeps().size(), 3u);
    EXPECT_TRUE(log.Errors().empty());

    Put("t2.png", Picture(16, 16));
    // A fourth refusal uses up the last attempt, and its error is the one thrown.
    recording->FailNext(DeviceOp::CreateTexture, D3DERR_OUTOFVIDEOMEMORY, 4);
    ResourceRegistry::GI().SetUseGuarantee(false);
    try
    {
        TextureLoader::GI().LoadToGroup("t2", "Test");
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Load->t2->TextureCreate->D3DERR_OUTOFVIDEOMEMORY");
    }
}

TEST_F(TextureTest, PixelBuffersAreCopiedRowByRow)
{
    // Three by two pixels in a four by two texture: rows must follow the pitch.
    const uint32_t argb[6] = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00, 0x01020304, 0x05060708};
    const uint8_t rgb[18] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    // Keeps alpha and green and exchanges the lowest byte with the third one: 0x11223344 becomes
    // 0x11443322.
    auto swapped = [](uint32_t v) {
        return (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
    };
    // Reads three bytes as red, green and blue and adds full alpha: pixel 0, from the bytes 1, 2,
    // 3, is 0xFF010203.
    auto packed = [&](int i) {
        return 0xFF000000u | uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    };
    // Both formats with alpha have red and blue exchanged, X8R8G8B8 is copied as it is, and R8G8B8
    // is widened from three bytes to four.
    const struct
    {
        int format;
        const void* pixels;
        bool swap, threeBytes;
    } cases[] = {
        {D3DFMT_A8R8G8B8, argb, true, false},
        {D3DFMT_A8B8G8R8, argb, true, false},
        {D3DFMT_X8R8G8B8, argb, false, false},
        {D3DFMT_R8G8B8, rgb, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        Texture t(c.pixels, 3, 2, c.format);
        // A texture made from memory has no file to take a name or type from, so it reports these
        // placeholders.
        EXPECT_EQ(t.GetName(), "NoName");
        EXPECT_EQ(t.GetType(), "Unknown");
        EXPECT_EQ(t.GetSize(), Point2DF(3, 2));
        EXPECT_EQ(t.GetPow2Size(), Point2DF(4, 2));
        std::vector<uint32_t> stored = ReadTexture(t.GetD3DTexture());
        ASSERT_EQ(stored.size(), 8u);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
            {
                // The source has three pixels a row and the texture four: pixel (0, 1) is number 3
                // in the source but number 4 in the stored data. Copying without regard to rows
                // would shift the second row by one.
                int i = y * 3 + x;
                uint32_t expected = c.threeBytes ? packed(i) : c.swap ? swapped(argb[i]) : argb[i];
                EXPECT_EQ(stored[y * 4 + x], expected) << x << "," << y;
            }
        EXPECT_EQ(stored[3], 0u);  // beyond the picture: untouched
    }
    // Alpha, blue, green, red from the highest byte down becomes alpha, red, green, blue.
    const uint32_t abgr = 0x80112233;
    Texture flash(&abgr, 1, 1, D3DFMT_A8R8G8B8);
    EXPECT_EQ(ReadTexture(flash.GetD3DTexture())[0], 0x80332211u);
}

TEST_F(TextureTest, PixelTextureWithoutPixelsAndFailures)
{
    {
        // Null pixels still create the texture, but it is never locked for writing. The inner
        // scope destroys it before the count that follows.
        Texture blank(nullptr, 100, 60, D3DFMT_A8R8G8B8);
        EXPECT_EQ(blank.GetSize(), Point2DF(100, 60));
        EXPECT_EQ(blank.GetPow2Size(), Point2DF(128, 64));
        EXPECT_NE(blank.GetD3DTexture(), nullptr);
        EXPECT_EQ(recording->Count(DeviceOp::LockRect), 0u);
    }
    EXPECT_EQ(recording->Count(DeviceOp::DestroyTexture), 1u);

    const uint32_t pixel = 0;
    // The lock fails after the texture has been created, so the constructor must release it before
    // throwing; no destructor runs for a half-built object.
    recording->FailNext(DeviceOp::LockRect, D3DERR_INVALIDCALL);
    try
    {
        Texture t(&pixel, 1, 1, D3DFMT_A8R8G8B8);
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Failed to load texture from memory: IDirect3DTexture9::LockRect failed.");
    }
    EXPECT_EQ(recording->Count(DeviceOp::DestroyTexture), 2u);  // nothing left behind

    recording->FailNext(DeviceOp::CreateTexture, D3DERR_OUTOFVIDEOMEMORY);
    try
    {
        Texture t(&pixel, 1, 1, D3DFMT_A8R8G8B8);
        FAIL();
    }
    catch (const QFString& e)
    {
        // Without the loader the text lacks the "Load->name->" part seen in the tests above.
        EXPECT_EQ(e, "TextureCreate->D3DERR_OUTOFVIDEOMEMORY");
    }
}

TEST_F(TextureTest, SetDataTakesOverAndReplaces)
{
    IDirect3DTexture9* first = nullptr;
    IDirect3DTexture9* second = nullptr;
    ASSERT_EQ(D3DXCreateTexture(device, 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &first), D3D_OK);
    ASSERT_EQ(D3DXCreateTexture(device, 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &second), D3D_OK);
    {
        Texture video;
        EXPECT_EQ(video.GetD3DTexture(), nullptr);
        // The Texture takes over the caller's reference: this test never calls Release, yet both
        // textures must end up destroyed.
        video.SetData(first, 5, 7);
        EXPECT_EQ(video.GetSize(), Point2DF(5, 7));
        EXPECT_EQ(video.GetPow2Size(), Point2DF(8, 8));
        // Handing in the texture already held must not release it, or the object would keep a
        // pointer to a destroyed texture.
        video.SetData(first, 5, 7);
        EXPECT_EQ(recording->Count(DeviceOp::DestroyTexture), 0u);
        // A different texture replaces the old one, which is destroyed at once and not only with
        // the object.
        video.SetData(second, 8, 8);
        ASSERT_EQ(recording->Count(DeviceOp::DestroyTexture), 1u);
        EXPECT_EQ(recording->Calls(DeviceOp::DestroyTexture)[0].object, first);
    }
    EXPECT_EQ(recording->Calls(DeviceOp::DestroyTexture)[1].object, second);
}
