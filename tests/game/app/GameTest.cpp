/*
 * These tests cover the Game object and the level balance it loads: reading and saving its two XML
 * documents, registering the script loader and the resource groups, and drawing the top state.
 * Game is a process-wide singleton that reads its documents when it is made, so a test first
 * writes its files and then calls MakeGame, which replaces any Game left by an earlier test. The
 * save tests check that a file is either replaced whole or left as it was. The last test feeds
 * LevelBalance directly with XML fragments and compares values and error lines.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/Game.h"
#include "game/app/LevelBalance.h"
#include "game/world/Level.h"
#include "script/ScriptLoader.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadFile;

namespace {

const char* const progress =
    "<Game><Season0><Level0 points=\"3\" tricks=\"1\" is_completed=\"false\" is_open=\"true\"/></Season0></Game>";
const char* const settings = "<Game music_volume=\"0.5\" sound_volume=\"1\" mouse_sensitivity=\"1\"/>";

// A fresh Game made in a folder of the test's: the one of an earlier test is
// deleted first. The log starts after the Game, so it holds only what the
// test itself causes.
class GameObject : public ::testing::Test
{
protected:
    // Files a test wants the Game to find must be written before this call. The current directory
    // is changed first, because the Game looks for its documents there.
    void MakeGame()
    {
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        FileLoader::GI().ScanFolder("res");
        // GI() would make a Game if none existed, so the check keeps this from building one just
        // to delete it.
        if (Game::HasInstance())
        {
            delete &Game::GI();
            Game::ResetInstance();
        }
        game = &Game::GI();
        log = std::make_unique<testsupport::LogCapture>();
    }

    std::string Path(const char* name) const { return dir.Path() + "/" + name; }

    testsupport::TempDir dir;
    // Declared after the folder and so destroyed before it, which restores the old current
    // directory first.
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    std::unique_ptr<testsupport::LogCapture> log;
    // Not owned: the Game lives on after the test until the next MakeGame deletes it.
    Game* game = nullptr;
};

// A state that remembers the layer of each Draw call, so a test can tell both whether it was drawn
// and where.
class Drawn : public GameState<Game>
{
public:
    Drawn() : GameState<Game>("Drawn") {}
    void Draw(GraphicsLayer* layer) override { layers.push_back(layer); }
    std::vector<GraphicsLayer*> layers;
};

// Lets writes of this process grow a file to `bytes` at most while it lives;
// a write beyond fails (the signal that would end the process is ignored).
class FileSizeLimit
{
public:
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may raise
    // the soft one again without special rights.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process; when it is ignored, the oversized write returns an
        // error that the save can report.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler, so the default action is not in force
        // while the low limit still applies.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// Pairs a file name with its getter and its save call, so that the save tests run the same checks
// on both documents.
struct Document
{
    const char* file;
    std::function<TiXmlDocument&(Game&)> get;
    std::function<bool(Game&)> save;
};

// The getters spell out their reference return type. A lambda without it would return a copy, and
// the tests would change that copy instead of the document the Game saves.
const Document documents[] = {
    {"Game.xml", [](Game& g) -> TiXmlDocument& { return g.GetProgressDocument(); },
     [](Game& g) { return g.SaveProgressDocument(); }},
    {"GameSettings.xml", [](Game& g) -> TiXmlDocument& { return g.GetSettingsDocument(); },
     [](Game& g) { return g.SaveSettingsDocument(); }},
};

}  // namespace

TEST_F(GameObject, StartsWithItsDocumentsLoaderAndGroups)
{
    dir.Write("Game.xml", progress);
    dir.Write("GameSettings.xml", settings);
    MakeGame();

    EXPECT_EQ(game->GetName(), "ResourceGroupManager");
    // The handle passes a missing element along as null, so a wrong document fails at the
    // assertion below instead of crashing in the middle of the chain.
    const TiXmlElement* level =
        TiXmlHandle(&game->GetProgressDocument()).FirstChild("Game").FirstChild("Season0").FirstChild("Level0").ToElement();
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->Attribute("points"), "3");
    const TiXmlElement* root = game->GetSettingsDocument().FirstChildElement("Game");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Attribute("music_volume"), "0.5");

    EXPECT_EQ(ResourceRegistry::GI().FindLoader("lua"), &ScriptLoader::GI());
    // The extension is looked up without regard to case.
    EXPECT_EQ(ResourceRegistry::GI().FindLoader("LUA"), &ScriptLoader::GI());
    ResourceGroupManager& groups = ResourceGroupManager::GI();
    bool autoCreate = groups.GetAutoCreate();
    // With automatic creation on, asking for a group could make it and the check would prove
    // nothing. The old setting is put back because the manager is shared by the whole process.
    groups.SetAutoCreate(false);
    for (const char* group : {"GameLevel", "Game", "LevelCash", "GameSeason"})
        EXPECT_NE(groups.GetGroup(group), nullptr) << group;
    groups.SetAutoCreate(autoCreate);

    Drawn screen;
    game->PushState(&screen);
    EXPECT_EQ(screen.GetOwner(), game);
    // The screen is a local object, so it must leave the stack before the test ends and destroys
    // it.
    game->PopState();

    try
    {
        // The constructor refuses a second instance by throwing a QFString, and the check after
        // the handler shows that the first Game is still the registered one.
        new Game();
        FAIL() << "a second Game was made";
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Cannot create instance of ResourceGroupManager");
    }
    EXPECT_EQ(&Game::GI(), game);
}

TEST_F(GameObject, MissingFilesGiveEmptyDocuments)
{
    MakeGame();
    EXPECT_EQ(game->GetProgressDocument().FirstChild(), nullptr);
    EXPECT_EQ(game->GetSettingsDocument().FirstChild(), nullptr);
}

TEST_F(GameObject, SavingReplacesTheWholeFile)
{
    dir.Write("Game.xml", progress);
    dir.Write("GameSettings.xml", settings);
    MakeGame();
    for (const Document& d : documents)
    {
        SCOPED_TRACE(d.file);
        // The change is made in memory only. Loading the file into a separate document afterwards
        // proves that the save reached the disk.
        d.get(*game).FirstChildElement("Game")->SetAttribute("saved", "yes");
        ASSERT_TRUE(d.save(*game));
        TiXmlDocument again;
        ASSERT_TRUE(again.LoadFile(Path(d.file).c_str()));
        EXPECT_STREQ(again.FirstChildElement("Game")->Attribute("saved"), "yes");
        EXPECT_TRUE(ReadFile(Path(d.file) + ".tmp").empty()) << "no temporary file is left";
    }
}

TEST_F(GameObject, AFailedSaveLeavesTheOldFileWhole)
{
    dir.Write("Game.xml", progress);
    dir.Write("GameSettings.xml", settings);
    MakeGame();
    for (const Document& d : documents)
    {
        SCOPED_TRACE(d.file);
        const std::string before = ReadFile(Path(d.file));
        // Far more than the limit below lets through.
        d.get(*game).FirstChildElement("Game")->SetAttribute("padding", std::string(4096, 'x').c_str());
        // Starts as true, so the false expected below can only come from the save itself.
        bool saved = true;
        {
            // The padding alone is 4096 bytes against a limit of 64, so the write has to fail
            // partway. The inner block lifts the limit before the checks, which may write output
            // of their own.
            FileSizeLimit limit(64);
            saved = d.save(*game);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadFile(Path(d.file)), before);
        // Opening the file is the test for existence here, since reading a missing file and
        // reading an empty one could look alike.
        EXPECT_FALSE(std::ifstream(Path(d.file) + ".tmp").good()) << "the partial file is removed";
    }
}

TEST_F(GameObject, SoundPathsAreUnderResUnderscore)
{
    // The function is static and needs no Game, so this test does not call MakeGame.
    EXPECT_EQ(Game::GetResPath("Music\\main.wav"), "res_\\Music\\main.wav");
    EXPECT_EQ(Game::GetResPath("Sound\\click.wav"), "res_\\Sound\\click.wav");
}

TEST_F(GameObject, DrawsTheTopStateIntoTheLayerGame)
{
    MakeGame();
    Drawn screen;
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    // Layers stay for the life of the process, so the case without a layer can be tried only if
    // nothing has made "Game" yet. In a run where it already exists, this block is skipped.
    if (!layers.GetLayer("Game"))
    {
        game->PushState(&screen);
        EXPECT_NO_THROW(game->Draw());
        EXPECT_TRUE(screen.layers.empty()) << "no layer, no drawing";
        // Popped again so that the check after this block meets an empty stack.
        game->PopState();
        layers.CreateLayer("Game", 0, Point2DF(1024, 768), true, true);
    }
    EXPECT_NO_THROW(game->Draw()) << "an empty stack draws nothing";
    game->PushState(&screen);
    game->Draw();
    // Comparing the whole list also proves that one Draw of the game draws the state exactly once.
    EXPECT_EQ(screen.layers, std::vector<GraphicsLayer*>{layers.GetLayer("Game")});
    game->PopState();
}

TEST_F(GameObject, LoadsTheBalanceOfTheResourceSettings)
{
    // Every number differs from the defaults used in the LevelBalance test below, so a value that
    // was not read would show.
    dir.Write("res/settings.xml",
              "<Game><Level min_points=\"10\" max_points=\"50\" wait_time=\"2.5\" bonus_time=\"8\""
              " angry_speed=\"0.25\"><EnemyAngyBonus><Bonus value=\"0.1\"/><Bonus value=\"0.2\"/>"
              "</EnemyAngyBonus></Level></Game>");
    MakeGame();
    // The level keeps appending bonus lists: look at what this load added.
    const size_t bonusesBefore = Level::GI().GetBalance().bonuses.size();
    game->LoadCommonSettings();
    // This is a copy, so cutting the older bonuses off leaves the level's own balance alone. If
    // five were there before, the load makes seven and the erase leaves the last two, 0.1 and 0.2.
    LevelBalance balance = Level::GI().GetBalance();
    balance.bonuses.erase(balance.bonuses.begin(), balance.bonuses.begin() + bonusesBefore);
    EXPECT_EQ(balance.min_points, 10);
    EXPECT_EQ(balance.max_points, 50);
    EXPECT_DOUBLE_EQ(balance.wait_time, 2.5);
    EXPECT_DOUBLE_EQ(balance.bonus_time, 8.0);
    EXPECT_FLOAT_EQ(balance.angry_speed, 0.25f);
    EXPECT_EQ(balance.bonuses, (std::vector<float>{0.1f, 0.2f}));
    EXPECT_TRUE(log->Errors().empty());
}

TEST_F(GameObject, WithoutTheResourceSettingsTheStartFails)
{
    MakeGame();
    // There is no res/settings.xml in the folder, and unlike the two documents, which are simply
    // empty when missing, this file is required.
    EXPECT_THROW(game->LoadCommonSettings(), QFString);
}

TEST(LevelBalance, DefaultsErrorLinesAndBonusList)
{
    // One document with the balance and the exact error lines, in order, that loading it must
    // give.
    struct Case
    {
        const char* what;
        std::string xml;  // the document; its "Level" inside "Game" is read
        LevelBalance expected;
        std::vector<std::string> errors;
    };
    LevelBalance defaults;
    // Builds an expected balance that has default numbers and the given bonus list.
    auto with = [](std::vector<float> bonuses) {
        LevelBalance b;
        b.bonuses = std::move(bonuses);
        return b;
    };
    // The order is that in which the attributes are read, as the whole list is compared.
    const std::vector<std::string> allFive = {
        "ellement->Attribute(min_points)", "ellement->Attribute(max_points)", "ellement->Attribute(wait_time)",
        "ellement->Attribute(bonus_time)", "ellement->Attribute(angry_speed)"};
    // These equal the defaults, for example 20 and 100 points, so rows that use them can expect a
    // default balance that differs only in its bonuses.
    const char* const values = "min_points=\"20\" max_points=\"100\" wait_time=\"5\" bonus_time=\"20\" angry_speed=\"0.1\"";
    // A Level that is absent altogether logs nothing, while an empty one logs a line for each of
    // the five attributes. A Bonus without a value keeps its place as 1.0 and logs one line,
    // giving 0.1, 1.0, 0.3. The list starts at the first Bonus and then takes elements of any
    // name: Other stands before it and is skipped, while Extra follows it and adds 0.7.
    const Case cases[] = {
        {"no Level", "<Game/>", defaults, {}},
        {"empty Level", "<Game><Level/></Game>", defaults, allFive},
        {"not numbers", "<Game><Level min_points=\"many\" max_points=\"x\" wait_time=\"\" bonus_time=\"y\""
                        " angry_speed=\"z\"/></Game>",
         defaults, allFive},
        {"a missing value",
         std::string("<Game><Level ").append(values).append("><EnemyAngyBonus><Bonus value=\"0.1\"/><Bonus/>"
                                                            "<Bonus value=\"0.3\"/></EnemyAngyBonus></Level></Game>"),
         with({0.1f, 1.0f, 0.3f}),
         {"ellement->Attribute(Bonus)"}},
        {"every element after the first Bonus counts, comments do not",
         std::string("<Game><Level ").append(values).append("><EnemyAngyBonus><Other value=\"9\"/><Bonus value=\"0.5\"/>"
                                                            "<!-- note --><Extra value=\"0.7\"/>text</EnemyAngyBonus>"
                                                            "</Level></Game>"),
         with({0.5f, 0.7f}),
         {}},
        {"no list", std::string("<Game><Level ").append(values).append("/></Game>"), defaults, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new capture for each row, so the errors compared are those of this document alone.
        testsupport::LogCapture log;
        TiXmlDocument document;
        document.Parse(c.xml.c_str());
        const TiXmlElement* game = document.FirstChildElement("Game");
        ASSERT_NE(game, nullptr);
        LevelBalance balance;
        // For the row without a Level this passes null, which Load must accept and leave the
        // defaults untouched.
        balance.Load(game->FirstChildElement("Level"));
        EXPECT_EQ(balance.min_points, c.expected.min_points);
        EXPECT_EQ(balance.max_points, c.expected.max_points);
        EXPECT_DOUBLE_EQ(balance.wait_time, c.expected.wait_time);
        EXPECT_DOUBLE_EQ(balance.bonus_time, c.expected.bonus_time);
        EXPECT_FLOAT_EQ(balance.angry_speed, c.expected.angry_speed);
        EXPECT_EQ(balance.bonuses, c.expected.bonuses);
        EXPECT_EQ(log.Errors(), c.errors);
    }
}
