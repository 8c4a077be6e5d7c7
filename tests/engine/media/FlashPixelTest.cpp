// The intro movie drawn for real through a layer and the frame device on GL,
// as the movie screen draws it: opened at 800 x 600 and scaled by 1.28 over
// the whole canvas. The frame is compared with the player's own picture and
// kept as a screenshot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/media/FlashPlayer.h"
#include "engine/media/FlashTexture.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/SdlDevice.h"
#include "tests/platform/flash/TestMovies.h"
#include "tests/support/PixelFrame.h"
#include "tests/support/TestSupport.h"

TEST(FlashPixels, TheIntroCoversTheCanvasAsThePlayerDrewIt)
{
    if (!platform::HasDisplay())
        GTEST_SKIP() << "needs an X display";
    flashtest::ManualClock clock;
    testsupport::PixelWindow pixelWindow("FlashPixelTest");
    ASSERT_TRUE(pixelWindow.Ready());
    {
        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        GraphicsLayer* layer = layers.GetLayer("Movie");
        if (!layer)
            layer = layers.CreateLayer("Movie", 0, Point2DF(1024, 768), true, true);
        layers.SetGraphics(&pixelWindow.Graphics());

        FlashTexture flash;
        ASSERT_TRUE(flash.Open((std::string(RUNTIME_DIR) + "/res_\\Video\\intro.swf").c_str(), 800, 600));
        flash.SetScale(1.28f);
        clock.Advance(2.2);
        ASSERT_EQ(flash.Update(), 1);
        flash.Draw(0, 0, layer);

        testsupport::Frame shot;
        testsupport::CaptureNextFrame(pixelWindow.Device(), shot);
        layers.Draw();
        ASSERT_EQ(shot.width, 1024);
        EXPECT_TRUE(shot.Save(FLASH_SCREENSHOT));

        const uint8_t* bits = flash.GetPlayer()->GetBits();
        int near = 0, total = 0;
        for (int y = 20; y < 768; y += 37)
            for (int x = 20; x < 1024; x += 41)
            {
                const uint8_t* p = bits + (size_t(y / 1.28) * 800 + size_t(x / 1.28)) * 4;
                testsupport::Rgb got = shot.At(x, y);
                ++total;
                if (std::abs(got.r - p[2]) < 24 && std::abs(got.g - p[1]) < 24 && std::abs(got.b - p[0]) < 24)
                    ++near;
            }
        EXPECT_GE(near * 10, total * 9) << near << " of " << total;
        // Not the black the texture starts with: the sky and the lawn.
        EXPECT_GT(shot.CountBright(0, 0, 1024, 200, 80), 100000);
        layers.SetGraphics(nullptr);
    }
}
