/*
 * Sets the GUI up on a recording device and checks what that leaves behind: the layer, resource
 * groups, fonts, scheme, root windows, mouse input, window queries and drawn text. GuiEnvironment
 * starts the resources and the frame and takes them down again, while the fixtures built on it
 * decide which folder the files come from. GuiSetup also runs InitGui, so its tests begin with a
 * live sheet; the other fixture tests call InitGui themselves because they change the file source
 * first. The renderer, layers, cursor and registries are shared through GI(), so what a test
 * changes in them has to be put back before the next one.
 */
#include <gtest/gtest.h>

#include <CEGUI/CEGUI.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/gui/CeGuiRender.h"
#include "engine/gui/CeGuiResourceProvider.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/input/Mouse.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/support/TestSupport.h"

namespace {

// The engine as the kernel leaves it for the application, on a recording
// device, with the file source in `folder` (holding "res").
class GuiEnvironment : public ::testing::Test
{
protected:
    // The order matters: the folder becomes the current directory before the resources start,
    // because StartResources is not told where "res" lies.
    void Start(const std::string& folder)
    {
        // CEGUI exceptions otherwise print themselves to stderr when they are created, even if a
        // test expects and catches them.
        CEGUI::Exception::setStdErrEnabled(false);
        here = std::make_unique<testsupport::ScopedCurrentDir>(folder);
        testsupport::StartResources(true);
        // The sleep is replaced by one that returns at once, so the frame never holds a test up in
        // real time.
        frame.SetSleep([](int) {});
        frame.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
    }

    // On the staged runtime data, writing "CEGUI.log" elsewhere.
    void StartOnRuntime()
    {
        runtime = std::make_unique<testsupport::RuntimeView>(RUNTIME_DIR);
        Start(runtime->Path());
    }

    // Runs after tests that have no GUI or have already shut it down, so ShutdownGui is called
    // here with nothing left to end as well.
    void TearDown() override
    {
        ShutdownGui();
        // Counted after the shutdown: a texture still listed here would be carried over into the
        // next test by the shared renderer.
        EXPECT_EQ(CEGUI::CeGuiRender::GI().GetTextureCount(), 0u);
        // The group is looked up with a check, since a set-up that stopped early may not have
        // created it. If it exists, the shutdown must have emptied it.
        if (ResourceGroup* gui = ResourceGroupManager::GI().GetGroup("Gui"))
        {
            EXPECT_EQ(gui->Size(), 0u);
        }
        ResourceGroupManager::GI().GetGroup("Guarante")->UnloadAll();
        // The layer is held by the manager and not by the fixture, so items drawn in a test would
        // still be there in the next one.
        if (GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer("GuiFirst"))
            layer->Clear();
        frame.Release();
        // Emptied last, so that the next test reads its resource description into a registry
        // without old entries.
        ResourceRegistry::GI().Clear();
    }

    // Built before Start runs, so messages from the whole set-up are caught and can be printed
    // when an assertion fails.
    testsupport::LogCapture log;
    // Declared ahead of the frame: members are destroyed in reverse, so the recording Direct3D is
    // there for as long as the frame is.
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    std::unique_ptr<testsupport::RuntimeView> runtime;
    // Declared after the runtime view and therefore destroyed first: the old current directory is
    // back before the view goes away.
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
};

// The GUI set up on the staged runtime data.
class GuiSetup : public GuiEnvironment
{
protected:
    void SetUp() override
    {
        StartOnRuntime();
        ResourceRegistry::GI().ReadDescriptionFile("InternalEngineResources\\resourse_description");
        InitGui();
        // A fatal failure in SetUp skips the test body but not TearDown, so tests on this fixture
        // can use the sheet without checking it.
        ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
    }

