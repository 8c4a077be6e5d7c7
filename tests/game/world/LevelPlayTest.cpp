// The level's frame of play, entry, restart and drawing on the staged demo
// level, loaded as the loading screen loads it, on a recording device, with
// a mouse of the test's own.

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/Animation.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"
#include "game/characters/MansManager.h"
#include "game/hud/StatusBar.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/Sound.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/window/KeyState.h"
#include "screens/states/LevelLoad.h"
#include "script/ProcessManager.h"
#include "tests/platform/WavBytes.h"
#include "tests/support/GameScreens.h"
#include "tests/support/LevelScreensFixture.h"
#include "tests/support/TestMouse.h"
#include "tests/support/TestSupport.h"

#include <SDL_scancode.h>

namespace {

class LevelPlay : public testsupport::LevelScreensFixture<>
{
protected:
    LevelPlay() : LevelScreensFixture(RUNTIME_DIR) {}

    void SetUp() override
    {
        // A fatal failure inside a called function returns from that function alone; the wrapper
        // makes SetUp stop as well, so EnterLevel does not run on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(LevelScreensFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(testsupport::EnterLevel(0, 0, log));
    }

    void TearDown() override
    {
        // The registration is static and outlives the test, so a function set by one of the script
        // tests would otherwise run for the next level too.
        Level::SetScriptRegistration(nullptr);
        LevelScreensFixture::TearDown();
    }

    // The cursor's animation now.
    std::string CursorShown() const
    {
        // No animation gives an empty name, so a comparison fails instead of following a null
        // pointer.
        const Animation* shown = Cursor::GI().GetPlayer().GetAnimation();
        return shown ? shown->GetName().str() : std::string();
    }

    // Moves the test's mouse and lets the game see it. The order matters: Cursor first takes over
    // the new position, with no time passing, and then the GUI is told of it, so that window hit
    // tests and the level agree.
    void Point(const Point2DF& screen)
    {
        mouse.position = screen;
        Cursor::GI().Update(0);
        // The GUI's windows see the cursor where the application puts it.
        InjectGuiMouse();
    }

    // Runs frames until the test holds or the frames run out.
    template <class Test>
    bool RunUntil(Test test, int frames = 2000)
    {
        // The condition is tested before each frame and once more after the last. The default 2000
        // frames of 0.04 seconds cover 80 seconds of play.
        for (int i = 0; i < frames; ++i)
        {
            if (test())
                return true;
            Level::GI().Update(0.04);
        }
        return test();
    }

};

}  // namespace

// The view is 1024 by 768, so half of it, (512, 384), is taken from the hero's screen position.
// The exact comparison holds as long as the background's limits do not clamp the view there.
TEST_F(LevelPlay, EnterResetsTheProgressAndCentresTheViewOnTheHero)
{
    Level& level = Level::GI();
    EXPECT_EQ(level.GetMan()->GetName(), "Pilko");
    EXPECT_EQ(level.GetManEnemy()->GetName(), "Kelmo");
    EXPECT_TRUE(level.control);
    EXPECT_TRUE(level.enemySeesHero);
    EXPECT_TRUE(level.automaticEnd);
    EXPECT_EQ(level.edgeMargin, 100.0f);
    EXPECT_EQ(level.catchDistance, 100.0f);
    EXPECT_EQ(level.timeSinceLastTrick, level.bonusTime);
    EXPECT_EQ(level.tricksLeftLastSeen, level.tricksLeft);
    EXPECT_GT(level.backgroundSize.x, 1024);
    const Point2DF hero = level.GetMan()->position.ToScreen();
    EXPECT_EQ(level.camera, hero - Point2DF(512, 384));
    EXPECT_EQ(CursorShown(), "cursor_normal");
    EXPECT_NE(Game::GI().GetLuaState(), nullptr);
    EXPECT_TRUE(level.HasSnapshot());
}

