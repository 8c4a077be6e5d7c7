// The demo's three levels on the staged runtime data, each loaded and entered
// as the loading screen does it, on a recording device: every resource and
// script resolves without an error line, the init script dresses every
// thing, the neighbour walks his rounds through the rooms and finds the
// tricks, the hero can play every trick to a win and hide from him, and
// walking into the neighbour's sight loses.

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/graphics/Animation.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringGroup.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/MansManager.h"
#include "game/hud/StatusBar.h"
#include "game/world/Backpack.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "game/world/LocationManager.h"
#include "game/world/ManInfo.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/window/KeyState.h"
#include "screens/states/LevelLoad.h"
#include "script/ProcessManager.h"
#include "script/ScriptLoader.h"
#include "tests/support/GameScreens.h"
#include "tests/support/LevelScreensFixture.h"
#include "tests/support/TestMouse.h"
#include "tests/support/TestSupport.h"

namespace {

// A thing to take and the thing to play it on; without a target the thing
// is only taken (a key that opens the way).
struct Trick
{
    const char* item;
    const char* target;
};

struct DemoLevel
{
    int season;
    int level;
    // The rooms that the neighbour's rounds pass through.
    std::set<std::string> rounds;
    std::vector<Trick> tricks;
    // The tricks' targets that his rounds come to.
    std::vector<std::string> checked;
    // The things the hero hides in, and whether the neighbour's rounds come
    // into their room while he hides there (the first level's bedroom stays
    // locked to him until the key is taken).
    std::vector<std::pair<std::string, bool>> hideouts;
};

std::ostream& operator<<(std::ostream& out, const DemoLevel& demo)
{
    return out << "Season" << demo.season << " Level" << demo.level;
}

const DemoLevel kDemoLevels[] = {
    {0, 0, {"Kitchen", "Hall"}, {{"pepper", "cake"}, {"glue", "telephone"}, {"key", nullptr}, {"bucket", "bed"}},
     {"cake", "telephone"},
     {{"wardrobe", false}, {"sofa", true}, {"pantry", true}}},
    {0, 1, {"LivingRoom", "Garden", "Garage"}, {{"frog", "slippers"}, {"cork", "hose"}, {"paint", "car"}},
     {"slippers", "hose", "car"},
     {{"curtain", true}, {"box", true}}},
    {1, 0, {"Cellar", "Entrance", "Attic"}, {{"snow", "boots"}, {"flour", "hat"}, {"soot", "telescope"}},
     {"boots", "hat", "telescope"},
     {{"barrel", true}, {"cupboard", true}}},
};

constexpr double kFrame = 0.04;

class DemoLevels : public testsupport::LevelScreensFixture<::testing::TestWithParam<DemoLevel>>
{
protected:
    DemoLevels() : LevelScreensFixture(RUNTIME_DIR) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LevelScreensFixture::SetUp());
        // The global texts, as the application reads them: the cursor's
        // action texts among them.
        StringManager::GI().RecreateGroup(GameNames::Game)->Load("strings");
        // The demo's balance, as the Game reads it at start-up.
        Game::GI().LoadCommonSettings();
        ASSERT_FALSE(Level::GI().bonusList.empty()) << log.Text();
        // A Game made again in this process finds the resource groups of the
        // one before and says so; what counts here starts with the load.
        firstCounted = log.Errors().size();
        ASSERT_NO_FATAL_FAILURE(testsupport::EnterLevel(GetParam().season, GetParam().level, log));
        hero = Level::GI().GetMan();
        neighbour = Level::GI().GetManEnemy();
    }

    // The error lines from the load on, less the one that way finding writes
    // for every walk into another room: it looks up the target door "NoName"
    // that such a walk names.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> all = log.Errors(), errors;
        for (size_t i = firstCounted; i < all.size(); ++i)
            if (all[i] != "DoorsManager->Get-> cannot find obj name = NoName")
                errors.push_back(all[i]);
        return errors;
    }

    // Frames of play until the test holds or the seconds run out; every
    // frame also draws, as the game does.
    template <class Test>
    bool PlayUntil(Test test, double seconds)
    {
        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        GraphicsLayer* game = layers.GetLayer(GameNames::Game);
        if (!game)
            game = layers.CreateLayer(GameNames::Game, 0, Point2DF(1024, 768), true, true);
        for (double t = 0; t < seconds; t += kFrame)
        {
            if (test())
                return true;
            Level::GI().Update(kFrame);
            if (Game::GI().GetCurrentState() != &Level::GI())
                return test();
            game->Clear();
            Level::GI().Draw(game);
        }
        return test();
    }

    bool HeroStands() const { return hero->GetStateName() == "Stand"; }

    // The points that the level's scoring rules give its tricks played with
    // these seconds between them, from the level's entry on.
    static int ScoreOf(const std::vector<double>& gaps)
    {
        Level& level = Level::GI();
        level.anger = 0;
        level.series = 0;
        level.points = 0;
        level.tricksLeft = level.tricksLeftLastSeen = level.trickCount;
        level.timeSinceLastTrick = level.bonusTime;
        for (size_t trick = 0; trick <= gaps.size(); ++trick)
        {
            if (trick > 0)
                for (double t = kFrame; t < gaps[trick - 1]; t += kFrame)
                    level.UpdateTrickBonus(kFrame);
            level.SubNumTricks();
            level.UpdateTrickBonus(kFrame);
        }
        return level.points;
    }

    // Gives the hero an order, and gives it again whenever he stands before
    // the test holds, as a player clicks again: a hero who finds a door in
    // use stops in front of it.
    template <class Order, class Test>
    bool OrderUntil(Order order, Test test, double seconds)
    {
        order();
        double idle = 0;
        return PlayUntil(
            [&]
            {
                if (test())
                    return true;
                idle = HeroStands() ? idle + kFrame : 0;
                if (idle >= 0.5)
                {
                    order();
                    idle = 0;
                }
                return false;
            },
            seconds);
    }

    Man* hero = nullptr;
    Man* neighbour = nullptr;
    size_t firstCounted = 0;
};

}  // namespace

