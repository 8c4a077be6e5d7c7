// The status bar on the staged runtime data: the layout "MainMenu.layout"
// under the GUI on a recording device, the demo's things in the hero's
// backpack, and a level stand-in whose values the tests set. The mouse is
// handed to the GUI as positions and clicks.
#include <gtest/gtest.h>

#include <CEGUI/CEGUI.h>
#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/Texture.h"
#include "engine/gui/GuiSetup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/KeyboardState.h"
#include "game/hud/StatusBar.h"
#include "game/hud/StatusBarLevel.h"
#include "game/world/Backpack.h"
#include "game/world/LevelNumbers.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/window/KeyState.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestSupport.h"

namespace {

// Puts the StatusBar singleton in front of a level whose values are plain public fields, then
// reads the outcome from the GUI windows, from the bar's own getters and from the quads recorded
// on the layer "GuiThird". A test sets level fields or injects mouse input, calls Update or Draw,
// and checks. The fixture builds resources, GUI, things and backpack before each test and unhooks
// them afterwards, because the bar and the managers are singletons that outlive one test. The last
// test runs without the fixture, so the bar finds no windows.
std::vector<float> Edges(const Rect2D& r) { return {r.x_s, r.y_s, r.x_e, r.y_e}; }

// The level as the status bar sees it.
class LevelStandIn : public StatusBarLevel
{
public:
    double GetTimeLeft() const override { return timeLeft; }
    int GetPoints() const override { return points; }
    int GetLevelComplitePoints() const override { return target; }
    int GetNumTricksDone() const override { return tricksDone; }
    int GetNumTricksTotal() const override { return tricksTotal; }
    QFString GetActionString() const override { return action; }
    float GetAnger() const override { return anger; }
    Backpack* GetBackpack() override { return backpack; }
    // No neighbour exists in these tests, so whatever the bar does with him has to cope with null.
    Man* GetManEnemy() override { return nullptr; }

    double timeLeft = 0;
    int points = 0, target = 0, tricksDone = 0, tricksTotal = 0;
    QFString action;
    float anger = 0;
    // Not owned: the fixture keeps the backpack, and null plays a level without a hero.
    Backpack* backpack = nullptr;
};

class StatusBarTest : public ::testing::Test
{
protected:
    // A fatal ASSERT in Start returns from Start alone, but googletest then skips the test body
    // and still runs TearDown, so TearDown has to cope with a half-built fixture.
    void SetUp() override { testsupport::FailOnThrow([this] { Start(); }, log); }

    void Start()
    {
        runtime = std::make_unique<testsupport::RuntimeView>(RUNTIME_DIR);
        testsupport::StartResources(true, "InternalEngineResources\\resourse_description");
        testsupport::StartFrame(frame);
        // An ASSERT inside the helper ends just the helper; the macro makes Start return too,
        // before anything below uses the GUI.
        ASSERT_NO_FATAL_FAILURE(testsupport::StartGameWindows(log));

        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        // The layer may already exist in the manager, so it is looked up before it is created, and
        // cleared because Quads and the item counts read everything recorded on it.
        layer = layers.GetLayer("GuiThird");
        if (!layer)
            layer = layers.CreateLayer("GuiThird", 9, Point2DF(1024, 768), true, true);
        layer->Clear();

        // The demo's cake and vase, with their texts, in the hero's backpack.
        ResourceRegistry::GI().ReadDescriptionFile("Season0\\Res\\res");
        StringManager::GI().RecreateGroup(GameNames::GameLevel)->Load("Season0\\Levels\\Level0\\strings");
        // Both managers are dropped so that GI() gives new ones, without locations or things left
        // from an earlier test.
        LocationManager::DeleteInstance();
        ThingsManager::DeleteInstance();
        LocationManager::GI().Load("locations");
        TiXmlDocument things;
        things.Parse("<Things><Thing>cake</Thing><Thing>vase</Thing></Things>");
        ThingsManager::GI().LoadThings(things.FirstChild("Things"));
        backpack = std::make_unique<Backpack>();
        // The order matters: cake lands in slot 0 and vase in slot 1, and the tests address them
        // by slot number. Slot 3 stays empty.
        ASSERT_EQ(backpack->AddThing("cake"), 1);
        ASSERT_EQ(backpack->AddThing("vase"), 1);
        level.backpack = backpack.get();

        StatusBar& bar = StatusBar::GI();
        bar.Init();
        bar.SetLevel(&level);
        // The links capture the fixture, so TearDown has to empty them. They are set before Reset,
        // which is why infoResets already stands at 1 when a test body begins.
        bar.SetLinks({[this] { ++infoResets; }, [this] { ++infoHides; }, [this] { return menu.get(); }});
        bar.Reset();
        testsupport::ReleaseKeys();
    }