// The view moves 80 pixels in 0.1 seconds, so the left edge takes x from 500 to 420. Opposite
// directions cancel, even when one comes from the cursor and the other from a key. The far limit
// is the background less the view: 3000 - 1024 = 1976 and 1000 - 768 = 232.
TEST_F(LevelPlay, TheCameraScrollsByEdgesAndKeysAndIsClamped)
{
    Level& level = Level::GI();
    struct Case
    {
        const char* what;
        Point2DF background;
        Point2DF start;
        Point2DF cursor;
        std::vector<SDL_Scancode> keys;
        Point2DF expected;
    };
    // In the last row the far limit is below 0 (500 - 1024 = -524) and wins over the limit at 0.
    const Case cases[] = {
        {"still", {3000, 1000}, {500, 100}, {500, 300}, {}, {500, 100}},
        {"left edge", {3000, 1000}, {500, 100}, {1, 300}, {}, {420, 100}},
        {"right edge", {3000, 1000}, {500, 100}, {1023, 300}, {}, {580, 100}},
        {"top edge and down key", {3000, 1000}, {500, 100}, {500, 0}, {SDL_SCANCODE_DOWN}, {500, 100}},
        {"left and right keys", {3000, 1000}, {500, 100}, {500, 300}, {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT},
         {500, 100}},
        {"clamped at 0", {3000, 1000}, {30, 20}, {0, 0}, {}, {0, 0}},
        {"clamped at the far side", {3000, 1000}, {1970, 230}, {1024, 768}, {}, {1976, 232}},
        {"a small background goes negative", {500, 400}, {0, 0}, {500, 300}, {}, {-524, -368}},
    };
    for (const Case& c : cases)
    {
        // The key state is shared, so a key of one row would still be held in the next.
        platform::ReleaseAllKeys();
        for (SDL_Scancode key : c.keys)
            platform::SetScancodeDown(key, true);
        level.backgroundSize = c.background;
        level.camera = c.start;
        // The cursor is placed before the update because the edge test reads its position.
        Point(c.cursor);
        level.UpdateCamera(0.1);
        EXPECT_NEAR(level.camera.x, c.expected.x, 0.01) << c.what;
        EXPECT_NEAR(level.camera.y, c.expected.y, 0.01) << c.what;
    }
}

// The first frame uses up exactly the 0.04 seconds left, and a time of 0 is not yet a loss. The
// next one would give -0.01: the time is set back to 0 and the lose screen is entered once.
TEST_F(LevelPlay, TimeRunsOutOnlyBelowZero)
{
    Level& level = Level::GI();
    level.timeLeft = 0.04;
    level.Update(0.04);
    EXPECT_EQ(level.timeLeft, 0.0);
    EXPECT_EQ(lose.entered, 0);
    level.Update(0.01);
    EXPECT_EQ(level.timeLeft, 0.0);
    EXPECT_EQ(lose.entered, 1);
    EXPECT_EQ(Game::GI().GetCurrentState(), &lose);
    EXPECT_EQ(InfoWindow::GI()->GetText(), StringManager::GI().GetString(GameNames::Game, "time_out"));
}