    // A window under the sheet at an absolute place and size.
    static CEGUI::Window* Add(CEGUI::Window* parent, const char* type, const char* name, float x, float y, float w,
                              float h)
    {
        // The UDim values have scale 0 and carry plain pixels, counted from the parent's corner: a
        // child at (10, 10) in a parent at (100, 200) lands on (110, 210). The window manager owns
        // the window, so tests do not delete it.
        CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow(type, name);
        window->setPosition(CEGUI::UVector2(CEGUI::UDim(0, x), CEGUI::UDim(0, y)));
        window->setSize(CEGUI::USize(CEGUI::UDim(0, w), CEGUI::UDim(0, h)));
        parent->addChild(window);
        return window;
    }

    // Valid only between InitGui and ShutdownGui, as the System singleton is gone outside that
    // span.
    static CEGUI::GUIContext& Context() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }
    static GraphicsLayer* Layer() { return GraphicsLayerManager::GI().GetLayer("GuiFirst"); }
};

TEST_F(GuiSetup, TheLayerTheResourceGroupsAndTheLog)
{
    GraphicsLayer* layer = Layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(CEGUI::CeGuiRender::GI().GetGraphicsLayer(), layer);
    // Layers are ordered by priority, so 5 puts the GUI over a game layer at 0 and under an
    // interface layer at 10, where the cursor is drawn.
    EXPECT_EQ(layer->GetPriority(), 5);
    EXPECT_EQ(layer->GetSize(), Point2DF(1024, 768));
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_TRUE(layer->IsAutoClear());

    // Two things must agree for a bare file name to be found: the type's default group, and that
    // group's folder. "ArialF.font" goes through "fonts" and becomes datafiles/fonts/ArialF.font.
    // The group "looknfeels" and its folder "looknfeel" differ by one letter.
    const struct
    {
        const char* group;
        const char* folder;
        CEGUI::String defaultOf;
    } groups[] = {
        {"schemes", "datafiles/schemes/", CEGUI::Scheme::getDefaultResourceGroup()},
        {"imagesets", "datafiles/imagesets/", CEGUI::ImageManager::getImagesetDefaultResourceGroup()},
        {"fonts", "datafiles/fonts/", CEGUI::Font::getDefaultResourceGroup()},
        {"layouts", "datafiles/layouts/", CEGUI::WindowManager::getDefaultResourceGroup()},
        {"looknfeels", "datafiles/looknfeel/", CEGUI::WidgetLookManager::getDefaultResourceGroup()},
        {"lua_scripts", "datafiles/lua_scripts/", CEGUI::ScriptModule::getDefaultResourceGroup()},
    };
    for (const auto& g : groups)
    {
        EXPECT_EQ(g.defaultOf, g.group);
        EXPECT_EQ(CEGUI::CeGuiResourceProvider::GI().getResourceGroupDirectory(g.group), g.folder);
    }
    EXPECT_EQ(CEGUI::Logger::getSingleton().getLoggingLevel(), CEGUI::Informative);
    EXPECT_TRUE(log.Errors().empty()) << log.Text();
}

TEST_F(GuiSetup, SixFontsWithCyrillicTheSecondTheDefault)
{
    const char* fonts[] = {"ArialF", "Commonwealth-10", "DsGooseF_16", "GOST_B_F", "FRAHVF", "PointsF"};
    for (const char* name : fonts)
    {
        SCOPED_TRACE(name);
        // Fatal on purpose, since get() throws for a font that is not defined.
        ASSERT_TRUE(CEGUI::FontManager::getSingleton().isDefined(name));
        CEGUI::Font& font = CEGUI::FontManager::getSingleton().get(name);
        EXPECT_TRUE(font.isCodepointAvailable(0x0416));  // Cyrillic Zhe
        EXPECT_TRUE(font.isCodepointAvailable('A'));
    }
    ASSERT_NE(Context().getDefaultFont(), nullptr);
    EXPECT_EQ(Context().getDefaultFont()->getName(), "Commonwealth-10");
}

