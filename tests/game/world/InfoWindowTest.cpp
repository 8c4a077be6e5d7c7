/*
 * Checks the message window and the thing-info windows by acting on InfoWindow and Level and
 * reading visibility, alpha, position and text back from real CEGUI windows. The fixture builds
 * the window tree by hand, so each path such as "Root/Info/Text" resolves from the GUI sheet.
 * InfoWindow and Level are shared by the whole process, so every test starts with a fresh level
 * and a reset message window. Errors are collected in a log, which the tests compare or expect to
 * stay empty.
 */
#include <gtest/gtest.h>

#include <CEGUI/CEGUI.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/CeGuiRender.h"
#include "engine/gui/GuiSetup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/support/TestSupport.h"

namespace {

// The GUI set up on the staged runtime data, on a recording device, with
// the five windows of the playing screen under "Root": the message window
// and the three thing-info variants (200 by 100), each with its "Text".
class InfoWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CEGUI prints an exception to stderr when it is constructed, even if it is caught later;
        // this turns that off.
        CEGUI::Exception::setStdErrEnabled(false);
        testsupport::StartResources(true);
        frame.SetSleep([](int) {});
        frame.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        ResourceRegistry::GI().ReadDescriptionFile("InternalEngineResources\\resourse_description");
        InitGui();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();

        CEGUI::Window* root = Add(GetGuiSheet(), "Root", 0, 0, 1024, 768);
        Add(Add(root, "Info", 300, 20, 400, 40), "Text", 0, 0, 400, 40);
        for (const char* name : {"ThingInfoWindow", "ThingInfoWindowLeft", "ThingInfoWindowUp"})
            Add(Add(root, name, 0, 0, 200, 100), "Text", 0, 0, 200, 100);
        // Level is a singleton, so assigning a new one drops the points and window pointers of the
        // test before.
        Level fresh;
        Level::GI() = fresh;
        // Reset looks up Root/Info and logs an error if it is absent, so it has to follow the
        // creation of the windows and come before the check of the log.
        InfoWindow::GI()->Reset();
        ASSERT_TRUE(log.Errors().empty()) << log.Text();
    }

    void TearDown() override
    {
        // The level keeps a pointer to the thing-info window it showed last; it is replaced before
        // ShutdownGui destroys that window.
        Level fresh;
        Level::GI() = fresh;
        ShutdownGui();
        // The GUI took its windows along; the message window knows it.
        EXPECT_EQ(InfoWindow::GI()->GetWindow(), nullptr);
        ResourceGroupManager::GI().GetGroup("Guarante")->UnloadAll();
        if (GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer("GuiFirst"))
            layer->Clear();
        // The device goes after the GUI, the group's resources and the layer's items that were
        // made while it existed.
        frame.Release();
        ResourceRegistry::GI().Clear();
    }

    // The relative part of each UDim is 0, so x, y, w and h are plain pixels, with the position
    // counted from the parent's corner. The parent takes over the window and destroys it along
    // with itself.
    static CEGUI::Window* Add(CEGUI::Window* parent, const char* name, float x, float y, float w, float h)
    {
        CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", name);
        window->setPosition(CEGUI::UVector2(CEGUI::UDim(0, x), CEGUI::UDim(0, y)));
        window->setSize(CEGUI::USize(CEGUI::UDim(0, w), CEGUI::UDim(0, h)));
        parent->addChild(window);
        return window;
    }

    // getChild throws for an unknown path instead of returning null, so a misspelt name fails the
    // test at once.
    static CEGUI::Window* Window(const char* name) { return GetGuiSheet()->getChild(name); }
    static CEGUI::Window* Message() { return Window("Root/Info"); }
    static CEGUI::String TextOf(const char* name) { return Window(name)->getText(); }

    // Members are built in this order and destroyed in reverse: the runtime view exists before all
    // the others, and the frame goes before the recording device it uses.
    std::unique_ptr<testsupport::RuntimeView> runtime = std::make_unique<testsupport::RuntimeView>(RUNTIME_DIR);
    testsupport::LogCapture log;
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
};

}  // namespace