TEST_F(LevelPlay, TheCursorFollowsTheThingsTypeAndTheBackpacksChoice)
{
    Level& level = Level::GI();
    Man* hero = level.GetMan();
    // A point of each cursor type over the background, at camera 0.
    level.camera = Point2DF(0, 0);
    // Filled by scanning the first screen in steps of 6 pixels. Because emplace keeps an existing
    // entry, each type holds the first point found for it. The scan ends at y = 630 to stay off
    // the status bar's band.
    std::map<std::string, Point2DF> pointOf;
    for (float y = 0; y < 630; y += 6)
        for (float x = 0; x < 1024; x += 6)
        {
            const Point2DF p(x, y);
            Location* location = LocationManager::GI().GetLocationAtPoint(p);
            // Closed locations are passed over; a point in no location at all is still examined.
            if (location && !location->IsOpen())
                continue;
            // A thing covers a door behind it, so a point counts as a door where no thing lies.
            if (Thing* thing = ThingsManager::GI().GetThingAtPoint(p))
                pointOf.emplace(thing->GetCursorType("Pilko").str(), p);
            else if (DoorsManager::GI().GetDoorAtPoint(p))
                pointOf.emplace("door", p);
        }
    // Something to choose.
    hero->GetBackpack().AddThing(ThingsManager::GI().GetThings().begin()->second->GetName());
    struct Case
    {
        const char* type;
        bool chosen;
        const char* cursor;
        const char* action;     // the text's key, then the thing's shown name
        const char* separator;  // between the two
    };
    // A chosen thing changes both cursor and text for "take" and "apply", but makes no difference
    // to "hide". A null separator marks the door row, whose text carries no thing name.
    const Case cases[] = {
        {"take", false, "cursor_take", "action_take", ""},
        {"take", true, "cursor_apply", "action_take_thing_chouse", ""},
        {"apply", false, "cursor_look", "action_apply", " "},
        {"apply", true, "cursor_apply", "action_apply_thing_chouse", " "},
        {"hide", false, "cursor_hide", "action_hide", ""},
        {"hide", true, "cursor_hide", "action_hide", ""},
        {"door", false, "cursor_door", "action_door", nullptr},
    };
    int checked = 0;
    for (const Case& c : cases)
    {
        auto found = pointOf.find(c.type);
        // A type that the scan did not meet is skipped; the count after the loop keeps the test
        // from passing with too few rows checked.
        if (found == pointOf.end())
            continue;
        ++checked;
        hero->GetBackpack().ClearChoice();
        if (c.chosen)
            hero->GetBackpack().SelectSlot(0);
        // Makes sure the backpack really is in the state the row asks for, since SelectSlot may
        // find nothing to choose.
        ASSERT_EQ(hero->GetBackpack().GetChosenThingName() != "None", c.chosen) << c.type;
        // The points were collected with the camera at 0, so they are valid for that camera
        // position alone.
        level.camera = Point2DF(0, 0);
        Point(found->second);
        level.UpdateMouse();
        EXPECT_EQ(CursorShown(), c.cursor) << c.type << (c.chosen ? " chosen" : "");
        // For "apply" without a choice this gives the text of action_apply, a space and the
        // thing's shown name.
        QFString action = StringManager::GI().GetString(GameNames::Game, c.action);
        if (c.separator)
            action = action + c.separator + ThingsManager::GI().GetThingAtPoint(found->second)->GetShowName();
        // The same again the next frame.
        for (int frame = 0; frame < 2; ++frame)
        {
            // The first pass checks the update above, the second the update at the end of this
            // loop: the text must be rebuilt and not appended to.
            EXPECT_EQ(level.actionText, action) << c.type << (c.chosen ? " chosen" : "");
            level.UpdateMouse();
        }
    }
    EXPECT_GE(checked, 3) << "the demo's first screen shows things of several kinds";

    // The status bar's band takes no action and keeps the action text.
    level.actionText = "kept";
    // At y = 700 the cursor is over the band, so the marker text set above has to survive the
    // update.
    Point(Point2DF(500, 700));
    level.UpdateMouse();
    EXPECT_EQ(CursorShown(), "cursor_normal");
    EXPECT_EQ(level.actionText, "kept");

    // A left press anywhere above the band hides the thing-info window; a
    // right press clears the choice.
    hero->GetBackpack().SelectSlot(0);
    level.thingInfoShown = true;
    // Index 0 is the left button and index 1 the right; one update handles both presses.
    mouse.pressed[0] = mouse.pressed[1] = true;
    Point(Point2DF(3, 3));
    level.UpdateMouse();
    mouse.pressed[0] = mouse.pressed[1] = false;
    EXPECT_FALSE(level.thingInfoShown);
    EXPECT_EQ(hero->GetBackpack().GetChosenThingName(), "None");
}