TEST_F(GuiSetup, TheSchemeAndTheRoot)
{
    EXPECT_TRUE(CEGUI::SchemeManager::getSingleton().isDefined("TaharezLook"));
    // The button type is not a window class of its own but a mapping registered by the scheme, so
    // this fails if the scheme was loaded without its mappings.
    EXPECT_TRUE(CEGUI::WindowFactoryManager::getSingleton().isFalagardMappedType("TaharezLook/Button"));

    CEGUI::Window* sheet = GetGuiSheet();
    EXPECT_EQ(sheet->getType(), "DefaultWindow");
    EXPECT_TRUE(sheet->isEffectiveVisible());
    ASSERT_TRUE(sheet->isChild("background_wnd"));
    CEGUI::Window* background = sheet->getChild("background_wnd");
    EXPECT_EQ(background->getType(), "TaharezLook/StaticImage");
    // With frame and background both off, the window shows nothing of its own, yet it still covers
    // the display and can be hit by the mouse.
    EXPECT_EQ(background->getProperty("FrameEnabled"), "false");
    EXPECT_EQ(background->getProperty("BackgroundEnabled"), "false");
    EXPECT_EQ(background->getUnclippedOuterRect().get(), CEGUI::Rectf(0, 0, 1024, 768));

    // Texts are shown as they are, markup and all.
    CEGUI::Window* label = Add(sheet, "TaharezLook/Label", "Label", 0, 0, 100, 20);
    // With parsing on, CEGUI would take square brackets as formatting tags, and a caption such as
    // "[OK]" would not appear as written.
    EXPECT_FALSE(label->isTextParsingEnabled());
}

TEST_F(GuiSetup, TheCursorIsInsideAVisibleWindowsInnerRectangle)
{
    CEGUI::Window* panel = Add(GetGuiSheet(), "DefaultWindow", "Panel", 100, 200, 300, 100);
    CEGUI::Window* inner = Add(panel, "DefaultWindow", "Inner", 10, 10, 200, 50);  // (110, 210)-(310, 260)
    // Left and top edges count as inside, right and bottom do not: (110, 210) hits and x = 310
    // misses. The point (150, 270) is below Inner, which ends at 260, but still within Panel,
    // which ends at 300, so the child's own rectangle decides. With the panel hidden, Inner's own
    // flag is still set and the answer is false, so parents count too.
    const struct
    {
        float x, y;
        bool panelVisible, innerVisible;
        bool inside;
    } cases[] = {
        {150, 230, true, true, true},
        {110, 210, true, true, true},
        {310, 230, true, true, false},  // right edge excluded
        {150, 270, true, true, false},
        {150, 230, false, true, false},  // hidden parent
        {150, 230, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.panelVisible << c.innerVisible);
        panel->setVisible(c.panelVisible);
        inner->setVisible(c.innerVisible);
        Context().injectMousePosition(c.x, c.y);
        // The path starts below the sheet, whose own name is left out.
        EXPECT_EQ(CursorInsideWindow("Panel/Inner"), c.inside);
    }
}

TEST_F(GuiSetup, WindowSizeAndPlaceAreItsUnclippedInnerRectangle)
{
    CEGUI::Window* panel = Add(GetGuiSheet(), "DefaultWindow", "Panel", 100, 200, 300, 100);
    CEGUI::Window* inner = Add(panel, "DefaultWindow", "Inner", 0, 0, 200, 50);
    // The last two places reach outside the panel: (-80, -40) gives (20, 160), left of and above
    // it, and (900, 700) gives (1000, 900), below the display. Size and position must come back
    // uncut in both cases.
    const Point2DF places[] = {Point2DF(0, 0), Point2DF(50, 30), Point2DF(-80, -40), Point2DF(900, 700)};
    for (const Point2DF& p : places)
    {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        inner->setPosition(CEGUI::UVector2(CEGUI::UDim(0, p.x), CEGUI::UDim(0, p.y)));
        EXPECT_EQ(GetWindowDimention("Panel/Inner"), Point2DF(200, 50));
        EXPECT_EQ(GetWindowDrawPosition("Panel/Inner"), Point2DF(100 + p.x, 200 + p.y));
    }
}