TEST_P(DemoLevels, EveryResourceAndScriptResolvesAndTheInitScriptDressesEveryThing)
{
    Level& level = Level::GI();
    EXPECT_GT(level.GetTimeLeft(), 120);
    const std::vector<Trick>& tricks = GetParam().tricks;
    EXPECT_EQ(level.GetNumTricksTotal(),
              std::count_if(tricks.begin(), tricks.end(), [](const Trick& trick) { return trick.target != nullptr; }));
    ASSERT_NE(level.background.GetAnimation(), nullptr);
    EXPECT_EQ(level.background.GetAnimation()->GetDimention(), Point2DF(3072, 768));

    int things = 0;
    for (auto& entry : ThingsManager::GI().GetThings())
    {
        Thing* thing = entry.second;
        ++things;
        EXPECT_NE(thing->GetPlayer().GetAnimation(), nullptr) << thing->GetName().str();
        EXPECT_TRUE(thing->IsActive()) << thing->GetName().str();
        EXPECT_NE(LocationManager::GI().Get(thing->position.location), nullptr) << thing->GetName().str();
        for (auto& info : thing->GetManInfos())
        {
            const QFString& script = info.second.GetScriptName();
            EXPECT_NE(ScriptLoader::GI().LoadToGroup(script, GameNames::GameLevel), nullptr) << script.str();
        }
    }
    EXPECT_GE(things, 7);
    // Each trick's two things exist, and what the hero carries has its
    // backpack picture.
    int carried = 0;
    for (const Trick& trick : tricks)
    {
        if (trick.target)
        {
            EXPECT_NE(ThingsManager::GI().Get(trick.target), nullptr) << trick.target;
        }
        EXPECT_EQ(hero->AddThing(trick.item), 1) << trick.item;
        ++carried;
    }
    Backpack& backpack = hero->GetBackpack();
    backpack.Update(kFrame);
    for (int slot = 0; slot < std::min(carried, Backpack::SlotCount); ++slot)
    {
        Point2DF at;
        Thing* thing = backpack.GetSlotThing(slot, at);
        ASSERT_NE(thing, nullptr) << slot;
        EXPECT_FALSE(thing->GetBackpackAnimation().IsEmpty()) << thing->GetName().str();
    }
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    GraphicsLayer* bar = layers.GetLayer("GuiThird");
    if (!bar)
        bar = layers.CreateLayer("GuiThird", 2, Point2DF(1024, 768), true, true);
    backpack.Draw(*bar);
    EXPECT_GT(bar->GetGraphics()->GetItemCount(), 0u);
    EXPECT_EQ(Errors(), std::vector<std::string>()) << log.Text();
}