    void TearDown() override
    {
        // The bar outlives the fixture, so it lets go of the level and the links before the
        // objects behind them are destroyed. The backpack goes before the managers whose things it
        // was filled from, and the screens are stopped last.
        StatusBar& bar = StatusBar::GI();
        bar.Hide();
        bar.SetLevel(nullptr);
        bar.SetLinks({});
        testsupport::ReleaseKeys();
        backpack.reset();
        ThingsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        testsupport::StopScreens(frame);
    }

    static CEGUI::Window* Window(const char* name)
    {
        // CEGUI's getChild throws on an unknown path, so isChild is asked first and a missing
        // window becomes null.
        return GetGuiSheet()->isChild(name) ? GetGuiSheet()->getChild(name) : nullptr;
    }
    static std::string Text(const char* name)
    {
        CEGUI::Window* window = Window(name);
        // A missing window yields a text that no expectation matches, so the comparison fails with
        // a readable message instead of a null access.
        return window ? std::string(window->getText().c_str()) : "<no window>";
    }
    static CEGUI::GUIContext& Context() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }
    static void MoveMouse(const Point2DF& p) { Context().injectMousePosition(p.x, p.y); }
    static void Click(const Point2DF& p)
    {
        // The press goes to the window under the cursor, so the move comes first. The mouse stays
        // at that point afterwards and keeps hovering there.
        MoveMouse(p);
        Context().injectMouseButtonDown(CEGUI::LeftButton);
        Context().injectMouseButtonUp(CEGUI::LeftButton);
    }
    // GetSlotPosition gives the slot's top-left corner; 30 to the right and 30 down lies inside
    // the slot.
    static Point2DF SlotCentre(int slot) { return Backpack::GetSlotPosition(slot) + Point2DF(30, 30); }

    // The quads of the layer drawn with the texture of that name.
    std::vector<Rect2D> Quads(const char* texture) const
    {
        std::vector<Rect2D> found;
        Graphics* g = layer->GetGraphics();
        for (size_t i = 0; i < g->GetItemCount(); ++i)
        {
            const DrawItem& item = g->GetItem(i);
            // Untextured items are passed over before the name is read. Vertices 0 and 2 are the
            // opposite corners, left-top and right-bottom, and the rectangles keep the order of
            // drawing, which the dart checks use for first and last.
            if (item.GetKind() == DrawItem::Quad && item.texture && item.texture->GetName() == texture)
                found.push_back(Rect2D(item.vertices[0].x, item.vertices[0].y, item.vertices[2].x,
                                       item.vertices[2].y));
        }
        return found;
    }

    void Draw()
    {
        // Recorded items add up, so without the clear a second Draw in one test would double the
        // counts.
        layer->Clear();
        StatusBar::GI().Draw();
    }

    // Members are destroyed in reverse order: the log, declared first, outlives the others, and
    // the recording device outlives the frame.
    testsupport::LogCapture log;
    std::unique_ptr<testsupport::RuntimeView> runtime;
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    GraphicsLayer* layer = nullptr;
    std::unique_ptr<Backpack> backpack;
    LevelStandIn level;
    std::unique_ptr<testsupport::CountingState> menu = std::make_unique<testsupport::CountingState>("MenuProbe");
    // Raised by the bar's links. googletest makes a new fixture object for each test, so they
    // start at 0 every time.
    int infoResets = 0, infoHides = 0;
};

}  // namespace