TEST_F(GuiSetup, AWindowTheGuiLacksIsAnError)
{
    Add(GetGuiSheet(), "DefaultWindow", "Panel", 0, 0, 10, 10);
    // "background_wnd/Panel" names a window that exists, but under another parent, so a match on
    // the last part alone would be wrong.
    for (const char* name : {"Nothing", "Panel/Nothing", "background_wnd/Panel", ""})
    {
        SCOPED_TRACE(name);
        // The text holds both the function's name and the name asked for, so a bad name in a
        // script or a caller can be traced from the message.
        EXPECT_EQ(testsupport::ThrownText([&] { CursorInsideWindow(name); }),
                  std::string("CursorInsideWindow illegal window name  = ") + name);
        EXPECT_EQ(testsupport::ThrownText([&] { GetWindowDimention(name); }),
                  std::string("GetWindowDimention illegal window name  = ") + name);
        EXPECT_EQ(testsupport::ThrownText([&] { GetWindowDrawPosition(name); }),
                  std::string("GetWindowDrawPosition illegal window name  = ") + name);
    }
}

// A mouse whose state the test sets.
class TestMouse : public Mouse
{
public:
    // Does nothing, because position and buttons come in through Feed alone.
    void Update(double) override {}
    void SetSensitivity(double) override {}
    double GetSensitivity() const override { return 1; }
    // Passes the state through the base class's Step, so presses and releases are worked out by
    // Mouse itself and not by the test.
    void Feed(const Point2DF& position, const Buttons& buttons) { Step(0.01, position, buttons); }
};

TEST_F(GuiSetup, TheCursorReachesTheGuiWithItsButtons)
{
    CEGUI::Window* target = Add(GetGuiSheet(), "TaharezLook/Button", "Target", 100, 100, 200, 50);
    std::vector<CEGUI::MouseButton> downs, ups;
    int clicks = 0;
    target->subscribeEvent(CEGUI::Window::EventMouseButtonDown, [&](const CEGUI::EventArgs& e) {
        // The cast holds because CEGUI sends mouse button events with MouseEventArgs. Returning
        // false leaves the event unhandled, so recording it does not consume it.
        downs.push_back(static_cast<const CEGUI::MouseEventArgs&>(e).button);
        return false;
    });
    target->subscribeEvent(CEGUI::Window::EventMouseButtonUp, [&](const CEGUI::EventArgs& e) {
        ups.push_back(static_cast<const CEGUI::MouseEventArgs&>(e).button);
        return false;
    });
    target->subscribeEvent(CEGUI::PushButton::EventClicked, [&](const CEGUI::EventArgs&) {
        ++clicks;
        return true;
    });

    TestMouse mouse;
    Cursor::GI().Init(&mouse, Rect2D(0, 0, 1024, 768), true);
    // One frame of input, in the order it has to flow: the mouse takes the new state, the cursor
    // reads the mouse, and the GUI is given the cursor. The name hides the fixture's own frame
    // inside this test.
    auto frame = [&](const Point2DF& at, Mouse::Buttons buttons) {
        mouse.Feed(at, buttons);
        Cursor::GI().Update(0.01);
        InjectGuiMouse();
    };
    // Moves with no button held, so the first press below starts from a released state over the
    // target.
    frame(Point2DF(150, 120), {false, false, false});
    EXPECT_EQ(Context().getMouseCursor().getPosition(), CEGUI::Vector2f(150, 120));
    // Listed by button index in Mouse::Buttons: 0 is left, 1 is right, 2 is middle.
    const CEGUI::MouseButton expected[] = {CEGUI::LeftButton, CEGUI::RightButton, CEGUI::MiddleButton};
    for (int button = 0; button < 3; ++button)
    {
        SCOPED_TRACE(button);
        downs.clear();
        ups.clear();
        Mouse::Buttons held{};
        held[button] = true;
        frame(Point2DF(150, 120), held);
        frame(Point2DF(150, 120), held);  // held: no second press
        frame(Point2DF(150, 120), {false, false, false});
        EXPECT_EQ(downs, std::vector<CEGUI::MouseButton>{expected[button]});
        EXPECT_EQ(ups, std::vector<CEGUI::MouseButton>{expected[button]});
    }
    EXPECT_EQ(clicks, 1);  // the left button's
    // The mouse is local to this test while the cursor is shared, so the cursor must let go of it
    // before it is destroyed.
    Cursor::GI().Init(nullptr, Rect2D(0, 0, 1024, 768), true);
}

