// The GUI drawn for real: the root, a TaharezLook button with Cyrillic text,
// the frame-rate text and the engine's cursor on top, through the renderer
// bridge, the layers and the SDL device on GL, read back from the frame and
// saved as a screenshot.
#include <gtest/gtest.h>

#include <CEGUI/CEGUI.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/CeGuiRender.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/input/WindowsMouse.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/WinApi.h"
#include "tests/support/PixelFrame.h"
#include "tests/support/TestSupport.h"

using testsupport::Near;
using testsupport::Rgb;

TEST(GuiPixels, TheRootAButtonTextAndTheCursor)
{
    if (!platform::HasDisplay())
        GTEST_SKIP() << "needs an X display";

    testsupport::LogCapture log;
    testsupport::RuntimeView here(RUNTIME_DIR);
    testsupport::StartResources(true, "InternalEngineResources\\resourse_description");

    testsupport::PixelWindow pixelWindow("GuiPixelTest");
    ASSERT_TRUE(pixelWindow.Ready());
    {
        MainGraphics& frame = pixelWindow.Graphics();
        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        GraphicsLayer* interface = layers.CreateLayer("Interface", 10, Point2DF(1024, 768), true, true);
        layers.SetGraphics(&frame);

        InitGui();
        ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
        CEGUI::Window* button = CEGUI::WindowManager::getSingleton().createWindow("TaharezLook/Button", "Button");
        button->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 400), CEGUI::UDim(0, 300)));
        button->setSize(CEGUI::USize(CEGUI::UDim(0, 240), CEGUI::UDim(0, 60)));
        button->setFont("DsGooseF_16");
        button->setText(ToCeGuiString("\xCA\xED\xEE\xEF\xEA\xE0 [OK]"));  // "Кнопка [OK]" in code page 1251
        GetGuiSheet()->addChild(button);

        // The cursor over the button, handed to the GUI as a frame does.
        testsupport::PlaceCursor(600, 340);
        Cursor::GI().PlayAnimation("InternalEngineResources\\Cursor\\default_animation", "Cursor");
        InjectGuiMouse();

        RenderGui();
        DrawGuiText("f 60", Point2DF(0, 0));
        // A plain white GUI quad, drawn at once into the GUI's layer.
        CEGUI::CeGuiRender::GI().DrawQuad(nullptr, Rect2D(20, 700, 60, 740), Rect2D(0, 0, 1, 1), Color());
        Cursor::GI().Draw(interface);

        testsupport::Frame shot;
        testsupport::CaptureNextFrame(pixelWindow.Device(), shot);
        layers.Draw();
        ASSERT_EQ(shot.width, 1024);
        ASSERT_EQ(shot.height, 768);
        EXPECT_TRUE(shot.Save(GUI_SCREENSHOT));

        const Rgb clear{0, 0, 0x55};
        // The root draws nothing of its own: the frame's clear colour shows.
        EXPECT_TRUE(Near(shot.At(100, 600), clear));
        EXPECT_TRUE(Near(shot.At(1000, 700), clear));
        // The button's imagery covers its rectangle, edges included.
        EXPECT_FALSE(Near(shot.At(410, 330), clear));
        EXPECT_FALSE(Near(shot.At(630, 310), clear));
        EXPECT_TRUE(Near(shot.At(395, 330), clear));
        // Its caption: light glyphs in the middle, none at its ends.
        EXPECT_GT(shot.CountBright(440, 315, 600, 345, 200), 60);
        EXPECT_EQ(shot.CountBright(404, 304, 420, 356, 200), 0);
        // White stays white.
        const Rgb white = shot.At(40, 720);
        EXPECT_EQ(white.r, 255);
        EXPECT_EQ(white.g, 255);
        EXPECT_EQ(white.b, 255);
        // The frame-rate text at the top left.
        EXPECT_GT(shot.CountBright(0, 0, 30, 16, 150), 5);
        // The cursor on top of the button: near white just below its tip.
        Rgb inside = shot.At(603, 352);
        EXPECT_TRUE(inside.r > 200 && inside.g > 200 && inside.b > 200)
            << inside.r << "," << inside.g << "," << inside.b;

        Cursor::GI().Init(nullptr, Rect2D(0, 0, 1024, 768), true);
        ShutdownGui();
        for (const char* group : {"Gui", "Cursor", "Guarante"})
            if (ResourceGroup* g = ResourceGroupManager::GI().GetGroup(group))
                g->UnloadAll();
    }
}