// Edge margin and catch distance are both 100. At 30 and 80 the two are 50 apart, so the hero's
// target is 80 + 100 = 180. Near the right edge, width - 70 + 100 would lie beyond width - 100, so
// he goes to the other side: width - 70 - 100 = width - 170.
TEST_F(LevelPlay, TheCatchTargetsKeepTheHeroOffTheEdges)
{
    Level& level = Level::GI();
    Man* hero = level.GetMan();
    Man* enemy = level.GetManEnemy();
    Location* room = LocationManager::GI().Get(enemy->position.location);
    ASSERT_NE(room, nullptr);
    // The right-edge rows are counted from the room's real width, so they hold for whatever size
    // the demo room has.
    const float width = room->GetDimention().x;
    struct Case
    {
        float heroX;
        float enemyX;
        float expectedX;
    };
    const Case cases[] = {
        {30, 280, 100},                       // far apart, pulled off the left edge
        {30, 80, 180},                        // close: beside the enemy on his right
        {400, 300, 400},                      // exactly the catch distance: beside him
        {width - 20, width - 400, width - 100},  // far apart, off the right edge
        {width - 20, width - 70, width - 170},   // close, near the right edge: on his left
    };
    for (const Case& c : cases)
    {
        // The row before left the level in stage 1 with control taken away; both are undone so
        // that a new catch can begin.
        level.caughtStage = 0;
        level.control = true;
        // Where the characters stand is where the world sees them.
        hero->position = LocationPoint(Point2DF(c.heroX, 300), room->GetName());
        enemy->position = LocationPoint(Point2DF(c.enemyX, 300), room->GetName());
        for (Man* man : {hero, enemy})
            man->ChangeState(new ManStand());
        // With a frame of zero length the catch is noticed without any play time passing.
        level.Update(0);
        ASSERT_EQ(level.caughtStage, 1) << c.heroX;
        EXPECT_FALSE(level.control);
        EXPECT_EQ(level.heroCatchTarget.x, c.expectedX) << c.heroX << " " << c.enemyX;
        // The target's height comes from the room's floor, not from the 300 at which both were
        // placed.
        EXPECT_EQ(level.heroCatchTarget.y, static_cast<float>(room->GetFloorOffsetY()));
        EXPECT_EQ(level.enemyCatchTarget, Point2DF(c.enemyX, room->GetFloorOffsetY()));
    }
}

// Follows a catch through its stages: 1 when he is seen, 2 with the fist shown, 3 with the hero
// hidden, and then the lose screen.
TEST_F(LevelPlay, ACaughtHeroIsBeatenAndTheLoseScreenPushed)
{
    Level& level = Level::GI();
    Man* hero = level.GetMan();
    Man* enemy = level.GetManEnemy();
    // Running out of time enters the same lose screen, so the clock is set far beyond the 80
    // seconds RunUntil can use.
    level.timeLeft = 10000;
    // The neighbour's room, the hero beside him.
    Location* room = LocationManager::GI().Get(enemy->position.location);
    ASSERT_NE(room, nullptr);
    hero->position = enemy->position;
    hero->position.x = enemy->position.x + 300;
    // The virtual place is set along with the real one, so both describe the hero as being in the
    // neighbour's room.
    hero->virtualLocation = enemy->virtualLocation = room->GetName();
    hero->virtualPosition = hero->position.GetPoint();
    enemy->virtualPosition = enemy->position.GetPoint();
    level.Update(0.04);
    ASSERT_EQ(level.caughtStage, 1);
    // Later stages are accepted too, since the stage may move on more than once within a frame.
    EXPECT_TRUE(RunUntil([&] { return level.caughtStage >= 2; })) << log.Text();
    EXPECT_TRUE(level.fistShown);
    EXPECT_TRUE(RunUntil([&] { return level.caughtStage == 3; })) << log.Text();
    EXPECT_FALSE(hero->visible);
    EXPECT_TRUE(RunUntil([&] { return lose.entered > 0; })) << log.Text();
    EXPECT_EQ(Game::GI().GetCurrentState(), &lose);
    EXPECT_FALSE(level.won);
    EXPECT_EQ(win.entered, 0);
}

