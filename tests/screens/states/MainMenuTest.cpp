// The main menu on the staged runtime data, under the GUI on a recording
// device, driven by the cursor and clicks through the GUI as a player moves
// and clicks. The level choice and the question are the real screens; the
// movie screen is a probe.
#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/input/MouseDevice.h"
#include "engine/input/WindowsMouse.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/SettingsDocument.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/window/KeyState.h"
#include "screens/states/AlphaPulse.h"
#include "screens/states/IntroState.h"
#include "screens/states/ScreenWindows.h"
#include "screens/states/StateMainMenuChange.h"
#include "screens/states/StateMainMenuMain.h"
#include "screens/states/YesOrNoState.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestMouse.h"
#include "tests/support/TestSupport.h"

namespace fs = boost::filesystem;

namespace {

// The bar on the right holds the music volume and the one on the left the sound volume, and the
// lamp on the same side follows each. The windows are found by these exact strings, so the
// spelling has to stay that of the layout.
const char* const MusicBar = "Root/MainMenuMain/ScrollkBarRight";
const char* const SoundBar = "Root/MainMenuMain/ScrollkBarLeft";
const char* const MouseBar = "Root/MainMenuMain/MouseSensitivity";

// Puts a settings file on disk for the next start of the program. A running Game does not notice
// it, so callers follow with RestartProgram(). A failed save ends this helper but not the calling
// test.
void WriteSettings(const char* text)
{
    TiXmlDocument document;
    document.Parse(text);
    ASSERT_TRUE(document.SaveFile("GameSettings.xml"));
}

// GoogleTest makes a new fixture for each test, while the screens, the cursor, the sound manager
// and the Game are singletons that live as long as the process. What a test changes in them
// therefore has to be put back by StopProgram().
class MainMenu : public ::testing::Test
{
protected:
    // The link to the sounds has to exist before StartProgram(), because entering the menu starts
    // its music. A fatal failure in here makes GoogleTest skip the test body and go on to
    // TearDown().
    void SetUp() override
    {
        runtime = std::make_unique<testsupport::RuntimeView>(RUNTIME_DIR);
        // The music and the click sound, as the program's folder has them.
        fs::create_symlink(fs::path(RUNTIME_DIR) / "res_", "res_");
        StartProgram();
    }

    void TearDown() override
    {
        StopProgram();
        // Removes the link itself, not the folder it points to. If it stayed, create_symlink would
        // throw in the next SetUp() that works in the same folder.
        fs::remove("res_");
        runtime.reset();
    }

    // What the program sets up before the menu, then the menu's Init and
    // the first entry; "GameSettings.xml" is read as it is on disk.
    void StartProgram() { testsupport::FailOnThrow([this] { StartMenu(); }, log); }

    // The order matters: resources, then the device, then the GUI, then sound and cursor, then the
    // Game, and the screens last. An ASSERT in here returns from this function only, so a test
    // that restarts the program checks Top() again before it goes on.
    void StartMenu()
    {
        testsupport::StartResources(true, "InternalEngineResources\\resourse_description");
        LoadResourceDescriptions("cursor_resourse_description");
        // The GUI is set up on the device, so the frame has to be started before InitGui().
        testsupport::StartFrame(frame);
        platform::ReleaseAllKeys();
        // CEGUI writes an exception to the standard error stream as it is constructed, even when
        // it is caught. Tests that provoke one would fill the output.
        CEGUI::Exception::setStdErrEnabled(false);
        InitGui();
        ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
        // A test clicks faster than a player: every click is a single
        // one, not the second of a double click.
        Context().setMouseButtonMultiClickTimeout(1e-9);
        // The menu draws its hover animations into this layer. It is created only when the manager
        // does not hold it yet, so that a restart does not ask for the same name twice.
        if (!GraphicsLayerManager::GI().GetLayer("GuiThird"))
            GraphicsLayerManager::GI().CreateLayer("GuiThird", 9, Point2DF(1024, 768), true, true);
        StringManager::GI().RecreateGroup(GameNames::Game)->Load("strings");
        SoundManager& sound = SoundManager::GI();
        sound.Init();
        ASSERT_TRUE(sound.IsEnabled());
        // Silences what an earlier start may have left playing, so that it does not sound along
        // with the menu's own music.
        sound.StopAll();
        // Back to a neutral value before the menu is entered, since loading the settings writes
        // the stored sensitivity into the cursor's mouse.
        mouse.sensitivity = 1.0;
        // The cursor needs its mouse before the menu is entered: the menu passes the sensitivity
        // to whichever mouse the cursor holds at that moment.
        Cursor::GI().Init(programMouse, Rect2D(0, 0, 1024, 768), true);

        // A Game left from before would keep its state stack and its settings document. Only a new
        // one starts from the file on disk.
        if (Game::HasInstance())
            testsupport::DeleteGame();
        Game::GI();
        // A Game made again in this process finds the resource groups
        // of the one before and says so; what counts starts here.
        firstCounted = log.Errors().size();
        // The level choice and the question are set up here as well, because a click in the menu
        // can lead to them without any further preparation.
        StateMainMenuMain::GI().Init();
        StateMainMenuChange::GI().Init();
        YesOrNoState::GI().Init();
        // The movie link notes what it was asked to play and which state should follow, and hands
        // back the probe in place of a movie screen. It captures the fixture, so it must not
        // outlive it; StopProgram() renews the menu for that reason.
        StateMainMenuMain::GI().SetLinks({[this](const QFString& movie, GameState<Game>* next) {
            movies.push_back(movie.str());
            afterMovie = next;
            return &intro;
        }});
        // Gives the level choice its way back to the menu, which the tests take through
        // "BackToMain". The second link stays empty.
        StateMainMenuChange::GI().SetLinks({[] { return &StateMainMenuMain::GI(); }, {}});
        // Comes last, because entering shows the windows, applies the settings and starts the
        // music, and so needs everything set up above.
        Game::GI().ChangeState(&StateMainMenuMain::GI());
    }

