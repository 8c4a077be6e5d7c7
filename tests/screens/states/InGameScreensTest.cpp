// The screens over the level on the staged demo level: the in-game menu, the
// win, lose and points-win screens, the level end and the question dialog,
// with the windows of "MainMenu.layout" under the GUI on a recording device,
// their buttons clicked through the GUI as a player clicks them.

#include <CEGUI/CEGUI.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/KeyboardState.h"
#include "game/characters/MansManager.h"
#include "game/hud/StatusBar.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/window/KeyState.h"
#include "screens/states/ScreenWindows.h"
#include "screens/states/StateGameLose.h"
#include "screens/states/StateGameMenu.h"
#include "screens/states/StateGamePointsWin.h"
#include "screens/states/StateGameWin.h"
#include "screens/states/StateLevelEnd.h"
#include "screens/states/StateMainMenuChange.h"
#include "screens/states/YesOrNoState.h"
#include "script/ProcessManager.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestSupport.h"

namespace {

// Serves as the loading screen and as the movie screen. Besides what CountingState records, it
// copies the saved progress at the moment of entry, so a test can tell a save made before the
// state began from one made later.
class Probe : public testsupport::CountingState
{
public:
    using CountingState::CountingState;
    void Enter() override
    {
        CountingState::Enter();
        TiXmlDocument saved;
        // If the file can't be loaded, the copy is an empty document. Level00 then returns null,
        // and the test's ASSERT_NE reports it.
        savedOnEnter = saved.LoadFile("Game.xml") ? saved : TiXmlDocument();
    }
    // "Game.xml" as it was on disk when the state entered.
    TiXmlDocument savedOnEnter;
};

// Returns the progress element of season 0, level 0, or null if any step of the path is missing,
// since TiXmlHandle passes a null along the chain. The element belongs to the document and is
// valid only while that document lives.
TiXmlElement* Level00(TiXmlDocument& document)
{
    TiXmlHandle root(&document);
    return root.FirstChildElement("Game").FirstChildElement("Season0").FirstChildElement("Level0").ToElement();
}

class InGameScreens : public ::testing::Test
{
protected:
    void SetUp() override { testsupport::FailOnThrow([this] { Start(); }, log); }

    void Start()
    {
        // A fatal failure inside a helper leaves only that helper. This wrapper makes Start return
        // too, so nothing below runs on a half-started GUI.
        ASSERT_NO_FATAL_FAILURE(testsupport::StartScreens(frame, log));
        testsupport::ReleaseKeys();
        // The test clicks faster than a player double-clicks: every click a
        // single one, also on the same spot.
        CEGUI::System::getSingleton().getDefaultGUIContext().setMouseButtonMultiClickTolerance(CEGUI::Sizef(0, 0));
        StringManager::GI().RecreateGroup(GameNames::Game)->Load("strings");

        testsupport::StartLevelScreen();
        // Comes before the Init calls: it sets the win, lose and points-win entries to null, and
        // they are filled in by the time Start is done. Placed after them, it would wipe what they
        // registered.
        Level::SetResultScreens({nullptr, nullptr, nullptr, &loading});
        StatusBar::GI().SetLinks({nullptr, nullptr, &StateGameMenu::ForStatusBar});
        StateGameMenu::GI().Init();
        StateGameWin::GI().Init();
        StateGameLose::GI().Init();
        YesOrNoState::GI().Init();
        // Notes which movie was asked for and which state should follow it, then hands back the
        // probe instead of playing anything. The lambda captures the fixture, so TearDown has to
        // remove it before the fixture is destroyed.
        StateLevelEnd::GI().SetMovieScreen([this](const QFString& path, GameState<Game>* next) {
            movies.push_back(path.str());
            afterMovie = next;
            return &movie;
        });

        ASSERT_NO_FATAL_FAILURE(testsupport::EnterLevel(0, 0, log));
    }

    // The screens are singletons that outlive each test, so the links set in Start are taken back
    // here, before the GUI and the frame are stopped.
    void TearDown() override
    {
        testsupport::ReleaseKeys();
        StateLevelEnd::GI().SetMovieScreen(nullptr);
        StatusBar::GI().SetLinks({});
        testsupport::StopLevelScreen();
        testsupport::StopScreens(frame);
    }