// Alpha holds at 0.8 up to 3 seconds, then falls in a straight line to 0 at 6: at 4.5 it is 0.8 *
// (6 - 4.5) / 3 = 0.4, at 5.7 it is 0.08.
TEST_F(InfoWindows, AMessageShowsForThreeSecondsAndFadesOutUntilSix)
{
    InfoWindow& info = *InfoWindow::GI();
    EXPECT_FALSE(Message()->isVisible());
    EXPECT_DOUBLE_EQ(info.GetAlpha(), 0.8);

    info.Show("hello");
    EXPECT_TRUE(Message()->isVisible());
    EXPECT_FLOAT_EQ(Message()->getAlpha(), 0.8f);
    EXPECT_EQ(TextOf("Root/Info/Text"), "hello");
    EXPECT_EQ(info.GetText(), "hello");

    // Seconds since the text was shown -> alpha, or hidden (-1).
    const struct
    {
        double at;
        float alpha;
    } steps[] = {{2.9, 0.8f}, {3.0, 0.8f}, {4.5, 0.4f}, {5.7, 0.08f}, {6.0, -1}, {9.0, -1}};
    double now = 0;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.at);
        // Update takes the time passed since the last call while the table holds totals, so the
        // second row passes 3.0 - 2.9.
        info.Update(s.at - now);
        now = s.at;
        EXPECT_DOUBLE_EQ(info.GetTime(), s.at);
        if (s.alpha < 0)
            EXPECT_FALSE(Message()->isVisible());
        else
        {
            EXPECT_TRUE(Message()->isVisible());
            EXPECT_NEAR(Message()->getAlpha(), s.alpha, 1e-5);
        }
    }

    // A new text during the fade is shown fully at once.
    info.Show("first");
    // At 4.5 seconds the first text is at half its alpha, so the second Show has to restart both
    // the time and the alpha.
    info.Update(4.5);
    info.Show("second");
    EXPECT_DOUBLE_EQ(info.GetTime(), 0);
    EXPECT_TRUE(Message()->isVisible());
    EXPECT_FLOAT_EQ(Message()->getAlpha(), 0.8f);
    EXPECT_EQ(TextOf("Root/Info/Text"), "second");

    // Hidden, it stays hidden.
    info.Hide();
    EXPECT_FALSE(Message()->isVisible());
    // Hide moves the time to 100, far past the end of the fade at 6, so later updates find nothing
    // to show.
    EXPECT_DOUBLE_EQ(info.GetTime(), 100.0);
    info.Update(0.1);
    EXPECT_FALSE(Message()->isVisible());
    EXPECT_TRUE(log.Errors().empty()) << log.Text();
}

// The message is the prefix, the count and a suffix chosen by the count's last digit: 21 takes the
// form for 1, 22 the form for 2 to 4, 20 and 100 the form for the rest.
TEST_F(InfoWindows, AnAwardTellsThePointsWithThePluralOfTheCount)
{
    StringGroup* game = StringManager::GI().RecreateGroup("Game");
    game->Add("add_points_1", "+");
    game->Add("add_points_2_1", " point");
    game->Add("add_points_2_234", " points (2-4)");
    game->Add("add_points_2_567890", " points");
    const struct
    {
        int n;
        const char* text;
    } cases[] = {{21, "+21 point"}, {22, "+22 points (2-4)"}, {20, "+20 points"}, {100, "+100 points"}};
    Level& level = Level::GI();
    for (const auto& c : cases)
    {
        level.AddPoints(c.n);
        EXPECT_EQ(TextOf("Root/Info/Text"), c.text);
        EXPECT_TRUE(Message()->isVisible());
    }
    // The points add up (21 + 22 + 20 + 100), while each message named just the points of its own
    // award.
    EXPECT_EQ(level.GetPoints(), 163);
    // The string groups are shared too, so the test's texts are dropped again.
    StringManager::GI().RecreateGroup("Game");
}

