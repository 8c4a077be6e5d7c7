// The level choice on the staged runtime data, under the GUI on a recording
// device, driven by clicks through the GUI as a player clicks. Windows that
// the layout lacks are made here where the screen expects them; the other
// screens' windows are hidden so that they take no clicks.
#include <CEGUI/CEGUI.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/KeyboardState.h"
#include "game/app/Progress.h"
#include "game/world/LevelNumbers.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/window/KeyState.h"
#include "screens/states/LevelLoad.h"
#include "screens/states/ScreenWindows.h"
#include "screens/states/StateMainMenuChange.h"
#include "screens/states/YesOrNoState.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestSupport.h"

namespace {

// One entry of the window table below. The path is the full one from the sheet, and its last part
// becomes the window's name. Position and size are pixels relative to the parent, because
// MakeMissingWindows passes them as the offset part of a UDim with scale 0.
struct WindowSpec
{
    std::string path;
    const char* type;
    float x, y, w, h;
};

// Season and level are joined without a separator, so kind "ChangeLevel", season 0, level 1 gives
// "Root/MainMenuChange/ChangeLevel01".
std::string LevelName(const char* kind, int s, int l)
{
    return std::string("Root/MainMenuChange/") + kind + std::to_string(s) + std::to_string(l);
}

// The windows of the level choice and the question dialog, each at a place
// of its own so that a click finds it.
std::vector<WindowSpec> ScreenWindows()
{
    // A parent has to stand before its children, since MakeMissingWindows walks the list in order
    // and looks up the parent of a window it makes. "Root" is not in the list, so the sheet must
    // already have it.
    std::vector<WindowSpec> windows = {
        {"Root/MainMenuChange", "DefaultWindow", 0, 0, 1024, 768},
        {"Root/MainMenuChange/BackToMain", "TaharezLook/Button", 20, 700, 150, 40},
        {"Root/MainMenuChange/ClearSave", "TaharezLook/Button", 200, 700, 150, 40},
        {"Root/MainMenuChange/StartLevel", "TaharezLook/Button", 380, 700, 150, 40},
        {"Root/MainMenuChange/LevelScreen", "TaharezLook/StaticImage", 600, 20, 300, 200},
        {"Root/MainMenuChange/LevelInfo", "TaharezLook/MultiLineEditbox", 600, 240, 300, 200},
        {"Root/MainMenuChange/PranksNeed", "TaharezLook/StaticText", 600, 460, 100, 30},
        {"Root/MainMenuChange/Points", "TaharezLook/StaticText", 600, 500, 100, 30},
        {"Root/MainMenuChange/PranksMake", "TaharezLook/StaticText", 600, 540, 100, 30},
        {"Root/YesOrNo", "DefaultWindow", 250, 200, 300, 200},
        {"Root/YesOrNo/Yes", "TaharezLook/Button", 20, 20, 100, 40},
        {"Root/YesOrNo/No", "TaharezLook/Button", 160, 20, 100, 40},
        {"Root/YesOrNo/Message", "TaharezLook/StaticText", 20, 100, 260, 50},
    };
    for (int s = 0; s < StateMainMenuChange::SeasonCount; ++s)
        for (int l = 0; l < StateMainMenuChange::LevelCount(s); ++l)
        {
            // Columns are 65 apart for windows 60 wide, and the three rows of a season use 110 of
            // its 150 height, so neighbours never overlap. Level 7 of season 0 starts at x 475 and
            // ends at 535, left of the information windows at 600.
            const float x = 20 + 65.0f * l, y = 20 + 150.0f * s;
            windows.push_back({LevelName("ChangeLevel", s, l), "TaharezLook/RadioButton", x, y, 60, 30});
            windows.push_back({LevelName("Completed", s, l), "TaharezLook/StaticText", x, y + 40, 60, 30});
            windows.push_back({LevelName("Points", s, l), "TaharezLook/StaticText", x, y + 80, 60, 30});
        }
    return windows;
}

// Fills up the layout without replacing anything: a window the layout already has keeps its own
// type, place and state. Tests must therefore find a window's position by asking it, as Click
// does, and not by reading the table.
void MakeMissingWindows()
{
    CEGUI::Window* sheet = GetGuiSheet();
    for (const WindowSpec& w : ScreenWindows())
    {
        if (sheet->isChild(w.path))
            continue;
        // "Root/YesOrNo/Yes" splits into the parent "Root/YesOrNo" and the name "Yes".
        const size_t slash = w.path.rfind('/');
        CEGUI::Window* parent = sheet->getChild(w.path.substr(0, slash));
        CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow(w.type, w.path.substr(slash + 1));
        window->setPosition(CEGUI::UVector2(CEGUI::UDim(0, w.x), CEGUI::UDim(0, w.y)));
        window->setSize(CEGUI::USize(CEGUI::UDim(0, w.w), CEGUI::UDim(0, w.h)));
        parent->addChild(window);
    }
    // Only the screens under test take clicks.
    CEGUI::Window* root = sheet->getChild("Root");
    // Works on the direct children of Root only. The question dialog is hidden here too, so a
    // click reaches its buttons only once the dialog has been shown.
    for (size_t i = 0; i < root->getChildCount(); ++i)
    {
        CEGUI::Window* child = root->getChildAtIdx(i);
        child->setVisible(child->getName() == "MainMenuChange");
    }
}

// Eight levels in the first season and seven in the second, as the strings of Buttons() have them.
// Only the first level carries attributes; the bare elements stand for levels that were never
// opened or played.
const char* const FreshProgress =
    "<Game><Season0><Level0 points='0' tricks='0' is_completed='false' is_open='true'/>"
    "<Level1/><Level2/><Level3/><Level4/><Level5/><Level6/><Level7/></Season0>"
    "<Season1><Level0/><Level1/><Level2/><Level3/><Level4/><Level5/><Level6/></Season1></Game>";

class LevelChoice : public ::testing::Test
{
protected:
    // Start may throw from the resource or GUI calls, and FailOnThrow gets the log along with it.
    // The calls made through Restart in the test bodies do not pass through this wrapper.
    void SetUp() override { testsupport::FailOnThrow([this] { Start(); }, log); }