// Both ends are possible in the same frame, as no tricks are left and the hero shares the
// neighbour's location. The win has to come first: winStage becomes 1 while caughtStage stays 0.
TEST_F(LevelPlay, TheLastTrickWinsEvenWhenTheNeighbourSeesTheHero)
{
    Level& level = Level::GI();
    Man* hero = level.GetMan();
    Man* enemy = level.GetManEnemy();
    // Keeps the countdown from ending the level with a loss while the win plays out.
    level.timeLeft = 10000;
    level.tricksLeft = 0;
    // Matching the count seen last keeps the frame from finding a change in the number of tricks.
    level.tricksLeftLastSeen = 0;
    hero->virtualLocation = enemy->virtualLocation;
    level.Update(0.04);
    EXPECT_EQ(level.winStage, 1);
    EXPECT_EQ(level.caughtStage, 0);
    // The won flag is set by the second frame, not by the one that noticed the win.
    level.Update(0.04);
    EXPECT_TRUE(level.won);
    EXPECT_TRUE(RunUntil([&] { return level.winStage == 2; })) << log.Text();
    EXPECT_TRUE(RunUntil([&] { return win.entered > 0; })) << log.Text();
    EXPECT_EQ(Game::GI().GetCurrentState(), &win);
    EXPECT_EQ(lose.entered, 0);
}

// Values are noted right after entry, changed in several ways and compared after Reload. Exact
// comparison is right even for the time, because it is restored and not computed anew.
TEST_F(LevelPlay, ReloadGivesBackTheStateRightAfterEnter)
{
    Level& level = Level::GI();
    const int points = level.points;
    const double timeLeft = level.timeLeft;
    const int tricksLeft = level.tricksLeft;
    Man* hero = level.GetMan();
    Man* enemy = level.GetManEnemy();

    level.points = 77;
    level.anger = 0.5f;
    level.timeLeft -= 30;
    level.SubNumTricks();
    // Makes the neighbour the played character, so Reload also has to give both roles back.
    level.SetMan("Kelmo");
    level.winStage = 1;
    level.Reload();

    EXPECT_EQ(level.points, points);
    EXPECT_EQ(level.anger, 0.0f);
    EXPECT_EQ(level.timeLeft, timeLeft);
    EXPECT_EQ(level.tricksLeft, tricksLeft);
    EXPECT_EQ(level.winStage, 0);
    // The pointers are compared and not the names: code that holds on to the characters can still
    // use them after a reload.
    EXPECT_EQ(level.GetMan(), hero);
    EXPECT_EQ(level.GetManEnemy(), enemy);
    EXPECT_TRUE(level.HasSnapshot());
    EXPECT_NE(Game::GI().GetLuaState(), nullptr);
    std::vector<std::string> lines = log.Lines();
    // A line that is not in the log gives the log's size as its index. The last check rules that
    // out for the final line, and the chain of comparisons then rules it out for the others.
    auto at = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at("Start reload level"), at("7"));
    EXPECT_LT(at("7"), at("End reload level"));
    EXPECT_LT(at("End reload level"), static_cast<long>(lines.size()));
}

// InitScript steps the script itself up to MaxInitScriptSteps times. One that still has not ended
// is handed to ProcessManager instead of being dropped or holding up the level.
TEST_F(LevelPlay, AnInitScriptThatDoesNotEndGoesOnAsAScriptProcess)
{
    // Every script the loader lacks runs the fallback, which calls
    // SendMessage: here a function that yields for ever.
    Level::SetScriptRegistration([](lua_State* L) {
        // Each resume adds 1 to the global and yields again, so the global tells exactly how often
        // the script was stepped.
        luaL_dostring(L, "steps = 0 function SendMessage() while true do steps = steps + 1 coroutine.yield() end end");
    });
    Level& level = Level::GI();
    level.initScript = "NoSuchScript";
    // The level may have free processes of its own, so the test looks for one more than before and
    // not for a fixed number.
    const size_t running = ProcessManager::GI().GetFreeProcesses().size();
    level.InitScript();
    lua_State* L = Game::GI().GetLuaState();
    // Reads the global afresh on each call and pops it again, leaving the Lua stack as it was.
    auto steps = [&] {
        lua_getglobal(L, "steps");
        lua_Integer value = lua_tointeger(L, -1);
        lua_pop(L, 1);
        return value;
    };
    EXPECT_EQ(steps(), Level::MaxInitScriptSteps);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Level->InitScript-> the init script NoSuchScript did not end after 1000 steps; it goes on as "
                        "a script process"),
              lines.end())
        << log.Text();
    ASSERT_EQ(ProcessManager::GI().GetFreeProcesses().size(), running + 1);
    // From the first frame on it is stepped with the other scripts.
    ProcessManager::GI().Update(0.3);
    // The 0.3 seconds give the process three further steps, counted on from where InitScript
    // stopped: the script was neither restarted nor stepped twice.
    EXPECT_EQ(steps(), Level::MaxInitScriptSteps + 3);
}