TEST_F(StatusBarTest, TheLayoutLoadsWithEveryWindowOfThePlayingScreen)
{
    const std::string guiLog = testsupport::ReadFile("CEGUI.log");
    EXPECT_EQ(guiLog.find("Exception"), std::string::npos) << guiLog;
    // Without its first letter the word matches both "Error" and "error".
    EXPECT_EQ(guiLog.find("rror"), std::string::npos) << guiLog;

    // EXPECT goes on after a failure, so one run names every window that is missing.
    for (const char* name :
         {"Root/StatusBar", "Root/StatusBar/Lamp", "Root/StatusBar/Time", "Root/StatusBar/NumTricksToTheEnd",
          "Root/StatusBar/NumTricks", "Root/StatusBar/ActionString", "Root/StatusBar/Slot0", "Root/StatusBar/Slot1",
          "Root/StatusBar/Slot2", "Root/StatusBar/Slot3", "Root/StatusBar/Slot4", "Root/StatusBar/LeftArrow",
          "Root/StatusBar/RightArrow", "Root/StatusBar/GameMenu", "Root/StatusBar/MiniMap",
          "Root/StatusBar/MiniMap/ActiveZone", "Root/StatusBar/MiniMap/Hide", "Root/StatusBar/ShowMiniMap",
          "Root/Info", "Root/Info/Text", "Root/ThingInfoWindow", "Root/ThingInfoWindow/Text",
          "Root/ThingInfoWindowLeft", "Root/ThingInfoWindowLeft/Text", "Root/ThingInfoWindowUp",
          "Root/ThingInfoWindowUp/Text", "Root/StatusbarThingInfoWindow", "Root/StatusbarThingInfoWindow/Text"})
        EXPECT_NE(Window(name), nullptr) << name;

    // The slots lie where the backpack draws its things, the mini map above
    // the bottom band that takes no clicks in the level.
    for (int i = 0; i < Backpack::SlotCount; ++i)
        EXPECT_EQ(GetWindowDrawPosition(QFString("Root/StatusBar/Slot") + i), Backpack::GetSlotPosition(i)) << i;
    // Origin plus height is the map's bottom edge, which must end above y = 630.
    EXPECT_LT(GetWindowDrawPosition(GameNames::MiniMap).y + GetWindowDimention(GameNames::MiniMap).y, 630);
    // The mini map's frame picture is drawn at the map's origin - (23, 29).
    EXPECT_EQ(GetWindowDrawPosition(GameNames::MiniMapActiveZone) - GetWindowDrawPosition(GameNames::MiniMap),
              Point2DF(23, 29));
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("StatusBar/Bar"));
}

TEST_F(StatusBarTest, TimePointsTricksAndActionTexts)
{
    // Seconds are cut, not rounded: 125.7 becomes 125 = 2 x 60 + 5, shown as 02:05. Negative times
    // show as zero, and minutes do not roll over into hours, so 6000 s gives a three-digit 100:00.
    const struct
    {
        double timeLeft;
        const char* shown;
    } times[] = {{125.7, "02:05"}, {59.99, "00:59"}, {600, "10:00"}, {0, "00:00"},
                 {-0.4, "00:00"}, {-3, "00:00"}, {5999, "99:59"}, {6000, "100:00"}};
    for (const auto& t : times)
    {
        level.timeLeft = t.timeLeft;
        StatusBar::GI().Update(0.01);
        EXPECT_EQ(Text("Root/StatusBar/Time"), t.shown) << t.timeLeft;
    }

    level.points = 35;
    level.target = 120;
    level.tricksDone = 2;
    level.tricksTotal = 4;
    level.action = "\xC2\xE7\xFF\xF2\xFC";  // "Взять" in code page 1251
    StatusBar::GI().Update(0.01);
    EXPECT_EQ(Text("Root/StatusBar/NumTricksToTheEnd"), "35/120");
    EXPECT_EQ(Text("Root/StatusBar/NumTricks"), "2/4");
    // The level's text is code page bytes and the window's is Unicode, so the expected side goes
    // through the same conversion. This checks that the text arrives, not the conversion itself.
    EXPECT_EQ(Window("Root/StatusBar/ActionString")->getText(), ToCeGuiString(level.action));
}