// What the hero learns by looking is read whole: every thing's info text,
// and the locked door's, wraps inside the text of each thing-info window in
// the layout's font; the info of what he can carry also fits the pop-up of
// the backpack's slots.
TEST_P(DemoLevels, EveryInfoTextFitsItsWindow)
{
    struct Shown
    {
        std::string what;
        QFString text;
        bool carried;
    };
    std::vector<Shown> texts = {
        {"the locked door", StringManager::GI().GetString(GameNames::Game, "door_closed"), false}};
    for (auto& entry : ThingsManager::GI().GetThings())
    {
        Thing* thing = entry.second;
        texts.push_back({thing->GetName().str(), thing->GetInfo(), thing->GetCursorType("Pilko") == "take"});
    }
    std::vector<const char*> windows = {"Root/ThingInfoWindow/Text", "Root/ThingInfoWindowLeft/Text",
                                        "Root/ThingInfoWindowUp/Text"};
    for (const Shown& shown : texts)
    {
        EXPECT_FALSE(shown.text.IsEmpty()) << shown.what;
        std::vector<const char*> in = windows;
        if (shown.carried)
            in.push_back("Root/StatusbarThingInfoWindow/Text");
        for (const char* name : in)
        {
            CEGUI::Window* window = GetGuiSheet()->getChild(name);
            window->setText(ToCeGuiString(shown.text));
            const float height = CEGUI::PropertyHelper<float>::fromString(window->getProperty("VertExtent"));
            const float width = CEGUI::PropertyHelper<float>::fromString(window->getProperty("HorzExtent"));
            const CEGUI::Sizef room = window->getPixelSize();
            EXPECT_LE(height, room.d_height) << shown.what << " in " << name << ": " << shown.text.str();
            EXPECT_LE(width, room.d_width) << shown.what << " in " << name << ": " << shown.text.str();
        }
    }
}

TEST_P(DemoLevels, TheNeighbourWalksHisRoundsAndFindsTheTricksWithoutAnError)
{
    // Out of his sight, so that nothing ends the rounds; every trick already
    // played, as the tricks' scripts leave their things.
    hero->visibleForMans = false;
    for (const Trick& trick : GetParam().tricks)
        if (trick.target)
            ThingsManager::GI().Get(trick.target)->AddThing(trick.item);
    std::set<std::string> rooms;
    EXPECT_FALSE(PlayUntil(
        [&]
        {
            rooms.insert(neighbour->position.location.str());
            return false;
        },
        200));
    EXPECT_EQ(Game::GI().GetCurrentState(), &Level::GI());
    for (const std::string& room : GetParam().rounds)
        EXPECT_EQ(rooms.count(room), 1u) << room;
    // He finds each trick once, with his fist shown.
    const std::vector<std::string> lines = log.Lines();
    for (const std::string& target : GetParam().checked)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "      ScriptMessage->Kelmo found the trick on the " + target), 1)
            << target;
    EXPECT_EQ(Errors(), std::vector<std::string>()) << log.Text();
}

