// The layout of every screen on the staged runtime data: it loads through
// the GUI set-up, holds every window the screens look up by name, of the
// kind they use it as, hidden where the screens show it, and the pictures
// the screens name load.
#include <gtest/gtest.h>

#include <CEGUI/CEGUI.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/QFString.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/gui/CeGuiRender.h"
#include "engine/gui/GuiSetup.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringGroup.h"
#include "engine/resources/StringManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/support/TestSupport.h"

namespace {

// What a screen uses a window as.
enum class Kind
{
    // Asks for no particular class: it is enough that the window is found.
    Any,
    Button,
    Radio,
    Scrollbar,
    // Stands for CEGUI's MultiLineEditbox, not for its one-line Editbox.
    Editbox,
};

// The name is a std::string and not a pointer to a literal, because the slot and level names are
// put together at run time.
struct NamedWindow
{
    std::string name;
    Kind kind;
};

// Every window that the screens find by name.
std::vector<NamedWindow> ScreenWindows()
{
    // When a screen starts to look up another window, it belongs in here with the kind the screen
    // casts it to; otherwise a layout without it passes unnoticed.
    std::vector<NamedWindow> windows = {
        // Main menu.
        {"Root/MainMenuMain", Kind::Any},
        {"Root/MainMenuMain/NotePad", Kind::Button},
        {"Root/MainMenuMain/Authors", Kind::Button},
        {"Root/MainMenuMain/Quit", Kind::Button},
        {"Root/MainMenuMain/Sound", Kind::Any},
        {"Root/MainMenuMain/Mouse", Kind::Any},
        {"Root/MainMenuMain/NotePadLight", Kind::Any},
        {"Root/MainMenuMain/QuitLight", Kind::Any},
        {"Root/MainMenuMain/SoundLight", Kind::Any},
        {"Root/MainMenuMain/MouseLight", Kind::Any},
        {"Root/MainMenuMain/MouseCommon", Kind::Any},
        {"Root/MainMenuMain/AuthorsLight", Kind::Any},
        {"Root/MainMenuMain/AuthorsCommon", Kind::Any},
        {"Root/MainMenuMain/ScrollkBarRight", Kind::Scrollbar},
        {"Root/MainMenuMain/ScrollkBarLeft", Kind::Scrollbar},
        {"Root/MainMenuMain/MouseSensitivity", Kind::Scrollbar},
        {"Root/MainMenuMain/LampRight", Kind::Any},
        {"Root/MainMenuMain/LampLeft", Kind::Any},
        // Level choice.
        {"Root/MainMenuChange", Kind::Any},
        {"Root/MainMenuChange/BackToMain", Kind::Button},
        {"Root/MainMenuChange/ClearSave", Kind::Button},
        {"Root/MainMenuChange/StartLevel", Kind::Button},
        {"Root/MainMenuChange/LevelScreen", Kind::Any},
        {"Root/MainMenuChange/LevelInfo", Kind::Editbox},
        {"Root/MainMenuChange/PranksNeed", Kind::Any},
        {"Root/MainMenuChange/Points", Kind::Any},
        {"Root/MainMenuChange/PranksMake", Kind::Any},
        // Game menu, results, question.
        {"Root/GameMenu", Kind::Any},
        {"Root/GameMenu/Quit", Kind::Button},
        {"Root/GameMenu/Restart", Kind::Button},
        {"Root/GameMenu/Resume", Kind::Button},
        {"Root/GameMenu/LevelInfo", Kind::Editbox},
        {"Root/GameMenu/LevelScreen", Kind::Any},
        {"Root/GameWinMenu", Kind::Any},
        {"Root/GameWinMenu/NextLevel", Kind::Button},
        {"Root/GameWinMenu/Text", Kind::Any},
        {"Root/GameLoseMenu", Kind::Any},
        {"Root/GameLoseMenu/InMainMenu", Kind::Button},
        {"Root/GameLoseMenu/Restart", Kind::Button},
        {"Root/GameLoseMenu/Text", Kind::Any},
        {"Root/YesOrNo", Kind::Any},
        {"Root/YesOrNo/Yes", Kind::Button},
        {"Root/YesOrNo/No", Kind::Button},
        {"Root/YesOrNo/Message", Kind::Any},
        // Playing screen.
        {"Root/StatusBar", Kind::Any},
        {"Root/StatusBar/Lamp", Kind::Any},
        {"Root/StatusBar/LeftArrow", Kind::Button},
        {"Root/StatusBar/RightArrow", Kind::Button},
        {"Root/StatusBar/GameMenu", Kind::Button},
        {"Root/StatusBar/ShowMiniMap", Kind::Button},
        {"Root/StatusBar/MiniMap", Kind::Any},
        {"Root/StatusBar/MiniMap/Hide", Kind::Button},
        {"Root/StatusBar/MiniMap/ActiveZone", Kind::Any},
        {"Root/StatusBar/Time", Kind::Any},
        {"Root/StatusBar/NumTricks", Kind::Any},
        {"Root/StatusBar/NumTricksToTheEnd", Kind::Any},
        {"Root/StatusBar/ActionString", Kind::Any},
        {"Root/StatusbarThingInfoWindow", Kind::Any},
        {"Root/StatusbarThingInfoWindow/Text", Kind::Any},
        {"Root/Info", Kind::Any},
        {"Root/Info/Text", Kind::Any},
        {"Root/ThingInfoWindow/Text", Kind::Any},
        {"Root/ThingInfoWindowLeft/Text", Kind::Any},
        {"Root/ThingInfoWindowUp/Text", Kind::Any},
    };
    // The slots count from 0, so the names run from "Slot0" to "Slot4".
    for (int slot = 0; slot < 5; ++slot)
        windows.push_back({"Root/StatusBar/Slot" + std::to_string(slot), Kind::Button});
    // The first season has eight levels and the second seven. With three windows for each of the
    // 15 levels this adds 45 entries.
    for (const auto& [season, levels] : {std::pair{0, 8}, std::pair{1, 7}})
        for (int level = 0; level < levels; ++level)
        {
            // Season and level are written one after the other, both from 0: the last level of the
            // second season is "16". This stays unambiguous while both are single digits.
            const std::string sl = std::to_string(season) + std::to_string(level);
            windows.push_back({"Root/MainMenuChange/ChangeLevel" + sl, Kind::Radio});
            windows.push_back({"Root/MainMenuChange/Completed" + sl, Kind::Any});
            windows.push_back({"Root/MainMenuChange/Points" + sl, Kind::Any});
        }
    return windows;
}

// Tests the class of the object and not its type name, so a window of a derived class passes as
// well. Any accepts even a null pointer, so the caller checks for null first.
bool IsKind(CEGUI::Window* window, Kind kind)
{
    switch (kind)
    {
    case Kind::Any:
        return true;
    case Kind::Button:
        return dynamic_cast<CEGUI::PushButton*>(window) != nullptr;
    case Kind::Radio:
        return dynamic_cast<CEGUI::RadioButton*>(window) != nullptr;
    case Kind::Scrollbar:
        return dynamic_cast<CEGUI::Scrollbar*>(window) != nullptr;
    case Kind::Editbox:
        return dynamic_cast<CEGUI::MultiLineEditbox*>(window) != nullptr;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return false;
}

// The width ("HorzExtent") or height ("VertExtent") that a static text's
// text takes, wrapped as the window formats it.
float ExtentOf(CEGUI::Window* window, const char* property)
{
    // The window works the extent out from its present text and size and hands it over as a
    // string. CEGUI throws when a window does not have the property, so this suits static texts
    // only.
    return CEGUI::PropertyHelper<float>::fromString(window->getProperty(property));
}

// Loads the layout straight into the GUI, without a Game or any screen, so what the tests see is
// the state the layout file itself gives.
class ScreensLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CEGUI::Exception::setStdErrEnabled(false);
        runtime = std::make_unique<testsupport::RuntimeView>(RUNTIME_DIR);
        testsupport::StartResources(true, "InternalEngineResources\\resourse_description");
        // Replaces the frame's waiting with nothing, so the tests do not spend time asleep.
        frame.SetSleep([](int) {});
        // The device has to be there before InitGui(). Its size counts too: the layout's relative
        // sizes become pixels against it, and the text and mouse tests measure in pixels.
        frame.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        InitGui();
        ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
        // A broken layout becomes a failure with CEGUI's own message. Since it is a fatal one in
        // SetUp(), the test body is then skipped.
        try
        {
            GetGuiSheet()->addChild(CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MainMenu.layout"));
        }
        catch (const CEGUI::Exception& e)
        {
            FAIL() << e.getMessage();
        }
    }

    // Goes from the user to the used: the GUI first, then the resources, then the device they were
    // made on, and at the end the registry, which the next SetUp() fills again.
    void TearDown() override
    {
        ShutdownGui();
        // A group that the test did not need may not exist, so each is looked up and passed over
        // when it is null.
        for (const char* group : {"MainInterface", "GameInterface", "Game", "Guarante"})
            if (ResourceGroup* held = ResourceGroupManager::GI().GetGroup(group))
                held->UnloadAll();
        if (GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer("GuiFirst"))
            layer->Clear();
        frame.Release();
        ResourceRegistry::GI().Clear();
    }

    // isChild is asked first, because CEGUI's getChild throws for an unknown path. A missing sheet
    // or window gives null, which the tests can report by name.
    static CEGUI::Window* Find(const std::string& name)
    {
        CEGUI::Window* sheet = GetGuiSheet();
        return sheet && sheet->isChild(name) ? sheet->getChild(name) : nullptr;
    }

    // Comes first among the members, so it also catches what is logged while the others are built
    // and destroyed.
    testsupport::LogCapture log;
    // Stands before the frame, so that it is destroyed after it and the frame can still release
    // its device.
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    std::unique_ptr<testsupport::RuntimeView> runtime;
};

}  // namespace