TEST_F(StatusBarTest, TheLampFollowsTheAngerAndPulsesAboveIt)
{
    StatusBar& bar = StatusBar::GI();
    EXPECT_EQ(bar.GetLampBrightness(), 0);

    level.anger = 0.5f;
    bar.Update(0.1);
    // Brightness is anger x 1.7 while that stays below 1: 0.5 x 1.7 = 0.85.
    EXPECT_NEAR(bar.GetLampBrightness(), 0.85, 1e-6);
    EXPECT_FALSE(bar.IsLampPulsing());
    // The window's alpha is read after a Draw, by which time it has to match the brightness.
    Draw();
    EXPECT_NEAR(Window("Root/StatusBar/Lamp")->getAlpha(), 0.85, 1e-6);

    // Above 1.7 x 0.6 = 1.02 the lamp pulses from full brightness.
    level.anger = 0.6f;
    // Starts from the float 0.6f, as the level hands it over, so that both sides carry the same
    // rounding.
    const double v = 0.6f * 1.7;
    bar.Update(0.1);
    // The update that crosses the limit starts the pulse at phase 0: (cos 0 + 1) / 2 = 1.
    EXPECT_NEAR(bar.GetLampBrightness(), 1.0, 1e-9);
    bar.Update(0.1);
    // One step of 0.1 s moves the phase to 1.02 x 4 x 0.1 x 2.5 = 1.02, and (cos 1.02 + 1) / 2 is
    // about 0.76.
    EXPECT_NEAR(bar.GetLampBrightness(), (std::cos(v * 4 * 0.1 * 2.5) + 1) * 0.5, 1e-6);
    EXPECT_TRUE(bar.IsLampPulsing());

    // Calmer again, the pulse runs on until it is brighter than 0.9 once,
    // then the lamp shows the anger again.
    level.anger = 0.3f;
    int updates = 0;
    double last = 0;
    // The cap of 100 turns a pulse that never ends into a failed check instead of an endless loop.
    while (bar.IsLampPulsing() && updates < 100)
    {
        bar.Update(0.1);
        last = bar.GetLampBrightness();
        ++updates;
    }
    // The pulse stood at about 0.76 when the anger fell, so it first has to go through the dark
    // and rise again; ending within three updates would mean it was cut off.
    EXPECT_GT(updates, 3);
    EXPECT_LT(updates, 100);
    EXPECT_GT(last, 0.9);
    bar.Update(0.1);
    EXPECT_NEAR(bar.GetLampBrightness(), 0.3f * 1.7, 1e-6);
    EXPECT_FALSE(bar.IsLampPulsing());

    // A reset darkens it.
    level.anger = 0.7f;
    // 0.7 x 1.7 = 1.19 is above the limit, so Reset has a running pulse to end.
    bar.Update(0.1);
    bar.Reset();
    EXPECT_EQ(bar.GetLampBrightness(), 0);
    EXPECT_FALSE(bar.IsLampPulsing());
}

TEST_F(StatusBarTest, ThePopUpShowsAfterTheMouseRestsOnAFilledSlot)
{
    StatusBar& bar = StatusBar::GI();
    CEGUI::Window* popUp = Window("Root/StatusbarThingInfoWindow");
    ASSERT_NE(popUp, nullptr);

    MoveMouse(SlotCentre(0));
    // The hovered thing is known from the mouse move alone, before any Update.
    ASSERT_EQ(bar.GetHoveredThing(), ThingsManager::GI().Get("cake"));
    // The waits add up to 0.2, 0.29 and 0.31 s, which puts the moment of showing between the last
    // two.
    bar.Update(0.2);
    EXPECT_FALSE(popUp->isVisible());
    bar.Update(0.09);
    EXPECT_FALSE(popUp->isVisible());
    bar.Update(0.02);
    ASSERT_TRUE(popUp->isVisible());
    EXPECT_EQ(Window("Root/StatusbarThingInfoWindow/Text")->getText(),
              ToCeGuiString(ThingsManager::GI().Get("cake")->GetInfo()));
    // Its bottom-left corner 40 right of and 20 below the slot's corner.
    const float h = popUp->getHeight().d_offset;
    const Point2DF slot = Backpack::GetSlotPosition(0);
    // Positions count from the top-left, so the height is taken off first: a pop-up 60 high would
    // start 60 - 20 = 40 above the slot's corner.
    EXPECT_EQ(popUp->getPosition(), CEGUI::UVector2(CEGUI::UDim(0, slot.x + 40), CEGUI::UDim(0, slot.y - h + 20)));

    // To the next filled slot: hidden, and the wait starts again.
    MoveMouse(SlotCentre(1));
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_EQ(bar.GetHoveredThing(), ThingsManager::GI().Get("vase"));
    // Had the time spent on slot 0 carried over, the pop-up would show here already; it takes 0.35
    // s on the new slot.
    bar.Update(0.25);
    EXPECT_FALSE(popUp->isVisible());
    bar.Update(0.1);
    EXPECT_TRUE(popUp->isVisible());

    // An empty slot shows nothing however long the mouse rests.
    MoveMouse(SlotCentre(3));
    EXPECT_EQ(bar.GetHoveredThing(), nullptr);
    for (int i = 0; i < 10; ++i)
        bar.Update(0.1);
    EXPECT_FALSE(popUp->isVisible());

    // Off the slots: hidden.
    MoveMouse(SlotCentre(0));
    bar.Update(0.4);
    ASSERT_TRUE(popUp->isVisible());
    MoveMouse(Point2DF(500, 300));
    // Leaving the slot hides the pop-up by the mouse event itself, with no Update in between.
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_EQ(bar.GetHoveredThing(), nullptr);
}