    // The GUI with the screen's windows; the progress document as given.
    void Start(const char* progress = FreshProgress, const char* withoutWindow = nullptr)
    {
        runtime = std::make_unique<testsupport::RuntimeView>(RUNTIME_DIR);
        {
            // The progress reaches the game only through this file, so it has to be written before
            // Game::GI() builds the game further down.
            TiXmlDocument document;
            document.Parse(progress);
            ASSERT_TRUE(document.SaveFile("Game.xml"));
        }
        testsupport::StartResources(true, "InternalEngineResources\\resourse_description");
        testsupport::StartFrame(frame);
        testsupport::ReleaseKeys();
        ASSERT_NO_FATAL_FAILURE(testsupport::StartGameWindows(log));
        MakeMissingWindows();
        // Destroyed after MakeMissingWindows, which would otherwise make it again, and before
        // Init, so that the screen meets a layout that already lacks it.
        if (withoutWindow)
            CEGUI::WindowManager::getSingleton().destroyWindow(GetGuiSheet()->getChild(withoutWindow));
        StringManager::GI().RecreateGroup(GameNames::Game)->Load("strings");

        // Game::GI() hands out an existing instance if there is one. Deleting that first makes
        // sure that the progress written above is the one in use.
        if (Game::HasInstance())
            testsupport::DeleteGame();
        Game::GI();
        YesOrNoState::GI().Init();
        StateMainMenuChange::GI().Init();
        StateMainMenuChange::GI().SetLinks({[this] { return &mainMenu; },
                                            [this](const QFString& movie, GameState<Game>* next) {
                                                movies.push_back(movie.str());
                                                afterMovie = next;
                                                return &intro;
                                            }});
        // A direct ChangeState takes effect at once, so the level choice is already the current
        // state when Start returns.
        Game::GI().ChangeState(&StateMainMenuChange::GI());
    }