TEST_F(ScreensLayout, EveryWindowTheScreensNameIsThereOfItsKind)
{
    for (const NamedWindow& named : ScreenWindows())
    {
        CEGUI::Window* window = Find(named.name);
        // A missing window ends the test, as its kind cannot be asked. A wrong kind is only noted,
        // so one run lists the others too.
        ASSERT_NE(window, nullptr) << named.name;
        EXPECT_TRUE(IsKind(window, named.kind)) << named.name << " is a " << window->getType();
    }
}

TEST_F(ScreensLayout, TheScreensStartHiddenAndTheQuestionIsOnTop)
{
    // These are the top windows of the screens. Hiding one takes its children off the display
    // although their own flags stay as they are.
    for (const char* name : {"Root/MainMenuMain", "Root/MainMenuChange", "Root/GameMenu", "Root/GameWinMenu",
                             "Root/GameLoseMenu", "Root/YesOrNo", "Root/StatusBar"})
    {
        ASSERT_NE(Find(name), nullptr) << name;
        EXPECT_FALSE(Find(name)->isVisible()) << name;
    }
    // Until the screens show them, the marks of completed levels are hidden
    // too; what a screen only switches stays visible.
    EXPECT_FALSE(Find("Root/MainMenuChange/Completed00")->isVisible());
    // The flag is the window's own, so it is true here although the menu around it is hidden.
    EXPECT_TRUE(Find("Root/MainMenuMain/AuthorsCommon")->isVisible());
    EXPECT_FALSE(Find("Root/MainMenuMain/AuthorsLight")->isVisible());

    // The question is asked over the level choice and the game menu: it is
    // drawn after them.
    CEGUI::Window* root = Find("Root");
    ASSERT_NE(root, nullptr);
    // Gives the position among the root's children, or the number of children when the window is
    // not one of them. The assertion on the question relies on that, and a window missing from the
    // list below fails the comparison for the same reason.
    auto index = [root](CEGUI::Window* child) {
        for (size_t i = 0; i < root->getChildCount(); ++i)
            if (root->getChildAtIdx(i) == child)
                return i;
        return root->getChildCount();
    };
    const size_t question = index(Find("Root/YesOrNo"));
    ASSERT_LT(question, root->getChildCount());
    for (const char* below : {"Root/MainMenuChange", "Root/GameMenu", "Root/MainMenuMain", "Root/StatusBar"})
        EXPECT_LT(index(Find(below)), question) << below;
}

