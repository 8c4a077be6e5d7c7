/*
 * Creates GUI textures from files, sizes, memory and encoded pictures and checks the engine
 * textures behind them. Textures from files go through the engine's loader and are shared by key
 * in the group Gui, which must drop a key with its last user. Pixels from memory bypass the
 * loader. Results are read back from the recording device as ARGB values.
 */
#include <gtest/gtest.h>

#include <CEGUI/DataContainer.h>
#include <CEGUI/Exceptions.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/gui/CeGuiImageCodec.h"
#include "engine/gui/CeGuiRender.h"
#include "engine/gui/CeGuiResourceProvider.h"
#include "engine/gui/CeGuiTexture.h"
#include "tests/engine/graphics/GraphicsResourceFixture.h"
#include "tests/platform/d3d9/ClaimedSizeFiles.h"

namespace {

// GUI textures over real engine textures: picture files in the file source,
// the engine's loaders and their fallback, a recording device.
class GuiTextures : public graphicstest::GraphicsResources
{
protected:
    void SetUp() override
    {
        GraphicsResources::SetUp();
        CEGUI::Exception::setStdErrEnabled(false);
        CEGUI::CeGuiResourceProvider::GI().setResourceGroupDirectory("skins", "datafiles/skins/");
    }

    // The renderer is a singleton and outlives the test, so its textures must go before the base
    // class takes the graphics down. The size check makes every test fail that leaves a key behind
    // in the group.
    void TearDown() override
    {
        renderer.destroyAllTextures();
        EXPECT_EQ(Group("Gui")->Size(), 0u);
        GraphicsResources::TearDown();
    }

    // The picture is looked up in the folder registered for skins in SetUp, so a test passes the
    // bare file name.
    CEGUI::CeGuiTexture& FromFile(const char* name, const char* file)
    {
        return static_cast<CEGUI::CeGuiTexture&>(renderer.createTexture(name, file, "skins"));
    }

    CEGUI::CeGuiRender& renderer = CEGUI::CeGuiRender::GI();
};

TEST_F(GuiTextures, OneFileIsOneEngineTextureInTheGroupGuiUntilTheLastUserGoes)
{
    // An imageset beside its picture has the same key; the picture is read.
    Put("datafiles/skins/Skin.imageset", "<Imageset name=\"Skin\" imagefile=\"Skin.png\" version=\"2\"/>");
    Put("datafiles/skins/Skin.png", graphicstest::Picture(40, 20));

    // Two GUI textures with different names but the same file. They are separate objects over one
    // engine texture.
    CEGUI::CeGuiTexture& first = FromFile("first", "Skin.png");
    CEGUI::CeGuiTexture& second = FromFile("second", "Skin.png");
    ASSERT_NE(first.GetEngineTexture(), nullptr);
    EXPECT_EQ(first.GetEngineTexture(), second.GetEngineTexture());
    // The key is the group's folder and the file name without its extension.
    EXPECT_EQ(first.GetKey(), "datafiles/skins/Skin");
    EXPECT_EQ(first.getSize(), CEGUI::Sizef(40, 20));
    // Texel scaling is one over the picture's own width of 40, not over an enlarged device size.
    EXPECT_FLOAT_EQ(first.getTexelScaling().d_x, 1 / 40.f);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Group("Gui")->Size(), 1u);
    ::Texture* engine = first.GetEngineTexture();
    // Count stays at 1 with two GUI textures on it: the second user does not raise it.
    EXPECT_EQ(Count(engine), 1);

    renderer.destroyTexture(first);
    // One user is left, so the key stays and the second texture still works. Once that goes too,
    // the group and the loader both forget the key.
    EXPECT_TRUE(Group("Gui")->Has("datafiles/skins/Skin"));
    EXPECT_EQ(second.GetEngineTexture()->GetSize(), Point2DF(40, 20));
    renderer.destroyTexture("second");
    EXPECT_EQ(Group("Gui")->Size(), 0u);
    EXPECT_EQ(TextureLoader::GI().Find("datafiles/skins/Skin"), nullptr);
}

