// The demo's first level played through with the mouse only, headless: the
// staged level loaded as the loading screen loads it, on a recording
// device, the mouse fed through the stand-in system mouse, fixed frames.
// One play wins it with every trick, one gets the hero caught, and the
// restart after the catch gives back the level as it was entered.

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/Animation.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/MansManager.h"
#include "game/hud/StatusBar.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/window/KeyState.h"
#include "platform/window/WinApi.h"
#include "screens/states/LevelLoad.h"
#include "script/ProcessManager.h"
#include "tests/game/world/PlayerDriver.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestSupport.h"

namespace {

using playthrough::PlayerDriver;

// A result screen of the test's own: counts its entries. The lose screen's
// restart does what the game's does: the level restarts and the screen
// goes.
class ResultScreen : public testsupport::CountingState
{
public:
    using CountingState::CountingState;
    void Restart()
    {
        Level::GI().Reload();
        Game::GI().PopState();
    }
};

std::string Text(const Point2DF& p)
{
    std::ostringstream out;
    out << p.x << "," << p.y;
    return out.str();
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + ";";
    return text;
}

// What a restart must give back, by name, so that a difference shows what
// it is.
std::map<std::string, std::string> LevelState()
{
    std::map<std::string, std::string> state;
    Level& level = Level::GI();
    state["level.timeLeft"] = std::to_string(level.timeLeft);
    state["level.points"] = std::to_string(level.points);
    state["level.tricksLeft"] = std::to_string(level.tricksLeft);
    state["level.tricksLeftLastSeen"] = std::to_string(level.tricksLeftLastSeen);
    state["level.anger"] = std::to_string(level.anger);
    state["level.series"] = std::to_string(level.series);
    state["level.timeSinceLastTrick"] = std::to_string(level.timeSinceLastTrick);
    state["level.control"] = std::to_string(level.control);
    state["level.enemySeesHero"] = std::to_string(level.enemySeesHero);
    state["level.caughtStage"] = std::to_string(level.caughtStage);
    state["level.winStage"] = std::to_string(level.winStage);
    state["level.fistShown"] = std::to_string(level.fistShown);
    state["level.won"] = std::to_string(level.won);
    state["level.camera"] = Text(level.camera);
    state["level.hero"] = level.GetMan() ? level.GetMan()->GetName().str() : "none";
    state["level.enemy"] = level.GetManEnemy() ? level.GetManEnemy()->GetName().str() : "none";
    for (auto& entry : MansManager::GI().GetMans())
    {
        Man* man = entry.second;
        const std::string key = "man." + man->GetName().str() + ".";
        state[key + "position"] = man->position.location.str() + " " + Text(man->position.GetPoint());
        state[key + "state"] = man->GetStateName().str();
        state[key + "visible"] = std::to_string(man->visible) + std::to_string(man->visibleForMans);
        state[key + "direction"] = std::to_string(man->direction);
        state[key + "backpack"] = Joined(man->GetBackpack().GetThings());
        state[key + "chosen"] = man->GetBackpack().GetChosenThingName().str();
    }
    for (auto& entry : ThingsManager::GI().GetThings())
    {
        Thing* thing = entry.second;
        const std::string key = "thing." + thing->GetName().str() + ".";
        state[key + "active"] = std::to_string(thing->GetActiv());
        state[key + "contents"] = Joined(thing->GetContents());
        const Animation* shown = thing->GetPlayer().GetAnimation();
        state[key + "animation"] = shown ? shown->GetName().str() : "none";
        state[key + "position"] = thing->position.location.str() + " " + Text(thing->position.GetPoint());
    }
    for (auto& entry : DoorsManager::GI())
        state["door." + entry.second->GetName().str() + ".open"] = std::to_string(entry.second->IsOpen());
    for (auto& entry : LocationManager::GI())
        state["room." + entry.second->GetName().str() + ".open"] = std::to_string(entry.second->IsOpen());
    return state;
}

// The points and the anger of each counted trick, checked against the
// scoring rules as the frames go by: a trick is worth min + (max - min) *
// the anger before it; it adds the anger bonus of its place in the series,
// a series going on while tricks follow each other within the bonus time.
class ScoreWatch
{
public:
    void Start()
    {
        const Level& level = Level::GI();
        points = level.points;
        anger = level.anger;
        tricksLeft = level.tricksLeft;
        series = 0;
        sinceLastTrick = level.bonusTime;
    }