    // One frame of the game with Esc pressed in it, then released.
    static void FrameWithEscape()
    {
        // The order matters: the key is set down first, then KeyboardState reads it, and only then
        // does the game's update see Esc as pressed.
        platform::SetScancodeDown(SDL_SCANCODE_ESCAPE, true);
        KeyboardState::GI().Update();
        Game::GI().Update(0.02);
        testsupport::ReleaseKeys();
    }

    static CEGUI::Window* Window(const char* name) { return screenwindows::Find(name); }
    // A missing window gives a marker text instead of a null dereference, so the comparison fails
    // with a readable message.
    static std::string Text(const char* name)
    {
        CEGUI::Window* window = Window(name);
        return window ? std::string(window->getText().c_str()) : "<no window>";
    }
    // Also fails on an empty string. Otherwise a missing text could equal an empty caption, and a
    // "starts with" check against it would hold for any text.
    static std::string GameText(const char* id)
    {
        const std::string text = ToCeGuiString(StringManager::GI().GetString(GameNames::Game, id)).c_str();
        EXPECT_FALSE(text.empty()) << id;
        return text;
    }
    // Effective visibility takes the parents into account: a window inside a hidden parent counts
    // as not shown, whatever its own flag says.
    static bool Shown(const char* name) { return Window(name) && Window(name)->isEffectiveVisible(); }