// The tricks played one after the other as fast as the hero walks win the
// level, and so quick a series angers the neighbour enough to pass the
// points target; a plain play, the same tricks a minute apart, does not.
TEST_P(DemoLevels, EveryTrickCanBePlayedToAWinAndOnlyAQuickSeriesReachesTheTarget)
{
    Level& level = Level::GI();
    hero->visibleForMans = false;
    Backpack& backpack = hero->GetBackpack();
    int played = 0;
    for (const Trick& trick : GetParam().tricks)
    {
        ASSERT_TRUE(OrderUntil([&] { hero->GoThing(trick.item); }, [&] { return backpack.Find(trick.item) == 1; }, 90))
            << trick.item << "\n" << log.Text();
        if (!trick.target)
            continue;
        ASSERT_TRUE(PlayUntil([&] { return HeroStands(); }, 20)) << trick.item;
        const std::vector<std::string>& held = backpack.GetThings();
        const int index = static_cast<int>(std::find(held.begin(), held.end(), trick.item) - held.begin());
        backpack.SelectSlot(index - backpack.GetFirstVisible());
        ASSERT_EQ(hero->GetChosenThingName(), trick.item);
        Thing* target = ThingsManager::GI().Get(trick.target);
        ASSERT_NE(target, nullptr) << trick.target;
        ASSERT_TRUE(OrderUntil([&] { hero->GoThing(trick.target); },
                               [&]
                               {
                                   const std::vector<std::string> contents = target->GetContents();
                                   return std::find(contents.begin(), contents.end(), trick.item) != contents.end();
                               },
                               90))
            << trick.target << "\n" << log.Text();
        EXPECT_EQ(level.GetNumTricksDone(), ++played);
        EXPECT_EQ(backpack.Find(trick.item), 0);
    }
    EXPECT_TRUE(PlayUntil([&] { return win.entered > 0; }, 30)) << log.Text();
    EXPECT_TRUE(level.IsWon());
    EXPECT_EQ(lose.entered, 0);
    EXPECT_EQ(pointsWin.entered, 0) << "the target is passed with the last trick, when none remains";
    EXPECT_EQ(Errors(), std::vector<std::string>()) << log.Text();

    const int target = level.GetLevelComplitePoints();
    EXPECT_GT(level.GetPoints(), target) << "the quickest play";
    EXPECT_LE(ScoreOf(std::vector<double>(played - 1, 60.0)), target) << "a trick a minute";
}

TEST_P(DemoLevels, AHiddenHeroIsNotSeenUntilHeComesOut)
{
    Level& level = Level::GI();
    for (const auto& [name, visited] : GetParam().hideouts)
    {
        Thing* hideout = ThingsManager::GI().Get(name);
        ASSERT_NE(hideout, nullptr) << name;
        const std::string shown = hideout->GetPlayer().GetAnimation()->GetName().str();
        // The level's clock is not what this looks at.
        level.timeLeft = level.maxTime;
        // Unseen on his way there; the hideout's script keeps him so.
        hero->visibleForMans = false;
        ASSERT_TRUE(OrderUntil([&] { hero->GoThing(name); }, [&] { return hero->GetStateName() == "ManInBox"; }, 90))
            << name << "\n" << log.Text();
        EXPECT_TRUE(log.Text().find("FsM->ScriptSetVisibleForMans 0") != std::string::npos) << name;
        EXPECT_EQ(hideout->GetPlayer().GetAnimation()->GetName().str(), shown + "_hidden");
        bool together = false;
        EXPECT_FALSE(PlayUntil(
            [&]
            {
                together = together || (neighbour->visible && neighbour->position.location == hero->position.location);
                return level.caughtStage > 0;
            },
            160))
            << name;
        EXPECT_EQ(together, visited) << name;

        const LocationPoint at = hero->position;
        hero->GoPoint(static_cast<int>(at.x), 560, at.location.str());
        ASSERT_TRUE(PlayUntil([&] { return HeroStands() && hero->visibleForMans; }, 30)) << name << "\n" << log.Text();
        EXPECT_TRUE(PlayUntil([&] { return hideout->GetPlayer().GetAnimation()->GetName().str() == shown; }, 2)) << name;
    }
    EXPECT_EQ(lose.entered, 0);
    EXPECT_EQ(Errors(), std::vector<std::string>()) << log.Text();
}

TEST_P(DemoLevels, WalkingIntoTheNeighboursSightLoses)
{
    Level& level = Level::GI();
    // The hero walks to wherever the neighbour stands until he is seen.
    EXPECT_TRUE(PlayUntil(
        [&]
        {
            if (level.caughtStage == 0 && HeroStands() && neighbour->visible && neighbour->GetStateName() == "Stand")
                hero->GoPoint(static_cast<int>(neighbour->position.x), static_cast<int>(neighbour->position.y),
                              neighbour->position.location.str());
            return lose.entered > 0;
        },
        240))
        << log.Text();
    EXPECT_GT(level.caughtStage, 0);
    EXPECT_EQ(win.entered, 0);
    EXPECT_EQ(Errors(), std::vector<std::string>()) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(TheDemo, DemoLevels, ::testing::ValuesIn(kDemoLevels),
                         [](const ::testing::TestParamInfo<DemoLevel>& info)
                         {
                             return "Season" + std::to_string(info.param.season) + "Level" +
                                    std::to_string(info.param.level);
                         });
