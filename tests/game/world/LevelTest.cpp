/*
 * Exercises Level from its files to its results: loading a level and rebuilding the world's
 * managers, the shared balance, the hero and enemy roles, the methods scripts call, the lose
 * screen and the saved progress. LevelTest writes small files into a temporary world, loads them
 * through the Level singleton and compares state and log lines written since the last mark.
 * DemoLevel does the same once with the real runtime data. Since Level, LevelNumbers and the
 * managers are singletons shared by the tests, the fixtures reset them around each test.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "engine/graphics/MainGraphics.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/characters/MansManager.h"
#include "game/characters/ScriptRunner.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "platform/d3d9/RecordingDevice.h"
#include "script/ProcessManager.h"
#include "script/ScriptLoader.h"
#include "tests/game/world/WorldTestSupport.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestSupport.h"

namespace {

// Doors "d1" and "d2" between the two locations of the world fixture.
const char* const Doors =
    "<Doors>"
    "<Door name=\"d1\" type=\"wood\" x=\"200\" y=\"300\" loc=\"Hall\" z=\"1\" mouse_x=\"0\" mouse_y=\"0\""
    " dimention_x=\"40\" dimention_y=\"100\" to_loc=\"Attic\" to_door=\"d2\" anim_close=\"door_anim\""
    " anim_lock=\"door_anim\" is_rotate_man=\"true\" direction=\"Right\"/>"
    "<Door name=\"d2\" type=\"wood\" x=\"200\" y=\"300\" loc=\"Attic\" z=\"1\" mouse_x=\"0\" mouse_y=\"0\""
    " dimention_x=\"40\" dimention_y=\"100\" to_loc=\"Hall\" to_door=\"d1\" anim_close=\"door_anim\""
    " anim_lock=\"door_anim\" is_rotate_man=\"true\" direction=\"Left\"/>"
    "</Doors>";

// Builds a table with a single entry. The arguments are pasted in without escaping, so they must
// not contain quotes, ampersands or angle brackets.
std::string StringTable(const std::string& name, const std::string& value)
{
    return "<Strings><String name=\"" + name + "\" value=\"" + value + "\"/></Strings>";
}

// The world fixture with a doors file, string tables and a background for
// season 0, level 0, and a fresh level record.
class LevelTest : public worldtest::WorldTest
{
protected:
    // The numbers are set to 0 first, since LoadLevel later takes its folder from LevelNumbers and
    // the files below are written to match season 0, level 0. The closing mark keeps the lines of
    // this preparation out of the tests' comparisons.
    void SetUp() override
    {
        LevelNumbers::GI().SetSeason(0);
        LevelNumbers::GI().SetLevel(0);
        WorldTest::SetUp();
        Put("Season0/doors.xml", Doors);
        Put("Season0/strings.xml", StringTable("season_text", "S"));
        Put("Season0/Levels/Level0/strings.xml", StringTable("level_text", "L"));
        PutAnimation("door_anim", "0.1 0.1", 40, 100);
        PutAnimation("background", "1", 2048, 1024);
        PutPlainThing("cup", "Hall", 10, 20, 0, "dimention_x=\"10\" dimention_y=\"10\" show_name=\"level_text\" info=\"level_text\"");
        Level fresh;
        Level::GI() = fresh;
        MarkLog();
    }

    // The level record goes back to its defaults, hero and enemy included, before the managers
    // that hold the characters and doors are deleted. The numbers are reset because some tests
    // change them and they outlive the fixture.
    void TearDown() override
    {
        Level fresh;
        Level::GI() = fresh;
        ProcessManager::DeleteInstance();
        MansManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        WorldTest::TearDown();
        LevelNumbers::GI().SetSeason(0);
        LevelNumbers::GI().SetLevel(0);
    }

    // Overwrites the same level.xml each time, so a test can load several versions in a row. The
    // mark is set just before the load, so a later Errors() or Plain() reports this load alone.
    void LoadLevel(const std::string& text)
    {
        Put("Season0/Levels/Level0/level.xml", text);
        MarkLog();
        Level::GI().Load(LevelNumbers::GI().GetLevelFolder() + "level.xml");
    }

    // The plain lines ("Load Location" and the like) since the mark.
    std::vector<std::string> Plain() const
    {
        std::vector<std::string> found;
        // rfind with position 0 can match at the start of the line alone, which makes it a test
        // for the prefix.
        for (const std::string& line : LinesSinceMarkOf(log.Lines()))
            if (line.rfind("Load ", 0) == 0)
                found.push_back(line);
        return found;
    }

    // Needs a log that has not shrunk since the mark; otherwise the start would lie past the end
    // of the list.
    std::vector<std::string> LinesSinceMarkOf(const std::vector<std::string>& lines) const
    {
        return std::vector<std::string>(lines.begin() + static_cast<long>(mark), lines.end());
    }

    // Hides the base's method of the same name and calls it, so the base's mark and the position
    // in the full list of lines, which Plain() uses, move together.
    void MarkLog()
    {
        WorldTest::MarkLog();
        mark = log.Lines().size();
    }

    // The manager receives the raw pointer and the tests never delete it themselves; they just
    // keep it for comparisons.
    static Man* AddMan(const char* name)
    {
        Man* man = new Man(name);
        MansManager::GI().GetMans().Add(man);
        return man;
    }

    // Index of the first log line that counts as new.
    size_t mark = 0;
};

// Fills in each attribute and list the loader reports on. Attic and d2 alone are listed as open,
// which leaves Hall and d1 to show that unlisted ones stay closed.
const char* const FullLevel =
    "<Level location=\"locations.xml\" doors=\"doors.xml\" info=\"About\" max_time=\"90.5\" num_tricks=\"3\""
    " completed_points=\"120\" backgraund_anim=\"background\" init_script=\"Scripts\\init\">"
    "<Locations><Location name=\"Attic\"/></Locations>"
    "<Doors><Door name=\"d2\"/></Doors>"
    "<Things><Thing>cup</Thing></Things>"
    "</Level>";

}  // namespace

TEST_F(LevelTest, ALevelFileRebuildsTheWorldInItsOrder)
{
    // Something of an earlier load that the new one must drop.
    LocationManager::GI().Get("Hall")->SetOpenFlag(true);
    // Gives the old scheduler a state that can be recognised: if the load kept that scheduler,
    // GetLuaState would still return it below.
    lua_State* L = luaL_newstate();
    ProcessManager::GI().SetLuaState(L);
    LoadLevel(FullLevel);
    // A new scheduler, which has no Lua state until the level is entered.
    EXPECT_EQ(ProcessManager::GI().GetLuaState(), nullptr);
    // The test owns this state. It is closed only after the load has replaced the scheduler that
    // pointed to it.
    lua_close(L);
    EXPECT_TRUE(Errors().empty()) << log.Text();
    // The order matters: the open lists look their names up in the location and door managers, so
    // both must be filled before anything can be opened.
    EXPECT_EQ(Plain(), (std::vector<std::string>{"Load Location", "Load Doors", "Load Open Location",
                                                 "Load Open Doors", "Load Things", "Load Mans"}));

    Level& level = Level::GI();
    EXPECT_EQ(level.info, "About");
    EXPECT_DOUBLE_EQ(level.maxTime, 90.5);
    EXPECT_DOUBLE_EQ(level.GetTimeLeft(), 90.5);
    EXPECT_EQ(level.GetNumTricksTotal(), 3);
    EXPECT_EQ(level.tricksLeft, 3);
    EXPECT_EQ(level.GetNumTricksDone(), 0);
    EXPECT_EQ(level.GetLevelComplitePoints(), 120);
    EXPECT_EQ(level.initScript, "Scripts\\init");
    ASSERT_NE(level.background.GetAnimation(), nullptr);
    EXPECT_EQ(level.background.GetAnimation()->GetDimention(), Point2DF(2048, 1024));

    // The managers are new: only the listed location and door are open.
    ASSERT_EQ(LocationManager::GI().Size(), 2u);
    EXPECT_FALSE(LocationManager::GI().Get("Hall")->IsOpen());
    EXPECT_TRUE(LocationManager::GI().Get("Attic")->IsOpen());
    EXPECT_FALSE(DoorsManager::GI().Get("d1")->IsOpen());
    EXPECT_TRUE(DoorsManager::GI().Get("d2")->IsOpen());
    EXPECT_NE(ThingsManager::GI().Get("cup"), nullptr);
    EXPECT_EQ(MansManager::GI().Size(), 0u);

    // The season's and the level's strings.xml go into two separate groups, GameSeason and
    // GameLevel.
    EXPECT_EQ(StringManager::GI().GetString("GameSeason", "season_text"), "S");
    EXPECT_EQ(StringManager::GI().GetString("GameLevel", "level_text"), "L");

    // Characters' arrivals show their texts through the level's thing-info
    // window, which this test has not: the level logs and shows nothing.
    MarkLog();
    ThingInfoDisplay::Show("text", Point2DF(1, 2));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Level->ShowThingInfo-> cannot find window Root/ThingInfoWindow"});
    EXPECT_FALSE(level.thingInfoShown);
}

TEST_F(LevelTest, TheStringGroupsAreRefilledAtEveryLoad)
{
    // An entry that is in no file, so it can disappear only if the load empties the group before
    // filling it.
    StringManager::GI().RecreateGroup("GameLevel")->Add("stale", "x");
    LoadLevel(FullLevel);
    Put("Season0/Levels/Level0/strings.xml", StringTable("other", "O"));
    LoadLevel(FullLevel);
    // One entry means that neither "stale" nor the first file's "level_text" is left beside
    // "other".
    EXPECT_EQ(StringManager::GI().GetGroup("GameLevel")->Size(), 1u);
    EXPECT_EQ(StringManager::GI().GetString("GameLevel", "other"), "O");
}

TEST_F(LevelTest, AnEmptyLevelElementKeepsTheDefaultsAndNamesEveryMissingAttribute)
{
    // Values that differ from the result, so the checks show that a missing text attribute clears
    // the field and does not leave the earlier level's text.
    Level::GI().info = "old";
    Level::GI().initScript = "old";
    LoadLevel("<Level/>");
    const Level& level = Level::GI();
    EXPECT_DOUBLE_EQ(level.maxTime, 180.0);
    // The time left starts at the full time, also when that time is the default.
    EXPECT_DOUBLE_EQ(level.timeLeft, 180.0);
    EXPECT_EQ(level.trickCount, 4);
    EXPECT_EQ(level.tricksLeft, 4);
    EXPECT_EQ(level.completedPoints, 10);
    EXPECT_EQ(level.background.GetAnimation(), nullptr);
    EXPECT_EQ(level.info, "");
    EXPECT_EQ(level.initScript, "");
    // One line for each missing attribute, in the order they are read. The text is the log's own
    // wording: the attribute written as init_script in the files is reported as start_script.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "ellement->Attribute(location)", "ellement->Attribute(doors)",
                            "ellement->Attribute(info)", "ellement->Attribute(max_time)",
                            "ellement->Attribute(num_tricks)", "ellement->Attribute(completed_points)",
                            "ellement->Attribute(backgraund_anim)", "ellement->Attribute(start_script)"}));
    // Without a location attribute there is no file to read, and the fixture's two locations are
    // gone as well.
    EXPECT_EQ(LocationManager::GI().Size(), 0u);
}

TEST_F(LevelTest, ANumberThatIsNoNumberKeepsItsDefault)
{
    // The three numbers are present but cannot be read: a word, a digit behind a letter and an
    // empty text. The empty info is a valid text and is not reported.
    LoadLevel("<Level location=\"locations.xml\" doors=\"doors.xml\" info=\"\" max_time=\"soon\" num_tricks=\"x3\""
              " completed_points=\"\" backgraund_anim=\"background\" init_script=\"s\"/>");
    EXPECT_DOUBLE_EQ(Level::GI().maxTime, 180.0);
    EXPECT_EQ(Level::GI().trickCount, 4);
    EXPECT_EQ(Level::GI().completedPoints, 10);
    // The same lines as for missing attributes, so the log does not tell a bad number from an
    // absent one.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"ellement->Attribute(max_time)", "ellement->Attribute(num_tricks)",
                                                  "ellement->Attribute(completed_points)"}));
}

TEST_F(LevelTest, TheOpenListsCountEverySiblingElementAndReportUnknownNames)
{
    LoadLevel("<Level location=\"locations.xml\" doors=\"doors.xml\" info=\"\" max_time=\"1\" num_tricks=\"1\""
              " completed_points=\"1\" backgraund_anim=\"background\" init_script=\"s\">"
              "<Locations><Other name=\"Hall\"/><Location name=\"Nowhere\"/><!-- c --><Door name=\"Attic\"/>"
              "</Locations>"
              "<Doors><Door name=\"d1\"/><Location name=\"d2\"/><Door/></Doors>"
              "</Level>");
    // The list starts at its first entry of the right name: "Other" before it
    // does not count, the "Door" after it does.
    EXPECT_FALSE(LocationManager::GI().Get("Hall")->IsOpen());
    EXPECT_TRUE(LocationManager::GI().Get("Attic")->IsOpen());
    EXPECT_TRUE(DoorsManager::GI().Get("d1")->IsOpen());
    EXPECT_TRUE(DoorsManager::GI().Get("d2")->IsOpen());
    // The unknown location gives two lines, the failed lookup and the complaint about the name.
    // The Door without a name gives three, because the lookup still goes ahead after the missing
    // attribute is reported. Neither stops the list: Attic comes after "Nowhere" and is opened.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "LocationManager->Get-> cannot find obj name = Nowhere", "illegal location name",
                            "ellement->Attribute(name)", "DoorsManager->Get-> cannot find obj name = ",
                            "illegal door name"}));
}

TEST_F(LevelTest, ADocumentWithoutALevelLoadsNoWorld)
{
    // Another root element, XML that breaks off, and an empty file are treated alike.
    for (const char* text : {"<Other location=\"locations.xml\"/>", "<Level location=", ""})
    {
        SCOPED_TRACE(text);
        // A full world comes first, so the zeros below prove that the failed load dropped it and
        // not merely that nothing was built.
        LoadLevel(FullLevel);
        LoadLevel(text);
        EXPECT_TRUE(Errors().empty()) << log.Text();
        EXPECT_EQ(LocationManager::GI().Size(), 0u);
        EXPECT_EQ(DoorsManager::GI().Size(), 0u);
        EXPECT_EQ(ThingsManager::GI().GetThings().Size(), 0u);
        EXPECT_EQ(Plain(), std::vector<std::string>());
    }
}

TEST_F(LevelTest, AFileThatCannotBeReadThrowsTheFileSourcesError)
{
    // Unlike a document without a level, which passes quietly, a file that is not there ends the
    // load with an exception.
    EXPECT_EQ(testsupport::ThrownText([] { Level::GI().Load("Season0\\Levels\\Level0\\missing.xml"); }),
              "FileLoader::Load-> cant open file Season0\\Levels\\Level0\\missing.xml");
}

namespace {

// A Game of its own in the test's folder, for the screens the level pushes
// and the progress document; the one of an earlier test goes first.
Game& FreshGame()
{
    // A test that needs a progress document must write Game.xml before calling this.
    if (Game::HasInstance())
        testsupport::DeleteGame();
    return Game::GI();
}

}  // namespace

TEST_F(LevelTest, TheBalanceIsReadOnceAndTheBonusListAppended)
{
    TiXmlDocument document;
    document.Parse("<Level min_points=\"5\" max_points=\"50\" wait_time=\"2.5\" bonus_time=\"7\" angry_speed=\"0.25\">"
                   "<EnemyAngyBonus><Bonus value=\"0.1\"/><Bonus/><!-- c --><Other value=\"0.3\"/></EnemyAngyBonus>"
                   "</Level>");
    Level& level = Level::GI();
    // The element belongs to the document, which therefore has to stay alive during the call.
    level.CommonLoad(document.FirstChildElement("Level"));
    EXPECT_EQ(level.minPoints, 5);
    EXPECT_EQ(level.maxPoints, 50);
    EXPECT_DOUBLE_EQ(level.waitTime, 2.5);
    EXPECT_DOUBLE_EQ(level.bonusTime, 7);
    EXPECT_FLOAT_EQ(level.angerDecay, 0.25f);
    // The Bonus without a value is logged and counts as 1.0, the XML comment is skipped, and the
    // element called Other still adds its 0.3.
    EXPECT_EQ(level.bonusList, (std::vector<float>{0.1f, 1.0f, 0.3f}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"ellement->Attribute(Bonus)"});

    // A second call appends; a null element reads nothing.
    level.CommonLoad(document.FirstChildElement("Level"));
    // Three entries from each call. Whoever needs a clean list has to empty it first.
    EXPECT_EQ(level.bonusList.size(), 6u);
    level.CommonLoad(nullptr);
    EXPECT_EQ(level.bonusList.size(), 6u);
    EXPECT_EQ(level.minPoints, 5);

    TiXmlDocument bare;
    bare.Parse("<Level/>");
    // An element without attributes is not the same as a null one: it puts the numbers back to
    // their defaults, so 5 becomes 20 and 50 becomes 100, while the bonus list keeps its six
    // entries.
    level.CommonLoad(bare.FirstChildElement("Level"));
    EXPECT_EQ(level.minPoints, 20);
    EXPECT_EQ(level.maxPoints, 100);
    EXPECT_DOUBLE_EQ(level.waitTime, 5.0);
    EXPECT_DOUBLE_EQ(level.bonusTime, 20.0);
    EXPECT_FLOAT_EQ(level.angerDecay, 0.1f);
    EXPECT_EQ(level.bonusList.size(), 6u);
}

TEST_F(LevelTest, TheRolesGoToCharactersByName)
{
    LoadLevel(FullLevel);
    Man* pilko = AddMan("Pilko");
    Man* other = AddMan("Other");
    Man* kelmo = AddMan("Kelmo");
    Level& level = Level::GI();

    // Lower case on purpose: the character was added as "Pilko" and is found all the same.
    level.SetMan("pilko");
    EXPECT_EQ(level.GetMan(), pilko);
    EXPECT_TRUE(pilko->controlled);
    // The level has no backpack of its own here; it hands out the hero's, which is why there is
    // none once the hero is null.
    EXPECT_EQ(level.GetBackpack(), &pilko->GetBackpack());

    level.SetMan("Other");
    EXPECT_EQ(level.GetMan(), other);
    EXPECT_FALSE(pilko->controlled);
    EXPECT_TRUE(other->controlled);

    // Nobody of that name: no hero, and the old one keeps his mark.
    MarkLog();
    level.SetMan("Nobody");
    EXPECT_EQ(level.GetMan(), nullptr);
    EXPECT_EQ(level.GetBackpack(), nullptr);
    EXPECT_TRUE(other->controlled);
    EXPECT_EQ(Errors(), std::vector<std::string>{"MansManager->Get-> cannot find obj name = Nobody"});

    level.SetManEnemy("Kelmo");
    EXPECT_EQ(level.GetManEnemy(), kelmo);
    // The enemy's role does not set the mark that the hero's role sets.
    EXPECT_FALSE(kelmo->controlled);
    level.SetManEnemy("Nobody");
    EXPECT_EQ(level.GetManEnemy(), nullptr);
}

TEST_F(LevelTest, ScriptMethodsTraceBeforeTheyAct)
{
    Level& level = Level::GI();
    // With one trick left, the two subtractions in the table lead to 0 and then to -1.
    level.tricksLeft = 1;
    LevelNumbers::GI().SetSeason(2);
    LevelNumbers::GI().SetLevel(5);
    // The record says 0 and 0 while LevelNumbers says 2 and 5, so a getter's answer shows which of
    // the two it reads.
    level.SetSeasonLevel(0, 0);

    struct Case
    {
        const char* trace;  // "" for a method without one
        std::function<void()> call;
        // Runs after the call and looks at its effect. Getters compare their result inside the
        // call, and their check merely returns true.
        std::function<bool()> check;
    };
    // The cases share one level and run from top to bottom, so their order is part of the test:
    // the second subtraction relies on the first.
    const Case cases[] = {
        {"ScriptGetNumTricks", [&] { EXPECT_EQ(level.GetNumTricks(), 1); }, [] { return true; }},
        {"ScriptSubNumTricks", [&] { level.SubNumTricks(); }, [&] { return level.tricksLeft == 0; }},
        // No lower bound.
        {"ScriptSubNumTricks", [&] { level.SubNumTricks(); }, [&] { return level.tricksLeft == -1; }},
        {"SetManControl", [&] { level.SetManControl(true); }, [&] { return level.control; }},
        {"ScriptSetEnemySeeHero", [&] { level.SetEnemySeeHero(true); }, [&] { return level.enemySeesHero; }},
        {"ScriptSetEnemySeeHero", [&] { level.SetEnemySeeHero(false); }, [&] { return !level.enemySeesHero; }},
        {"ScriptEnableCommonLevelEndBehavior 1", [&] { level.EnableCommonLevelEndBehavior(true); },
         [&] { return level.automaticEnd; }},
        {"ScriptEnableCommonLevelEndBehavior 0", [&] { level.EnableCommonLevelEndBehavior(false); },
         [&] { return !level.automaticEnd; }},
        // The loading screen's numbers, not the record's.
        {"ScriptGetSeason", [&] { EXPECT_EQ(level.GetSeason(), 2); }, [&] { return level.GetCurrentSeason() == 0; }},
        {"ScriptGetLevel", [&] { EXPECT_EQ(level.GetLevel(), 5); }, [&] { return level.GetCurrentLevel() == 0; }},
        {"", [&] { EXPECT_EQ(level.GetSeasonFolder(), "Season2\\"); }, [] { return true; }},
        {"", [&] { EXPECT_EQ(level.GetLevelFolder(), "Season2\\Levels\\Level5\\"); }, [] { return true; }},
        {"", [&] { EXPECT_EQ(level.GetPoints(), 0); }, [] { return true; }},
        {"", [&] { EXPECT_EQ(level.GetLevelComplitePoints(), 0); }, [] { return true; }},
        {"", [&] { level.FinishGame(true, "ignored"); }, [&] { return level.winStage == 1; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trace);
        // Marked for each case, so the comparison also fails if a call writes more than its one
        // line.
        MarkLog();
        c.call();
        EXPECT_TRUE(c.check());
        // An empty trace expects an empty list, which proves that such a method writes no info
        // line at all.
        const std::vector<std::string> want =
            *c.trace ? std::vector<std::string>{std::string("FsL->") + c.trace} : std::vector<std::string>{};
        EXPECT_EQ(Infos(), want);
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(LevelTest, ALostGamePushesTheLoseScreenAtOnce)
{
    Game& game = FreshGame();
    // Leaves out whatever creating the Game has logged, as the next comparison wants exactly one
    // error.
    MarkLog();
    testsupport::CountingState lose("StateGameLose");
    Level::GI().FinishGame(false, "");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Level->FinishGame-> no lose screen"});
    EXPECT_TRUE(game.GetStack().empty());

    // The lose screen is the second of the three entries. The state is pushed inside FinishGame,
    // so no ExecuteRequest is needed before looking at the stack.
    Level::SetResultScreens({nullptr, &lose, nullptr});
    Level::GI().FinishGame(false, "text");
    // The screen is a local of this test, so its registration is withdrawn early, before a failing
    // ASSERT can leave the function.
    Level::SetResultScreens({});
    ASSERT_EQ(game.GetStack().size(), 1u);
    EXPECT_EQ(game.GetStack().back(), &lose);
    EXPECT_EQ(lose.entered, 1);
    EXPECT_EQ(Level::GI().winStage, 0);
    // Takes the local screen off the stack before it is destroyed.
    game.PopState();
}

TEST_F(LevelTest, TheProgressElementOfASeasonAndLevel)
{
    dir.Write("Game.xml", "<Game><Season1><Level2 points=\"7\"/></Season1><Season0/></Game>");
    FreshGame();
    Level& level = Level::GI();
    level.SetSeasonLevel(1, 2);
    // Uses the season and level of the record, set to 1 and 2 above, whereas the free function
    // below takes them as arguments.
    ASSERT_NE(level.GetProgressElement(), nullptr);
    EXPECT_STREQ(level.GetProgressElement()->Attribute("points"), "7");
    // Three ways to find nothing: a season without that level, an empty season and a season that
    // is not in the document. Each returns null.
    EXPECT_EQ(FindLevelProgressElement(1, 3), nullptr);
    EXPECT_EQ(FindLevelProgressElement(0, 2), nullptr);
    EXPECT_EQ(FindLevelProgressElement(3, 2), nullptr);
    // A changed file needs a new Game to be seen. With another root element even the pair found
    // before gives null.
    dir.Write("Game.xml", "<Other/>");
    FreshGame();
    EXPECT_EQ(FindLevelProgressElement(1, 2), nullptr);
}

namespace {

// The staged runtime data in folder mode, on a recording device, with the
// season's and level's resources loaded the way the loading screen loads
// them.
class DemoLevel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::StartResources(true, "InternalEngineResources\\resourse_description");
        ResourceRegistry::GI().ReadDescriptionFile("cursor_resourse_description");
        // The names every season asks for (the backpack's animations, the
        // mini-map markers), as the status bar describes them at start.
        ResourceRegistry::GI().ReadDescriptionFile("statusbar_resourse_description");
        // The level's scripts are listed with its resources; the Game object
        // registers their loader in the program.
        ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
        testsupport::StartFrame(frame);
        EngineSettings::GI().Load("EngineSettings.xml");
        LevelNumbers::GI().SetSeason(0);
        LevelNumbers::GI().SetLevel(0);
        Level fresh;
        Level::GI() = fresh;

        // Both LoadAll calls get the address of this one counter.
        int counter = 0;
        std::vector<ResourceCP> seasonList, levelList;
        ResourceGroup* season = ResourceGroupManager::GI().GetGroup("GameSeason");
        ResourceGroup* level = ResourceGroupManager::GI().GetGroup("GameLevel");
        season->ReadResourceList(LevelNumbers::GI().GetSeasonFolder() + "Res\\res.xml", seasonList);
        level->ReadResourceList(LevelNumbers::GI().GetLevelFolder() + "Res\\res.xml", levelList);
        season->LoadAll(seasonList, &counter);
        level->LoadAll(levelList, &counter);
        // A failed ASSERT in SetUp keeps the test body from running, so a broken resource is
        // reported here and not as a confusing level error. TearDown still runs.
        ASSERT_TRUE(log.Errors().empty()) << log.Text();
    }

    // Goes from user to used: first the world's objects, then the resources they show, and the
    // frame that was running when those were loaded comes last.
    void TearDown() override
    {
        testsupport::StopWorld();
        testsupport::ResetResources();
        frame.Release();
    }

    // The error lines, less the one that way finding writes for every walk
    // into another room: it looks up the target door "NoName" that such a
    // walk names.
    std::vector<std::string> Errors() const { return testsupport::WithoutWayTargetMisses(log.Errors()); }

    testsupport::RuntimeView runtime{RUNTIME_DIR};
    testsupport::LogCapture log;
    // Declared before frame, so it is destroyed after it and the recording outlives the frame that
    // uses it.
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
};

}  // namespace

TEST_F(DemoLevel, TheFirstLevelOfTheDemoReadsWithoutAnError)
{
    Level& level = Level::GI();
    level.Load(LevelNumbers::GI().GetLevelFolder() + "level.xml");
    // No mark is set in this fixture, so both comparisons in the test cover the log from the
    // fixture's creation on.
    EXPECT_EQ(Errors(), std::vector<std::string>()) << log.Text();

    // Just lower bounds, so the demo's balance can be changed without touching the test.
    EXPECT_GT(level.GetTimeLeft(), 0);
    EXPECT_GT(level.GetNumTricksTotal(), 0);
    EXPECT_GT(level.GetLevelComplitePoints(), 0);
    EXPECT_FALSE(level.initScript.str().empty());
    ASSERT_NE(level.background.GetAnimation(), nullptr);
    EXPECT_GT(level.background.GetAnimation()->GetDimention().x, 1024);
    // Counts the open locations: at least one name in the level's list must have matched a loaded
    // location.
    int open = 0;
    for (auto& entry : LocationManager::GI())
        open += entry.second->IsOpen() ? 1 : 0;
    EXPECT_GT(open, 0);
    EXPECT_GT(ThingsManager::GI().GetThings().Size(), 0u);
    // The two roles that entering the level gives.
    level.SetMan("Pilko");
    level.SetManEnemy("Kelmo");
    EXPECT_NE(level.GetMan(), nullptr);
    EXPECT_NE(level.GetManEnemy(), nullptr);
    // Repeated because a role given to an unknown name also writes an error.
    EXPECT_EQ(Errors(), std::vector<std::string>()) << log.Text();
}