    // A left click at the centre of the window, through the GUI.
    static void Click(const char* name)
    {
        CEGUI::Window* window = Window(name);
        ASSERT_NE(window, nullptr) << name;
        // The rectangle is in screen pixels, the same units the mouse is injected in. A window
        // from 400 to 640 across is clicked at x = 520.
        const CEGUI::Rectf r = window->getUnclippedOuterRect().get();
        CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
        // The GUI finds the window under the cursor anew only when the
        // cursor moves: come from elsewhere, as a player's mouse does.
        context.injectMousePosition(r.left() > 1 ? 0 : 1023, 767);
        context.injectMousePosition((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
        // CEGUI handles injected input at once, so the click handlers have run by the time Click
        // returns. A test may check their effect without a game update, unless the screen itself
        // defers the work to its next update.
        context.injectMouseButtonDown(CEGUI::LeftButton);
        context.injectMouseButtonUp(CEGUI::LeftButton);
    }

    // rfind with start position 0 can match only at the beginning of the line, so this is a
    // "starts with" test: a line that merely contains the prefix further on doesn't count.
    bool HasErrorStarting(const std::string& prefix) const
    {
        for (const std::string& line : log.Errors())
            if (line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    static GameState<Game>* Top() { return Game::GI().GetCurrentState(); }

    // The menu, opened as the status bar's button opens it.
    void OpenMenu()
    {
        // The click may only leave a request, so one game update follows before the menu is
        // expected on top of the stack.
        Click("Root/StatusBar/GameMenu");
        Game::GI().Update(0.02);
        ASSERT_EQ(Top(), &StateGameMenu::GI()) << Top()->GetName().c_str() << "\n" << log.Text();
    }

    // The level's result as it stands when it ends.
    void Score(int points, int tricksDone, bool won)
    {
        // Writes the fields directly instead of calling AddPoints, so setting a score does not
        // itself ask for the points-win screen. With 10 tricks in the level and 2 done, tricksLeft
        // becomes 8.
        Level& level = Level::GI();
        level.points = points;
        level.tricksLeft = level.trickCount - tricksDone;
        level.won = won;
    }

    // The element in the game's live progress document, in memory. What has reached the disk is
    // checked separately, through Probe or by loading "Game.xml".
    TiXmlElement* Stored() { return Level00(Game::GI().GetProgressDocument()); }
    void Store(int points, int tricks)
    {
        ASSERT_NE(Stored(), nullptr);
        Stored()->SetAttribute("points", points);
        Stored()->SetAttribute("tricks", tricks);
        // Starts as not completed, so a later "true" can come only from the code being tested.
        Stored()->SetAttribute("is_completed", "false");
    }

    testsupport::RuntimeView runtime{RUNTIME_DIR};
    testsupport::LogCapture log;
    // Declared before the frame, so it is in place when the frame makes its device and is still
    // there when the frame is destroyed, members being destroyed in reverse order.
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    Probe loading{"Loading"};
    Probe movie{"Movie"};
    std::vector<std::string> movies;
    GameState<Game>* afterMovie = nullptr;
};

}  // namespace

TEST_F(InGameScreens, InitHidesTheScreensAndRegistersThemWithTheLevel)
{
    for (const char* name : {"Root/GameMenu", "Root/GameWinMenu", "Root/GameLoseMenu"})
        EXPECT_FALSE(Shown(name)) << name;
    const Level::ResultScreens& screens = Level::GetResultScreens();
    EXPECT_EQ(screens.win, &StateGameWin::GI());
    EXPECT_EQ(screens.lose, &StateGameLose::GI());
    EXPECT_EQ(screens.pointsWin, &StateGamePointsWin::GI());
    EXPECT_EQ(screens.levelLoad, &loading);
    EXPECT_EQ(StateGameMenu::ForStatusBar(), &StateGameMenu::GI());
    // The cast gives null both for a missing window and for one of another type, so the assertion
    // below covers both.
    auto* info = dynamic_cast<CEGUI::MultiLineEditbox*>(Window("Root/GameMenu/LevelInfo"));
    ASSERT_NE(info, nullptr);
    // The description's box scrolls only a text longer than the box.
    EXPECT_FALSE(info->isVertScrollbarAlwaysShown());
    info->setText("A short description.");
    EXPECT_FALSE(info->getVertScrollbar()->isVisible());
    // Forty line breaks make the text taller than the box without depending on the font or on
    // where lines wrap.
    info->setText(std::string(40, '\n') + "A long description.");
    EXPECT_TRUE(info->getVertScrollbar()->isVisible());
    EXPECT_EQ(StateGameMenu::GI().GetName(), "StateGameMenu");
    EXPECT_EQ(YesOrNoState::GI().GetName(), "NoName");
}

// The tests start the GUI afresh; until Init runs again the screens hold no
// window of the GUI that went.
TEST_F(InGameScreens, ScreensLetGoOfTheWindowsOfAGuiThatWent)
{
    // This destroys every window the fixture's Init calls had looked up, while the screen
    // singletons live on.
    ShutdownGui();
    InitGui();
    ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
    EXPECT_EQ(StateGameMenu::ForStatusBar(), nullptr);
    // No expectation follows these pushes and pops: the point is that entering and leaving a
    // screen works without its windows. A pointer kept from the old GUI would be used here.
    Game::GI().PushState(&YesOrNoState::GI());
    Game::GI().PopState();
    Game::GI().PushState(&StateGameLose::GI());
    Game::GI().PopState();

    // The fresh sheet has no game windows until the layout is loaded, and each Init looks its
    // windows up by name, so loading has to come first.
    GetGuiSheet()->addChild(CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MainMenu.layout"));
    StatusBar::GI().Init();
    StateGameMenu::GI().Init();
    YesOrNoState::GI().Init();
    EXPECT_EQ(StateGameMenu::ForStatusBar(), &StateGameMenu::GI());
    // The level keeps windows of its own: it is not updated here.
    Game::GI().PushState(&StateGameMenu::GI());
    EXPECT_TRUE(Shown("Root/GameMenu"));
    Click("Root/GameMenu/Quit");
    EXPECT_TRUE(Shown("Root/YesOrNo"));
    Click("Root/YesOrNo/No");
    EXPECT_EQ(Top(), &StateGameMenu::GI());
}

TEST_F(InGameScreens, MenuButtonOpensTheMenuOverTheLevelAndEscResumes)
{
    OpenMenu();
    EXPECT_TRUE(Shown("Root/GameMenu"));
    EXPECT_FALSE(Shown("Root/StatusBar"));
    // Only the beginning is compared, so the menu may show more after the level's description.
    EXPECT_EQ(Text("Root/GameMenu/LevelInfo").rfind(GameText("level_info00"), 0), 0u)
        << Text("Root/GameMenu/LevelInfo");
    EXPECT_EQ(StateGameMenu::GI().GetPrevious(), &Level::GI());

    // Held Esc does not resume again once the level is back.
    FrameWithEscape();
    EXPECT_EQ(Top(), &Level::GI());
    EXPECT_FALSE(Shown("Root/GameMenu"));
    EXPECT_TRUE(Shown("Root/StatusBar"));

    OpenMenu();
    Click("Root/GameMenu/Resume");
    EXPECT_EQ(Top(), &Level::GI());
    EXPECT_FALSE(Shown("Root/GameMenu"));
}

// A level started from "bag.xml" or a hidden key has never been through the
// level choice, which makes the level pictures: the menu makes the picture
// from its definition, and shows none for a level that has no definition.
TEST_F(InGameScreens, MenuMakesTheLevelPictureWithoutTheLevelChoice)
{
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // A precondition: if the picture were already defined, the checks below would pass even if the
    // menu had made nothing.
    ASSERT_FALSE(images.isDefined("MainMenuChange_level_screen00/Full"));
    OpenMenu();
    EXPECT_EQ(Window("Root/GameMenu/LevelScreen")->getProperty("Image"), "MainMenuChange_level_screen00/Full");
    EXPECT_FALSE(HasErrorStarting("StateGameMenu:")) << log.Text();
    Click("Root/GameMenu/Resume");

    // Made once: the second opening finds it.
    OpenMenu();
    EXPECT_EQ(Window("Root/GameMenu/LevelScreen")->getProperty("Image"), "MainMenuChange_level_screen00/Full");
    Click("Root/GameMenu/Resume");

    // Changes only the numbers the menu reads; the level being played stays the one loaded. Season
    // 0 and level 9 give the name "level_screen09", which the expected error must contain.
    LevelNumbers::GI().SetLevel(9);
    OpenMenu();
    EXPECT_TRUE(Shown("Root/GameMenu"));
    EXPECT_EQ(Window("Root/GameMenu/LevelScreen")->getProperty("Image"), "");
    EXPECT_TRUE(HasErrorStarting("StateGameMenu: no level picture MainMenuChange\\level_screen09: ")) << log.Text();
    // LevelNumbers is a singleton, so the number is put back for whatever runs after this.
    LevelNumbers::GI().SetLevel(0);
}

// The screens over the level show it behind them: each draws the state below
// (the menu, the dialog) or the level itself (the result screens).
TEST_F(InGameScreens, ScreensOverTheLevelDrawTheLevelBehindThem)
{
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    // The layer may exist already from the start-up, so it is created only when missing.
    GraphicsLayer* layer = layers.GetLayer(GameNames::Game);
    if (!layer)
        layer = layers.CreateLayer(GameNames::Game, 0, Point2DF(1024, 768), true, true);
    // Draws one frame and returns how many items it put on the game's layer. Clearing first
    // matters: items left from an earlier frame would make the count positive even if a screen
    // drew nothing.
    auto drawn = [layer] {
        layer->Clear();
        Game::GI().Draw();
        return layer->GetGraphics()->GetItemCount();
    };
    // The baseline: if the bare level drew nothing, the later checks could not show that a screen
    // draws it.
    ASSERT_GT(drawn(), 0u);

    OpenMenu();
    EXPECT_GT(drawn(), 0u) << "menu";
    Click("Root/GameMenu/Quit");
    ASSERT_EQ(Top(), &YesOrNoState::GI());
    EXPECT_GT(drawn(), 0u) << "dialog over the menu";
    Click("Root/YesOrNo/No");
    Click("Root/GameMenu/Resume");

    for (GameState<Game>* screen : {Level::GetResultScreens().win, Level::GetResultScreens().lose})
    {
        Game::GI().PushState(screen);
        EXPECT_GT(drawn(), 0u) << screen->GetName().c_str();
        Game::GI().PopState();
    }
    // One push ends with the question on top, because the points-win state opens the dialog
    // itself. The level is then two states down, and both states above it have to pass the drawing
    // on.
    Game::GI().PushState(Level::GetResultScreens().pointsWin);
    ASSERT_EQ(Top(), &YesOrNoState::GI());
    EXPECT_GT(drawn(), 0u) << "dialog over the points question";
}

TEST_F(InGameScreens, MenuQuestionsNoKeepsTheMenuYesQuitsOrRestarts)
{
    struct Case
    {
        const char* button;
        const char* message;
        bool yes;
    };
    // The cases share one level, so their order matters. The first three end back in the level,
    // ready for the next pass; quitting with "yes" drops the level from the stack and must come
    // last.
    const Case cases[] = {
        {"Root/GameMenu/Quit", "quit_level", false},
        {"Root/GameMenu/Restart", "restart_level", false},
        {"Root/GameMenu/Restart", "restart_level", true},
        {"Root/GameMenu/Quit", "quit_level", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + (c.yes ? " yes" : " no"));
        // Seven points, so that the 0 expected after a restart shows that the level really was put
        // back.
        Score(7, 1, false);
        OpenMenu();
        Click(c.button);
        ASSERT_EQ(Top(), &YesOrNoState::GI());
        EXPECT_TRUE(Shown("Root/YesOrNo"));
        EXPECT_EQ(Text("Root/YesOrNo/Message"), GameText(c.message));
        EXPECT_EQ(YesOrNoState::GI().GetPrevious(), &StateGameMenu::GI());
        // The dialog is modal: the menu under it takes no click.
        Click("Root/GameMenu/Resume");
        ASSERT_EQ(Top(), &YesOrNoState::GI());

        // Either answer closes the dialog at once and uncovers the menu. The menu acts on the
        // answer in its next update, which is why the top state is checked both before and after
        // that update.
        Click(c.yes ? "Root/YesOrNo/Yes" : "Root/YesOrNo/No");
        EXPECT_FALSE(Shown("Root/YesOrNo"));
        EXPECT_EQ(Top(), &StateGameMenu::GI());
        Game::GI().Update(0.02);
        EXPECT_EQ(StateGameMenu::GI().GetPendingQuestion(), 0);
        if (!c.yes)
        {
            EXPECT_EQ(Top(), &StateGameMenu::GI());
            EXPECT_TRUE(Shown("Root/GameMenu"));
            // A later frame does not take the old answer for a new one.
            Game::GI().Update(0.02);
            EXPECT_EQ(Top(), &StateGameMenu::GI());
            Click("Root/GameMenu/Resume");
        }
        else if (c.message == std::string("restart_level"))
        {
            EXPECT_EQ(Top(), &Level::GI());
            EXPECT_EQ(Level::GI().GetPoints(), 0) << "restarted from the entry's snapshot";
            EXPECT_TRUE(Shown("Root/StatusBar"));
        }
        else
        {
            EXPECT_EQ(Top(), &StateMainMenuChange::GI());
            // The level choice replaces the whole stack: neither the level nor the menu stays
            // beneath it.
            EXPECT_EQ(Game::GI().GetStack().size(), 1u);
            EXPECT_FALSE(Shown("Root/GameMenu"));
            EXPECT_TRUE(movies.empty()) << "quitting a level not won plays no movie";
        }
    }
}

TEST_F(InGameScreens, WinScreenIsModalIgnoresEscAndEndsTheLevelThroughItsMovie)
{
    // Each stored value is beaten or not on its own. Against a stored 3 points and 9 tricks, a
    // result of 5 points and 2 tricks must leave 5 and 9, as checked at the end.
    Store(3, 9);
    Score(5, 2, true);
    Game::GI().PushState(Level::GetResultScreens().win);
    ASSERT_EQ(Top(), &StateGameWin::GI());
    EXPECT_TRUE(Shown("Root/GameWinMenu"));
    EXPECT_EQ(Text("Root/GameWinMenu/Text"), GameText("you_win"));
    EXPECT_EQ(Window("Root/GameWinMenu")->getGUIContext().getModalWindow(), Window("Root/GameWinMenu"));

    FrameWithEscape();
    EXPECT_EQ(Top(), &StateGameWin::GI());

    Click("Root/GameWinMenu/NextLevel");
    EXPECT_FALSE(Shown("Root/GameWinMenu"));
    // The modal window has to be released when the screen closes. If it stayed set, the GUI would
    // go on sending input to a hidden window.
    EXPECT_EQ(Window("Root/GameWinMenu")->getGUIContext().getModalWindow(), nullptr);
    ASSERT_EQ(movies, std::vector<std::string>{"res_\\Video\\Season0\\0_end.swf"});
    EXPECT_EQ(afterMovie, &StateMainMenuChange::GI());
    EXPECT_EQ(Top(), &movie);
    // The movie stands alone on the stack, so when it ends it can't fall back to the finished
    // level; the state to go to was handed over as afterMovie.
    EXPECT_EQ(Game::GI().GetStack().size(), 1u);

    // Recorded and saved before the movie began.
    TiXmlElement* saved = Level00(movie.savedOnEnter);
    ASSERT_NE(saved, nullptr);
    EXPECT_STREQ(saved->Attribute("points"), "5");
    EXPECT_STREQ(saved->Attribute("tricks"), "9");
    EXPECT_STREQ(saved->Attribute("is_completed"), "true");
}

TEST_F(InGameScreens, WonLevelWithoutAMovieScreenGoesToTheLevelChoice)
{
    // Takes away the movie screen set in Start. The level's end must then log the movie it could
    // not show and still reach the level choice.
    StateLevelEnd::GI().SetMovieScreen(nullptr);
    Score(5, 2, true);
    Game::GI().PushState(&StateGameWin::GI());
    Click("Root/GameWinMenu/NextLevel");
    EXPECT_EQ(Top(), &StateMainMenuChange::GI());
    EXPECT_TRUE(log.HasError("StateLevelEnd: no movie screen for res_\\Video\\Season0\\0_end.swf")) << log.Text();
}

TEST_F(InGameScreens, LoseScreenRestartsOrRecordsBetterValuesWithoutCompleting)
{
    Score(6, 1, false);
    Game::GI().PushState(Level::GetResultScreens().lose);
    ASSERT_EQ(Top(), &StateGameLose::GI());
    EXPECT_TRUE(Shown("Root/GameLoseMenu"));
    EXPECT_EQ(Text("Root/GameLoseMenu/Text"), GameText("you_lose"));
    FrameWithEscape();
    EXPECT_EQ(Top(), &StateGameLose::GI());

    // Restarting takes effect within the click, with no game update, and discards the 6 points set
    // above.
    Click("Root/GameLoseMenu/Restart");
    EXPECT_EQ(Top(), &Level::GI());
    EXPECT_FALSE(Shown("Root/GameLoseMenu"));
    EXPECT_EQ(Level::GI().GetPoints(), 0);

    // The mixed case again, for a lost level: the stored 3 points and 4 tricks meet 6 points and 1
    // trick, so 6 and 4 are kept, while is_completed must stay "false".
    Store(3, 4);
    Score(6, 1, false);
    Game::GI().PushState(&StateGameLose::GI());
    Click("Root/GameLoseMenu/InMainMenu");
    EXPECT_EQ(Top(), &StateMainMenuChange::GI());
    EXPECT_TRUE(movies.empty());
    // No movie plays after a lost level, so no Probe has copied the file; it is read from disk
    // here.
    TiXmlDocument saved;
    ASSERT_TRUE(saved.LoadFile("Game.xml"));
    ASSERT_NE(Level00(saved), nullptr);
    EXPECT_STREQ(Level00(saved)->Attribute("points"), "6");
    EXPECT_STREQ(Level00(saved)->Attribute("tricks"), "4");
    EXPECT_STREQ(Level00(saved)->Attribute("is_completed"), "false");
}

// Passing the points target with tricks left asks whether to play on; the
// level has set its won flag already.
TEST_F(InGameScreens, PointsWinYesPlaysOnNoEndsTheLevelAsWon)
{
    // "Yes" goes first because it returns to the level, which the second pass needs; "no" ends the
    // level.
    for (bool yes : {true, false})
    {
        SCOPED_TRACE(yes ? "yes" : "no");
        Level& level = Level::GI();
        ASSERT_GT(level.tricksLeft, 0);
        level.automaticEnd = true;
        // The first pass leaves the level won, so the flag is cleared; otherwise the second pass
        // would start with it already set.
        level.won = false;
        // One more than the whole target, so the sum passes it even from 0 points: with a target
        // of 10, 11 are added.
        level.AddPoints(level.GetLevelComplitePoints() + 1);
        EXPECT_EQ(Top(), &Level::GI()) << "a request, carried out after the level's update";
        // Zero elapsed time: the update is there to carry out the pending request, not to move the
        // level on.
        Game::GI().Update(0);
        ASSERT_EQ(Top(), &YesOrNoState::GI());
        EXPECT_EQ(YesOrNoState::GI().GetPrevious(), &StateGamePointsWin::GI());
        EXPECT_EQ(Text("Root/YesOrNo/Message"), GameText("you_points_win"));

        Click(yes ? "Root/YesOrNo/Yes" : "Root/YesOrNo/No");
        EXPECT_EQ(Top(), &StateGamePointsWin::GI());
        Game::GI().Update(0.02);
        EXPECT_TRUE(level.IsWon());
        if (yes)
        {
            EXPECT_EQ(Top(), &Level::GI());
            EXPECT_TRUE(movies.empty());
        }
        else
        {
            EXPECT_EQ(Top(), &movie);
            EXPECT_EQ(movies, std::vector<std::string>{"res_\\Video\\Season0\\0_end.swf"});
            ASSERT_NE(Level00(movie.savedOnEnter), nullptr);
            EXPECT_STREQ(Level00(movie.savedOnEnter)->Attribute("is_completed"), "true");
        }
    }
}

// Stands outside the fixture and builds a bare GUI of its own, since it needs only two buttons and
// no level. It therefore has to do its own clean-up at the end.
TEST(ScreenButtons, AnExceptionInAClickHandlerIsLoggedNotThrown)
{
    testsupport::RuntimeView runtime{RUNTIME_DIR};
    testsupport::LogCapture log;
    testsupport::StartResources(true, "InternalEngineResources\\resourse_description");
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    // Replaces the frame's sleep with nothing, so the test does not wait.
    frame.SetSleep([](int) {});
    frame.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
    // The exceptions here are deliberate, so CEGUI is told not to print them to the standard error
    // stream.
    CEGUI::Exception::setStdErrEnabled(false);
    InitGui();
    ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
    CEGUI::Window* root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "Root");
    root->setSize(CEGUI::USize(CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
    GetGuiSheet()->addChild(root);
    for (const char* name : {"GuiError", "EngineError"})
    {
        CEGUI::Window* button = CEGUI::WindowManager::getSingleton().createWindow("TaharezLook/Button", name);
        // The first letter picks the place: "GuiError" covers x from 0 to 100 and "EngineError"
        // from 200 to 300. The clicks below at x = 50 and 250, y = 20, land in the middle of each.
        button->setPosition(CEGUI::UVector2(CEGUI::UDim(0, name[0] == 'G' ? 0 : 200), CEGUI::UDim(0, 0)));
        button->setSize(CEGUI::USize(CEGUI::UDim(0, 100), CEGUI::UDim(0, 40)));
        root->addChild(button);
    }
    std::vector<CEGUI::Event::Connection> connections;
    int calls = 0;
    screenwindows::SubscribeClick(connections, "Owner", "Root/GuiError", [&] {
        // Counted before the throw, so the final count of 2 proves that both handlers ran and that
        // the clicks did not simply miss.
        ++calls;
        CEGUI_THROW(CEGUI::UnknownObjectException("no such imageset"));
    });
    screenwindows::SubscribeClick(connections, "Owner", "Root/EngineError", [&] {
        ++calls;
        throw QFString("no such file");
    });
    // A window that does not exist: subscribing must log the name and return, not throw.
    screenwindows::SubscribeClick(connections, "Owner", "Root/Missing", [] {});

    CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
    for (float x : {50.0f, 250.0f})
    {
        context.injectMousePosition(x, 20);
        EXPECT_NO_THROW(context.injectMouseButtonDown(CEGUI::LeftButton));
        EXPECT_NO_THROW(context.injectMouseButtonUp(CEGUI::LeftButton));
    }
    EXPECT_EQ(calls, 2);
    bool guiErrorLogged = false;
    // CEGUI puts its own details around the message, so the line is checked for the owner at its
    // start and the message anywhere in it, not for equality.
    for (const std::string& line : log.Errors())
        guiErrorLogged |= line.rfind("Owner: ", 0) == 0 && line.find("no such imageset") != std::string::npos;
    EXPECT_TRUE(guiErrorLogged) << log.Text();
    EXPECT_TRUE(log.HasError("Owner: no such file")) << log.Text();
    EXPECT_TRUE(log.HasError("Owner: no window Root/Missing")) << log.Text();

    // The handlers refer to local variables of this test, so they are disconnected while both the
    // windows and those variables still exist.
    screenwindows::Disconnect(connections);
    ShutdownGui();
    // The GUI's layer belongs to a manager that outlives this test, so what was drawn on it is
    // dropped before the frame is released.
    if (GraphicsLayer* gui = GraphicsLayerManager::GI().GetLayer("GuiFirst"))
        gui->Clear();
    frame.Release();
    testsupport::ResetResources();
}