    void AfterFrame()
    {
        const Level& level = Level::GI();
        sinceLastTrick += PlayerDriver::Dt;
        if (level.points != points)
        {
            ++awards;
            series = sinceLastTrick < level.bonusTime ? series + 1 : 0;
            series = std::min(series, static_cast<int>(level.bonusList.size()) - 1);
            sinceLastTrick = 0;
            const int worth = static_cast<int>((level.maxPoints - level.minPoints) * anger + level.minPoints);
            EXPECT_EQ(level.points - points, worth) << "award " << awards << " at anger " << anger;
            EXPECT_FLOAT_EQ(level.anger, std::min(anger + level.bonusList[series], 1.0f)) << "award " << awards;
            EXPECT_EQ(level.tricksLeft, tricksLeft - 1) << "one trick for one award";
            tricksLeft = level.tricksLeft;
            const QFString message = StringManager::GI().GetString(GameNames::Game, "add_points_1") +
                                     std::to_string(worth);
            EXPECT_EQ(InfoWindow::GI()->GetText().str().rfind(message.str(), 0), 0u)
                << InfoWindow::GI()->GetText().str();
            seriesSeen.push_back(series);
        }
        EXPECT_GE(level.anger, 0.0f);
        EXPECT_LE(level.anger, 1.0f);
        points = level.points;
        anger = level.anger;
    }