TEST_F(GuiTextures, AMissingPictureGivesTheFallbackTexture)
{
    CEGUI::CeGuiTexture& texture = FromFile("missing", "Nothing.png");
    ASSERT_NE(texture.GetEngineTexture(), nullptr);
    // The fallback's size, not one taken from the file. A missing picture is reported in the log
    // and does not throw.
    EXPECT_EQ(texture.getSize(), CEGUI::Sizef(8, 8));
    EXPECT_FALSE(log.Errors().empty());
    renderer.destroyTexture(texture);
    // The fallback stays with its own group.
    EXPECT_EQ(Count(TextureLoader::GI().Find("engine_texture_guarantee")), 1);
}

TEST_F(GuiTextures, TwoMissingPicturesShareTheFallbackButLeaveTheGroupEach)
{
    for (int order = 0; order < 2; ++order)
    {
        SCOPED_TRACE(order == 0 ? "first destroyed first" : "second destroyed first");
        // Each round has file names of its own, so the second does not depend on what the first
        // one loaded.
        const std::string n = std::to_string(order);
        const QFString keyA(("datafiles/skins/MissingA" + n).c_str());
        const QFString keyB(("datafiles/skins/MissingB" + n).c_str());
        CEGUI::CeGuiTexture& a = FromFile("a", ("MissingA" + n + ".png").c_str());
        CEGUI::CeGuiTexture& b = FromFile("b", ("MissingB" + n + ".png").c_str());
        // A third user of the first name, under another spelling of it.
        CEGUI::CeGuiTexture& c = FromFile("c", ("missinga" + n + ".png").c_str());
        ASSERT_NE(a.GetEngineTexture(), nullptr);
        // One shared fallback, yet two keys in the group: users are tracked by key and not by the
        // engine texture they ended up with.
        EXPECT_EQ(a.GetEngineTexture(), b.GetEngineTexture());
        EXPECT_TRUE(Group("Gui")->Has(keyA));
        EXPECT_TRUE(Group("Gui")->Has(keyB));

        renderer.destroyTexture(order == 0 ? "a" : "b");
        EXPECT_TRUE(Group("Gui")->Has(keyA));
        // In round 0 a went first and b still holds its key. In round 1 b itself went, and nobody
        // else used its name.
        EXPECT_EQ(Group("Gui")->Has(keyB), order == 0);
        renderer.destroyTexture(order == 0 ? "b" : "a");
        EXPECT_TRUE(Group("Gui")->Has(keyA));  // c holds it
        EXPECT_FALSE(Group("Gui")->Has(keyB));
        EXPECT_NE(c.GetEngineTexture(), nullptr);
        renderer.destroyTexture(c);
        EXPECT_EQ(Group("Gui")->Size(), 0u);
    }
}

TEST_F(GuiTextures, ATextureOfAGivenSizeIsRealAndTransparent)
{
    CEGUI::Texture& texture = renderer.createTexture("page", CEGUI::Sizef(100, 50));
    auto& ours = static_cast<CEGUI::CeGuiTexture&>(texture);
    ASSERT_NE(ours.GetEngineTexture(), nullptr);
    EXPECT_EQ(texture.getSize(), CEGUI::Sizef(100, 50));
    // The size is rounded up to powers of two for the device, 100 to 128 and 50 to 64, while
    // getSize keeps answering the requested one.
    EXPECT_EQ(ours.GetEngineTexture()->GetPow2Size(), Point2DF(128, 64));
    for (uint32_t pixel : d3d9test::ReadTexture(ours.GetEngineTexture()->GetD3DTexture()))
        ASSERT_EQ(pixel >> 24, 0u);
    // A taken name is refused even when the size differs.
    EXPECT_THROW(renderer.createTexture("page", CEGUI::Sizef(8, 8)), CEGUI::AlreadyExistsException);
}

