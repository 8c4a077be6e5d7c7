// The whole game played as a person plays it, under a display: the program
// runs as the game runs (its settings, log, kernel and application, the
// movies beside the program, the rest in the current folder) and is driven
// only by mouse and key events put on the window's queue, and, in the
// levels, by the stand-in system mouse that the play-through driver moves.
// A screenshot of every screen goes to the shots folder.
//
// The game is started twice in one work folder made afresh from the demo's
// data, as a player starts it twice:
//   first:  the first logo watched to its end, the second skipped by a
//           click, the intro by Esc; on the main menu the music slider is
//           dragged and the game quit there (the settings are saved).
//   second: the start skipped with Esc held; the slider is found where it
//           was left; the level choice, the first level's intro movie, the
//           loading screen, the level played to a win (a hint read on the
//           way, and the text of a thing in the backpack), the win screen, the
//           end movie, the level choice with the level completed and the
//           next one open, the progress in "Game.xml"; then the level lost
//           and restarted from the lose screen, the game menu's quit with
//           its question, and the game quit from the main menu.
//
//   whole_game --runtime DIR --data DIR --work DIR --shots DIR
//
// Exit code 0 when every step came off, 1 when one did not (it says which),
// 77 without a display.

#include <CEGUI/CEGUI.h>
#include <SDL.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/RunGame.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "engine/media/FlashTexture.h"
#include "engine/media/SoundManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/Progress.h"
#include "game/app/SettingsDocument.h"
#include "game/characters/Man.h"
#include "game/world/Level.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/EventInjector.h"
#include "screens/states/IntroState.h"
#include "screens/states/LevelLoad.h"
#include "screens/states/StateGameLose.h"
#include "screens/states/StateGameMenu.h"
#include "screens/states/StateGameStart.h"
#include "screens/states/StateGameWin.h"
#include "screens/states/StateMainMenuChange.h"
#include "screens/states/StateMainMenuMain.h"
#include "screens/states/YesOrNoState.h"
#include "tests/game/world/PlayerDriver.h"
#include "tests/support/PixelFrame.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowProgram.h"

namespace fs = boost::filesystem;

namespace {

const char* const MusicBar = "Root/MainMenuMain/ScrollkBarRight";
// Where the first start leaves the music slider, for the second to find.
const char* const SliderFile = "whole_game_slider.txt";

// A failed step: its text ends the part.
struct Failure
{
    std::string text;
};

// The kernel stopped while the script waited for a frame.
struct Ended
{
};

// The script runs on a thread of its own but only while the window thread
// waits for it at the start of a frame, so that the two never run at once:
// the script reads the game, puts events on the queue or hands the window
// thread work, then gives the frame back.
class Turns
{
public:
    // Window thread: the script's turn, until it gives the frame back.
    void ScriptTurn()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (done)
            return;
        scriptTurn = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !scriptTurn || done; });
    }
    // Script thread: the frame given back; the next turn waited for.
    void EndTurn()
    {
        std::unique_lock<std::mutex> lock(mutex);
        scriptTurn = false;
        changed.notify_all();
        changed.wait(lock, [this] { return scriptTurn || ended; });
        if (ended && !scriptTurn)
            throw Ended{};
    }
    void WaitFirstTurn()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return scriptTurn || ended; });
        if (ended && !scriptTurn)
            throw Ended{};
    }
    // Script thread: no more turns.
    void Finish()
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        scriptTurn = false;
        changed.notify_all();
    }
    // Window thread, after the loop: a script still waiting is let go.
    void End()
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        changed.notify_all();
    }
    bool IsDone()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool scriptTurn = false;
    bool done = false;
    bool ended = false;
};

// The game's application with the script's turn at the start of each
// frame's update. Work the script hands over runs on the window thread in
// place of that frame's update.
class Played : public IApplication
{
public:
    void Init() override { Application::GI().Init(); }
    void Update(double dt) override
    {
        ++frame;
        turns.ScriptTurn();
        if (turns.IsDone())
            Kernel::GI().Stop();
        if (work)
        {
            std::function<void()> job = std::move(work);
            work = nullptr;
            job();
        }
        else
            Application::GI().Update(dt);
    }
    void Draw(GraphicsLayerManager* layers) override { Application::GI().Draw(layers); }
    void OnPause(bool paused) override { Application::GI().OnPause(paused); }