    int awards = 0;
    std::vector<int> seriesSeen;

private:
    int points = 0;
    float anger = 0;
    int tricksLeft = 0;
    int series = 0;
    double sinceLastTrick = 0;
};

class PlayThrough : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::StartScreens(frame, log));
        testsupport::StartLevelScreen();
        Game::GI().LoadCommonSettings();
        StringManager::GI().RecreateGroup(GameNames::Game)->Load("strings");
        ASSERT_FALSE(Level::GI().bonusList.empty()) << log.Text();
        Level::SetResultScreens({&win, &lose, &pointsWin, nullptr});

        // The window the mouse device belongs to.
        WNDCLASSEX windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
        windowClass.hInstance = GetModuleHandle(nullptr);
        windowClass.lpszClassName = "PlayThroughClass";
        ASSERT_NE(RegisterClassEx(&windowClass), 0);
        window = CreateWindowEx(0, "PlayThroughClass", "play", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                                nullptr, GetModuleHandle(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        player = std::make_unique<PlayerDriver>(window);

        ASSERT_NO_FATAL_FAILURE(testsupport::EnterLevel(0, 0, log));
        entered = LevelState();
        // Those of a set-up after another one (the resource groups the Game
        // makes are still there) are not the play's.
        setUpErrors = log.Errors().size();
        score.Start();
        player->onFrame = [this] { score.AfterFrame(); };
    }

    void TearDown() override
    {
        const std::vector<std::string> errors = log.Errors();
        // Besides the way search's report of its target door "NoName".
        EXPECT_EQ(testsupport::WithoutWayTargetMisses(std::vector<std::string>(
                      errors.begin() + std::min(errors.size(), setUpErrors), errors.end())),
                  std::vector<std::string>{})
            << "a play logs no error";
        player.reset();
        if (window)
            DestroyWindow(window);
        UnregisterClass("PlayThroughClass", GetModuleHandle(nullptr));
        testsupport::StopLevelScreen();
        testsupport::StopScreens(frame);
    }

    // The level won, every trick played, from its entry on.
    void PlayEveryTrick()
    {
        PlayerDriver& play = *player;
        // The hero waits in the bedroom until the neighbour has left the hall
        // for the kitchen, takes the glue from the hall and waits by the
        // telephone until the neighbour steps out into the garden.
        ASSERT_TRUE(play.WaitFor([&] { return KelmoIn("Kitchen"); }, 60)) << Where();
        ASSERT_TRUE(play.GoThrough("bedroom_to_hall")) << Where();
        ASSERT_TRUE(play.Take("glue")) << Where();
        ASSERT_TRUE(play.WalkTo("Hall", 400)) << Where();
        ASSERT_TRUE(play.WaitFor([&] { return KelmoOut(); }, 60)) << Where();
        // The house is his while the neighbour is out: the glue on the
        // telephone, then in the kitchen the pepper on the cake, the key
        // (which opens the bedroom from the hall) and the bucket; back through
        // the hall before the neighbour comes in, and the water in the bed: the
        // three tricks one series.
        ASSERT_TRUE(play.UseOn("glue", "telephone")) << Where();
        ASSERT_TRUE(play.GoThrough("hall_to_kitchen")) << Where();
        ASSERT_TRUE(play.Take("pepper")) << Where();
        ASSERT_TRUE(play.UseOn("pepper", "cake")) << Where();
        ASSERT_TRUE(play.Take("key")) << Where();
        ASSERT_TRUE(play.Take("bucket")) << Where();
        ASSERT_TRUE(play.GoThrough("kitchen_to_hall")) << Where();
        ASSERT_TRUE(play.GoThrough("hall_to_bedroom")) << Where();
        ASSERT_TRUE(play.UseOn("bucket", "bed")) << Where();
        ASSERT_TRUE(play.WaitFor([&] { return win.entered > 0; }, 20)) << Where();
    }

    // The hero walks into the hall for the glue while the neighbour is
    // there, on the telephone: he is caught once the call is over.
    void PlayIntoTheNeighbour()
    {
        PlayerDriver& play = *player;
        ASSERT_TRUE(KelmoIn("Hall"));
        play.GoThrough("bedroom_to_hall");
        play.Take("glue");
        ASSERT_TRUE(play.WaitFor([&] { return lose.entered > 0; }, 60)) << Where();
    }

    Man& Kelmo() { return *Level::GI().GetManEnemy(); }

    // Where the play stands, for a failure's message.
    std::string Where()
    {
        std::ostringstream out;
        for (Man* man : {Level::GI().GetMan(), Level::GI().GetManEnemy()})
            out << man->GetName().str() << " " << man->GetStateName().str() << " in "
                << man->position.location.str() << " at " << Text(man->position.GetPoint())
                << (man->visible ? "" : " (out)") << "; ";
        out << "after " << player->frames * PlayerDriver::Dt << " s, " << Level::GI().timeLeft << " s left\n"
            << log.Text().substr(log.Text().size() > 2000 ? log.Text().size() - 2000 : 0);
        return out.str();
    }
    bool KelmoOut() { return !Kelmo().visible; }

    static std::string BarText(const char* window)
    {
        return GetGuiSheet()->getChild(std::string("Root/StatusBar/") + window)->getText().c_str();
    }
    bool KelmoIn(const char* room) { return Kelmo().visible && Kelmo().position.location == room; }

    testsupport::RuntimeView runtime{RUNTIME_DIR};
    testsupport::LogCapture log;
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    HWND window = nullptr;
    std::unique_ptr<PlayerDriver> player;
    ResultScreen win{"Win"};
    ResultScreen lose{"Lose"};
    ResultScreen pointsWin{"PointsWin"};
    std::map<std::string, std::string> entered;
    size_t setUpErrors = 0;
    ScoreWatch score;
};

}  // namespace

