// The screens' windows drawn for real over the generated pictures: the main
// menu, the level choice with a level's picture and the question over it,
// the game menu and the result screens, each read back from the frame and
// kept as a screenshot beside the test.
#include <gtest/gtest.h>

#include <CEGUI/CEGUI.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "platform/MessageBox.h"
#include "tests/support/PixelFrame.h"
#include "tests/support/TestSupport.h"

using testsupport::Rgb;

namespace {

// Finds a window by its path below the GUI sheet. CEGUI's getChild throws for an unknown path, so
// isChild is asked first; no sheet and no such window both give null.
CEGUI::Window* Window(const char* name)
{
    CEGUI::Window* sheet = GetGuiSheet();
    return sheet && sheet->isChild(name) ? sheet->getChild(name) : nullptr;
}

// Green has to lead both other channels by more than 20: (90,120,80) passes, (100,120,80) does
// not, since 120 is not above 120.
bool Greenish(const Rgb& c) { return c.g > c.r + 20 && c.g > c.b + 20; }
// A warm near-white. The floor drops from red to blue so that cream paper still counts:
// (230,215,170) passes, an even grey of 190 fails on red.
bool Light(const Rgb& c) { return c.r > 200 && c.g > 190 && c.b > 150; }

// One screen: the windows it shows, and what its picture shows at a point.
struct Screen
{
    const char* name;
    // Paths made visible in this order; the same windows are hidden again before the next screen
    // is shown.
    std::vector<const char*> shown;
    // Runs once the windows are visible and before the GUI is rendered, so its texts and pictures
    // are in the shot.
    std::function<void()> fill;
    // A point in frame pixels, chosen for a frame 1024 wide.
    int x, y;
    std::function<bool(const Rgb&)> looks;
    const char* expected;
};

}  // namespace

TEST(ScreensPixels, EveryScreenShowsItsPictures)
{
    if (!platform::HasDisplay())
        GTEST_SKIP() << "needs an X display";

    testsupport::LogCapture log;
    testsupport::RuntimeView here(RUNTIME_DIR);
    testsupport::StartResources(true, "InternalEngineResources\\resourse_description");

    testsupport::PixelWindow pixelWindow("ScreensPixelTest");
    ASSERT_TRUE(pixelWindow.Ready());
    {
        MainGraphics& frame = pixelWindow.Graphics();
        GraphicsLayerManager::GI().SetGraphics(&frame);
        InitGui();
        ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
        GetGuiSheet()->addChild(CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MainMenu.layout"));
        // The imageset has to be loaded before a window's Image property can name one of its
        // pictures.
        CEGUI::ImageManager::getSingleton().loadImageset("MainMenuChange\\level_screen00", "imagesets");
        const CEGUI::String picture = "MainMenuChange_level_screen00/Full";
        const CEGUI::String info = "Three pranks before the neighbour notices. Keep out of his sight.";

        const std::vector<Screen> screens = {
            {"main_menu", {"Root/MainMenuMain"}, [] {}, 500, 600, Greenish, "the lawn"},
            {"level_choice",
             {"Root/MainMenuChange", "Root/MainMenuChange/Completed00"},
             [&] {
                 Window("Root/MainMenuChange/LevelScreen")->setProperty("Image", picture);
                 Window("Root/MainMenuChange/LevelInfo")->setText(info);
                 Window("Root/MainMenuChange/PranksNeed")->setText("3");
                 // Two level buttons are disabled so that the shot holds locked levels beside open
                 // ones.
                 for (const char* locked : {"Root/MainMenuChange/ChangeLevel02", "Root/MainMenuChange/ChangeLevel11"})
                     Window(locked)->setEnabled(false);
             },
             300, 630, Light, "the note pad's paper"},
            {"question",
             {"Root/MainMenuChange", "Root/YesOrNo"},
             [] { Window("Root/YesOrNo/Message")->setText("Clear every level's progress?"); },
             512, 300, Light, "the question's card"},
            {"game_menu",
             {"Root/GameMenu"},
             [&] {
                 Window("Root/GameMenu/LevelScreen")->setProperty("Image", picture);
                 Window("Root/GameMenu/LevelInfo")->setText(info);
             },
             300, 560, Light, "the menu's paper"},
            {"won", {"Root/GameWinMenu"}, [] { Window("Root/GameWinMenu/Text")->setText("Well done!"); }, 600, 240,
             Light, "the card"},
            {"lost", {"Root/GameLoseMenu"}, [] { Window("Root/GameLoseMenu/Text")->setText("Caught!"); }, 600, 240,
             Light, "the card"},
        };
        // The windows of the screen before. The layout is loaded once and its windows keep what
        // they were given, so the question appears over the level choice as the preceding entry
        // filled it; the order of the table matters.
        std::vector<CEGUI::Window*> previous;
        for (const Screen& screen : screens)
        {
            SCOPED_TRACE(screen.name);
            for (CEGUI::Window* window : previous)
                window->setVisible(false);
            previous.clear();
            for (const char* name : screen.shown)
            {
                CEGUI::Window* window = Window(name);
                ASSERT_NE(window, nullptr) << name;
                window->setVisible(true);
                previous.push_back(window);
            }
            screen.fill();
            RenderGui();
            testsupport::Frame shot;
            // The capture is set up before Draw, because shot is read straight after it.
            testsupport::CaptureNextFrame(pixelWindow.Device(), shot);
            GraphicsLayerManager::GI().Draw();
            // The sample points mean nothing at another width, so the test stops here instead of
            // comparing colours.
            ASSERT_EQ(shot.width, 1024);
            EXPECT_TRUE(shot.Save(std::string(SCREENS_SHOT_DIR) + "/screen_" + screen.name + ".png"));
            const Rgb at = shot.At(screen.x, screen.y);
            EXPECT_TRUE(screen.looks(at)) << screen.expected << " at " << screen.x << "," << screen.y << ": " << at.r
                                          << "," << at.g << "," << at.b;
        }
        // Checked before the shutdown, so only messages from loading and drawing count.
        EXPECT_TRUE(log.Errors().empty()) << log.Text();
        // The GUI goes first and the resource groups after it, all inside this block while the
        // pixel window still exists. A group that was never created gives null and is skipped.
        ShutdownGui();
        for (const char* group : {"Gui", "Guarante"})
            if (ResourceGroup* g = ResourceGroupManager::GI().GetGroup(group))
                g->UnloadAll();
    }
}