TEST_F(StatusBarTest, AnEmptyInformationShowsTheDefaultText)
{
    StatusBar::GI().ShowThingInfo("", Point2DF(100, 700));
    EXPECT_TRUE(Window("Root/StatusbarThingInfoWindow")->isVisible());
    // "Дорник забыл написать информацию о этой вещи"
    const CEGUI::String shown = Window("Root/StatusbarThingInfoWindow/Text")->getText();
    // Spelled as code points, so the expectation depends neither on the source file's encoding nor
    // on the bar's conversion.
    const std::u32string expected =
        U"\u0414\u043e\u0440\u043d\u0438\u043a \u0437\u0430\u0431\u044b\u043b \u043d\u0430\u043f\u0438\u0441\u0430"
        U"\u0442\u044c \u0438\u043d\u0444\u043e\u0440\u043c\u0430\u0446\u0438\u044e \u043e \u044d\u0442\u043e\u0439 "
        U"\u0432\u0435\u0449\u0438";
    // Fatal, because the loop indexes both strings up to the expected length.
    ASSERT_EQ(shown.length(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shown[i], static_cast<CEGUI::utf32>(expected[i])) << i;
}

TEST_F(StatusBarTest, SlotsChooseAndTheArrowsTurnTheCoils)
{
    StatusBar& bar = StatusBar::GI();
    Click(SlotCentre(1));
    EXPECT_EQ(backpack->GetChosenThingName(), "vase");

    // The reels of the bar's own list, rewound and still.
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NE(bar.GetCoil(i).GetAnimation(), nullptr);
        // The index appears twice in the path: for i = 1 the name is Anim\StatusBar\Coil1\Coil1.
        EXPECT_EQ(bar.GetCoil(i).GetAnimation()->GetName(), QFString("Anim\\StatusBar\\Coil") + i + "\\Coil" + i);
        EXPECT_EQ(bar.GetCoil(i).GetFrameCount(), 8);
        EXPECT_FALSE(bar.GetCoil(i).IsPlaying());
    }
    Click(GetWindowDrawPosition("Root/StatusBar/LeftArrow") + Point2DF(10, 10));
    EXPECT_TRUE(bar.GetCoil(0).IsPlaying());
    // The coils turn against each other: the left arrow runs coil 0 forwards and coil 1 backwards,
    // and the right arrow swaps the two.
    EXPECT_EQ(bar.GetCoil(0).GetDirection(), +1);
    EXPECT_EQ(bar.GetCoil(1).GetDirection(), -1);
    EXPECT_TRUE(bar.GetCoil(1).IsPlaying());

    // Played once: a second later both have stopped.
    for (int i = 0; i < 10; ++i)
        bar.Update(0.1);
    // Both have to be still here, or the playing check after the right arrow could pass on the
    // first click's run.
    EXPECT_FALSE(bar.GetCoil(0).IsPlaying());
    EXPECT_FALSE(bar.GetCoil(1).IsPlaying());

    Click(GetWindowDrawPosition("Root/StatusBar/RightArrow") + Point2DF(10, 10));
    EXPECT_EQ(bar.GetCoil(0).GetDirection(), -1);
    EXPECT_EQ(bar.GetCoil(1).GetDirection(), +1);
    EXPECT_TRUE(bar.GetCoil(0).IsPlaying());
}

TEST_F(StatusBarTest, TheMiniMapSwitchesAndEveryResetShowsIt)
{
    StatusBar& bar = StatusBar::GI();
    CEGUI::Window* map = Window(GameNames::MiniMap);
    CEGUI::Window* show = Window(GameNames::ShowMiniMap);
    EXPECT_TRUE(bar.IsMiniMapShown());
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(show->isVisible());

    Click(GetWindowDrawPosition(GameNames::MiniMapHide) + Point2DF(5, 5));
    EXPECT_FALSE(bar.IsMiniMapShown());
    EXPECT_FALSE(map->isVisible());
    EXPECT_TRUE(show->isVisible());

    Click(GetWindowDrawPosition(GameNames::ShowMiniMap) + Point2DF(5, 5));
    EXPECT_TRUE(bar.IsMiniMapShown());
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(show->isVisible());

    // Hidden once more first, so that the checks below show Reset's own work and not the state
    // left by the last click.
    Click(GetWindowDrawPosition(GameNames::MiniMapHide) + Point2DF(5, 5));
    bar.Reset();
    EXPECT_TRUE(bar.IsMiniMapShown());
    EXPECT_TRUE(map->isVisible());
}