TEST_F(PlayThrough, EveryTrickPlayedWinsTheLevel)
{
    Level& level = Level::GI();
    PlayEveryTrick();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Game::GI().GetCurrentState(), &win);
    EXPECT_EQ(lose.entered, 0);
    EXPECT_EQ(pointsWin.entered, 0);
    EXPECT_TRUE(level.IsWon());
    EXPECT_EQ(level.winStage, 2);
    EXPECT_EQ(level.caughtStage, 0);
    EXPECT_EQ(level.tricksLeft, 0);
    EXPECT_EQ(level.GetNumTricksDone(), 3);
    EXPECT_EQ(score.awards, 3);
    EXPECT_EQ(score.seriesSeen, (std::vector<int>{0, 1, 2}));
    // So well played a level passes its points target, with the last trick:
    // no trick is left to ask about.
    EXPECT_GT(level.points, level.completedPoints);
    EXPECT_GT(level.timeLeft, 0);
    // Every trick is where it was played.
    for (const char* thing : {"telephone", "cake", "bed"})
        EXPECT_EQ(ThingsManager::GI().GetThings().Find(thing)->GetContents().size(), 1u) << thing;
    EXPECT_TRUE(Level::GI().GetMan()->GetBackpack().GetThings() == std::vector<std::string>{"key"});
    // What the status bar shows of it.
    EXPECT_EQ(BarText("NumTricks"), "3/3");
    EXPECT_EQ(BarText("NumTricksToTheEnd"), std::to_string(level.points) + "/" + std::to_string(level.completedPoints));
}

TEST_F(PlayThrough, TheNeighbourCatchesTheHeroAndTheLevelIsLost)
{
    std::vector<int> stages;
    player->onFrame = [&] {
        score.AfterFrame();
        if (stages.empty() || stages.back() != Level::GI().caughtStage)
            stages.push_back(Level::GI().caughtStage);
    };
    PlayIntoTheNeighbour();
    if (HasFatalFailure())
        return;
    Level& level = Level::GI();
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3})) << "the sequence's stages in their order";
    EXPECT_EQ(Game::GI().GetCurrentState(), &lose);
    EXPECT_EQ(win.entered, 0);
    EXPECT_FALSE(level.IsWon());
    EXPECT_FALSE(level.control) << "the hero no longer obeys the mouse";
    EXPECT_TRUE(level.fistShown);
    EXPECT_FALSE(level.GetMan()->visible) << "the hero is under the neighbour's beating";
    EXPECT_EQ(level.winStage, 0);
    EXPECT_EQ(level.tricksLeft, level.trickCount);
    EXPECT_EQ(score.awards, 0);
    EXPECT_GT(level.timeLeft, 0) << "caught, not out of time";
}

TEST_F(PlayThrough, ARestartAfterTheCatchGivesBackTheLevelAsEntered)
{
    // Where the neighbour's round has taken him a little after the entry.
    player->Wait(2);
    const std::string kelmoAt = Kelmo().position.location.str() + " " + Text(Kelmo().position.GetPoint());
    PlayIntoTheNeighbour();
    if (HasFatalFailure())
        return;
    ASSERT_NE(LevelState(), entered);

    lose.Restart();
    EXPECT_EQ(Game::GI().GetCurrentState(), &Level::GI());
    const std::map<std::string, std::string> restarted = LevelState();
    for (const auto& entry : entered)
    {
        auto found = restarted.find(entry.first);
        ASSERT_NE(found, restarted.end()) << entry.first;
        EXPECT_EQ(found->second, entry.second) << entry.first;
    }
    EXPECT_EQ(restarted.size(), entered.size());

    // His round starts again from its beginning, and the level plays to a
    // win as it did the first time.
    player->Wait(2);
    EXPECT_EQ(Kelmo().position.location.str() + " " + Text(Kelmo().position.GetPoint()), kelmoAt);
    score.Start();
    PlayEveryTrick();
    EXPECT_EQ(Game::GI().GetCurrentState(), &win);
    EXPECT_EQ(score.awards, 3);
    EXPECT_EQ(score.seriesSeen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(lose.entered, 1);
}
