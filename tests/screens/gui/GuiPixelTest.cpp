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
#include "engine/input/Cursor.h"
#include "engine/input/WindowsMouse.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/WinApi.h"
#include "screens/gui/GuiSetup.h"
#include "tests/support/TestSupport.h"

namespace {

struct Rgb
{
    int r, g, b;
};

Rgb At(const std::vector<uint32_t>& pixels, int width, int x, int y)
{
    uint32_t p = pixels[static_cast<size_t>(y) * width + x];
    return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

bool Near(const Rgb& a, const Rgb& b, int tolerance = 4)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of the rectangle brighter than `level` in every channel.
int Bright(const std::vector<uint32_t>& pixels, int width, int x0, int y0, int x1, int y1, int level)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            Rgb c = At(pixels, width, x, y);
            count += c.r > level && c.g > level && c.b > level;
        }
    return count;
}

LRESULT Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProc(window, message, wparam, lparam);
}

}  // namespace

TEST(GuiPixels, TheRootAButtonTextAndTheCursor)
{
    if (!platform::HasDisplay())
        GTEST_SKIP() << "needs an X display";

    testsupport::LogCapture log;
    testsupport::ScopedCurrentDir here(RUNTIME_DIR);
    FileLoader::GI().ScanFolder("res");
    ResourceRegistry::GI().Clear();
    ResourceRegistry::GI().SetUseGuarantee(true);
    ResourceRegistry::GI().ReadDescriptionFile("InternalEngineResources\\resourse_description");
    RegisterGraphicsLoaders();
    ResourceGroupManager::GI().SetAutoCreate(true);

    WNDCLASSEX windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEX);
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = "GuiPixelTest";
    ASSERT_NE(RegisterClassEx(&windowClass), 0);
    HWND window = CreateWindowEx(0, "GuiPixelTest", "gui", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    {
        MainGraphics frame;
        frame.InitDevice(false, window, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        auto* device = dynamic_cast<platform::d3d9::SdlDevice*>(frame.GetDevice());
        ASSERT_NE(device, nullptr);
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
        WindowsMouse::GI().SetScale(Point2DF(1024, 768), Point2DF(1024, 768));
        Cursor::GI().Init(&WindowsMouse::GI(), Rect2D(0, 0, 1024, 768), true);
        Cursor::GI().PlayAnimation("InternalEngineResources\\Cursor\\default_animation", "Cursor");
        WindowsMouse::GI().OnMessage(WM_MOUSEMOVE, 0, 600 | (340 << 16));
        WindowsMouse::GI().Update(0.01);
        Cursor::GI().Update(0.01);
        InjectGuiMouse();

        RenderGui();
        DrawGuiText("f 60", Point2DF(0, 0));
        Cursor::GI().Draw(interface);

        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        device->CaptureNextPresent([&](const std::vector<uint32_t>& p, int w, int h) {
            pixels = p;
            width = w;
            height = h;
        });
        layers.Draw();
        ASSERT_EQ(width, 1024);
        ASSERT_EQ(height, 768);

        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(IMG_SavePNG(shot, GUI_SCREENSHOT), 0) << SDL_GetError();
        SDL_FreeSurface(shot);

        const Rgb clear{0, 0, 0x55};
        // The root draws nothing of its own: the frame's clear colour shows.
        EXPECT_TRUE(Near(At(pixels, width, 100, 600), clear));
        EXPECT_TRUE(Near(At(pixels, width, 1000, 700), clear));
        // The button's imagery covers its rectangle, edges included.
        EXPECT_FALSE(Near(At(pixels, width, 410, 330), clear));
        EXPECT_FALSE(Near(At(pixels, width, 630, 310), clear));
        EXPECT_TRUE(Near(At(pixels, width, 395, 330), clear));
        // Its caption: light glyphs in the middle, none at its ends.
        EXPECT_GT(Bright(pixels, width, 440, 315, 600, 345, 200), 60);
        EXPECT_EQ(Bright(pixels, width, 404, 304, 420, 356, 200), 0);
        // The frame-rate text at the top left.
        EXPECT_GT(Bright(pixels, width, 0, 0, 30, 16, 150), 5);
        // The cursor on top of the button: near white just below its tip.
        Rgb inside = At(pixels, width, 603, 352);
        EXPECT_TRUE(inside.r > 200 && inside.g > 200 && inside.b > 200)
            << inside.r << "," << inside.g << "," << inside.b;

        Cursor::GI().Init(nullptr, Rect2D(0, 0, 1024, 768), true);
        ShutdownGui();
        for (const char* group : {"Gui", "Cursor", "Guarante"})
            if (ResourceGroup* g = ResourceGroupManager::GI().GetGroup(group))
                g->UnloadAll();
        frame.Release();
    }
    DestroyWindow(window);
}