TEST_F(StatusBarTest, EscAndTheMenuButtonAskForTheMenuOnce)
{
    StatusBar& bar = StatusBar::GI();
    Game& game = Game::GI();
    const int depth = game.GetCurrentState() == menu.get() ? 1 : 0;
    ASSERT_EQ(depth, 0);

    // Esc: one request, and the rest of that update is skipped.
    MoveMouse(SlotCentre(0));
    platform::SetScancodeDown(SDL_SCANCODE_ESCAPE, true);
    // The key state is sampled here, so the scancode has to be set first; the bar then sees Esc as
    // newly pressed.
    KeyboardState::GI().Update();
    // A full second on a filled slot would bring up the pop-up, so its absence below proves that
    // the update stopped at the Esc request.
    bar.Update(1.0);
    bar.Update(1.0);  // the same frame's key state: a second request is dropped
    EXPECT_FALSE(Window("Root/StatusbarThingInfoWindow")->isVisible());
    // The request waits in the Game until its own Update, which enters the menu once although the
    // bar was updated twice.
    game.Update(0);
    EXPECT_EQ(menu->entered, 1);
    EXPECT_EQ(game.GetCurrentState(), menu.get());
    game.PopState();

    // Held down, the key asks no more.
    KeyboardState::GI().Update();
    bar.Update(0.01);
    game.Update(0);
    EXPECT_EQ(menu->entered, 1);
    platform::SetScancodeDown(SDL_SCANCODE_ESCAPE, false);
    KeyboardState::GI().Update();

    Click(GetWindowDrawPosition("Root/StatusBar/GameMenu") + Point2DF(10, 10));
    game.Update(0);
    EXPECT_EQ(menu->entered, 2);
    game.PopState();

    // Without a menu to show nothing is asked.
    bar.SetLinks({});
    Click(GetWindowDrawPosition("Root/StatusBar/GameMenu") + Point2DF(10, 10));
    game.Update(0);
    EXPECT_EQ(menu->entered, 2);
    EXPECT_NE(game.GetCurrentState(), menu.get());
}

TEST_F(StatusBarTest, HidingForTheMenuAndShowingAgain)
{
    StatusBar& bar = StatusBar::GI();
    CEGUI::Window* barWindow = Window("Root/StatusBar");
    EXPECT_TRUE(barWindow->isVisible());
    EXPECT_EQ(infoResets, 1);

    MoveMouse(SlotCentre(0));
    // Longer than the pop-up's wait, so there is a visible pop-up and a hovered thing for
    // HideForMenu to clear.
    bar.Update(0.4);
    bar.HideForMenu();
    EXPECT_FALSE(barWindow->isVisible());
    EXPECT_FALSE(Window("Root/StatusbarThingInfoWindow")->isVisible());
    EXPECT_EQ(bar.GetHoveredThing(), nullptr);
    EXPECT_EQ(infoHides, 1);
    Draw();
    // A hidden bar records nothing at all, neither portrait nor empty circle.
    EXPECT_EQ(layer->GetGraphics()->GetItemCount(), 0u);

    bar.Show();
    EXPECT_TRUE(barWindow->isVisible());
    EXPECT_EQ(infoResets, 2);

    bar.Hide();
    EXPECT_FALSE(barWindow->isVisible());
    EXPECT_EQ(infoHides, 2);
}