// The menu's conversions between positions and settings count on this travel. If the layout gave
// the bars another length, silence and the lowest sensitivity would no longer lie at the end.
TEST_F(ScreensLayout, TheSettingsSlidersRunFromZeroToTheFarEndAt085)
{
    for (const char* name :
         {"Root/MainMenuMain/ScrollkBarRight", "Root/MainMenuMain/ScrollkBarLeft", "Root/MainMenuMain/MouseSensitivity"})
    {
        auto* bar = dynamic_cast<CEGUI::Scrollbar*>(Find(name));
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_FLOAT_EQ(bar->getScrollPosition(), 0) << name;
        // CEGUI holds a position to the document size less the page size, which comes to 0.85 for
        // these bars. Asking for 1 therefore shows where the travel ends.
        bar->setScrollPosition(1);
        EXPECT_FLOAT_EQ(bar->getScrollPosition(), 0.85f) << name;
        // A position inside the range is kept as it is, with no snapping to steps.
        bar->setScrollPosition(0.425f);
        EXPECT_FLOAT_EQ(bar->getScrollPosition(), 0.425f) << name;
        // The menu fades the thumb while the item is under the cursor, so the bar has to have one.
        EXPECT_NE(bar->getThumb(), nullptr) << name;
    }
}

TEST_F(ScreensLayout, EveryLevelHasItsPictureForTheChoiceAndTheGameMenu)
{
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    for (const auto& [season, levels] : {std::pair{0, 8}, std::pair{1, 7}})
        for (int level = 0; level < levels; ++level)
        {
            const std::string sl = std::to_string(season) + std::to_string(level);
            // The name the imageset gives itself, with an underscore, differs from the path it is
            // loaded by, with a backslash. For season 1, level 6 both end in "level_screen16".
            const std::string imageset = "MainMenuChange_level_screen" + sl;
            try
            {
                images.loadImageset("MainMenuChange\\level_screen" + sl, "imagesets");
                // Asked before the image is fetched, because get() throws for an unknown name and
                // the report would be less direct.
                ASSERT_TRUE(images.isDefined(imageset + "/Full")) << imageset;
                EXPECT_EQ(images.get(imageset + "/Full").getRenderedSize(), CEGUI::Sizef(400, 300)) << imageset;
                // Both windows have to accept the picture, since the level choice and the game
                // menu each show it. A throw from either is reported below and the loop goes on to
                // the next level.
                Find("Root/MainMenuChange/LevelScreen")->setProperty("Image", imageset + "/Full");
                Find("Root/GameMenu/LevelScreen")->setProperty("Image", imageset + "/Full");
            }
            catch (const CEGUI::Exception& e)
            {
                ADD_FAILURE() << imageset << ": " << e.getMessage();
            }
        }
}