    Turns turns;
    std::function<void()> work;
    int frame = 0;
};

// What the script does, as a player: moves, clicks, keys, looks.
class Player
{
public:
    Player(Played& app, std::string shots) : app(app), shots(std::move(shots)) {}

    void Frame() { app.turns.EndTurn(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    // Frames until the test holds; a failure after that many seconds.
    void WaitFor(const std::function<bool()>& test, double seconds, const std::string& what)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!test())
        {
            if (std::chrono::steady_clock::now() > end)
                throw Failure{"waited " + std::to_string(static_cast<int>(seconds)) + " s in vain for " + what +
                              " (on screen: " + Showing() + ")"};
            Frame();
        }
    }

    // A skipped movie goes within a few frames, long before it would end.
    void WaitFrames(const std::function<bool()>& test, int frames, const std::string& what)
    {
        for (int i = 0; !test(); ++i)
        {
            if (i == frames)
                throw Failure{"no " + what + " within " + std::to_string(frames) + " frames (on screen: " +
                              Showing() + ")"};
            Frame();
        }
    }

    void WaitForScreen(GameState<Game>* state, const std::string& what, double seconds = 20)
    {
        WaitFor([state] { return Game::GI().GetCurrentState() == state; }, seconds, what);
    }

    static std::string Showing()
    {
        GameState<Game>* top = Game::GI().GetCurrentState();
        if (!top)
            return "nothing";
        if (top == &IntroState::GI())
            return std::string("the movie ") + IntroState::GI().GetMovie().c_str();
        // The screens whose object names say nothing.
        if (top == &StateMainMenuMain::GI())
            return "the main menu";
        if (top == &StateMainMenuChange::GI())
            return "the level choice";
        if (top == &LevelLoad::GI())
            return "the loading screen";
        if (top == &YesOrNoState::GI())
            return "the question";
        return top->GetName().c_str();
    }

    void MoveTo(const Point2DF& at)
    {
        platform::PushMouseMotion(Window(), static_cast<int>(at.x), static_cast<int>(at.y));
        Frame();
    }

    // Moves there, presses, lets go: each in a frame of its own.
    void Click(const Point2DF& at)
    {
        MoveTo(at);
        platform::PushMouseButton(Window(), SDL_BUTTON_LEFT, true, static_cast<int>(at.x), static_cast<int>(at.y));
        Frame();
        platform::PushMouseButton(Window(), SDL_BUTTON_LEFT, false, static_cast<int>(at.x), static_cast<int>(at.y));
        Frame();
    }

    void ClickWindow(const char* name)
    {
        CEGUI::Window* window = Find(name);
        if (!window->isEffectiveVisible())
            throw Failure{std::string(name) + " is not shown"};
        Click(Middle(window));
    }

    // Down in one frame, up in the next.
    void Press(SDL_Scancode key)
    {
        platform::PushKey(Window(), key, true);
        Frame();
        platform::PushKey(Window(), key, false);
        Frame();
    }

    // Drags the thumb of the scroll bar by dy in steps, the button held.
    void DragThumb(const char* bar, float dy)
    {
        auto* scrollbar = dynamic_cast<CEGUI::Scrollbar*>(Find(bar));
        if (!scrollbar)
            throw Failure{std::string(bar) + " is no scroll bar"};
        const Point2DF from = Middle(scrollbar->getThumb());
        MoveTo(from);
        platform::PushMouseButton(Window(), SDL_BUTTON_LEFT, true, static_cast<int>(from.x),
                                  static_cast<int>(from.y));
        Frame();
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            MoveTo(Point2DF(from.x, from.y + dy * i / steps));
        platform::PushMouseButton(Window(), SDL_BUTTON_LEFT, false, static_cast<int>(from.x),
                                  static_cast<int>(from.y + dy));
        Frame();
        Frame();
    }