    // The screen as a later run of the program has it: nothing started, the
    // selection back at its start.
    void Restart(const char* progress, const char* withoutWindow = nullptr)
    {
        // Only what Start and Stop handle is renewed. The movies list and the counting states are
        // members of the fixture and keep their contents, so a test that restarts goes on counting
        // from before.
        Stop();
        Start(progress, withoutWindow);
    }

    void TearDown() override { Stop(); }

    // Takes things down roughly in reverse: the links and the game go while the GUI still stands,
    // and the runtime view goes last, after everything that was started on its files.
    void Stop()
    {
        testsupport::ReleaseKeys();
        StateMainMenuChange::GI().SetLinks({});
        if (Game::HasInstance())
            testsupport::DeleteGame();
        // The screen is a singleton, so its selection and its memory of started levels would pass
        // into the next test without this.
        testsupport::RenewScreen(StateMainMenuChange::GI());
        testsupport::StopScreens(frame);
        runtime.reset();
    }

    // One update of the game. Requests such as starting a level, and the answer to the question
    // dialog, take effect here and not at the click.
    static void Frame() { Game::GI().Update(0.02); }

    static CEGUI::Window* Window(const std::string& name) { return screenwindows::Find(name.c_str()); }
    static std::string Text(const std::string& name)
    {
        CEGUI::Window* window = Window(name);
        // A missing window gives a text of its own, so that a comparison fails readably instead of
        // going through a null pointer.
        return window ? std::string(window->getText().c_str()) : "<no window>";
    }
    static bool Enabled(int s, int l) { return !Window(LevelName("ChangeLevel", s, l))->isDisabled(); }
    // The mark of a completed level is shown or hidden as a window. isVisible reads that window's
    // own flag and ignores hidden parents. The window must exist.
    static bool Completed(int s, int l) { return Window(LevelName("Completed", s, l))->isVisible(); }
    // 'O' enabled, '.' disabled, for every level button; seasons joined by
    // '|'.
    static std::string Buttons()
    {
        std::string text;
        for (int s = 0; s < StateMainMenuChange::SeasonCount; ++s)
        {
            if (s)
                text += '|';
            for (int l = 0; l < StateMainMenuChange::LevelCount(s); ++l)
            {
                CEGUI::Window* button = Window(LevelName("ChangeLevel", s, l));
                // A button that the layout lacks gives '-', which keeps the later characters at
                // their places: without ChangeLevel01 the text starts "O-".
                text += !button ? '-' : button->isDisabled() ? '.' : 'O';
            }
        }
        return text;
    }

    // Puts the level buttons as the text has them, in the form of Buttons().
    static void SetButtons(const std::string& states)
    {
        // The position advances for missing buttons too, and the outer loop's step skips the '|'.
        // Season 0 reads places 0 to 7, place 8 is the separator, and season 1 reads 9 to 15. A
        // text that is too short makes at() throw.
        size_t at = 0;
        for (int s = 0; s < StateMainMenuChange::SeasonCount; ++s, ++at)
            for (int l = 0; l < StateMainMenuChange::LevelCount(s); ++l, ++at)
                if (CEGUI::Window* button = Window(LevelName("ChangeLevel", s, l)))
                    button->setEnabled(states.at(at) == 'O');
    }