// A layout's root lets the mouse through to the background beneath; a click
// there must leave the layout over it, its buttons still clickable.
TEST_F(GuiSetup, AClickOnTheBackgroundLeavesTheLayoutsOverIt)
{
    CEGUI::Window* root = Add(GetGuiSheet(), "DefaultWindow", "Layout", 0, 0, 1024, 768);
    // Without this the layout, which covers the whole sheet, would take the first click itself and
    // the background would never be hit.
    root->setMousePassThroughEnabled(true);
    CEGUI::Window* button = Add(root, "TaharezLook/Button", "Button", 100, 600, 60, 60);
    int clicks = 0;
    button->subscribeEvent(CEGUI::PushButton::EventClicked, [&](const CEGUI::EventArgs&) {
        ++clicks;
        return true;
    });
    auto click = [](float x, float y) {
        Context().injectMousePosition(x, y);
        Context().injectMouseButtonDown(CEGUI::LeftButton);
        Context().injectMouseButtonUp(CEGUI::LeftButton);
    };
    // Nothing but the layout's empty area lies here, so the click falls through. Were the
    // background raised by it, it would cover the layout, and the click at (130, 630), the middle
    // of the button at (100, 600)-(160, 660), would miss.
    click(500, 300);
    EXPECT_EQ(Context().getWindowContainingMouse(), GetGuiSheet()->getChild("background_wnd"));
    click(130, 630);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Context().getWindowContainingMouse(), button);
}

TEST_F(GuiSetup, TheGuiRendersIntoItsLayer)
{
    CEGUI::Window* button = Add(GetGuiSheet(), "TaharezLook/Button", "Button", 100, 100, 200, 50);
    button->setText("OK");
    RenderGui();
    const Graphics* drawn = Layer()->GetGraphics();
    // Without an item the loops below would check nothing and pass.
    ASSERT_FALSE(drawn->IsEmpty());
    // The bounds are the button's own rectangle, (100, 100)-(300, 150). They can hold for the full
    // layer only because the sheet and its background draw nothing.
    for (size_t i = 0; i < drawn->GetItemCount(); ++i)
        for (const DrawVertex& v : drawn->GetItem(i).vertices)
        {
            EXPECT_GE(v.x, 100);
            EXPECT_LE(v.x, 300);
            EXPECT_GE(v.y, 100);
            EXPECT_LE(v.y, 150);
        }
    // Quads left in the queue could be drawn a second time, and with queueing still on, later
    // quads would wait there instead of going straight to the layer.
    EXPECT_TRUE(CEGUI::CeGuiRender::GI().GetQueue().IsEmpty());
    EXPECT_FALSE(CEGUI::CeGuiRender::GI().isQueueingEnabled());
}