TEST_F(ScreensLayout, TheMenusAnimationsAndTheLoadingScreensPicturesLoad)
{
    ResourceRegistry::GI().SetUseGuarantee(false);
    for (const auto& [list, name] :
         {std::pair{"Res\\MainInterface", "MainInterface"}, std::pair{"Res\\GameInterface", "GameInterface"}})
    {
        // The manager outlives the tests, so the group may already be there. It is created only
        // when it is not.
        ResourceGroup* group = ResourceGroupManager::GI().GetGroup(name);
        if (!group)
            group = ResourceGroupManager::GI().CreateGroup(name);
        ASSERT_NE(group, nullptr) << name;
        std::vector<ResourceCP> descriptions;
        group->ReadResourceList(list, descriptions);
        EXPECT_FALSE(descriptions.empty()) << list;
        int loaded = 0;
        group->LoadAll(descriptions, &loaded);
        // Equal numbers mean that no entry of the list failed to load. The size of the group then
        // shows that no two entries share a name and that nothing else was in it.
        EXPECT_EQ(loaded, static_cast<int>(descriptions.size())) << list;
        EXPECT_EQ(group->Size(), descriptions.size()) << list;
    }
    // Resources are found by their full name, backslashes included. These are the names the menu
    // asks for when an item comes under the cursor.
    for (const char* hover : {"Anim\\MainMenu\\Start\\start", "Anim\\MainMenu\\Exit\\exit",
                              "Anim\\MainMenu\\Sound\\sound", "Anim\\MainMenu\\Mouse\\mouse",
                              "Anim\\MainMenu\\Authors\\authors", "Anim\\MainMenu\\Music\\music",
                              "Anim\\MainMenu\\Volume\\volume"})
        EXPECT_NE(ResourceGroupManager::GI().GetGroup("MainInterface")->Find(hover), nullptr) << hover;
    for (const char* picture :
         {"Image\\LevelLoader\\background", "Image\\LevelLoader\\statusbar1", "Image\\LevelLoader\\statusbar2"})
    {
        // The loader reports a failure by throwing a QFString, which is not a std::exception, so
        // it has to be caught by that type. The remaining pictures are still tried.
        try
        {
            EXPECT_NE(TextureLoader::GI().LoadToGroup(picture, "Game"), nullptr) << picture;
        }
        catch (const QFString& e)
        {
            ADD_FAILURE() << picture << ": " << e.str();
        }
    }
    // The log has been kept since the fixture was made, so an error from setting up the GUI or
    // loading the layout would show here as well.
    EXPECT_TRUE(log.Errors().empty()) << log.Text();
}