// A loop without a yield never returns to the caller, so counting steps cannot end it; the script
// has to be broken off while it runs. This is checked for the init script and for a character's
// script.
TEST_F(LevelPlay, AScriptThatNeverYieldsEndsAndTheNextFrameComes)
{
    // The fallback script that the missing ones run calls SendMessage: here
    // a loop without end.
    Level::SetScriptRegistration([](lua_State* L) { luaL_dostring(L, "function SendMessage() while true do end end"); });
    Level& level = Level::GI();
    // Real time is measured, on a clock that does not jump when the system time is changed.
    const auto seconds = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    level.initScript = "Scripts\\endless_init";
    auto start = std::chrono::steady_clock::now();
    level.InitScript();
    EXPECT_LT(seconds(start), 1.0);
    EXPECT_NE(log.Text().find("Scripts\\endless_init ran too long without yielding"), std::string::npos) << log.Text();

    // A thing's script, as the hero's arrival starts it.
    ProcessManager::GI().RunManScript("Scripts\\endless_thing", "Pilko");
    // The clock is started again, so the second script gets a full second of its own.
    start = std::chrono::steady_clock::now();
    level.Update(0.04);
    EXPECT_LT(seconds(start), 1.0);
    EXPECT_NE(log.Text().find("Scripts\\endless_thing ran too long without yielding"), std::string::npos)
        << log.Text();
    // The script that was broken off has left the hero's slot, so it does not hold him up or run
    // again in the next frame.
    EXPECT_EQ(ProcessManager::GI().FindSlot("Pilko"), nullptr);
    level.Update(0.04);
}

TEST_F(LevelPlay, DrawingPlacesTheGameLayerAndTheMiniMapOnlyWithAHero)
{
    Level& level = Level::GI();
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    GraphicsLayer* game = layers.GetLayer(GameNames::Game);
    // Layers may be there already or not, depending on what ran before, so each is created just
    // when missing.
    if (!game)
        game = layers.CreateLayer(GameNames::Game, 0, Point2DF(1024, 768), true, true);
    GraphicsLayer* miniMap = layers.GetLayer("MiniMap");
    if (!miniMap)
        miniMap = layers.CreateLayer("MiniMap", 1, Point2DF(1024, 768), true, true);
    // Emptied first, so that the item counts below come from this Draw alone.
    game->Clear();
    miniMap->Clear();

    level.camera = Point2DF(100.7f, 50.2f);
    level.Draw(game);
    // The layer moves against the camera and the fraction is dropped: 100.7 gives -100, where
    // rounding would give -101.
    EXPECT_EQ(game->GetPosition(), Point2DF(-100, -50));
    EXPECT_GT(game->GetGraphics()->GetItemCount(), 0u);
    EXPECT_GT(miniMap->GetGraphics()->GetItemCount(), 0u);
    // Draw uses up the draw list; entries left behind would be drawn again in the next frame.
    EXPECT_TRUE(DrawList::GI().IsEmpty());

    game->Clear();
    miniMap->Clear();
    level.hero = nullptr;
    level.backgroundSize = Point2DF();
    // The scale is divided by the background's width, so a width of 0 has to give 0 and not an
    // infinite value.
    EXPECT_EQ(level.MiniMapScale(), 0.0f);
    level.Draw(game);
    EXPECT_GT(game->GetGraphics()->GetItemCount(), 0u) << "the world is drawn";
    EXPECT_EQ(miniMap->GetGraphics()->GetItemCount(), 0u) << "no mini map without a hero";
    // Without a hero the level still counts down and takes no action.
    const double before = level.timeLeft;
    level.Update(0.5);
    EXPECT_EQ(level.timeLeft, before - 0.5);

    // Exit puts the shared game layer back at the origin, so the next screen does not inherit the
    // level's scrolling.
    level.Exit();
    EXPECT_EQ(game->GetPosition(), Point2DF(0, 0));
    game->Clear();
    miniMap->Clear();
}