    // The frame this turn's update draws, saved as shots/name.png; fails
    // when the picture is one colour.
    testsupport::Frame Shot(const std::string& name)
    {
        auto* device = dynamic_cast<platform::d3d9::SdlDevice*>(Kernel::GI().GetGraphics()->GetDevice());
        if (!device)
            throw Failure{"the frame is not drawn by the SDL device"};
        testsupport::Frame shot;
        bool taken = false;
        const std::string screen = Showing();
        std::string drawn;
        device->CaptureNextPresent([&](const std::vector<uint32_t>& pixels, int w, int h) {
            shot = testsupport::Frame{pixels, w, h};
            drawn = Showing();
            taken = true;
        });
        for (int i = 0; i < 3 && !taken; ++i)
            Frame();
        if (!taken)
            throw Failure{"no frame captured for " + name};
        if (drawn != screen)
            throw Failure{"the screenshot " + name + " shows " + drawn + ", not " + screen};
        const std::string path = shots + "/" + name + ".png";
        shot.Save(path);
        size_t differing = 0;
        for (uint32_t pixel : shot.pixels)
            differing += (pixel & 0xFFFFFF) != (shot.pixels.front() & 0xFFFFFF);
        if (differing < shot.pixels.size() / 100)
            throw Failure{"the screenshot " + path + " is one colour"};
        std::printf("whole_game: %s (%s)\n", path.c_str(), Showing().c_str());
        return shot;
    }

    // The work done on the window thread in place of the next frame's
    // update.
    void OnWindowThread(std::function<void()> job)
    {
        app.work = std::move(job);
        Frame();
    }

    static CEGUI::Window* Find(const char* name)
    {
        CEGUI::Window* sheet = GetGuiSheet();
        if (!sheet || !sheet->isChild(name))
            throw Failure{std::string("no window ") + name};
        return sheet->getChild(name);
    }

    static HWND Window() { return Kernel::GI().GetWindow(); }