// With windows of 200 by 100, the point (500, 400) gives 500 - 200 = 300 and 400 - 100 = 300. The
// point (200, 100) lands exactly on (0, 0) and still counts as fitting; at x = 10 the result would
// be -190, which selects the left variant.
TEST_F(InfoWindows, TheThingInfoSitsBesideItsPointInsideTheLevel)
{
    const struct
    {
        Point2DF point;
        const char* window;
        Point2DF position;
    } cases[] = {
        // The bottom right corner at the point.
        {{500, 400}, "Root/ThingInfoWindow", {300, 300}},
        {{200, 100}, "Root/ThingInfoWindow", {0, 0}},
        // Too near the left edge: the bottom left corner.
        {{10, 400}, "Root/ThingInfoWindowLeft", {10, 300}},
        // Too near the top edge: the top left corner, whatever the left test
        // chose.
        {{500, 10}, "Root/ThingInfoWindowUp", {500, 10}},
        {{10, 10}, "Root/ThingInfoWindowUp", {10, 10}},
    };
    Level& level = Level::GI();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.window);
        // Cleared for each row, so that the flag seen below was set by this call.
        level.thingInfoShown = false;
        level.ShowThingInfo("A cup", &c.point);
        EXPECT_TRUE(level.thingInfoShown);
        EXPECT_EQ(level.thingInfoWindow, Window(c.window));
        EXPECT_EQ(level.thingInfoPosition, c.position);
        EXPECT_EQ(TextOf((std::string(c.window) + "/Text").c_str()), "A cup");
        EXPECT_TRUE(Window(c.window)->isDisabled());
    }

    // An empty text gives the default one.
    const Point2DF point(500, 400);
    level.ShowThingInfo("", &point);
    EXPECT_EQ(TextOf("Root/ThingInfoWindow/Text"), ToCeGuiString(DefaultThingInfo));
    EXPECT_EQ(ToCeGuiString(DefaultThingInfo).size(), 44u);
    EXPECT_TRUE(log.Errors().empty()) << log.Text();
}

TEST_F(InfoWindows, WithoutItsWindowsTheLevelLogsAndShowsNothing)
{
    InfoWindow& info = *InfoWindow::GI();
    info.Show("kept");
    // Destroying the window from outside also clears the pointer that InfoWindow holds, so the
    // calls below meet a null window and not a dangling one.
    CEGUI::WindowManager::getSingleton().destroyWindow(Window("Root/Info"));
    EXPECT_EQ(info.GetWindow(), nullptr);

    info.Show("lost");
    info.Update(0.1);
    info.Update(0.1);
    info.Hide();
    EXPECT_EQ(info.GetText(), "kept");
    // Four calls without a window leave exactly one error: the first logs it and the others stay
    // silent. The failed Show also left the old text in place.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"InfoWindow->Show-> no window Root/Info (not reset?)"});

    info.Reset();
    EXPECT_TRUE(log.HasError("InfoWindow->Reset-> cannot find window Root/Info"));
    // Reset makes the missing window reportable again, so this update logs an error where the
    // earlier ones did not.
    info.Update(0.1);
    EXPECT_TRUE(log.HasError("InfoWindow->Update-> no window Root/Info (not reset?)"));

    // A thing-info variant that the layout lacks shows nothing.
    CEGUI::WindowManager::getSingleton().destroyWindow(Window("Root/ThingInfoWindowLeft"));
    Level& level = Level::GI();
    // Near the left edge but far from the top, this point needs the variant just destroyed; the
    // level does not fall back to another one.
    const Point2DF point(10, 400);
    level.ShowThingInfo("x", &point);
    EXPECT_FALSE(level.thingInfoShown);
    EXPECT_EQ(level.thingInfoWindow, nullptr);
    EXPECT_TRUE(log.HasError("Level->ShowThingInfo-> cannot find window Root/ThingInfoWindowLeft"));
}