// The frame picture is kept between frames; released and loaded again, the
// mini map draws the new one.
TEST_F(LevelPlay, TheMiniMapFrameFollowsItsTextureWhenItIsLoadedAgain)
{
    Level& level = Level::GI();
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    GraphicsLayer* miniMap = layers.GetLayer("MiniMap");
    if (!miniMap)
        miniMap = layers.CreateLayer("MiniMap", 1, Point2DF(1024, 768), true, true);
    const QFString frameName("Image\\MiniMap\\mini_map");
    // Counts the mini map's items that use the frame texture. The texture is looked up after Draw,
    // which may have just loaded it; if it is missing the count is 0. Draw gets no game layer
    // here, and the mini map is drawn all the same.
    auto drawnFrames = [&] {
        miniMap->Clear();
        level.Draw(nullptr);
        Texture* frame = TextureLoader::GI().Find(frameName);
        int drawn = 0;
        for (size_t i = 0; i < miniMap->GetGraphics()->GetItemCount(); ++i)
            drawn += frame && miniMap->GetGraphics()->GetItem(i).texture == frame;
        return drawn;
    };
    ASSERT_NE(level.hero, nullptr);
    EXPECT_EQ(drawnFrames(), 1);
    // The second call goes through the kept picture, the first may have had to load it.
    EXPECT_EQ(drawnFrames(), 1);
    // Game is the last group holding the texture, so leaving it releases the texture, as the next
    // check confirms. The kept picture must not be used after that.
    TextureLoader::GI().UnloadFromGroup(frameName, GameNames::Game);
    ASSERT_FALSE(TextureLoader::GI().Exists(frameName)) << "released with its group membership";
    EXPECT_EQ(drawnFrames(), 1) << "looked up and loaded again";
    EXPECT_TRUE(TextureLoader::GI().IsInGroup(frameName, GameNames::Game));
    miniMap->Clear();
}

// Zone pixels become background pixels by dividing by the scale, which is the zone's width over
// the background's. The view is then centred on the resulting point.
TEST_F(LevelPlay, AMiniMapClickCentresTheViewUnlessTooCloseToTheEdge)
{
    Level& level = Level::GI();
    const char* zone = "Root/StatusBar/MiniMap/ActiveZone";
    const Point2DF at = GetWindowDrawPosition(zone);
    const Point2DF size = GetWindowDimention(zone);
    const float scale = level.MiniMapScale();
    ASSERT_GT(scale, 0);
    EXPECT_FLOAT_EQ(scale, size.x / level.backgroundSize.x);

    // An odd position that no centring would give by chance, so an unchanged camera shows that the
    // click was ignored.
    level.camera = Point2DF(7, 9);
    mouse.pressed[0] = true;
    Point(at + Point2DF(2, 2));
    // Confirms that the GUI sees the cursor in the zone; otherwise the unchanged camera would
    // prove nothing.
    ASSERT_TRUE(CursorInsideWindow(zone));
    level.UpdateMouse();
    EXPECT_EQ(level.camera, Point2DF(7, 9)) << "closer than 100 pixels to the edge";
    EXPECT_EQ(CursorShown(), "cursor_normal");

    const Point2DF middle = at + size * 0.5f;
    Point(middle);
    // Set by hand, because a left press elsewhere above the status bar would clear it.
    level.thingInfoShown = true;
    level.UpdateMouse();
    mouse.pressed[0] = false;
    // Computed from the position the cursor really holds, as it may differ from the point asked
    // for. Half the view is taken off below to get the camera's corner.
    const Point2DF w = (Cursor::GI().GetPosition() - at) * (1.0f / scale);
    EXPECT_NEAR(level.camera.x, w.x - 512, 0.01);
    EXPECT_NEAR(level.camera.y, w.y - 384, 0.01);
    EXPECT_TRUE(level.thingInfoShown) << "a click on the mini map keeps the thing-info window";
}