    // A left click at the centre of the window, through the GUI; twice for
    // a double click.
    static void Click(const std::string& name, int clicks = 1)
    {
        CEGUI::Window* window = Window(name);
        ASSERT_NE(window, nullptr) << name;
        // The rectangle is in screen pixels, as the injected position is. A button spanning x 85
        // to 145 on the screen is hit at x 115.
        const CEGUI::Rectf r = window->getUnclippedOuterRect().get();
        CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
        context.injectMousePosition((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
        for (int i = 0; i < clicks; ++i)
        {
            // The GUI makes a double click out of two presses that follow closely at the same
            // place, so nothing may come between the rounds of this loop.
            context.injectMouseButtonDown(CEGUI::LeftButton);
            context.injectMouseButtonUp(CEGUI::LeftButton);
        }
    }

    // The element in the game's memory, null if the progress has none. It can differ from Game.xml
    // until something saves; SavedAttribute looks at the file.
    static TiXmlElement* Stored(int s, int l)
    {
        return Progress::FindLevelElement(Game::GI().GetProgressDocument(), s, l);
    }
    static std::string SavedAttribute(int s, int l, const char* name)
    {
        TiXmlDocument saved;
        if (!saved.LoadFile("Game.xml"))
            return "<no file>";
        TiXmlElement* element = Progress::FindLevelElement(saved, s, l);
        return element && element->Attribute(name) ? element->Attribute(name) : "<none>";
    }

    static GameState<Game>* Top() { return Game::GI().GetCurrentState(); }

    // Members are destroyed in reverse order, so the log outlives the others, and the recording
    // device is in place before the frame is made and until after it is gone.
    testsupport::LogCapture log;
    // A pointer because Restart makes a new view within one test.
    std::unique_ptr<testsupport::RuntimeView> runtime;
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    testsupport::CountingState mainMenu{"MainMenuProbe"};
    testsupport::CountingState intro{"IntroProbe"};
    std::vector<std::string> movies;
    // The state passed to the intro link as the one to go on with; null until a movie is asked
    // for.
    GameState<Game>* afterMovie = nullptr;
};

}  // namespace

TEST_F(LevelChoice, AFreshProgressOffersTheFirstLevelAndAWinOpensTheNext)
{
    ASSERT_EQ(Top(), &StateMainMenuChange::GI());
    EXPECT_TRUE(Window("Root/MainMenuChange")->isVisible());
    EXPECT_EQ(Buttons(), "O.......|.......");
    EXPECT_FALSE(Completed(0, 0));
    EXPECT_EQ(Text(LevelName("Points", 0, 0)), "0");

    // The level end records a won level; the next entry opens the next one.
    StateMainMenuChange::RecordLevelResult(0, 0, 140, 3, true);
    Game::GI().ChangeState(&mainMenu);
    EXPECT_FALSE(Window("Root/MainMenuChange")->isVisible());
    Game::GI().ChangeState(&StateMainMenuChange::GI());
    // Level 1 has no is_open of its own; it opens because level 0 before it is now completed.
    EXPECT_EQ(Buttons(), "OO......|.......");
    EXPECT_TRUE(Completed(0, 0));
    EXPECT_FALSE(Completed(0, 1));
    EXPECT_EQ(Text(LevelName("Points", 0, 0)), "140");
    // Opened in memory, saved by the next writer.
    EXPECT_STREQ(Stored(0, 1)->Attribute("is_open"), "true");
}

TEST_F(LevelChoice, WinningTheLastLevelOfTheFirstSeasonOpensTheNextSeason)
{
    // Level 0 is open but not completed, so level 1 stays shut. Level 7 is completed, and the next
    // level after it is the first of season 1, which opens although its element is bare.
    Restart("<Game><Season0><Level0 is_open='true'/><Level1/><Level2/><Level3/><Level4/><Level5/><Level6/>"
            "<Level7 is_open='true' is_completed='true' points='9'/></Season0>"
            "<Season1><Level0/><Level1/><Level2/><Level3/><Level4/><Level5/><Level6/></Season1></Game>");
    EXPECT_EQ(Buttons(), "O......O|O......");
    EXPECT_TRUE(Completed(0, 7));
    EXPECT_EQ(Text(LevelName("Points", 0, 7)), "9");
}

TEST_F(LevelChoice, OnlyTheLevelsOfTheProgressAreSwitched)
{
    // The buttons are put as the case's layout has them and the screen is
    // entered again: the levels the document holds follow the opening rule,
    // every other button keeps its state. No layout: the demo's own, which
    // offers only the slots that hold a level.
    struct Case
    {
        const char* what;
        // Owned text, since the first case reads its progress from a file; the other cases are
        // literals.
        std::string progress;
        const char* layout;
        const char* shown;
    };
    // With no elements the demo's layout shows "OO......|O......", which makes 00, 01 and 10 the
    // slots it offers. In the added-level case, level 1 has a closed element and turns to '.',
    // while 2 and 3 have none and keep their 'O'. In the gap case, level 1 is missing, so the
    // is_open='false' of level 2 is never reached and its button stays on.
    const Case cases[] = {
        {"the demo's progress and layout", testsupport::ReadFile(std::string(RUNTIME_DIR) + "/Game.xml"), nullptr,
         "O.......|......."},
        {"the demo's layout without a progress element at all", "<Game/>", nullptr, "OO......|O......"},
        {"a level added without an element plays as the layout offers it",
         "<Game><Season0><Level0 is_open='true'/><Level1/></Season0></Game>", "OOOO....|O......",
         "O.OO....|O......"},
        {"an element opens what the layout disabled",
         "<Game><Season0><Level0 is_open='true' is_completed='true'/><Level1/></Season0></Game>",
         "........|.......", "OO......|......."},
        {"the walk ends at a gap: a later element is not read",
         "<Game><Season0><Level0 is_open='true'/><Level2 is_open='false'/></Season0></Game>", "O.O.....|.......",
         "O.O.....|......."},
        {"an element closes what the layout enabled",
         "<Game><Season0><Level0 is_open='true'/><Level1/><Level2 is_open='false'/></Season0></Game>",
         "OOOOOOOO|OOOOOOO", "O..OOOOO|OOOOOOO"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Restart(c.progress.c_str()));
        if (c.layout)
        {
            // Start has already entered the screen once, so the buttons are overwritten after
            // that, and a second entry applies the opening rule on top of them.
            SetButtons(c.layout);
            Game::GI().ChangeState(&mainMenu);
            Game::GI().ChangeState(&StateMainMenuChange::GI());
        }
        EXPECT_EQ(Buttons(), c.shown);
    }

    // A level without an element (the last case's 05) starts like any
    // other, and its result is kept in an element made for it.
    StateMainMenuChange& choice = StateMainMenuChange::GI();
    // The game of the last case is still running after the loop, with its layout leaving button 05
    // enabled.
    ASSERT_EQ(Stored(0, 5), nullptr);
    Click(LevelName("ChangeLevel", 0, 5));
    EXPECT_EQ(choice.GetSelectedLevel(), 5);
    EXPECT_TRUE(log.HasError("cannot find level xml element")) << log.Text();
    Click("Root/MainMenuChange/StartLevel");
    Frame();
    EXPECT_EQ(Top(), &intro);
    ASSERT_EQ(movies, std::vector<std::string>{"res_\\Video\\Season0\\5.swf"});
    StateMainMenuChange::RecordLevelResult(0, 5, 30, 2, true);
    ASSERT_NE(Stored(0, 5), nullptr);
    EXPECT_STREQ(Stored(0, 5)->Attribute("points"), "30");
}

TEST_F(LevelChoice, AButtonMissingFromTheLayoutIsLoggedAndTheRestWorks)
{
    // Level 0 is completed, so the rule opens level 1, the very one without a button. Season 1 has
    // no elements, so its first button keeps the layout's state.
    Restart("<Game><Season0><Level0 is_open='true' is_completed='true'/><Level1/><Level2/><Level3/></Season0></Game>",
            "Root/MainMenuChange/ChangeLevel01");
    EXPECT_EQ(Buttons(), "O-......|O......");
    EXPECT_TRUE(log.HasError("StateMainMenuChange: no window Root/MainMenuChange/ChangeLevel01"));

    // The level opened by the rule has no button but may still start.
    StateMainMenuChange& choice = StateMainMenuChange::GI();
    // There is no button to click, so the test calls what the clicks would lead to.
    choice.SelectLevel(0, 1);
    choice.StartLevel();
    Frame();
    EXPECT_EQ(Top(), &intro);
    EXPECT_EQ(LevelNumbers::GI().GetLevel(), 1);
}

TEST_F(LevelChoice, SelectingALevelShowsItsInformation)
{
    Restart("<Game><Season0><Level0 is_open='true' is_completed='true' points='75' tricks='2'/>"
            "<Level1 points='5' tricks='1'/></Season0></Game>");
    StateMainMenuChange& choice = StateMainMenuChange::GI();
    // The expected number is read from the level file itself, so the test holds when the data
    // changes. The query leaves -1 if the attribute is missing.
    TiXmlDocument levelFile;
    ASSERT_TRUE(levelFile.LoadFile("res/Season0/Levels/Level0/level.xml"));
    int tricks = -1;
    levelFile.FirstChildElement("Level")->QueryIntAttribute("num_tricks", &tricks);

    // Level 1 is chosen first so that the values 5 and 1 are on show and 75 and 2 must replace
    // them. It can be clicked because level 0 is completed.
    Click(LevelName("ChangeLevel", 0, 1));
    Click(LevelName("ChangeLevel", 0, 0));
    EXPECT_EQ(choice.GetSelectedSeason(), 0);
    EXPECT_EQ(choice.GetSelectedLevel(), 0);
    EXPECT_EQ(Text("Root/MainMenuChange/PranksNeed"), std::to_string(tricks));
    EXPECT_EQ(Text("Root/MainMenuChange/Points"), "75");
    EXPECT_EQ(Text("Root/MainMenuChange/PranksMake"), "2");
    // The multi-line edit box ends its text with a line break of its own, hence the added "\n".
    EXPECT_EQ(Window("Root/MainMenuChange/LevelInfo")->getText(),
              ToCeGuiString(StringManager::GI().GetString(GameNames::Game, "level_info00")) + "\n");
    auto* info = dynamic_cast<CEGUI::MultiLineEditbox*>(Window("Root/MainMenuChange/LevelInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->getVertScrollbar()->isVisible()) << "a description that fits has no scroll bar";

    // A level with neither a level file nor a progress element: the tricks
    // needed stay, the stored results too, and both are logged.
    choice.SelectLevel(1, 6);
    EXPECT_EQ(choice.GetSelectedSeason(), 1);
    EXPECT_EQ(choice.GetSelectedLevel(), 6);
    EXPECT_EQ(Text("Root/MainMenuChange/PranksNeed"), std::to_string(tricks));
    EXPECT_EQ(Text("Root/MainMenuChange/Points"), "75");
    EXPECT_TRUE(log.HasError("cannot find level xml element")) << log.Text();
    bool levelFileError = false;
    // Looks for the level's name anywhere in an error line, so the wording around it may change.
    for (const std::string& line : log.Errors())
        levelFileError = levelFileError || line.find("Level6") != std::string::npos;
    EXPECT_TRUE(levelFileError) << log.Text();

    // The selection survives leaving and entering again.
    Game::GI().ChangeState(&mainMenu);
    Game::GI().ChangeState(&choice);
    EXPECT_EQ(choice.GetSelectedSeason(), 1);
    EXPECT_EQ(choice.GetSelectedLevel(), 6);
}

TEST_F(LevelChoice, TheLevelPictureComesFromItsImageset)
{
    StateMainMenuChange& choice = StateMainMenuChange::GI();
    CEGUI::Window* picture = Window("Root/MainMenuChange/LevelScreen");
    // Creating an image under a name that is already defined throws, hence the check before it.
    // The image needs no texture, as only the name is compared.
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();

    // An imageset made before is used as it is.
    if (!images.isDefined("MainMenuChange_level_screen16/Full"))
        images.create("BasicImage", "MainMenuChange_level_screen16/Full");
    choice.SelectLevel(1, 6);
    EXPECT_EQ(picture->getProperty("Image"), "MainMenuChange_level_screen16/Full");

    // A level whose picture has no definition shows none, with the error
    // logged, rather than the last level's.
    choice.SelectLevel(3, 9);
    EXPECT_EQ(picture->getProperty("Image"), "");
    // rfind with position 0 can match only at the start of the line, so this accepts any error
    // that the screen itself logged.
    bool logged = false;
    for (const std::string& line : log.Errors())
        logged = logged || line.rfind("StateMainMenuChange: ", 0) == 0;
    EXPECT_TRUE(logged) << log.Text();

    // The demo's own levels have their pictures.
    choice.SelectLevel(0, 0);
    EXPECT_EQ(picture->getProperty("Image"), "MainMenuChange_level_screen00/Full") << log.Text();
    EXPECT_TRUE(images.isDefined("MainMenuChange_level_screen00/Full"));
}

TEST_F(LevelChoice, ClearingAsksFirstThenResetsSavesAndSelectsTheFirstLevel)
{
    // All three first levels of season 0 are open, and season 1 has one open level with points, so
    // a reset that missed the second season would show.
    Restart("<Game><Season0><Level0 is_open='true' is_completed='true' points='75' tricks='2'/>"
            "<Level1 is_open='true' is_completed='true' points='5' tricks='1'/><Level2 is_open='true'/></Season0>"
            "<Season1><Level0 is_open='true' points='3'/></Season1></Game>");
    StateMainMenuChange& choice = StateMainMenuChange::GI();
    // A level other than the first is selected, so that the return to level 0 after the reset can
    // be seen.
    Click(LevelName("ChangeLevel", 0, 2));
    ASSERT_EQ(choice.GetSelectedLevel(), 2);

    // No: nothing changes.
    Click("Root/MainMenuChange/ClearSave");
    ASSERT_EQ(Top(), &YesOrNoState::GI());
    EXPECT_EQ(YesOrNoState::GI().GetMessage(), "clear_save");
    Click("Root/YesOrNo/No");
    ASSERT_EQ(Top(), &choice);
    // The answer is read in an update, so one has to run before it can be said that "no" changed
    // nothing.
    Frame();
    EXPECT_EQ(Buttons(), "OOO.....|O......");
    EXPECT_EQ(SavedAttribute(0, 0, "points"), "75");

    // Yes: every count 0, the first level open and selected, the file saved.
    Click("Root/MainMenuChange/ClearSave");
    Click("Root/YesOrNo/Yes");
    ASSERT_EQ(Top(), &choice);
    EXPECT_EQ(Buttons(), "OOO.....|O......") << "the answer is read at the next update";
    Frame();
    EXPECT_EQ(Buttons(), "O.......|.......");
    // Covers the four elements this progress holds, 00, 01, 02 and 10; slots without an element
    // are passed over.
    for (int s = 0; s < 2; ++s)
        for (int l = 0; l < 3; ++l)
        {
            if (!Stored(s, l))
                continue;
            SCOPED_TRACE(std::to_string(s) + std::to_string(l));
            EXPECT_EQ(SavedAttribute(s, l, "points"), "0");
            EXPECT_EQ(SavedAttribute(s, l, "tricks"), "0");
            EXPECT_EQ(SavedAttribute(s, l, "is_completed"), "false");
            // Attributes that were absent at the start, such as is_completed of level 2, are
            // written as well.
            EXPECT_EQ(SavedAttribute(s, l, "is_open"), s == 0 && l == 0 ? "true" : "false");
            EXPECT_FALSE(Completed(s, l));
        }
    EXPECT_EQ(choice.GetSelectedLevel(), 0);
    EXPECT_EQ(choice.GetSelectedSeason(), 0);
    auto* first = dynamic_cast<CEGUI::RadioButton*>(Window(LevelName("ChangeLevel", 0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(Text("Root/MainMenuChange/Points"), "0");

    // A later yes to a question this screen did not ask clears nothing.
    StateMainMenuChange::RecordLevelResult(0, 0, 10, 1, true);
    // The answer is the same "yes", but the message is not "clear_save", and the points must
    // survive the update that reads it.
    YesOrNoState::GI().SetMessage("quit_level");
    Game::GI().PushState(&YesOrNoState::GI());
    Click("Root/YesOrNo/Yes");
    Frame();
    EXPECT_STREQ(Stored(0, 0)->Attribute("points"), "10");
}

TEST_F(LevelChoice, TheFirstStartOfALevelInARunPlaysItsIntro)
{
    Restart("<Game><Season0><Level0 is_open='true' is_completed='true'/><Level1/></Season0></Game>");
    StateMainMenuChange& choice = StateMainMenuChange::GI();
    Click(LevelName("ChangeLevel", 0, 1));
    Click("Root/MainMenuChange/StartLevel");
    EXPECT_EQ(Top(), &choice) << "a request, carried out after the update";
    Frame();
    EXPECT_EQ(Top(), &intro);
    ASSERT_EQ(movies, std::vector<std::string>{"res_\\Video\\Season0\\1.swf"});
    // The intro is told to go on to the loading screen, where a later start goes directly.
    EXPECT_EQ(afterMovie, &LevelLoad::GI());
    EXPECT_EQ(LevelNumbers::GI().GetSeason(), 0);
    EXPECT_EQ(LevelNumbers::GI().GetLevel(), 1);
    EXPECT_TRUE(choice.WasStarted(0, 1));

    // The second start goes straight to the loading screen; a double click
    // on the level's button starts it as well.
    Game::GI().ChangeState(&choice);
    // A value that the start must overwrite; without it the 1 left from the first start would pass
    // the check below.
    LevelNumbers::GI().SetLevel(7);
    Click(LevelName("ChangeLevel", 0, 1), 2);
    // The level number is set at the click itself, while the change of state waits for the update.
    EXPECT_EQ(LevelNumbers::GI().GetLevel(), 1);
    Frame();
    EXPECT_EQ(Top(), &LevelLoad::GI());
    EXPECT_EQ(movies.size(), 1u);
    // Left before its first update, the loading screen starts no load.
    Game::GI().ChangeState(&choice);

    // A new run of the program plays the intro again.
    Restart("<Game><Season0><Level0 is_open='true' is_completed='true'/><Level1/></Season0></Game>");
    StateMainMenuChange::GI().SelectLevel(0, 1);
    StateMainMenuChange::GI().StartLevel();
    Frame();
    EXPECT_EQ(Top(), &intro);
    ASSERT_EQ(movies.size(), 2u);
    EXPECT_EQ(movies[1], "res_\\Video\\Season0\\1.swf");
}

TEST_F(LevelChoice, EscapeAndTheBackButtonLeaveForTheMainMenu)
{
    // Unlike a level start, the way back takes effect at the click, without an update.
    Click("Root/MainMenuChange/BackToMain");
    EXPECT_EQ(Top(), &mainMenu);
    EXPECT_FALSE(Window("Root/MainMenuChange")->isVisible());

    Game::GI().ChangeState(&StateMainMenuChange::GI());
    // The key passes through two stages: the window's key state is set, then KeyboardState takes
    // it over in Update, and only then can the screen's update see it. Stop releases the key for
    // the next test.
    platform::SetScancodeDown(SDL_SCANCODE_ESCAPE, true);
    KeyboardState::GI().Update();
    Frame();
    EXPECT_EQ(Top(), &mainMenu);
    // One entry for the button and one for the key.
    EXPECT_EQ(mainMenu.entered, 2);
}
