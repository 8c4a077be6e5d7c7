// The status bar drawn for real on GL from the staged runtime data: the
// layout's bar with its counters and the engine's pictures over it, the
// demo's things in the backpack, the message window; read back and saved as
// a screenshot.
#include <gtest/gtest.h>

#include <CEGUI/CEGUI.h>

#include <tinyxml.h>

#include <memory>

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/GameNames.h"
#include "game/hud/StatusBar.h"
#include "game/hud/StatusBarLevel.h"
#include "game/world/Backpack.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/MessageBox.h"
#include "tests/support/PixelFrame.h"
#include "tests/support/TestSupport.h"

using testsupport::Near;
using testsupport::Rgb;

namespace {

class ShownLevel : public StatusBarLevel
{
public:
    double GetTimeLeft() const override { return 184.5; }
    int GetPoints() const override { return 85; }
    int GetLevelComplitePoints() const override { return 120; }
    int GetNumTricksDone() const override { return 3; }
    int GetNumTricksTotal() const override { return 5; }
    QFString GetActionString() const override { return "\xC2\xE7\xFF\xF2\xFC"; }  // "Взять"
    float GetAnger() const override { return 0.55f; }
    Backpack* GetBackpack() override { return backpack; }
    Man* GetManEnemy() override { return nullptr; }

    Backpack* backpack = nullptr;
};

}  // namespace

TEST(StatusBarPixels, TheBarItsCountersAndPictures)
{
    if (!platform::HasDisplay())
        GTEST_SKIP() << "needs an X display";

    testsupport::LogCapture log;
    testsupport::RuntimeView here(RUNTIME_DIR);
    testsupport::StartResources(true, "InternalEngineResources\\resourse_description");

    testsupport::PixelWindow pixelWindow("StatusBarPixelTest");
    ASSERT_TRUE(pixelWindow.Ready());
    {
        MainGraphics& frame = pixelWindow.Graphics();
        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        layers.CreateLayer("GuiThird", 9, Point2DF(1024, 768), true, true);
        layers.SetGraphics(&frame);

        InitGui();
        ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
        GetGuiSheet()->addChild(CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MainMenu.layout"));

        ResourceRegistry::GI().ReadDescriptionFile("Season0\\Res\\res");
        ResourceRegistry::GI().ReadDescriptionFile("Season0\\Levels\\Level0\\Res\\res");
        StringManager::GI().RecreateGroup(GameNames::GameLevel)->Load("Season0\\Levels\\Level0\\strings");
        LocationManager::GI().Load("locations");
        TiXmlDocument things;
        things.Parse("<Things><Thing>pepper</Thing><Thing>key</Thing><Thing>glue</Thing></Things>");
        ThingsManager::GI().LoadThings(things.FirstChild("Things"));
        auto backpack = std::make_unique<Backpack>();
        for (const char* name : {"pepper", "key", "glue"})
        {
            ThingsManager::GI().Get(name)->SetBackpackAnimation(QFString("Season0\\Levels\\Level0\\Anim\\Backpack\\") +
                                                               name);
            backpack->AddThing(name);
        }
        ShownLevel level;
        level.backpack = backpack.get();

        StatusBar& bar = StatusBar::GI();
        bar.Init();
        bar.SetLevel(&level);
        bar.Reset();
        for (int i = 0; i < 20; ++i)
        {
            backpack->Update(0.1);
            bar.Update(0.1);
        }
        CEGUI::Window* info = GetGuiSheet()->getChild("Root/Info");
        info->setVisible(true);
        info->setAlpha(0.8f);
        GetGuiSheet()->getChild("Root/Info/Text")->setText(ToCeGuiString("+40"));

        // As a frame of play: the level draws the bar, then the GUI renders.
        bar.Draw();
        RenderGui();

        testsupport::Frame shot;
        testsupport::CaptureNextFrame(pixelWindow.Device(), shot);
        layers.Draw();
        ASSERT_EQ(shot.width, 1024);
        ASSERT_EQ(shot.height, 768);
        EXPECT_TRUE(shot.Save(HUD_SCREENSHOT));

        const Rgb clear{0, 0, 0x55};
        // Above the bar the level shows through; the band and its raised
        // left end are covered.
        EXPECT_TRUE(Near(shot.At(500, 400), clear));
        EXPECT_TRUE(Near(shot.At(500, 590), clear));
        EXPECT_FALSE(Near(shot.At(500, 750), clear));
        EXPECT_FALSE(Near(shot.At(20, 600), clear));
        // The counters' light figures and the action text.
        EXPECT_GT(shot.CountBright(840, 640, 1010, 730, 180), 100);
        EXPECT_GT(shot.CountBright(336, 637, 684, 661, 150), 20);
        // A thing's picture in the first slot.
        EXPECT_FALSE(Near(shot.At(390, 705), Rgb{84, 60, 40}, 12));
        // The lamp lit by the anger (0.55 x 1.7), its socket dark without.
        EXPECT_GT(shot.At(222, 604).r, 150);
        // The message window's text.
        EXPECT_GT(shot.CountBright(332, 40, 692, 104, 150), 20);

        bar.Hide();
        bar.SetLevel(nullptr);
        backpack.reset();
        ThingsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        ShutdownGui();
        layers.SetGraphics(nullptr);
    }
    testsupport::ResetResources();
}