TEST_F(LevelPlay, SoundsPausedUnderAScreenPlayAgainWhenItCloses)
{
    testsupport::TempDir sounds;
    sounds.Write("click.wav", testsupport::WavBytes(22050, 1, 3000));
    SoundManager& sound = SoundManager::GI();
    sound.Init();
    ASSERT_TRUE(sound.IsEnabled());
    const int handle = sound.PlaySound(sounds.Path() + "/click.wav");
    // A negative handle means that the sound was not started.
    ASSERT_GE(handle, 0);
    AilSample* sample = sound.GetHandle(handle);
    // Pausing the level stops the sample but keeps its handle, so Resume can start the same one
    // again.
    Level::GI().Pause();
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_STOPPED);
    Level::GI().Resume(nullptr);
    EXPECT_EQ(AIL_sample_status(sample), AIL_SAMPLE_PLAYING);
    // The sound is ended before the temp folder with its file goes away.
    sound.StopAll();
}

// The keys F1 to F8 stand for levels 0 to 7, so F3 picks level 2. They count just when the setting
// is on.
TEST_F(LevelPlay, AHiddenLevelKeyChangesToTheLoadingScreenOfThatLevel)
{
    Level& level = Level::GI();
    const double before = level.timeLeft;
    // Off: F3 is just a key.
    platform::SetScancodeDown(SDL_SCANCODE_F3, true);
    level.Update(0.1);
    EXPECT_EQ(Game::GI().GetCurrentState(), &level);
    EXPECT_EQ(LevelNumbers::GI().GetLevel(), 0);

    {
        // The folder and the change of directory last for this block alone. Once it ends, the same
        // relative file name means the staged settings again, which the end of the test relies on.
        testsupport::TempDir settings;
        settings.Write("EngineSettings.xml", "<Settings use_hidden_control_key=\"true\"/>");
        testsupport::ScopedCurrentDir there(settings.Path());
        EngineSettings::GI().Load("EngineSettings.xml");
    }
    testsupport::CountingState loading("LevelLoad");
    // The loading screen is replaced by a counting state, so the change of screen is seen without
    // a level being loaded.
    Level::SetResultScreens({&win, &lose, &pointsWin, &loading});
    // F3 is still held from before, so two keys are down at once and the order decides between
    // them.
    platform::SetScancodeDown(SDL_SCANCODE_F5, true);
    // Taken after the first frame, which did count down; the equal value below shows that the
    // second frame stopped at the key.
    const double timeLeft = level.timeLeft;
    level.Update(0.1);
    // The first key down in the order F1 to F8 counts; nothing else runs.
    EXPECT_EQ(LevelNumbers::GI().GetLevel(), 2);
    EXPECT_EQ(LevelNumbers::GI().GetSeason(), 0);
    EXPECT_EQ(level.timeLeft, timeLeft);
    EXPECT_EQ(Game::GI().GetCurrentState(), &loading);
    EXPECT_EQ(loading.entered, 1);
    EXPECT_LT(timeLeft, before);
    platform::ReleaseAllKeys();
    // The loading state is local to this test, so it leaves the game's stack before it is
    // destroyed.
    Game::GI().PopState();
    // Settings and level number are shared and are put back for the tests that follow.
    EngineSettings::GI().Load("EngineSettings.xml");
    LevelNumbers::GI().SetLevel(0);
}