    // The Game goes before the screens are renewed, since its stack holds pointers to them. The
    // frame is stopped at the end, after everything that draws or plays.
    void StopProgram()
    {
        StateMainMenuChange::GI().SetLinks({});
        if (Game::HasInstance())
            testsupport::DeleteGame();
        testsupport::RenewScreen(StateMainMenuMain::GI());
        testsupport::RenewScreen(StateMainMenuChange::GI());
        // The cursor outlives the fixture, whose mouse is a plain member. Without this the cursor
        // would keep a pointer to a destroyed object.
        Cursor::GI().Init(nullptr, Rect2D(0, 0, 1024, 768), true);
        SoundManager::GI().StopAll();
        // The tests move both volumes, and the sound manager carries them over to whatever runs
        // next in the process.
        SoundManager::GI().SetMusicVolume(1);
        SoundManager::GI().SetSoundVolume(1);
        testsupport::StopScreens(frame);
    }

    // Stands for closing the program and running it again. "GameSettings.xml" stays on disk in
    // between, and a change to programMouse takes effect here.
    void RestartProgram()
    {
        StopProgram();
        StartProgram();
    }

    static StateMainMenuMain& Menu() { return StateMainMenuMain::GI(); }
    // One step of 0.02, so 50 calls make up 1 unit of game time. The hovers, lights and pulses
    // follow the cursor in this update, which is why tests call it after moving.
    static void Frame() { Game::GI().Update(0.02); }
    // Null when the state stack is empty, as after Quit.
    static GameState<Game>* Top() { return Game::GI().GetCurrentState(); }
    static CEGUI::Window* Window(const std::string& name) { return screenwindows::Find(name.c_str()); }
    // A missing window counts as not visible. In CEGUI isVisible() is the window's own flag, so a
    // child can answer true while its parent is hidden.
    static bool Visible(const std::string& name) { return Window(name) && Window(name)->isVisible(); }
    // Null when the window is missing or is not a scroll bar. Position() and ThumbAlpha() use the
    // result unchecked, so they need a bar that exists.
    static CEGUI::Scrollbar* Bar(const char* name) { return dynamic_cast<CEGUI::Scrollbar*>(Window(name)); }
    static float Position(const char* name) { return Bar(name)->getScrollPosition(); }
    // The thumb's own alpha, without the share that it inherits from its parents.
    static float ThumbAlpha(const char* name) { return Bar(name)->getThumb()->getAlpha(); }

