#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/AnimPlayer.h"
#include "game/app/GameState.h"
#include "game/app/LevelBalance.h"
#include "game/hud/StatusBarLevel.h"
#include "game/world/Restored.h"
#include "script/ScriptObject.h"

class Backpack;
class Game;
class Man;
class TiXmlElement;
struct lua_State;
namespace CEGUI {
class Window;
}

// The playing state of the game and the record of the level being played:
// its rules (time limit, tricks, points target, the balance of the trick
// bonus), its progress (time and tricks left, points, anger, the end
// sequences), the hero whom the player steers and the enemy who can catch
// him, the view offset and the background animation.
//
// There is one level for the whole run (GI). Load runs on the loader thread
// and rebuilds the world's managers; everything else runs on the window
// thread. The copy assignment copies every member below (the snapshot's
// use); the snapshot itself is kept by Restored<Level> and never copied.
// The status bar reads the level through StatusBarLevel.
class Level : public GameState<Game>,
              public Restored<Level>,
              public SimpleSingleton<Level>,
              public StatusBarLevel,
              public ScriptObject
{
public:
    // The screens the level puts over itself. The result screens register
    // themselves here; a screen that is not registered is logged and not
    // shown.
    struct ResultScreens
    {
        GameState<Game>* win = nullptr;
        GameState<Game>* lose = nullptr;
        GameState<Game>* pointsWin = nullptr;
        // The loading screen that the hidden level keys change to; without
        // it the level of the current numbers is loaded (the loader below)
        // and entered at once.
        GameState<Game>* levelLoad = nullptr;
    };
    // The loading screen's load of the current numbers on the calling
    // thread: true when it completed. The application gives it.
    using Loader = std::function<bool()>;
    static void SetLoader(Loader loader);

    // What a new Lua state (the script sandbox's) gets in place of the
    // script interface (for tests); unset, the script interface.
    using ScriptRegistration = std::function<void(lua_State*)>;
    static void SetScriptRegistration(ScriptRegistration registration);

    // Steps of the init script, and the wall time they may take, before the
    // level stops waiting for it and hands it to the scheduler (each step is
    // one second of its sleep). The demo's init scripts end in their first
    // step.
    static constexpr int MaxInitScriptSteps = 1000;
    static constexpr double MaxInitScriptSeconds = 0.5;

    // Named "Level"; the scroll speed 800 by 800, everything else zero.
    Level();
    Level(const Level&) = delete;
    Level& operator=(const Level& other) = default;
    ~Level() override = default;

    // ---- State operations ----

    // One frame of play: hidden level keys, time, mouse, scoring, camera,
    // the world, the time-out and the two end sequences.
    void Update(double dt) override;
    // The world once into a scratch layer, copied into the layer given and
    // scaled into the mini map; the thing-info window and the status bar.
    void Draw(GraphicsLayer* layer) override;
    // Ends every sound and hides the bar.
    void Exit() override;
    // Starts play after a load: progress reset, roles, music, snapshots and
    // the init script.
    void Enter() override;
    // A screen over the level pauses its sounds; coming back resumes them.
    void Pause() override;
    void Resume(GameState<Game>* popped) override;

    // The mouse: cursor shape, action text and the hero's orders.
    void UpdateMouse();
    // Scrolling by the screen's edges and the arrow keys, clamped to the
    // background; the sound listener follows.
    void UpdateCamera(double dt);

    // A fresh Lua state (the script sandbox) with the script interface, and
    // the init script run to its end; one that does not end within the
    // bounds above goes on as a process of the scheduler.
    void InitScript();
    // Restarts from the snapshots of the last entry without loading.
    void Reload();
    void SaveSnapshot() { Save(); }
    // What the loading screen does, on this thread (through the loader):
    // the resource groups of the current numbers, the level file, then the
    // level entered as the game's state. A load error is logged and leaves
    // the game where it was.
    void LoadAndEnterCurrentLevel();
    // Mini-map pixels per level pixel; 0 without a background.
    float MiniMapScale() const;

    // ---- Loading ----

    // Reads the level file of that key and rebuilds the world: new managers
    // (scheduler, locations, doors, things, characters), the locations and
    // doors files of the season folder, the rules, the background, the open
    // locations and doors, the string groups "GameSeason" and "GameLevel",
    // the things and the characters. A missing attribute is logged and keeps
    // its default; a file that cannot be read throws (the file source's
    // error); a document without a "Level" element loads no world data.
    void Load(const QFString& fileName);
    // Lets go of the world and of everything of the level that points into
    // the groups a load empties: new, empty managers (scheduler, locations,
    // doors, things, characters), no hero or enemy, no background. The
    // loader calls it before it empties those groups; Load begins with it.
    void DropWorld();
    // The balance values from the "Level" element of the resource
    // "settings"; nothing for null. The bonus list is appended to, so this
    // is called once.
    void CommonLoad(const TiXmlElement* levelSettings);
    // The balance values the level plays by.
    LevelBalance GetBalance() const;
    void SetSeasonLevel(int newSeason, int newLevel);

    static void SetResultScreens(const ResultScreens& screens);
    static const ResultScreens& GetResultScreens();

    // ---- Accessors ----

    float GetAnger() const override { return anger; }
    double GetTimeLeft() const override { return timeLeft; }
    int GetNumTricksDone() const override { return trickCount - tricksLeft; }
    int GetNumTricksTotal() const override { return trickCount; }
    int GetPoints() const override { return points; }
    int GetLevelComplitePoints() const override { return completedPoints; }
    bool IsWon() const { return won; }
    int GetCurrentSeason() const { return season; }
    int GetCurrentLevel() const { return level; }
    QFString GetActionString() const override { return actionText; }
    // The hero's backpack; null without a hero.
    Backpack* GetBackpack() override;
    Man* GetMan() const { return hero; }
    Man* GetManEnemy() override { return enemy; }
    // The element "Game" / "Season<season>" / "Level<level>" of the
    // progress document of this record's numbers; null when one is missing.
    TiXmlElement* GetProgressElement() const;

    // The hero role goes to the character of that name: the old hero loses
    // his controlled mark, the new one gets it. No such character: no hero,
    // and the old one keeps his mark.
    void SetMan(const std::string& name);
    // The enemy role goes to the character of that name, or to nobody.
    void SetManEnemy(const std::string& name);

    // ---- Script methods (their "FsL->" trace lines first) ----

    // Won: the winning sequence starts at the next update. Lost: the lose
    // screen is pushed at once. The text is not used.
    void FinishGame(bool hasWon, const std::string& text);
    void EnableCommonLevelEndBehavior(bool on);
    // Tricks left.
    int GetNumTricks();
    // Counts a played trick: tricks left minus one, without a lower bound.
    void SubNumTricks();
    // The loading screen's current numbers and folders, which the level
    // choice may have changed since this level was loaded.
    int GetLevel();
    int GetSeason();
    std::string GetLevelFolder();
    std::string GetSeasonFolder();
    void SetManControl(bool on);
    void SetEnemySeeHero(bool on);

    // ---- Scoring ----

    // Notices a counted trick: points by the anger before it, anger by the
    // current series; and the anger's decay while nothing happens.
    void UpdateTrickBonus(double dt);
    // Awards n points with a message in the info window; past the target
    // with the automatic end on, the level is won and, while tricks remain,
    // the points-win question is asked.
    void AddPoints(int n);

    // ---- The thing-info window ----

    // Shows a thing's information (or the default text when empty) beside
    // the level point: the window's bottom right corner at the point, or
    // its bottom left ("Left") or top left ("Up") corner where the window
    // would leave the level.
    void ShowThingInfo(const QFString& info, const Point2DF* point);

    // ---- The record, in declaration order ----

    bool control = false;
    bool enemySeesHero = false;
    int season = 0;
    int level = 0;
    Man* hero = nullptr;
    Point2DF heroCatchTarget;
    Man* enemy = nullptr;
    Point2DF enemyCatchTarget;
    int caughtStage = 0;
    int winStage = 0;
    bool fistShown = false;
    float edgeMargin = 0;
    float catchDistance = 0;
    float anger = 0;
    // Anger added per trick, indexed by the position in the current series.
    std::vector<float> bonusList;
    double timeSinceLastTrick = 0;
    int tricksLeftLastSeen = 0;
    int points = 0;
    int completedPoints = 0;
    int series = 0;
    int minPoints = 0;
    int maxPoints = 0;
    // Anger lost per second while nothing happens.
    float angerDecay = 0;
    // Seconds within which a trick continues a series.
    double bonusTime = 0;
    // Seconds after a trick before the anger decays.
    double waitTime = 0;
    // What a click would do, for the status bar.
    QFString actionText;
    Point2DF backgroundSize;
    AnimPlayer background;
    // Level coordinates of the screen's top left corner.
    Point2DF camera;
    // Pixels per second.
    Point2DF scrollSpeed{800, 800};
    double maxTime = 0;
    double timeLeft = 0;
    int trickCount = 0;
    int tricksLeft = 0;
    QFString info;
    QFString initScript;
    CEGUI::Window* thingInfoWindow = nullptr;
    bool thingInfoShown = false;
    // Level coordinates.
    Point2DF thingInfoPosition;
    // While set, the last trick wins the level and passing the points
    // target counts as won.
    bool automaticEnd = false;
    bool won = false;

    // "FsL->" + text as an information line.
    static void Trace(const QFString& text);

private:
    // One step of the catching sequence, with the roles' virtual positions
    // of this frame.
    void UpdateCatch(const Point2DF& heroAt, const Point2DF& enemyAt);
};

// The element "Game" / "Season<season>" / "Level<level>" of the progress
// document; null when any of the three is missing.
TiXmlElement* FindLevelProgressElement(int season, int level);