TEST_F(GuiTextures, PixelsInMemoryBecomeAnEngineTextureOfTheirOwn)
{
    const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
    const uint8_t rgba[] = {10, 20, 30, 40, 50, 60, 70, 80};
    // Bytes come in as red, green, blue and optionally alpha, and are read back as ARGB. So 10,
    // 20, 30 gives 0x0A141E with alpha 0xFF filled in for PF_RGB; with PF_RGBA the fourth byte,
    // 40, becomes alpha 0x28.
    const struct
    {
        CEGUI::Texture::PixelFormat format;
        const uint8_t* pixels;
        uint32_t first, second;
    } cases[] = {
        {CEGUI::Texture::PF_RGB, rgb, 0xFF0A141E, 0xFF28323C},
        {CEGUI::Texture::PF_RGBA, rgba, 0x280A141E, 0x50323C46},
    };
    // Created without pixels, then loaded twice: the second load replaces the picture of the
    // first.
    auto& texture = static_cast<CEGUI::CeGuiTexture&>(renderer.createTexture("pixels"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        texture.loadFromMemory(c.pixels, CEGUI::Sizef(2, 1), c.format);
        ASSERT_NE(texture.GetEngineTexture(), nullptr);
        EXPECT_EQ(texture.getSize(), CEGUI::Sizef(2, 1));
        auto pixels = d3d9test::ReadTexture(texture.GetEngineTexture()->GetD3DTexture());
        EXPECT_EQ(pixels[0], c.first);
        EXPECT_EQ(pixels[1], c.second);
        // The loader holds nothing, so these pixels have no key and are not shared.
        EXPECT_EQ(TextureLoader::GI().GetResources().size(), 0u);
    }

    // An unknown format leaves the texture as it was.
    ::Texture* before = texture.GetEngineTexture();
    try
    {
        texture.loadFromMemory(rgba, CEGUI::Sizef(2, 1), CEGUI::Texture::PF_RGBA_4444);
        ADD_FAILURE() << "no exception";
    }
    catch (const CEGUI::Exception& e)
    {
        EXPECT_EQ(std::string(e.getMessage().c_str()), "Failed to load texture from memory: Invalid pixelformat.");
    }
    EXPECT_EQ(texture.GetEngineTexture(), before);
}

TEST_F(GuiTextures, BlitsWriteAndReadRgbaPixels)
{
    CEGUI::Texture& texture = renderer.createTexture("blit", CEGUI::Sizef(4, 4));
    const uint8_t block[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The rectangle is left, top, right, bottom with the last two exclusive: 2 x 2 pixels, which
    // takes the 16 bytes. Its last pixel is (2, 3).
    texture.blitFromMemory(block, CEGUI::Rectf(1, 2, 3, 4));
    // Filled with 0xEE, so a pixel that blitToMemory skipped would not pass for a transparent one.
    std::vector<uint8_t> all(4 * 4 * 4, 0xEE);
    texture.blitToMemory(all.data());
    // Four bytes a pixel and four pixels a row: (2, 3) starts at byte 4 * (3 * 4 + 2) = 56.
    auto at = [&](int x, int y) { return std::vector<uint8_t>(&all[4 * (y * 4 + x)], &all[4 * (y * 4 + x)] + 4); };
    EXPECT_EQ(at(1, 2), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(at(2, 3), (std::vector<uint8_t>{13, 14, 15, 16}));
    EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(GuiTextures, TheCodecDecodesPicturesThroughTheEngine)
{
    const std::string png = graphicstest::Picture(6, 3, 0xFF336699);
    CEGUI::RawDataContainer data;
    // The container only takes the pointer, so png has to stay alive while it is used.
    data.setData(reinterpret_cast<CEGUI::uint8*>(const_cast<char*>(png.data())));
    data.setSize(png.size());
    CEGUI::CeGuiImageCodec codec;
    auto& texture = static_cast<CEGUI::CeGuiTexture&>(renderer.createTexture("decoded"));
    // load answers the texture it was given on success and null on failure.
    EXPECT_EQ(codec.load(data, &texture), &texture);
    EXPECT_EQ(texture.getSize(), CEGUI::Sizef(6, 3));
    EXPECT_EQ(d3d9test::ReadTexture(texture.GetEngineTexture()->GetD3DTexture())[0], 0xFF336699u);

    static char garbage[] = "not a picture";
    data.setData(reinterpret_cast<CEGUI::uint8*>(garbage));
    data.setSize(sizeof(garbage));
    EXPECT_EQ(codec.load(data, &texture), nullptr);

    // A small file whose header claims more than the device holds is
    // refused before it is decoded.
    std::vector<uint8_t> huge = claimedsize::BlackPng(20000, 20000);
    data.setData(huge.data());
    data.setSize(huge.size());
    EXPECT_EQ(codec.load(data, &texture), nullptr);
    // The refused loads left the earlier 6 x 3 picture in place.
    EXPECT_EQ(texture.getSize(), CEGUI::Sizef(6, 3));
    // The container frees what it points at when it is destroyed, and these bytes belong to the
    // vector. It must let go of them first.
    data.setData(nullptr);
    data.setSize(0);
}

}  // namespace