TEST_F(ScreensLayout, TheMouseReachesTheMenusButtonsAndSliders)
{
    CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
    // The screen that has to be shown and the window in it that the cursor should reach.
    const struct
    {
        const char* screen;
        const char* target;
    } targets[] = {
        {"Root/MainMenuMain", "Root/MainMenuMain/NotePad"},
        {"Root/MainMenuMain", "Root/MainMenuMain/Quit"},
        {"Root/MainMenuMain", "Root/MainMenuMain/Authors"},
        {"Root/MainMenuMain", "Root/MainMenuMain/ScrollkBarRight"},
        {"Root/MainMenuMain", "Root/MainMenuMain/ScrollkBarLeft"},
        {"Root/MainMenuMain", "Root/MainMenuMain/MouseSensitivity"},
        {"Root/MainMenuChange", "Root/MainMenuChange/ChangeLevel00"},
        {"Root/MainMenuChange", "Root/MainMenuChange/ChangeLevel16"},
        {"Root/MainMenuChange", "Root/MainMenuChange/StartLevel"},
        {"Root/MainMenuChange", "Root/MainMenuChange/BackToMain"},
        {"Root/MainMenuChange", "Root/MainMenuChange/ClearSave"},
        {"Root/GameMenu", "Root/GameMenu/Resume"},
        {"Root/GameWinMenu", "Root/GameWinMenu/NextLevel"},
        {"Root/GameLoseMenu", "Root/GameLoseMenu/Restart"},
        {"Root/YesOrNo", "Root/YesOrNo/Yes"},
        {"Root/YesOrNo", "Root/YesOrNo/No"},
    };
    for (const auto& t : targets)
    {
        CEGUI::Window* screen = Find(t.screen);
        CEGUI::Window* target = Find(t.target);
        ASSERT_NE(screen, nullptr) << t.screen;
        ASSERT_NE(target, nullptr) << t.target;
        // A hidden window is not found under the mouse, so each screen is shown for its own turn.
        // It is hidden again at the end, or it could cover the targets of the next one.
        screen->setVisible(true);
        const CEGUI::Rectf area = target->getUnclippedOuterRect().get();
        context.injectMousePosition(area.left() + area.getWidth() / 2, area.top() + area.getHeight() / 2);
        CEGUI::Window* under = context.getWindowContainingMouse();
        // The window hit may be a part of the target, such as the thumb of a scroll bar. That
        // counts as reached, because isAncestor asks whether the target is above it in the tree.
        EXPECT_TRUE(under == target || (under && under->isAncestor(target)))
            << t.target << " is under " << (under ? under->getNamePath() : "nothing");
        screen->setVisible(false);
    }
}