    static CEGUI::GUIContext& Context() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }
    // The GUI's cursor to the centre of the window.
    static void MoveOnto(const std::string& name)
    {
        CEGUI::Window* window = Window(name);
        ASSERT_NE(window, nullptr) << name;
        // The unclipped rectangle is in screen pixels, as the injected position is. A window from
        // 100 to 140 across is hit at 120.
        const CEGUI::Rectf r = window->getUnclippedOuterRect().get();
        Context().injectMousePosition((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    }
    // Over the menu's background, away from every item.
    static void MoveAway() { Context().injectMousePosition(1000, 20); }
    // The cursor comes from elsewhere, as a player's does, so that the GUI
    // looks again for the window under it.
    static void Click(const std::string& name)
    {
        MoveAway();
        MoveOnto(name);
        // The button reacts to the release over the window that took the press. The menu changes
        // state within these calls, so tests read Top() right after a click without running a
        // frame.
        Context().injectMouseButtonDown(CEGUI::LeftButton);
        Context().injectMouseButtonUp(CEGUI::LeftButton);
    }

    static std::string HoverName(const AnimPlayer& player)
    {
        return player.GetAnimation() ? player.GetAnimation()->GetName().str() : "<none>";
    }

    // Reads the file afresh on each call, so it shows what was really written and not what the
    // Game holds in memory.
    static TiXmlDocument SavedSettings()
    {
        TiXmlDocument saved;
        saved.LoadFile("GameSettings.xml");
        return saved;
    }

    // The error lines since the program's start.
    std::vector<std::string> NewErrors() const
    {
        std::vector<std::string> errors = log.Errors();
        // Cuts off the lines that were there before the count began: with firstCounted at 2 and
        // five lines in the log, the last three remain. The min keeps the end of the range inside
        // the vector when the log is shorter than that.
        errors.erase(errors.begin(), errors.begin() + std::min(firstCounted, errors.size()));
        return errors;
    }

    // Declared first, so it is built before the other members and destroyed after them, and covers
    // their whole lifetime.
    testsupport::LogCapture log;
    size_t firstCounted = 0;
    std::unique_ptr<testsupport::RuntimeView> runtime;
    // Has to stand before the frame: members are destroyed in reverse order, so the frame lets go
    // of its device while the recording is still in place.
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    // Only its sensitivity counts here.
    testsupport::TestMouse mouse{Point2DF()};
    // The cursor's mouse at the program's start.
    IMouse* programMouse = &mouse;
    // Returned by the movie link, so finding it on top of the stack shows that the menu went where
    // the link sent it.
    testsupport::CountingState intro{"IntroProbe"};
    std::vector<std::string> movies;
    GameState<Game>* afterMovie = nullptr;
};

// One conversion, its input and the expected result. The conversions are plain function pointers,
// so this test needs neither the fixture nor the GUI.
struct MappingCase
{
    const char* mapping;
    float (*function)(float);
    float in;
    float out;
};

}  // namespace

TEST(MainMenuSliders, MapPositionsToSettingsAndBack)
{
    // The travel from 0 to 0.85 runs from loud to silent: 0.425 is half way and gives 1 - 0.425 /
    // 0.85 = 0.5. Sensitivity falls from 2 to 0.5 over the same travel, so half way gives 2 - 1.5
    // * 0.5 = 1.25. Positions past an end count as that end. In the other direction the result is
    // held between 0 and 1, not 0.85, so a volume of -1, which works out at 1.7, gives 1.
    const MappingCase cases[] = {
        {"volume", StateMainMenuMain::VolumeFromSlider, 0, 1},
        {"volume", StateMainMenuMain::VolumeFromSlider, 0.425f, 0.5f},
        {"volume", StateMainMenuMain::VolumeFromSlider, 0.85f, 0},
        {"volume", StateMainMenuMain::VolumeFromSlider, 0.9f, 0},
        {"volume", StateMainMenuMain::VolumeFromSlider, -0.2f, 1},
        {"sensitivity", StateMainMenuMain::SensitivityFromSlider, 0, 2},
        {"sensitivity", StateMainMenuMain::SensitivityFromSlider, 0.425f, 1.25f},
        {"sensitivity", StateMainMenuMain::SensitivityFromSlider, 0.85f, 0.5f},
        {"sensitivity", StateMainMenuMain::SensitivityFromSlider, 1, 0.5f},
        {"slider of volume", StateMainMenuMain::SliderFromVolume, 0.5f, 0.425f},
        {"slider of volume", StateMainMenuMain::SliderFromVolume, 1, 0},
        {"slider of volume", StateMainMenuMain::SliderFromVolume, 0, 0.85f},
        {"slider of volume", StateMainMenuMain::SliderFromVolume, 2, 0},
        {"slider of volume", StateMainMenuMain::SliderFromVolume, -1, 1},
        {"slider of sensitivity", StateMainMenuMain::SliderFromSensitivity, 2, 0},
        {"slider of sensitivity", StateMainMenuMain::SliderFromSensitivity, 0.5f, 0.85f},
        {"slider of sensitivity", StateMainMenuMain::SliderFromSensitivity, 1, 0.85f / 1.5f},
        {"slider of sensitivity", StateMainMenuMain::SliderFromSensitivity, 3, 0},
    };
    for (const MappingCase& c : cases)
        EXPECT_NEAR(c.function(c.in), c.out, 1e-6) << c.mapping << " of " << c.in;
}

TEST(MainMenuPulse, FallsToItsMinimumAndRisesBackWhileActive)
{
    AlphaPulse pulse;
    // Before Start() an update changes nothing: the pulse stays inactive and the alpha whole.
    pulse.Update(0.1);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_FLOAT_EQ(pulse.GetAlpha(), 1.0f);

    // A bar the GUI does not have: the alpha moves all the same.
    pulse.Start("Root/NoSuchBar");
    struct Step
    {
        double dt;
        float alpha;
        bool falling;
    };
    // The alpha moves by 2 per unit of time. From 1 it falls to 0.8 and 0.4; the next 0.1 would
    // reach 0.2, so it is held at 0.3 and turns. It rises to 0.7, is held at 1.0 where 1.1 would
    // follow, turns again and falls to 0.9.
    for (const Step& step : {Step{0.1, 0.8f, true}, Step{0.2, 0.4f, true}, Step{0.1, 0.3f, false},
                             Step{0.2, 0.7f, false}, Step{0.2, 1.0f, true}, Step{0.05, 0.9f, true}})
    {
        pulse.Update(step.dt);
        EXPECT_NEAR(pulse.GetAlpha(), step.alpha, 1e-5);
        EXPECT_EQ(pulse.IsFalling(), step.falling) << step.alpha;
    }
    // Stopping freezes the alpha where it is, at 0.9, and the update after it must not move it.
    pulse.Stop();
    EXPECT_FALSE(pulse.IsActive());
    pulse.Update(0.1);
    EXPECT_NEAR(pulse.GetAlpha(), 0.9f, 1e-5);

    // A second start begins from the whole alpha and falling, whatever the last run left behind.
    pulse.Start("Root/NoSuchBar");
    EXPECT_FLOAT_EQ(pulse.GetAlpha(), 1.0f);
    EXPECT_TRUE(pulse.IsFalling());
}

TEST_F(MainMenu, InitAndEnterShowTheMenuWithTheStoredSettings)
{
    ASSERT_EQ(Top(), &Menu());
    EXPECT_TRUE(Visible("Root/MainMenuMain"));
    EXPECT_FALSE(Visible("Root/MainMenuChange"));
    for (const char* light : {"AuthorsLight", "MouseLight", "SoundLight", "QuitLight", "NotePadLight"})
        EXPECT_FALSE(Visible(std::string("Root/MainMenuMain/") + light)) << light;
    EXPECT_TRUE(Visible("Root/MainMenuMain/AuthorsCommon"));
    EXPECT_TRUE(Visible("Root/MainMenuMain/MouseCommon"));

    // The registry in its order, nothing inside yet.
    std::vector<std::string> registered;
    // The order of the entries is part of what is checked, since it decides which item is looked
    // at first when the cursor goes straight from one to another.
    for (const MagicRegistry::Entry& entry : Menu().GetRegistry().GetEntries())
    {
        registered.push_back(entry.window.str());
        EXPECT_FALSE(entry.inside);
    }
    EXPECT_EQ(registered, (std::vector<std::string>{
                              "Root/MainMenuMain/NotePad", "Root/MainMenuMain/Quit", "Root/MainMenuMain/Sound",
                              "Root/MainMenuMain/Mouse", "Root/MainMenuMain/Authors", MusicBar, SoundBar}));

    // The interface groups are loaded whole, the music plays, the cursor is
    // the menu's.
    ResourceGroup* hovers = ResourceGroupManager::GI().GetGroup("MainInterface");
    ASSERT_NE(hovers, nullptr);
    EXPECT_NE(hovers->Find("Anim\\MainMenu\\Start\\start"), nullptr);
    ASSERT_NE(ResourceGroupManager::GI().GetGroup("GameInterface"), nullptr);
    EXPECT_GT(ResourceGroupManager::GI().GetGroup("GameInterface")->Size(), 0u);
    // A handle of -1 means that no music is playing.
    EXPECT_NE(SoundManager::GI().GetMusicHandle(), -1);
    ASSERT_NE(Cursor::GI().GetPlayer().GetAnimation(), nullptr);
    EXPECT_EQ(Cursor::GI().GetPlayer().GetAnimation()->GetName(), "cursor_normal");
    EXPECT_TRUE(NewErrors().empty()) << log.Text();
}

TEST_F(MainMenu, TheSettingsDocumentSetsTheBarsTheSoundAndTheMouse)
{
    // A settings text with the bar position and the value expected for each setting. A stored
    // sound volume of 0.25 puts its bar at (1 - 0.25) * 0.85 = 0.6375.
    struct Case
    {
        const char* document;
        float musicBar, music;
        float soundBar, sound;
        float mouseBar, sensitivity;
    };
    const Case cases[] = {
        {"<Game music_volume='0.5' sound_volume='0.25' mouse_sensitivity='2'/>", 0.425f, 0.5f, 0.6375f, 0.25f, 0,
         2},
        {"<Game music_volume='0' sound_volume='1' mouse_sensitivity='0.5'/>", 0.85f, 0, 0, 1, 0.85f, 0.5f},
        // Out of range: held to the ends.
        {"<Game music_volume='3' sound_volume='-1' mouse_sensitivity='3'/>", 0, 1, 0.85f, 0, 0, 2},
        // Missing or not numbers: the defaults.
        {"<Game music_volume='loud' mouse_sensitivity='nan'/>", 0, 1, 0, 1, 0.85f / 1.5f, 1},
        {"<Settings music_volume='0.5'/>", 0, 1, 0, 1, 0.85f / 1.5f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        // Works on the Game's document in memory, not on the file. It has to be cleared first,
        // because TinyXML's Parse adds to the nodes already there and the element of the case
        // before would be found first.
        TiXmlDocument& document = Game::GI().GetSettingsDocument();
        document.Clear();
        document.Parse(c.document);
        // Called directly, with no frame afterwards: the bars, both volumes and the mouse have to
        // be right as soon as it returns.
        Menu().LoadSettings();
        EXPECT_NEAR(Position(MusicBar), c.musicBar, 1e-5);
        EXPECT_NEAR(Position(SoundBar), c.soundBar, 1e-5);
        EXPECT_NEAR(Position(MouseBar), c.mouseBar, 1e-5);
        EXPECT_NEAR(SoundManager::GI().GetMusicVolume(), c.music, 1e-5);
        EXPECT_NEAR(SoundManager::GI().GetSoundVolume(), c.sound, 1e-5);
        EXPECT_NEAR(mouse.sensitivity, c.sensitivity, 1e-5);
    }
}

TEST_F(MainMenu, EveryFrameTheBarsSetTheVolumesTheMouseAndTheLamps)
{
    // The bar holds 0.9 to its far end at 0.85, which is silence. The sound bar at a quarter of
    // the travel, 0.2125, gives 0.75, and the mouse bar half way gives 1.25.
    Bar(MusicBar)->setScrollPosition(0.9f);
    Bar(SoundBar)->setScrollPosition(0.2125f);
    Bar(MouseBar)->setScrollPosition(0.425f);
    Frame();
    EXPECT_FLOAT_EQ(SoundManager::GI().GetMusicVolume(), 0);
    EXPECT_NEAR(SoundManager::GI().GetSoundVolume(), 0.75f, 1e-5);
    EXPECT_NEAR(mouse.sensitivity, 1.25, 1e-5);
    // A lamp's alpha is the volume of its side, so a silent channel has a dark lamp.
    EXPECT_FLOAT_EQ(Window("Root/MainMenuMain/LampRight")->getAlpha(), 0);
    EXPECT_NEAR(Window("Root/MainMenuMain/LampLeft")->getAlpha(), 0.75f, 1e-5);

    // Taken only while the menu runs: under the level choice the bars are
    // not read.
    Click("Root/MainMenuMain/NotePad");
    ASSERT_EQ(Top(), &StateMainMenuChange::GI());
    // Position 0 would mean full volume if the menu read it. The volume staying at 0 after the
    // frame shows that it does not.
    Bar(MusicBar)->setScrollPosition(0);
    Frame();
    EXPECT_FLOAT_EQ(SoundManager::GI().GetMusicVolume(), 0);
}

TEST_F(MainMenu, LeavingSavesTheSettingsAndTheNextRunFindsThemAgain)
{
    Bar(MusicBar)->setScrollPosition(0.425f);
    Bar(SoundBar)->setScrollPosition(0.85f);
    Bar(MouseBar)->setScrollPosition(0);
    // Lets the menu take over the new bar positions before the click leaves it and the settings
    // are saved.
    Frame();

    // The note pad: the level choice, the settings written.
    Click("Root/MainMenuMain/NotePad");
    EXPECT_EQ(Top(), &StateMainMenuChange::GI());
    EXPECT_FALSE(Visible("Root/MainMenuMain"));
    {
        // The values, not the positions, are in the file: 0.425 is stored as a volume of 0.5, 0.85
        // as 0, and the mouse bar at 0 as a sensitivity of 2.
        TiXmlDocument saved = SavedSettings();
        EXPECT_NEAR(SettingsDocument::Read(saved, "music_volume"), 0.5f, 1e-5);
        EXPECT_NEAR(SettingsDocument::Read(saved, "sound_volume"), 0, 1e-5);
        EXPECT_NEAR(SettingsDocument::Read(saved, "mouse_sensitivity"), 2, 1e-5);
    }

    // Back through the level choice's button: the bars as they were.
    Click("Root/MainMenuChange/BackToMain");
    ASSERT_EQ(Top(), &Menu());
    EXPECT_NEAR(Position(MusicBar), 0.425f, 1e-5);

    // A new run of the program reads the file.
    RestartProgram();
    ASSERT_EQ(Top(), &Menu());
    EXPECT_NEAR(Position(MusicBar), 0.425f, 1e-5);
    EXPECT_NEAR(Position(SoundBar), 0.85f, 1e-5);
    EXPECT_NEAR(Position(MouseBar), 0, 1e-5);
    EXPECT_NEAR(SoundManager::GI().GetMusicVolume(), 0.5f, 1e-5);
    EXPECT_NEAR(mouse.sensitivity, 2, 1e-5);
}

TEST_F(MainMenu, InAWindowTheStoredSensitivityIsKeptForTheFullScreenMouse)
{
    // The window-message mouse takes no sensitivity and answers 1.
    WriteSettings("<Game music_volume='1' sound_volume='1' mouse_sensitivity='1.6'/>");
    programMouse = &WindowsMouse::GI();
    RestartProgram();
    // The stored 1.6 belongs at (2 - 1.6) / 1.5 * 0.85, about 0.227. The mouse's own answer of 1
    // would put the bar at about 0.567.
    const float barAt = StateMainMenuMain::SliderFromSensitivity(1.6f);
    EXPECT_NEAR(Position(MouseBar), barAt, 1e-6);
    Frame();
    EXPECT_DOUBLE_EQ(WindowsMouse::GI().GetSensitivity(), 1.0);

    // Every leave saves it as stored, and every entry shows it again.
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        Frame();
        Click("Root/MainMenuMain/NotePad");
        ASSERT_EQ(Top(), &StateMainMenuChange::GI());
        // Compared exactly: the stored number has to come back unchanged, not worked out again
        // from the bar's position.
        EXPECT_EQ(SettingsDocument::Read(SavedSettings(), "mouse_sensitivity"), 1.6f);
        Click("Root/MainMenuChange/BackToMain");
        ASSERT_EQ(Top(), &Menu());
        EXPECT_NEAR(Position(MouseBar), barAt, 1e-6);
    }

    // The full-screen mouse gets it in the first frame it is the cursor's.
    MouseDevice& device = MouseDevice::GI();
    // Starts from 1, so the 1.6 found after the frame can only have come from the menu. The device
    // is a singleton, so the value is put back below.
    device.SetSensitivity(1.0);
    Cursor::GI().Init(&device, Rect2D(0, 0, 1024, 768), false);
    Frame();
    EXPECT_NEAR(device.GetSensitivity(), 1.6, 1e-6);
    device.SetSensitivity(1.0);

    // Moved in a window, the bar is the new setting.
    Cursor::GI().Init(&WindowsMouse::GI(), Rect2D(0, 0, 1024, 768), true);
    Bar(MouseBar)->setScrollPosition(0);
    Frame();
    // Asked of the menu, since the window mouse keeps answering 1 whatever the bar says.
    EXPECT_FLOAT_EQ(Menu().GetMouseSensitivity(), 2);
    Click("Root/MainMenuMain/NotePad");
    EXPECT_FLOAT_EQ(SettingsDocument::Read(SavedSettings(), "mouse_sensitivity"), 2);
}

TEST_F(MainMenu, SettingsWithoutTheirElementAreSavedInANewOne)
{
    WriteSettings("<Other/>");
    RestartProgram();
    EXPECT_NEAR(Position(MusicBar), 0, 1e-5);
    // A quarter of the travel, so 0.75 is expected in the file. The two settings that were not
    // touched are written too, with their default of 1.
    Bar(MusicBar)->setScrollPosition(0.2125f);
    Frame();
    Click("Root/MainMenuMain/NotePad");
    TiXmlDocument saved = SavedSettings();
    ASSERT_NE(saved.FirstChildElement("Game"), nullptr);
    EXPECT_NEAR(SettingsDocument::Read(saved, "music_volume"), 0.75f, 1e-5);
    EXPECT_FLOAT_EQ(SettingsDocument::Read(saved, "sound_volume"), 1);
    EXPECT_FLOAT_EQ(SettingsDocument::Read(saved, "mouse_sensitivity"), 1);
}

TEST_F(MainMenu, QuitSavesTheSettingsAndLeavesTheStackEmpty)
{
    Bar(SoundBar)->setScrollPosition(0.425f);
    Frame();
    Click("Root/MainMenuMain/Quit");
    // Quitting leaves no state at all, which is how the end of the program shows here.
    EXPECT_EQ(Top(), nullptr);
    EXPECT_TRUE(Game::GI().GetStack().empty());
    EXPECT_FALSE(Visible("Root/MainMenuMain"));
    TiXmlDocument saved = SavedSettings();
    EXPECT_NEAR(SettingsDocument::Read(saved, "sound_volume"), 0.5f, 1e-5);

    // The rest of the last frame runs on the empty stack.
    Frame();
    Game::GI().Draw();
    EXPECT_TRUE(NewErrors().empty()) << log.Text();
}

TEST_F(MainMenu, TheCreditsPlayOverTheMenuMusicAndComeBackToTheMenu)
{
    // With the old file gone, finding one after the click proves that leaving for the credits
    // wrote it.
    fs::remove("GameSettings.xml");
    Click("Root/MainMenuMain/Authors");
    EXPECT_EQ(Top(), &intro);
    EXPECT_EQ(movies, std::vector<std::string>{"res_\\Video\\credits.swf"});
    EXPECT_EQ(afterMovie, &Menu());
    EXPECT_FALSE(Visible("Root/MainMenuMain"));
    EXPECT_NE(SoundManager::GI().GetMusicHandle(), -1);
    EXPECT_TRUE(fs::exists("GameSettings.xml")) << "saved on leaving";

    // Without a movie screen the button only logs.
    Game::GI().ChangeState(&Menu());
    // Empty links leave the menu with no movie to go to. The click then has to stay in the menu
    // and name the movie in the log.
    Menu().SetLinks({});
    Click("Root/MainMenuMain/Authors");
    EXPECT_EQ(Top(), &Menu());
    EXPECT_TRUE(log.HasError("StateMainMenuMain: no movie screen for res_\\Video\\credits.swf")) << log.Text();
}

TEST_F(MainMenu, TheMovieScreenStopsEverySoundAndTheMenuMusicStartsAfterIt)
{
    // The movie screen as the application links it.
    Menu().SetLinks({[](const QFString& movie, GameState<Game>* next) -> GameState<Game>* {
        // The order of the arguments changes here: the link receives the movie first, while Set()
        // takes the following state first.
        IntroState::GI().Set(next, movie);
        return &IntroState::GI();
    }});
    Click("Root/MainMenuMain/Authors");
    EXPECT_EQ(IntroState::GI().GetMovie(), "res_\\Video\\credits.swf");
    EXPECT_EQ(IntroState::GI().GetNext(), &Menu());
    // Looked at straight after the click, before any frame of the movie screen has run.
    EXPECT_NE(SoundManager::GI().GetMusicHandle(), -1) << "the credits run over the menu music";
    Game::GI().ChangeState(&Menu());
}

TEST_F(MainMenu, AGuiFailureInAButtonIsLoggedAndTheMenuStays)
{
    Menu().SetLinks({[](const QFString&, GameState<Game>*) -> GameState<Game>* {
        // Thrown from inside the button's handler, while the click is being injected. The menu has
        // to catch it, log it and remain the current state.
        throw CEGUI::InvalidRequestException("the movie window is gone");
    }});
    Click("Root/MainMenuMain/Authors");
    EXPECT_EQ(Top(), &Menu());
    bool logged = false;
    // A CEGUI exception may add its own details to the message, so only the start of the line and
    // the thrown words are compared. rfind with position 0 tests whether the line begins with the
    // prefix.
    for (const std::string& line : log.Errors())
        logged = logged || (line.rfind("StateMainMenuMain: ", 0) == 0 &&
                            line.find("the movie window is gone") != std::string::npos);
    EXPECT_TRUE(logged) << log.Text();
    Frame();
    EXPECT_EQ(Top(), &Menu());
}

TEST_F(MainMenu, MovingBetweenItemsUndoesTheOldHoverBeforeTheNewOneStarts)
{
    StateMainMenuMain& menu = Menu();
    // A reference to the menu's own player, so each check below sees its present state.
    const AnimPlayer& hover = menu.GetHoverPlayer();
    MoveAway();
    Frame();
    EXPECT_EQ(hover.GetAnimation(), nullptr);

    MoveOnto("Root/MainMenuMain/NotePad");
    Frame();
    EXPECT_TRUE(Visible("Root/MainMenuMain/NotePadLight"));
    EXPECT_EQ(HoverName(hover), "Anim\\MainMenu\\Start\\start");
    EXPECT_EQ(hover.GetDirection(), 1);
    EXPECT_TRUE(hover.TestFlag(IUnidirectionalPlayer::FlagDrawWhenFinished));
    EXPECT_DOUBLE_EQ(hover.GetSpeed(), 1.5);
    EXPECT_EQ(menu.GetHoverPosition(), Point2DF(390, -90));

    // Straight across, in both registration orders: the new item's light
    // and animation, played forward, and the old light off.
    struct Move
    {
        const char* to;
        const char* light;
        const char* oldLight;
        const char* animation;
        Point2DF at;
    };
    // The note pad is registered before Quit. Going to Quit, the item left comes first in the
    // registry; going back, the item entered does. If the entries were simply handled in turn, the
    // second move would start the new hover and then undo it along with the old one.
    for (const Move& move : {Move{"Root/MainMenuMain/Quit", "QuitLight", "NotePadLight", "Anim\\MainMenu\\Exit\\exit",
                                  Point2DF(100, 510)},
                             Move{"Root/MainMenuMain/NotePad", "NotePadLight", "QuitLight",
                                  "Anim\\MainMenu\\Start\\start", Point2DF(390, -90)}})
    {
        SCOPED_TRACE(move.to);
        MoveOnto(move.to);
        Frame();
        EXPECT_TRUE(Visible(std::string("Root/MainMenuMain/") + move.light));
        EXPECT_FALSE(Visible(std::string("Root/MainMenuMain/") + move.oldLight));
        EXPECT_EQ(HoverName(hover), move.animation);
        EXPECT_EQ(hover.GetDirection(), 1);
        EXPECT_TRUE(hover.TestFlag(IUnidirectionalPlayer::FlagDrawWhenFinished));
        EXPECT_EQ(menu.GetHoverPosition(), move.at);
    }

    // Drawn into "GuiThird" while shown; leaving plays it back and lets it
    // go at its first frame.
    GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer("GuiThird");
    // Emptied before each Draw(), so that the count is of that one drawing.
    layer->Clear();
    Menu().Draw(nullptr);
    EXPECT_GT(layer->GetGraphics()->GetItemCount(), 0u);
    MoveAway();
    Frame();
    EXPECT_FALSE(Visible("Root/MainMenuMain/NotePadLight"));
    EXPECT_EQ(hover.GetDirection(), -1);
    EXPECT_FALSE(hover.TestFlag(IUnidirectionalPlayer::FlagDrawWhenFinished));
    // 200 frames of 0.02 make 4 units of time, enough for the animation to run back to its first
    // frame.
    for (int i = 0; i < 200; ++i)
        Frame();
    layer->Clear();
    Menu().Draw(nullptr);
    EXPECT_EQ(layer->GetGraphics()->GetItemCount(), 0u);
    EXPECT_TRUE(NewErrors().empty()) << log.Text();
}

TEST_F(MainMenu, TheSettingsItemsPulseTheirThumbs)
{
    StateMainMenuMain& menu = Menu();
    MoveOnto("Root/MainMenuMain/Sound");
    Frame();
    EXPECT_TRUE(Visible("Root/MainMenuMain/SoundLight"));
    EXPECT_EQ(HoverName(menu.GetHoverPlayer()), "Anim\\MainMenu\\Sound\\sound");
    EXPECT_EQ(menu.GetPulse(0).GetScrollBar(), MusicBar);
    EXPECT_EQ(menu.GetPulse(1).GetScrollBar(), SoundBar);
    // More frames, so that the pulses have time to show: at 2 per unit of time the alpha falls by
    // 0.04 in each.
    Frame();
    Frame();
    EXPECT_LT(ThumbAlpha(MusicBar), 1.0f);
    EXPECT_LT(ThumbAlpha(SoundBar), 1.0f);
    EXPECT_FLOAT_EQ(ThumbAlpha(MouseBar), 1.0f);

    // Onto the mouse item: pulse 1 moves to the sensitivity thumb, the
    // volume thumbs are whole again.
    MoveOnto("Root/MainMenuMain/Mouse");
    Frame();
    EXPECT_FALSE(Visible("Root/MainMenuMain/SoundLight"));
    EXPECT_TRUE(Visible("Root/MainMenuMain/MouseLight"));
    EXPECT_FALSE(Visible("Root/MainMenuMain/MouseCommon"));
    // The mouse item needs one pulse, the one at index 0, which was on the music bar a moment ago.
    // The one at index 1 rests.
    EXPECT_EQ(menu.GetPulse(0).GetScrollBar(), MouseBar);
    EXPECT_TRUE(menu.GetPulse(0).IsActive());
    EXPECT_FALSE(menu.GetPulse(1).IsActive());
    // The pulse is started in the frame that notices the new item; this further frame makes sure
    // that its thumb has begun to fade.
    Frame();
    EXPECT_FLOAT_EQ(ThumbAlpha(MusicBar), 1.0f);
    EXPECT_FLOAT_EQ(ThumbAlpha(SoundBar), 1.0f);
    EXPECT_LT(ThumbAlpha(MouseBar), 1.0f);

    MoveAway();
    Frame();
    EXPECT_TRUE(Visible("Root/MainMenuMain/MouseCommon"));
    EXPECT_FALSE(menu.GetPulse(0).IsActive());
    EXPECT_FLOAT_EQ(ThumbAlpha(MouseBar), 1.0f);
}

TEST_F(MainMenu, TheVolumeBarsAndTheCreditsHaveTheirOwnHovers)
{
    StateMainMenuMain& menu = Menu();
    MoveOnto(MusicBar);
    Frame();
    // The volume bars play on a player of their own, apart from the one for the menu items, with
    // its own position and speed.
    EXPECT_EQ(HoverName(menu.GetSliderPlayer()), "Anim\\MainMenu\\Music\\music");
    EXPECT_EQ(menu.GetSliderPosition(), Point2DF(770, 370));
    EXPECT_DOUBLE_EQ(menu.GetSliderPlayer().GetSpeed(), 1.0);
    MoveOnto(SoundBar);
    Frame();
    EXPECT_EQ(HoverName(menu.GetSliderPlayer()), "Anim\\MainMenu\\Volume\\volume");
    EXPECT_EQ(menu.GetSliderPosition(), Point2DF(670, 360));
    EXPECT_EQ(menu.GetSliderPlayer().GetDirection(), 1);

    MoveOnto("Root/MainMenuMain/Authors");
    Frame();
    // The bar's animation runs back on its player while the credits' hover starts on the other, so
    // both can be under way in the same frame.
    EXPECT_EQ(menu.GetSliderPlayer().GetDirection(), -1);
    EXPECT_TRUE(Visible("Root/MainMenuMain/AuthorsLight"));
    EXPECT_FALSE(Visible("Root/MainMenuMain/AuthorsCommon"));
    EXPECT_EQ(HoverName(menu.GetHoverPlayer()), "Anim\\MainMenu\\Authors\\authors");
    EXPECT_EQ(menu.GetHoverPosition(), Point2DF(510, 490));
    MoveAway();
    Frame();
    EXPECT_FALSE(Visible("Root/MainMenuMain/AuthorsLight"));
    EXPECT_TRUE(Visible("Root/MainMenuMain/AuthorsCommon"));
}

TEST_F(MainMenu, WindowsTheLayoutLacksAreLoggedAndSkipped)
{
    // Ends the run that SetUp() started. The one built below is ended by TearDown() like any
    // other.
    StopProgram();
    // The layout is already under the sheet when the menu starts (as it is
    // for a second Init); two of the menu's windows are gone.
    testsupport::StartResources(true, "InternalEngineResources\\resourse_description");
    LoadResourceDescriptions("cursor_resourse_description");
    frame.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
    InitGui();
    ASSERT_NE(GetGuiSheet(), nullptr);
    GetGuiSheet()->addChild(CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MainMenu.layout"));
    // One plain window and one scroll bar are taken away, because the menu looks them up
    // differently and logs a different message for each.
    CEGUI::WindowManager::getSingleton().destroyWindow(Window("Root/MainMenuMain/Sound"));
    CEGUI::WindowManager::getSingleton().destroyWindow(Window(MouseBar));
    Cursor::GI().Init(&mouse, Rect2D(0, 0, 1024, 768), true);
    Game::GI();
    Menu().Init();
    Game::GI().ChangeState(&Menu());
    // Set after the menu was entered, so the check below shows that a frame without the bar leaves
    // the mouse alone.
    mouse.sensitivity = 1.25;
    EXPECT_TRUE(log.HasError("StateMainMenuMain: no window Root/MainMenuMain/Sound")) << log.Text();
    EXPECT_TRUE(log.HasError("StateMainMenuMain: no scroll bar Root/MainMenuMain/MouseSensitivity")) << log.Text();

    // The rest works; the mouse keeps its sensitivity.
    MoveOnto("Root/MainMenuMain/Quit");
    Frame();
    EXPECT_TRUE(Visible("Root/MainMenuMain/QuitLight"));
    EXPECT_DOUBLE_EQ(mouse.sensitivity, 1.25);
    Click("Root/MainMenuMain/NotePad");
    EXPECT_EQ(Top(), &StateMainMenuChange::GI());
}