    // The quit button was clicked: the game may end.
    bool quitClicked = false;

private:
    static Point2DF Middle(CEGUI::Window* window)
    {
        const CEGUI::Rectf rect = window->getUnclippedOuterRect().get();
        return Point2DF((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
    }

    Played& app;
    std::string shots;
};

void Check(bool holds, const std::string& what)
{
    if (!holds)
        throw Failure{what};
}

IntroState& Intro() { return IntroState::GI(); }

bool Showing(const char* movie)
{
    return Game::GI().GetCurrentState() == &Intro() && Intro().GetMovie() == movie && Intro().GetFlash();
}

float MusicSlider()
{
    return dynamic_cast<CEGUI::Scrollbar*>(Player::Find(MusicBar))->getScrollPosition();
}

// ---- The level, played with the play-through driver on the window
// thread ----

Man& Kelmo() { return *Level::GI().GetManEnemy(); }
bool KelmoIn(const char* room) { return Kelmo().visible && Kelmo().position.location == room; }
bool KelmoOut() { return !Kelmo().visible; }

std::string Where()
{
    std::ostringstream out;
    for (Man* man : {Level::GI().GetMan(), Level::GI().GetManEnemy()})
        if (man)
            out << man->GetName().c_str() << " " << man->GetStateName().c_str() << " in "
                << man->position.location.c_str() << "; ";
    out << Level::GI().timeLeft << " s left";
    return out.str();
}

// Runs the moves with the driver on the window; the cursor gets its mouse
// back afterwards. Answers the first move that did not come off, or "".
std::string PlayLevel(const std::function<std::string(playthrough::PlayerDriver&)>& moves)
{
    IMouse* mouse = Cursor::GI().GetMouse();
    const Rect2D bounds = Cursor::GI().GetBounds();
    std::string failed;
    {
        playthrough::PlayerDriver play(Kernel::GI().GetWindow());
        failed = moves(play);
    }
    Cursor::GI().Init(mouse, bounds, true);
    return failed;
}

#define MOVE(step) \
    if (!(step))   \
    return std::string(#step) + ": " + Where()

// The hint of the first level, on the bed where the hero starts.
std::string LookAtTheBed(playthrough::PlayerDriver& play)
{
    MOVE(play.LookAt("bed"));
    return "";
}

// The first level won with every trick, in two parts: the glue fetched
// from the hall while the neighbour is in the kitchen, then the tricks
// while he is out.
std::string FetchTheGlue(playthrough::PlayerDriver& play)
{
    MOVE(play.WaitFor([] { return KelmoIn("Kitchen"); }, 60));
    MOVE(play.GoThrough("bedroom_to_hall"));
    MOVE(play.Take("glue"));
    MOVE(play.WalkTo("Hall", 400));
    return "";
}

std::string PlayEveryTrick(playthrough::PlayerDriver& play)
{
    MOVE(play.WaitFor([] { return KelmoOut(); }, 60));
    MOVE(play.UseOn("glue", "telephone"));
    MOVE(play.GoThrough("hall_to_kitchen"));
    MOVE(play.Take("pepper"));
    MOVE(play.UseOn("pepper", "cake"));
    MOVE(play.Take("key"));
    MOVE(play.Take("bucket"));
    MOVE(play.GoThrough("kitchen_to_hall"));
    MOVE(play.GoThrough("hall_to_bedroom"));
    MOVE(play.UseOn("bucket", "bed"));
    MOVE(play.WaitFor([] { return Game::GI().GetCurrentState() == &StateGameWin::GI(); }, 20));
    return "";
}

// Into the hall while the neighbour is there: caught.
std::string PlayIntoTheNeighbour(playthrough::PlayerDriver& play)
{
    play.GoThrough("bedroom_to_hall");
    play.Take("glue");
    MOVE(play.WaitFor([] { return Game::GI().GetCurrentState() == &StateGameLose::GI(); }, 60));
    return "";
}

// ---- The two starts ----

void FirstStart(Player& player)
{
    // The frame counter is the developers'.
    Check(!EngineSettings::GI().IsShowFps(), "the demo's settings show no frame counter");
    player.WaitFor([] { return Showing(StateGameStart::FirstLogo); }, 20, "the first logo");
    player.Frames(5);
    player.Shot("01-first-logo");
    // Watched to its end: the second logo follows by itself.
    player.WaitFor([] { return Showing(StateGameStart::SecondLogo); }, 30, "the second logo after the first");
    player.Frames(10);
    player.Shot("02-second-logo");
    player.Click(Point2DF(512, 384));
    player.WaitFrames([] { return Showing(StateGameStart::IntroMovie); }, 10, "intro after a click");
    Check(Intro().GetFlash()->IsPlaying(), "the intro plays after the click");
    player.Frames(10);
    player.Shot("03-intro");
    player.Press(SDL_SCANCODE_ESCAPE);
    player.WaitFrames([] { return Game::GI().GetCurrentState() == &StateMainMenuMain::GI(); }, 10,
                      "main menu after Esc");
    player.Frames(5);
    player.Shot("04-main-menu");

    const float before = MusicSlider();
    player.DragThumb(MusicBar, 90);
    const float after = MusicSlider();
    Check(after > before + 0.1f, "the music slider moved down (" + std::to_string(before) + " -> " +
                                     std::to_string(after) + ")");
    Check(SoundManager::GI().GetMusicVolume() < 0.95f, "the music is quieter");
    std::ofstream(SliderFile) << after;
    player.Shot("05-main-menu-slider-moved");

    player.quitClicked = true;
    player.ClickWindow("Root/MainMenuMain/Quit");
    player.Frames(20);
    throw Failure{"the game did not end after the quit button"};
}

void SecondStart(Player& player)
{
    float expected = -1;
    std::ifstream(SliderFile) >> expected;
    Check(expected > 0, "the first start left the slider's position");

    // Esc held through the start: every movie goes at its first update.
    platform::PushKey(Player::Window(), SDL_SCANCODE_ESCAPE, true);
    player.WaitFrames([] { return Game::GI().GetCurrentState() == &StateMainMenuMain::GI(); }, 15,
                      "main menu with Esc held");
    platform::PushKey(Player::Window(), SDL_SCANCODE_ESCAPE, false);
    player.Frames(5);
    Check(std::abs(MusicSlider() - expected) < 0.01f, "the music slider where the first start left it (" +
                                                         std::to_string(MusicSlider()) + ", not " +
                                                         std::to_string(expected) + ")");
    player.Shot("06-main-menu-after-restart");

    player.ClickWindow("Root/MainMenuMain/NotePad");
    player.WaitForScreen(&StateMainMenuChange::GI(), "the level choice", 20);
    player.Frames(5);
    Check(Player::Find("Root/MainMenuChange/ChangeLevel00")->isEffectiveDisabled() == false,
          "the first level is open");
    Check(Player::Find("Root/MainMenuChange/ChangeLevel01")->isEffectiveDisabled(),
          "the second level is closed before the first is won");
    player.ClickWindow("Root/MainMenuChange/ChangeLevel00");
    player.Shot("07-level-choice");
    player.ClickWindow("Root/MainMenuChange/StartLevel");

    const QFString levelIntro = StateMainMenuChange::IntroMoviePath(0, 0);
    player.WaitFor([&] { return Showing(levelIntro.c_str()); }, 20, "the level's intro movie");
    player.Frames(10);
    player.Shot("08-level-intro");
    player.Click(Point2DF(512, 384));
    player.WaitFrames([] { return Game::GI().GetCurrentState() == &LevelLoad::GI(); }, 10,
                      "loading screen after a click on the level's intro");
    player.Shot("09-loading");
    player.WaitForScreen(&Level::GI(), "the level after its load", 60);
    Check(Level::GI().GetCurrentSeason() == 0 && Level::GI().GetCurrentLevel() == 0, "the first level is played");
    player.Shot("10-level");

    // The hero looks at the bed: its hint, the level's longest text.
    std::string failed;
    player.OnWindowThread([&] { failed = PlayLevel(LookAtTheBed); });
    Check(failed.empty(), "the hint: " + failed);
    player.Frames(5);
    player.Shot("10a-long-hint");

    player.OnWindowThread([&] { failed = PlayLevel(FetchTheGlue); });
    Check(failed.empty(), "the glue: " + failed);
    // The glue chosen in the backpack, and the mouse resting on it: its text
    // shows over the bar, which the click has raised.
    player.ClickWindow("Root/StatusBar/Slot0");
    CEGUI::Window* popUp = Player::Find("Root/StatusbarThingInfoWindow");
    player.WaitFor([popUp] { return popUp->isEffectiveVisible(); }, 5, "the backpack's text");
    player.Frames(3);
    const testsupport::Frame backpackText = player.Shot("10b-backpack-text");
    const CEGUI::Rectf box = popUp->getUnclippedOuterRect().get();
    // Its paper where the bar would hide it: light, not the bar's wood.
    const int x0 = static_cast<int>(box.left()) + 12, x1 = static_cast<int>(box.right()) - 12;
    const int y0 = 632, y1 = static_cast<int>(box.bottom()) - 26;
    Check(y1 > y0 && backpackText.CountBright(x0, y0, x1, y1, 0xC0) > (x1 - x0) * (y1 - y0) / 2,
          "the backpack's text over the bar");
    player.MoveTo(Point2DF(512, 300));
    player.OnWindowThread([&] { failed = PlayLevel(PlayEveryTrick); });
    Check(failed.empty(), "the win: " + failed);
    Check(Level::GI().IsWon(), "the level is won");
    player.Frames(3);
    player.Shot("11-win");
    player.ClickWindow("Root/GameWinMenu/NextLevel");

    const QFString endMovie = QFString("res_\\Video\\Season0\\0_end.swf");
    player.WaitFor([&] { return Showing(endMovie.c_str()); }, 20, "the end movie");
    player.Frames(10);
    player.Shot("12-end-movie");
    // Watched to its end.
    player.WaitForScreen(&StateMainMenuChange::GI(), "the level choice after the end movie", 30);
    player.Frames(5);
    Check(Player::Find("Root/MainMenuChange/Completed00")->isEffectiveVisible(), "the first level marked completed");
    Check(Player::Find("Root/MainMenuChange/ChangeLevel01")->isEffectiveDisabled() == false,
          "the next level open");
    player.Shot("13-level-choice-after-win");

    // Saved at the level's end: the win, its points and tricks.
    TiXmlDocument saved("Game.xml");
    Check(saved.LoadFile(), "Game.xml reads back");
    TiXmlElement* first = Progress::FindLevelElement(saved, 0, 0);
    Check(first && Progress::ReadTruth(*first, "is_completed"), "Game.xml has the first level completed");
    Check(first && Progress::ReadCount(*first, "points") == Level::GI().GetPoints() &&
              Progress::ReadCount(*first, "tricks") == 3,
          "Game.xml has the first level's points and its three tricks");

    // The first level again: no intro movie the second time in a run.
    player.ClickWindow("Root/MainMenuChange/ChangeLevel00");
    player.ClickWindow("Root/MainMenuChange/StartLevel");
    player.WaitForScreen(&LevelLoad::GI(), "the loading screen without the intro", 20);
    player.WaitForScreen(&Level::GI(), "the level again", 60);
    player.OnWindowThread([&] { failed = PlayLevel(PlayIntoTheNeighbour); });
    Check(failed.empty(), "the catch: " + failed);
    player.Frames(3);
    player.Shot("14-lose");
    player.ClickWindow("Root/GameLoseMenu/Restart");
    player.WaitForScreen(&Level::GI(), "the level restarted", 20);
    Check(Level::GI().caughtStage == 0 && Level::GI().GetMan()->visible, "the restarted level has its hero back");
    player.Frames(5);
    player.Shot("15-level-restarted");

    player.Press(SDL_SCANCODE_ESCAPE);
    player.WaitForScreen(&StateGameMenu::GI(), "the game menu after Esc", 20);
    player.Frames(3);
    player.Shot("16-game-menu");
    player.ClickWindow("Root/GameMenu/Quit");
    player.WaitForScreen(&YesOrNoState::GI(), "the quit question", 20);
    player.Frames(3);
    player.Shot("17-quit-question");
    player.ClickWindow("Root/YesOrNo/Yes");
    player.WaitForScreen(&StateMainMenuChange::GI(), "the level choice after quitting the level", 20);
    player.Frames(3);
    player.Shot("18-level-choice-after-quit");
    // The level choice opened the second level after the win; the level end
    // of the quit level saved that too, and kept the best result.
    TiXmlDocument later("Game.xml");
    Check(later.LoadFile(), "Game.xml reads back after the quit level");
    first = Progress::FindLevelElement(later, 0, 0);
    TiXmlElement* second = Progress::FindLevelElement(later, 0, 1);
    Check(first && Progress::ReadTruth(*first, "is_completed") && Progress::ReadCount(*first, "tricks") == 3,
          "Game.xml keeps the first level's win");
    Check(second && Progress::ReadTruth(*second, "is_open"), "Game.xml has the second level open");

    player.ClickWindow("Root/MainMenuChange/BackToMain");
    player.WaitForScreen(&StateMainMenuMain::GI(), "the main menu", 20);
    player.quitClicked = true;
    player.ClickWindow("Root/MainMenuMain/Quit");
    player.Frames(20);
    throw Failure{"the game did not end after the quit button"};
}

// One start of the game in the current folder; 0 when the part came off.
int RunPart(const std::string& part, const std::string& shots)
{
    if (!testsupport::StartWindowProgram("whole_game"))
        return testsupport::SkippedExitCode;
    EngineSettings& settings = EngineSettings::GI();
    settings.Load("EngineSettings.xml");
    SetCodePage(settings.GetCodePageId());
    static Log log("z_log.log", 2, MakeLogSwitches(settings));

    Played app;
    Player player(app, shots);
    std::string failure;
    bool quitSeen = false;
    std::thread script([&] {
        try
        {
            app.turns.WaitFirstTurn();
            if (part == "first")
                FirstStart(player);
            else
                SecondStart(player);
        }
        catch (const Failure& f)
        {
            failure = f.text;
        }
        catch (const Ended&)
        {
            // The game ended by itself: only the quit button may do that.
            if (player.quitClicked)
                quitSeen = true;
            else
                failure = "the game ended by itself (on screen: " + Player::Showing() + ")";
        }
        catch (const std::exception& e)
        {
            failure = e.what();
        }
        catch (const QFString& e)
        {
            failure = e.c_str();
        }
        app.turns.Finish();
    });
    Kernel::GI().Run(MakeKernelParams(settings, GetModuleHandle(nullptr), &app));
    app.turns.End();
    script.join();
    if (failure.empty() && !quitSeen)
        failure = "the game ended before the script";
    if (!failure.empty())
    {
        std::fprintf(stderr, "whole_game %s: %s\n", part.c_str(), failure.c_str());
        return 1;
    }
    std::printf("whole_game %s: every step came off\n", part.c_str());
    return 0;
}

// The work folder afresh: the demo's own settings and documents, the
// staged pack, pictures and sounds linked.
void MakeWorkFolder(const std::string& runtime, const std::string& data, const std::string& work)
{
    fs::remove_all(work);
    fs::create_directories(work);
    for (const char* name : {"res", "res.xml", "res.pack", "res_"})
        fs::create_symlink(fs::path(runtime) / name, fs::path(work) / name);
    for (const char* name : {"EngineSettings.xml", "Game.xml", "GameSettings.xml"})
        fs::copy_file(fs::path(data) / name, fs::path(work) / name);
}

// The program again with the part, in the work folder; its exit code.
int RunChild(const char* self, const std::string& part, const std::string& work, const std::string& shots)
{
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0)
    {
        if (chdir(work.c_str()) != 0)
            _exit(2);
        execl(self, self, "--part", part.c_str(), "--shots", shots.c_str(), static_cast<char*>(nullptr));
        _exit(2);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// The last lines of a log, so that a failure on a machine of its own shows
// what the game did.
void PrintLogTail(const std::string& path, std::size_t lines)
{
    std::ifstream file(path);
    std::vector<std::string> tail;
    for (std::string line; std::getline(file, line);)
    {
        tail.push_back(line);
        if (tail.size() > lines)
            tail.erase(tail.begin());
    }
    for (const std::string& line : tail)
        std::fprintf(stderr, "  | %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    std::string runtime, data, work, shots = ".", part;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--runtime")
            runtime = argv[i + 1];
        else if (option == "--data")
            data = argv[i + 1];
        else if (option == "--work")
            work = argv[i + 1];
        else if (option == "--shots")
            shots = argv[i + 1];
        else if (option == "--part")
            part = argv[i + 1];
    }
    if (!part.empty())
        return RunPart(part, shots);
    if (runtime.empty() || data.empty() || work.empty())
    {
        std::fprintf(stderr, "usage: whole_game --runtime DIR --data DIR --work DIR --shots DIR\n");
        return 2;
    }
    if (!platform::HasDisplay())
    {
        std::printf("whole_game: no display, skipped\n");
        return testsupport::SkippedExitCode;
    }
    fs::create_directories(shots);
    shots = fs::absolute(shots).string();
    runtime = fs::absolute(runtime).string();
    data = fs::absolute(data).string();
    work = fs::absolute(work).string();
    MakeWorkFolder(runtime, data, work);
    for (const char* name : {"first", "second"})
    {
        const int code = RunChild("/proc/self/exe", name, work, shots);
        if (code != 0)
        {
            std::fprintf(stderr, "whole_game: the %s start failed (%d); the end of its log (%s/z_log.log):\n",
                         name, code, work.c_str());
            PrintLogTail(work + "/z_log.log", 40);
            return code;
        }
        // A play that came off logs no error either, besides the way
        // search's report of its target door "NoName".
        std::ifstream logFile(work + "/z_log.log");
        for (std::string line; std::getline(logFile, line);)
            if (line.rfind("Err->", 0) == 0 && line != std::string("Err->") + testsupport::WayTargetMiss)
            {
                std::fprintf(stderr, "whole_game: the %s start logged %s\n", name, line.c_str());
                return 1;
            }
    }
    return 0;
}