// The game's own texts in the windows that show them, in the layout's fonts:
// each wraps inside its window, and a level's description fits its box
// (no scroll bar) with no line that starts with a blank.
TEST_F(ScreensLayout, TheGamesTextsFitTheirWindows)
{
    StringGroup* strings = StringManager::GI().RecreateGroup("Game");
    strings->Load("strings");
    // Several texts share the question's message window. Each setText replaces the one before, so
    // every text is measured alone.
    const struct
    {
        const char* key;
        const char* window;
    } texts[] = {
        {"you_win", "Root/GameWinMenu/Text"},       {"you_lose", "Root/GameLoseMenu/Text"},
        {"quit_level", "Root/YesOrNo/Message"},     {"restart_level", "Root/YesOrNo/Message"},
        {"clear_save", "Root/YesOrNo/Message"},     {"you_points_win", "Root/YesOrNo/Message"},
        {"time_out", "Root/Info/Text"},
    };
    for (const auto& t : texts)
    {
        const QFString text = strings->GetString(t.key);
        // An empty text would fit any window, so a missing string has to stop the test here.
        ASSERT_FALSE(text.IsEmpty()) << t.key;
        CEGUI::Window* window = Find(t.window);
        ASSERT_NE(window, nullptr) << t.window;
        window->setText(ToCeGuiString(text));
        // Wrapping breaks lines between words, so a single word wider than the window still sticks
        // out sideways. Too many lines show in the height.
        EXPECT_LE(ExtentOf(window, "HorzExtent"), window->getPixelSize().d_width) << t.key;
        EXPECT_LE(ExtentOf(window, "VertExtent"), window->getPixelSize().d_height) << t.key;
    }

    for (const char* box : {"Root/MainMenuChange/LevelInfo", "Root/GameMenu/LevelInfo"})
    {
        auto* editbox = dynamic_cast<CEGUI::MultiLineEditbox*>(Find(box));
        ASSERT_NE(editbox, nullptr) << box;
        for (const auto& [season, levels] : {std::pair{0, 8}, std::pair{1, 7}})
            for (int level = 0; level < levels; ++level)
            {
                // Made up like the window names, so the last level of the second season reads
                // "level_info16".
                const std::string key = "level_info" + std::to_string(season) + std::to_string(level);
                const CEGUI::String text = ToCeGuiString(strings->GetString(key));
                ASSERT_FALSE(text.empty()) << key;
                editbox->setText(text);
                // The line positions refer to the box's own text, which can differ from the one
                // that was set: CEGUI ends it with a line break when there is none.
                const CEGUI::String& shown = editbox->getText();
                const auto& lines = editbox->getFormattedLines();
                for (const auto& line : lines)
                {
                    EXPECT_NE(shown[line.d_startIdx], ' ')
                        << key << " in " << box << ": a line starts with a blank: "
                        << shown.substr(line.d_startIdx, line.d_length);
                }
                // The height of the text is the number of wrapped lines times the line spacing;
                // ten lines at 18 pixels would need 180. The hidden scroll bar below confirms it
                // from the box's own point of view.
                const float height = lines.size() * editbox->getFont()->getLineSpacing();
                EXPECT_LE(height, editbox->getTextRenderArea().getHeight()) << key << " in " << box;
                EXPECT_FALSE(editbox->getVertScrollbar()->isVisible()) << key << " in " << box;
            }
    }
}