TEST_F(GuiSetup, TextIsDrawnWithTheDefaultFontClippedToTheDisplay)
{
    DrawGuiText("f 60", Point2DF(0, 0));
    const Graphics* drawn = Layer()->GetGraphics();
    // One item per visible glyph: "f", "6" and "0".
    EXPECT_EQ(drawn->GetItemCount(), 3u);  // the blank has no glyph
    const Texture* glyphs = drawn->GetItem(0).texture;
    EXPECT_NE(glyphs, nullptr);
    Layer()->Clear();

    // Only 54 pixels remain between 970 and the right edge, too few for the text.
    DrawGuiText("beta 1 beta 1", Point2DF(970, 0));
    ASSERT_FALSE(drawn->IsEmpty());
    float right = 0;
    for (size_t i = 0; i < drawn->GetItemCount(); ++i)
    {
        EXPECT_EQ(drawn->GetItem(i).texture, glyphs);
        for (const DrawVertex& v : drawn->GetItem(i).vertices)
            right = std::max(right, v.x);
    }
    // Exactly 1024 means a glyph was cut at the edge; leaving out whole glyphs would normally stop
    // short of it.
    EXPECT_EQ(right, 1024);
}

TEST_F(GuiEnvironment, TheSetUpReadsTheResourcePackAlike)
{
    StartOnRuntime();
    // Opened before the description is read and before InitGui, so both take their files from the
    // pack. GuiSetup would be too late for this, as its SetUp has already run InitGui.
    FileLoader::GI().OpenPack("res.xml");
    ResourceRegistry::GI().ReadDescriptionFile("InternalEngineResources\\resourse_description");
    InitGui();
    EXPECT_NE(GetGuiSheet(), nullptr) << log.Text();
    EXPECT_TRUE(CEGUI::FontManager::getSingleton().isDefined("PointsF"));
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("TaharezLook/ButtonLeftNormal"));
    EXPECT_TRUE(log.Errors().empty()) << log.Text();
    // Ended here while the pack is still the source; only then does the loader go back to the
    // folder, so later tests do not read from the pack.
    ShutdownGui();
    FileLoader::GI().ScanFolder("res");
}

// Has no SetUp, because the test must write into the folder before Start makes it current.
class GuiSetupWithoutData : public GuiEnvironment
{
protected:
    testsupport::TempDir dir;
};

TEST_F(GuiSetupWithoutData, AMissingFileIsLoggedAndEndsTheSetUp)
{
    // The file's content is of no use to the GUI; writing it makes the "res" folder exist.
    dir.Write("res/readme.txt", "no GUI data here");
    Start(dir.Path());
    // The failure stays inside InitGui: it ends in the log and in a null sheet, so callers have to
    // check the sheet and not wait for an exception.
    EXPECT_NO_THROW(InitGui());
    const auto lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FileLoader::Load-> cant open file datafiles/fonts/ArialF.font"),
              lines.end())
        << log.Text();
    EXPECT_EQ(GetGuiSheet(), nullptr);
    // A frame loop may go on without a GUI, so both drawing calls must do nothing quietly when the
    // set-up has failed.
    EXPECT_NO_THROW(RenderGui());
    EXPECT_NO_THROW(DrawGuiText("f 60", Point2DF(0, 0)));
}

// Needs no fixture, since the conversion works without a running GUI.
TEST(ToCeGuiString, WidensThroughTheCodePage)
{
    EXPECT_TRUE(ToCeGuiString("").empty());
    EXPECT_EQ(ToCeGuiString("OK [1]"), CEGUI::String("OK [1]"));
    // "Привет, Ёж" in code page 1251.
    const CEGUI::String russian = ToCeGuiString("\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xE6");
    // Most letters follow a fixed offset: 0xCF is 15 past 0xC0, giving 0x410 + 15 = 0x41F. The
    // byte 0xA8 does not, as the same sum would give 0x3F8 and not 0x401, so it shows that the
    // code page is really used.
    const CEGUI::utf32 expected[] = {0x41F, 0x440, 0x438, 0x432, 0x435, 0x442, ',', ' ', 0x401, 0x436};
    // Fatal, so the loop cannot index past a shorter string.
    ASSERT_EQ(russian.length(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(russian[i], expected[i]) << i;
}

}  // namespace