TEST_F(StatusBarTest, TheCircleScalesWithTheAngerAndADartMarksEachTrick)
{
    // The circle's side is 132 x anger around the centre (118, 668): anger 0.5 gives 66, so the
    // edges are 85, 635, 151 and 701. At anger 0 a quad of size zero is still drawn. Darts stop at
    // 9, so 12 tricks show as many as 9.
    const struct
    {
        float anger;
        int tricks;
        float circleSize;
        size_t darts;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 132, 1}, {0.5f, 9, 66, 9}, {0.5f, 12, 66, 9}};
    for (const auto& c : cases)
    {
        level.anger = c.anger;
        level.tricksDone = c.tricks;
        // No Update comes before it: Draw reads anger and tricks from the level directly.
        Draw();
        std::vector<Rect2D> circle = Quads("Image\\StatusBar\\circle");
        ASSERT_EQ(circle.size(), 1u) << c.anger;
        const float r = c.circleSize / 2;
        EXPECT_EQ(Edges(circle[0]), (std::vector<float>{118 - r, 668 - r, 118 + r, 668 + r})) << c.anger;
        std::vector<Rect2D> darts = Quads("Image\\StatusBar\\dart");
        ASSERT_EQ(darts.size(), c.darts) << c.tricks;
        if (c.darts > 0)
        {
            EXPECT_EQ(darts[0].GetLeftTop(), Point2DF(174, 685));
            EXPECT_EQ(darts.back().GetLeftTop(), c.darts == 9 ? Point2DF(145, 650) : Point2DF(174, 685));
        }
    }
}

TEST_F(StatusBarTest, TheSeasonChoosesThePortrait)
{
    LevelNumbers& load = LevelNumbers::GI();
    // LevelNumbers is shared by the whole process, so the season found here is put back at the
    // end.
    const int season = load.GetSeason();
    for (int s : {0, 1, 2})
    {
        load.SetSeason(s);
        Draw();
        // Season 0 has a portrait of its own; seasons 1 and 2 share the other one.
        EXPECT_EQ(Quads("Image\\StatusBar\\munto_int_1").size(), s == 0 ? 1u : 0u) << s;
        EXPECT_EQ(Quads("Image\\StatusBar\\munto_int_2").size(), s == 0 ? 0u : 1u) << s;
        if (s == 0)
        {
            EXPECT_EQ(Quads("Image\\StatusBar\\munto_int_1")[0].GetLeftTop(), Point2DF(30, 650));
        }
    }
    load.SetSeason(season);
}

TEST_F(StatusBarTest, WithoutAHeroANeighbourOrALevelItDrawsWhatItCan)
{
    StatusBar& bar = StatusBar::GI();
    // No hero: no backpack to show or click; the rest is drawn.
    level.backpack = nullptr;
    level.tricksDone = 2;
    MoveMouse(SlotCentre(0));
    Click(SlotCentre(0));
    Click(GetWindowDrawPosition("Root/StatusBar/LeftArrow") + Point2DF(10, 10));
    bar.Update(0.5);
    EXPECT_EQ(bar.GetHoveredThing(), nullptr);
    Draw();
    EXPECT_EQ(Quads("Image\\StatusBar\\munto_int_1").size(), 1u);
    // The darts come from the level's trick count, so they remain without a backpack.
    EXPECT_EQ(Quads("Image\\StatusBar\\dart").size(), 2u);

    // No level at all.
    bar.SetLevel(nullptr);
    Click(SlotCentre(1));
    Click(GetWindowDrawPosition("Root/StatusBar/RightArrow") + Point2DF(10, 10));
    bar.Update(0.5);
    Draw();
    // The portrait depends on the season and not on the level, so it is still drawn, while the
    // darts disappear and the lamp stays dark.
    EXPECT_EQ(Quads("Image\\StatusBar\\munto_int_1").size(), 1u);
    EXPECT_EQ(Quads("Image\\StatusBar\\dart").size(), 0u);
    EXPECT_EQ(bar.GetLampBrightness(), 0);
}

// Without the GUI's windows the bar does nothing, and says which it missed.
TEST(StatusBarWithoutWindows, InitLogsAndTheRestDoesNothing)
{
    // Created before Init so that it catches the lines Init writes.
    testsupport::LogCapture log;
    StatusBar& bar = StatusBar::GI();
    bar.Init();
    EXPECT_NE(log.Text().find("StatusBar: no window Root/StatusBar/Slot0"), std::string::npos) << log.Text();
    LevelStandIn level;
    bar.SetLevel(&level);
    bar.Update(0.1);
    bar.ShowThingInfo("x", Point2DF(0, 0));
    bar.Draw();
    bar.HideForMenu();
    bar.Show();
    bar.Hide();
    // The bar keeps the pointer and the level is local to this test, so it is taken back before
    // the scope ends.
    bar.SetLevel(nullptr);
    EXPECT_EQ(bar.GetHoveredThing(), nullptr);
}
