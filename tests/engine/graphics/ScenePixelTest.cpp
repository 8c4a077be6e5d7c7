// A layered scene drawn for real through the engine's layers and the frame
// device on GL, read back from the frame before it is shown.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/files/FileLoader.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/input/Cursor.h"
#include "engine/input/WindowsMouse.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/WinApi.h"
#include "tests/engine/graphics/GraphicsResourceFixture.h"
#include "tests/support/PixelFrame.h"
#include "tests/support/TestSupport.h"

using testsupport::Near;

TEST(ScenePixels, LayersImagesAnimationAndCursorLandWhereTheyShould)
{
    if (!platform::HasDisplay())
        GTEST_SKIP() << "needs an X display";

    using graphicstest::Picture;
    testsupport::TempDir dir;
    dir.Write("res/red.png", Picture(32, 32, 0x80FF0000));  // half transparent red
    // Left half green, right half white: shows which way it is mirrored.
    SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 16, 16}, right{16, 0, 16, 16};
    SDL_FillRect(halves, &left, 0xFF00FF00);
    SDL_FillRect(halves, &right, 0xFFFFFFFF);
    std::string halvesPath = dir.Write("res/halves.png", "");
    ASSERT_EQ(IMG_SavePNG(halves, halvesPath.c_str()), 0);
    SDL_FreeSurface(halves);
    dir.Write("res/yellow.png", Picture(20, 20, 0xFFFFFF00));
    dir.Write("res/magenta.png", Picture(16, 16, 0xFFFF00FF));
    dir.Write("res/square.ianim",
              "<Animation><Frames><Frame time=\"1\"><TransformImage><Image Texture_name=\"yellow\"/>"
              "</TransformImage></Frame></Frames></Animation>");
    dir.Write("res/pointer.ianim",
              "<Animation><Frames><Frame time=\"1\"><TransformImage><Image Texture_name=\"magenta\"/>"
              "</TransformImage></Frame></Frames></Animation>");
    testsupport::ScopedCurrentDir here(dir.Path());
    testsupport::StartResources(false);

    testsupport::PixelWindow pixelWindow("ScenePixelTest");
    ASSERT_TRUE(pixelWindow.Ready());
    {
        MainGraphics& frame = pixelWindow.Graphics();

        // Created top layer first: priority decides, not creation order.
        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        GraphicsLayer* interface = layers.CreateLayer("Interface", 10, Point2DF(1024, 768), true, true);
        GraphicsLayer* game = layers.CreateLayer("Game", 0, Point2DF(1024, 768), true, true);
        layers.SetGraphics(&frame);

        CommonImage red(TextureLoader::GI().LoadToGroup("red", "Scene"));
        CommonImage mirrored(TextureLoader::GI().LoadToGroup("halves", "Scene"));
        AnimPlayer square;
        square.PlayAnimation("square", "Scene", 1);

        testsupport::PlaceCursor(405, 305);
        Cursor::GI().PlayAnimation("pointer", "Scene");

        game->FillRect(Rect2D(0, 0, 1024, 768), 0xFF0000FF);
        game->DrawImage(&red, Point2DF(100, 100), TOP_LEFT, 0);
        game->DrawImage(&mirrored, Point2DF(200, 100), TOP_LEFT, 1);
        game->DrawAnimPlayer(&square, Point2DF(400, 300), CENTER);
        Cursor::GI().Draw(interface);

        testsupport::Frame shot;
        testsupport::CaptureNextFrame(pixelWindow.Device(), shot);
        layers.Draw();
        ASSERT_EQ(shot.width, 1024);
        ASSERT_EQ(shot.height, 768);

        EXPECT_TRUE(Near(shot.At(50, 50), {0, 0, 254}));            // background
        EXPECT_TRUE(Near(shot.At(116, 116), {127, 0, 127}));         // half red over blue
        EXPECT_TRUE(Near(shot.At(140, 116), {0, 0, 254}));           // beyond the 32 pixels
        EXPECT_TRUE(Near(shot.At(204, 108), {254, 254, 254}));       // mirrored: white on the left
        EXPECT_TRUE(Near(shot.At(228, 108), {0, 254, 0}));           // and green on the right
        EXPECT_TRUE(Near(shot.At(392, 292), {254, 254, 0}));         // centred on (400, 300)
        EXPECT_TRUE(Near(shot.At(388, 300), {0, 0, 254}));           // left of it
        EXPECT_TRUE(Near(shot.At(407, 307), {254, 0, 254}));         // the cursor, over the square
        EXPECT_TRUE(Near(shot.At(409, 292), {254, 254, 0}));         // the square above the cursor
        EXPECT_TRUE(Near(shot.At(403, 303), {254, 254, 0}));         // left of the cursor's corner

        ResourceGroupManager::GI().GetGroup("Scene")->UnloadAll();
        ResourceGroupManager::GI().GetGroup("Cursor")->UnloadAll();
    }
}
