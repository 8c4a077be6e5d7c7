// The loading screen: the season and level numbers, and the level loaded on
// its worker thread behind the bar, on the staged runtime data (the demo
// level) and on small seasons of the test's own, whose resources are of a
// kind ("gate") that can hold the worker or throw.

#include <CEGUI/CEGUI.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/resources/Loader.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/characters/CommonMan.h"
#include "game/characters/Man.h"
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
#include "platform/window/Process.h"
#include "screens/states/LevelLoad.h"
#include "screens/states/StateMainMenuChange.h"
#include "script/ProcessManager.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestSupport.h"

namespace fs = boost::filesystem;

TEST(LevelLoad, KnowsNoLoadBeforeItsFirst)
{
    LevelLoad fresh;
    EXPECT_EQ(fresh.GetLoadedSeason(), -1);
    EXPECT_EQ(fresh.GetLoadedLevel(), -1);
}

// Unnamed objects share one name, and resources made without a description
// one type: the window thread and the worker make and drop such objects at
// the same time while a level loads, so those texts are never counted.
TEST(LoadingScreenThreads, SharedDefaultTextsAreCopiedOnBothThreadsAtOnce)
{
    // Each round makes an unnamed object, copies its name and drops both. If the shared text were
    // counted, two threads would change one counter without a lock, and a lost step could free the
    // text while it is in use.
    auto churn = [] {
        for (int i = 0; i < 20000; ++i)
        {
            CommonImage image;
            QFString name = image.GetName();
        }
    };
    std::thread other(churn);
    churn();
    other.join();
    // This copy stays alive while the count is read. A counted text would then show at least 2,
    // one for the shared text and one for the copy, so a count of 1 shows that copying leaves it
    // alone.
    const QFString kept = NamedObj::NoName();
    EXPECT_EQ(kept, "NoName");
    EXPECT_EQ(NamedObj::NoName().GetRep().GetCount(), 1);
    EXPECT_EQ(Resource::UnknownType().GetRep().GetCount(), 1);
}

namespace {

// What the test's gate resources do when the worker makes them: the one
// named holdAt waits until released; the one named throwAt throws a kind of
// exception that is not the engine's.
struct Gates
{
    // The three ways to fail differ in what the catcher can learn: an object with what(), a bare
    // character string, and an int that carries no text.
    enum Throw
    {
        StdException,
        Text,
        Other,
    };

    // Guards the lists and the two flags, which the worker and the test's thread both touch during
    // a load. Tests set holdAt, throwAt and kind without it, before the load that reads them
    // starts.
    std::mutex lock;
    std::condition_variable changed;
    std::string holdAt;
    // Set when the worker reaches the gate and not cleared again until the next SetUp, so it says
    // that the gate was reached, not that the worker is still there.
    bool holding = false;
    // Stays true once set, so a gate reached after the release does not stop the worker at all.
    bool released = false;
    std::string throwAt;
    Throw kind = StdException;
    // Names in the order the worker began them. A name is added before the gate holds or throws,
    // so a held or failed resource is in the list too.
    std::vector<std::string> made;
    std::vector<std::string> destroyed;

    void Release()
    {
        // The flag changes under the lock so that the worker cannot miss it between testing the
        // flag and going to sleep. With nobody waiting the call has no effect beyond the flag,
        // which lets TearDown always make it.
        std::lock_guard<std::mutex> guard(lock);
        released = true;
        changed.notify_all();
    }

    // Waits until the worker holds at holdAt; false after a few seconds.
    bool WaitHolding()
    {
        std::unique_lock<std::mutex> guard(lock);
        // The condition is tested before sleeping and after every wake, so a gate reached before
        // this call counts and a chance wake does not. The wait lasts at most 20 seconds and then
        // gives the condition's last value.
        return changed.wait_for(guard, std::chrono::seconds(20), [this] { return holding; });
    }

    bool WasMade(const std::string& name)
    {
        // The worker may be adding to the list at this moment, so even a look needs the lock.
        std::lock_guard<std::mutex> guard(lock);
        return std::find(made.begin(), made.end(), name) != made.end();
    }

    bool WasDestroyed(const std::string& name)
    {
        std::lock_guard<std::mutex> guard(lock);
        return std::find(destroyed.begin(), destroyed.end(), name) != destroyed.end();
    }
};

// Global because gates are destroyed by resource groups and made by the loader, with no way to
// hand either a pointer to the running test. SetUp resets it, since it lasts through all the
// tests.
Gates gates;

class Gate : public Resource
{
public:
    explicit Gate(const ResourceCP& description) : Resource(description) {}
    ~Gate() override
    {
        // A gate can be destroyed on the worker's thread, when a load empties a group, or on the
        // test's own, so the list is locked here as well.
        std::lock_guard<std::mutex> guard(gates.lock);
        gates.destroyed.push_back(name.str());
    }
};

class GateLoader : public Loader<Gate>
{
public:
    ~GateLoader()
    {
        // The table may hold one gate under several entries. The set keeps each pointer once, so
        // that no gate is deleted twice.
        std::set<Gate*> held;
        for (auto& entry : GetResources())
            held.insert(entry.second);
        for (Gate* gate : held)
            delete gate;
    }

    // Runs on whichever thread loads the list. It notes the name, then waits if this is the gate
    // to hold, then throws if this is the gate to break, and otherwise makes the resource.
    Gate* CreateResource(const ResourceCP& description) override
    {
        const std::string name = description.GetName().str();
        {
            std::unique_lock<std::mutex> guard(gates.lock);
            gates.made.push_back(name);
            if (name == gates.holdAt)
            {
                gates.holding = true;
                gates.changed.notify_all();
                // The wait gives up the mutex while it sleeps, so the test can call WasMade or
                // Release during the hold. The window's thread is not stopped by it.
                gates.changed.wait(guard, [] { return gates.released; });
            }
        }
        // The lock's block has ended by now, so the exception leaves without the mutex being held.
        if (name == gates.throwAt)
        {
            switch (gates.kind)
            {
            case Gates::StdException:
                throw std::runtime_error("the gate broke");
            case Gates::Text:
                throw "the gate is stuck";
            case Gates::Other:
                throw 7;
            }
        }
        return new Gate(description);
    }

    Gate* GetGuarantee() override { return nullptr; }
};

std::string GateList(const std::vector<std::string>& names)
{
    // {"l71"} gives <Resources><Resource name="l71" loader="gate"/></Resources>, and an empty list
    // gives a root with no children. Names go in unescaped, so they must hold no XML characters.
    std::string text = "<Resources>";
    for (const std::string& name : names)
        text += "<Resource name=\"" + name + "\" loader=\"gate\"/>";
    return text + "</Resources>";
}

// A level file that holds no level: the load completes with an empty world.
const char* const kEmptyLevel = "<NoLevel/>";

const Rect2D kScreen(0, 0, 1024, 768);

// The staged runtime with seasons 7 and 8 of the test's own beside the
// demo's: a folder whose "res" links every entry of the runtime's.
class LoadView
{
public:
    LoadView()
    {
        const fs::path runtime(RUNTIME_DIR);
        fs::create_directories(fs::path(dir.Path()) / "res");
        for (const fs::directory_entry& entry : fs::directory_iterator(runtime / "res"))
            fs::create_symlink(entry.path(), fs::path(dir.Path()) / "res" / entry.path().filename());
        for (const char* name : {"EngineSettings.xml", "Game.xml", "GameSettings.xml"})
            if (fs::exists(runtime / name))
                fs::copy_file(runtime / name, fs::path(dir.Path()) / name);

        // Season 7: two season resources; level 1 one more, level 2 none;
        // level 3 has no level file, level 4 no resource list.
        Write("Season7\\Res\\res.xml", GateList({"s7a", "s7b"}));
        Write("Season7\\Levels\\Level1\\Res\\res.xml", GateList({"l71"}));
        Write("Season7\\Levels\\Level1\\level.xml", kEmptyLevel);
        Write("Season7\\Levels\\Level2\\Res\\res.xml", GateList({}));
        Write("Season7\\Levels\\Level2\\level.xml", kEmptyLevel);
        Write("Season7\\Levels\\Level3\\Res\\res.xml", GateList({}));
        Write("Season7\\Levels\\Level4\\level.xml", kEmptyLevel);
        // Season 8: both lists empty.
        Write("Season8\\Res\\res.xml", GateList({}));
        Write("Season8\\Levels\\Level1\\Res\\res.xml", GateList({}));
        Write("Season8\\Levels\\Level1\\level.xml", kEmptyLevel);
        // Season 9: the demo's first season with a resource list of its own,
        // as an author writes one: its doors' animations only.
        Write("Season9\\Res\\res.xml",
              "<Resources><Resource name=\"Season0\\Anim\\Doors\\wood_close\" loader=\"ianim\"/>"
              "<Resource name=\"Season0\\Anim\\Doors\\wood_lock\" loader=\"ianim\"/></Resources>");
        // Its folders are real, its files links: the file source lists a
        // folder reached through two links only once.
        const fs::path demo = runtime / "res" / "Season0";
        for (fs::recursive_directory_iterator it(demo), end; it != end; ++it)
        {
            const fs::path relative = fs::relative(it->path(), demo);
            const fs::path to = fs::path(dir.Path()) / "res" / "Season9" / relative;
            if (relative == "Res")
                it.disable_recursion_pending();
            else if (fs::is_directory(it->path()))
                fs::create_directories(to);
            else
                fs::create_symlink(it->path(), to);
        }
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
    }

    ~LoadView()
    {
        // The old current folder comes back before the temporary one is taken apart.
        here.reset();
        // Errors of the removals land here and are dropped, since a destructor must not throw.
        boost::system::error_code ec;
        // The links go before the temporary folder is deleted, so that the deletion cannot follow
        // them into the runtime's data. symlink_status looks at the link itself and not at its
        // target, and remove takes away only the link.
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(dir.Path()) / "res"))
            if (fs::is_symlink(entry.symlink_status()))
                fs::remove(entry.path(), ec);
    }

private:
    void Write(std::string name, const std::string& text)
    {
        // Names are written here with backslashes, as in the game's own paths, and turned into
        // slashes for the file system: Season7\\Res\\res.xml is written as
        // res/Season7/Res/res.xml.
        std::replace(name.begin(), name.end(), '\\', '/');
        dir.Write("res/" + name, text);
    }

    // Members are destroyed in reverse order, so the folder must be declared before the object
    // that makes it the current one.
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
};

// Lets go of what the loads put into the level's groups.
void EmptyLevelGroups()
{
    for (const char* name : {GameNames::LevelCash, GameNames::GameSeason, GameNames::GameLevel})
        ResourceGroupManager::GI().GetGroup(name)->UnloadAll();
}

class LoadingScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gates.holdAt.clear();
        gates.throwAt.clear();
        gates.holding = false;
        gates.released = false;
        gates.made.clear();
        gates.destroyed.clear();

        ASSERT_NO_FATAL_FAILURE(testsupport::StartScreens(frame, log));
        ResourceRegistry::GI().RegisterLoader("gate", &gateLoader);
        // The layers the application draws the level and the bar into.
        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        for (const char* name : {"Game", "MiniMap", "GuiThird"})
            if (!layers.GetLayer(name))
                layers.CreateLayer(name, 0, Point2DF(1024, 768), true, true);
        layers.SetGraphics(&frame);
        testsupport::StartLevelScreen();
        Level::SetResultScreens({});
        Cursor::GI().Init(nullptr, kScreen, true);
        LevelLoad::GI().Init();
        season = LevelNumbers::GI().GetSeason();
        level = LevelNumbers::GI().GetLevel();
    }

    void TearDown() override
    {
        gates.Release();
        LevelLoad::GI().StopWorker();
        if (Game::GI().GetCurrentState())
            Game::GI().PopState();
        LevelNumbers::GI().SetSeason(season);
        LevelNumbers::GI().SetLevel(level);
        testsupport::StopLevelScreen();
        testsupport::StopScreens(frame, [] {
            GraphicsLayerManager::GI().SetGraphics(nullptr);
            // The gates go while their loader is still registered.
            EmptyLevelGroups();
        });
    }

    // One frame as the application runs it.
    void Frame()
    {
        // The engine throws plain QFString objects, which are not std exceptions. They are caught
        // here so that the failure shows their text.
        try
        {
            Game::GI().Update(0.02);
            Game::GI().Draw();
            RenderGui();
            GraphicsLayerManager::GI().Draw();
        }
        catch (const QFString& error)
        {
            ADD_FAILURE() << "a frame threw " << error.str();
        }
    }

    // Frames until the game leaves the loading screen; false when it never
    // does.
    bool RunLoad(std::vector<int>* progress = nullptr, int frames = 1200)
    {
        // True means only that the screen was left, and a failed load leaves it as well, for the
        // level choice. Callers therefore check the current state afterwards. The limit keeps a
        // stuck load from running for ever.
        for (int i = 0; i < frames; ++i)
        {
            if (Game::GI().GetCurrentState() != &LevelLoad::GI())
                return true;
            // Taken before each frame, so the list starts with the value at entry and need not
            // contain the final one.
            if (progress)
                progress->push_back(LevelLoad::GI().GetLoaded());
            Frame();
        }
        return Game::GI().GetCurrentState() != &LevelLoad::GI();
    }

    void StartLoad(int newSeason, int newLevel)
    {
        LevelNumbers::GI().SetSeason(newSeason);
        LevelNumbers::GI().SetLevel(newLevel);
        Game::GI().ChangeState(&LevelLoad::GI());
    }

    // The demo level, loaded through the screen and entered.
    void EnterDemoLevel()
    {
        StartLoad(0, 0);
        ASSERT_TRUE(RunLoad()) << log.Text();
        ASSERT_EQ(Game::GI().GetCurrentState(), &Level::GI()) << log.Text();
        ASSERT_NE(Level::GI().GetMan(), nullptr);
    }

    bool Logged(const std::string& line) const
    {
        // Compares whole lines, so "End load" is not found in "End load level".
        const std::vector<std::string> lines = log.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // First among the members, so the folder is current before anything else is made and stays so
    // until everything else is destroyed.
    LoadView view;
    testsupport::LogCapture log;
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    GateLoader gateLoader;
    int season = 0;
    int level = 0;
};

}  // namespace

TEST_F(LoadingScreen, LoadsTheDemoLevelBehindTheBarAndEntersIt)
{
    StartLoad(0, 0);
    // Entering starts nothing yet: the worker begins at the screen's update.
    EXPECT_FALSE(LevelLoad::GI().IsLoading());
    EXPECT_EQ(LevelLoad::GI().GetLoaded(), 0);
    // Level has its numbers from the moment the loading screen is entered, before anything is
    // loaded.
    EXPECT_EQ(Level::GI().GetCurrentSeason(), 0);
    EXPECT_EQ(Level::GI().GetCurrentLevel(), 0);

    std::vector<int> progress;
    ASSERT_TRUE(RunLoad(&progress)) << log.Text();
    ASSERT_EQ(Game::GI().GetCurrentState(), &Level::GI()) << log.Text();
    ASSERT_NE(Level::GI().GetMan(), nullptr);
    EXPECT_EQ(Level::GI().GetMan()->GetName(), "Pilko");
    EXPECT_FALSE(LevelLoad::GI().IsLoading());

    // The bar may stand still between two frames but must not go back, so equal neighbours are
    // allowed.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    const int total = LevelLoad::GI().GetTotal();
    EXPECT_GT(total, 0);
    EXPECT_EQ(LevelLoad::GI().GetLoaded(), total);
    // An exact comparison is fine here: a whole number divided by itself is exactly 1.
    EXPECT_EQ(LevelLoad::GI().GetFraction(), 1.0f);
    EXPECT_EQ(LevelLoad::GI().GetLoadedSeason(), 0);
    EXPECT_EQ(LevelLoad::GI().GetLoadedLevel(), 0);
    EXPECT_GT(ResourceGroupManager::GI().GetGroup(GameNames::GameSeason)->Size(), 0u);
    EXPECT_GT(ResourceGroupManager::GI().GetGroup(GameNames::GameLevel)->Size(), 0u);

    const std::vector<std::string> expected = {"Start load season = 0 level = 0", "Start load resourse",
                                               "End load resource", "Start load level", "End load level",
                                               "End load"};
    const std::vector<std::string> lines = log.Lines();
    // The search goes on from the last line found, so the expected lines must come in this order,
    // with other lines allowed between them.
    auto at = lines.begin();
    for (const std::string& line : expected)
    {
        at = std::find(at, lines.end(), line);
        ASSERT_NE(at, lines.end()) << "no \"" << line << "\" in order:\n" << log.Text();
    }
    const std::vector<std::string> errors = log.Errors();
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.rfind("LevelLoad::LoadProcess->", 0) == 0;
    })) << log.Text();

    // The level plays on.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Game::GI().GetCurrentState(), &Level::GI());
}

TEST_F(LoadingScreen, ASeasonWithListsOfItsOwnFindsTheNamesEverySeasonAsksFor)
{
    StartLoad(9, 0);
    ASSERT_TRUE(RunLoad()) << log.Text();
    ASSERT_EQ(Game::GI().GetCurrentState(), &Level::GI()) << log.Text();
    for (int i = 0; i < 5; ++i)
        Frame();
    // One character of each class: the demo's two and one made here.
    CommonMan extra("Extra");
    const std::vector<std::pair<Man*, std::string>> markers = {
        {Level::GI().GetMan(), "Anim/ManMapPointer/Pilko/Anim"},
        {Level::GI().GetManEnemy(), "Anim/ManMapPointer/Kelmo/Anim"},
        {&extra, "Anim/ManMapPointer/CommonMan/Anim"},
    };

    // Every name is made from its own file, none is the loaders' fallback.
    const Animation* fallback = AnimationLoader::GI().Find("engine_animation_guarantee");
    for (const auto& [man, marker] : markers)
    {
        ASSERT_NE(man, nullptr) << marker;
        const Animation* shown = man->GetMapPointerPlayer().GetAnimation();
        ASSERT_NE(shown, nullptr) << marker;
        EXPECT_EQ(shown->GetName(), marker);
        EXPECT_NE(shown, fallback) << marker;
    }
    // The backpack's: the choice frames and idle cycles its slots show from
    // the start, the fade-ins and the pause asked for later.
    ResourceGroup* cash = ResourceGroupManager::GI().GetGroup(GameNames::LevelCash);
    std::vector<std::string> backpack = {"Anim\\StatusBar\\Pause\\Pause"};
    for (int i = 0; i < 5; ++i)
        for (const std::string& name : {"Anim\\StatusBar\\Choice" + std::to_string(i) + "\\Choice",
                                        "backpack_noise" + std::to_string(i), "backpack_flash" + std::to_string(i)})
            backpack.push_back(name);
    for (const std::string& name : backpack)
    {
        SCOPED_TRACE(name);
        const bool shownFromTheStart = name.rfind("backpack_noise", 0) == 0 || name.find("Choice") != std::string::npos;
        EXPECT_EQ(cash->Has(name.c_str()), shownFromTheStart);
        Animation* made = AnimationLoader::GI().LoadToGroup(name.c_str(), GameNames::LevelCash);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, fallback);
        EXPECT_GT(made->GetFrameCount(), 0);
    }

    std::vector<std::string> loadErrors;
    for (const std::string& e : log.Errors())
        if (e.rfind("Load->", 0) == 0 || e.find("::Load_->") != std::string::npos)
            loadErrors.push_back(e);
    EXPECT_EQ(loadErrors, std::vector<std::string>{});
}

TEST_F(LoadingScreen, TheBarShowsTheDescriptionsBegunOfBothLists)
{
    // The second of three resources is held: s7a is finished, s7b is begun and l71 waits. That
    // makes the bar's share two of three.
    gates.holdAt = "s7b";
    StartLoad(7, 1);
    Frame();
    ASSERT_TRUE(gates.WaitHolding());
    // Both lists are counted before anything loads; the held one is begun.
    EXPECT_EQ(LevelLoad::GI().GetTotal(), 3);
    EXPECT_EQ(LevelLoad::GI().GetLoaded(), 2);
    // The frames go on while the worker is held, which shows that the window's thread never waits
    // for it.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(Game::GI().GetCurrentState(), &LevelLoad::GI());

    // Drawn into a layer of its own, so the item count is not disturbed by what the frames drew.
    GraphicsLayer layer("");
    LevelLoad::GI().Draw(&layer);
    const Graphics& items = *layer.GetGraphics();
    ASSERT_EQ(items.GetItemCount(), 3u);
    TextureLoader& textures = TextureLoader::GI();
    Texture* background = textures.Find("Image\\LevelLoader\\background");
    Texture* barFrame = textures.Find("Image\\LevelLoader\\statusbar1");
    Texture* barFill = textures.Find("Image\\LevelLoader\\statusbar2");
    // Find may give null, and the sizes are read through these pointers just below.
    ASSERT_TRUE(background && barFrame && barFill);
    // The bar is centred on the background's width. A background 1024 wide and a frame 400 wide
    // would give 512 - 200 = 312.
    const float x = background->GetSize().x / 2 - barFrame->GetSize().x / 2;
    const DrawVertex* bg = items.GetItem(0).vertices;
    const DrawVertex* frameQuad = items.GetItem(1).vertices;
    const DrawVertex* fill = items.GetItem(2).vertices;
    EXPECT_EQ(items.GetItem(0).texture, background);
    EXPECT_FLOAT_EQ(bg[0].x, 0);
    EXPECT_FLOAT_EQ(bg[0].y, 0);
    EXPECT_EQ(items.GetItem(1).texture, barFrame);
    EXPECT_FLOAT_EQ(frameQuad[0].x, x);
    EXPECT_FLOAT_EQ(frameQuad[0].y, 650);
    // Vertices 0 and 2 are opposite corners, top left and bottom right, so their difference is the
    // quad's size.
    EXPECT_FLOAT_EQ(frameQuad[2].x - frameQuad[0].x, barFrame->GetSize().x);
    // The fill, cut to two thirds from its left edge.
    EXPECT_EQ(items.GetItem(2).texture, barFill);
    EXPECT_FLOAT_EQ(fill[0].x, x);
    EXPECT_FLOAT_EQ(fill[0].y, 650);
    EXPECT_FLOAT_EQ(fill[2].x - fill[0].x, barFill->GetSize().x * 2 / 3);
    EXPECT_FLOAT_EQ(fill[2].y - fill[0].y, barFill->GetSize().y);
    // The picture fills only part of a texture whose sides are powers of two, so the cut must be
    // scaled by that part. A fill 600 wide in a texture 1024 wide would end at 2/3 * 600 / 1024,
    // about 0.39.
    EXPECT_FLOAT_EQ(fill[2].u, 2.0f / 3.0f * barFill->GetSize().x / barFill->GetPow2Size().x);

    gates.Release();
    ASSERT_TRUE(RunLoad()) << log.Text();
    EXPECT_EQ(Game::GI().GetCurrentState(), &Level::GI());
    EXPECT_EQ(LevelLoad::GI().GetLoaded(), 3);
}

TEST_F(LoadingScreen, WithBothListsEmptyTheBarStaysEmptyAndTheLoadCompletes)
{
    StartLoad(8, 1);
    ASSERT_TRUE(RunLoad()) << log.Text();
    EXPECT_EQ(Game::GI().GetCurrentState(), &Level::GI());
    EXPECT_EQ(LevelLoad::GI().GetTotal(), 0);
    // With a total of 0 there is nothing to divide by, and the fraction is 0 even after the load
    // has completed.
    EXPECT_EQ(LevelLoad::GI().GetFraction(), 0.0f);
    EXPECT_EQ(LevelLoad::GI().GetLoadedSeason(), 8);
}

TEST_F(LoadingScreen, EmptiesTheGroupsAgainstTheLastCompletedLoad)
{
    struct Case
    {
        const char* what;
        int beforeSeason, beforeLevel;  // a completed load first; -1: none
        bool failedBetween;             // then a load that fails (season 7, level 3)
        bool cash, seasonGroup, levelGroup;  // emptied by the load of season 7, level 1
    };
    const Case cases[] = {
        {"the first load of a run", -1, -1, false, true, true, true},
        {"the same level again", 7, 1, false, true, false, false},
        {"another level of the season", 7, 2, false, true, false, true},
        {"another season", 8, 1, false, true, true, true},
        {"the same level after a failed load", 7, 1, true, true, false, false},
    };
    ResourceGroupManager& groups = ResourceGroupManager::GI();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A screen of its own, so that the run's earlier loads do not count.
        LevelLoad screen;
        if (c.beforeSeason >= 0)
        {
            LevelNumbers::GI().SetSeason(c.beforeSeason);
            LevelNumbers::GI().SetLevel(c.beforeLevel);
            ASSERT_TRUE(screen.LoadNow()) << log.Text();
        }
        if (c.failedBetween)
        {
            LevelNumbers::GI().SetSeason(7);
            LevelNumbers::GI().SetLevel(3);
            ASSERT_FALSE(screen.LoadNow());
        }
        for (const char* group : {GameNames::LevelCash, GameNames::GameSeason, GameNames::GameLevel})
        {
            ResourceCP marker(group);
            marker.SetLoaderType("gate");
            gateLoader.LoadToGroup(marker, group);
        }
        {
            std::lock_guard<std::mutex> guard(gates.lock);
            gates.destroyed.clear();
        }
        LevelNumbers::GI().SetSeason(7);
        LevelNumbers::GI().SetLevel(1);
        EXPECT_TRUE(screen.LoadNow()) << log.Text();
        EXPECT_EQ(gates.WasDestroyed(GameNames::LevelCash), c.cash);
        EXPECT_EQ(gates.WasDestroyed(GameNames::GameSeason), c.seasonGroup);
        EXPECT_EQ(gates.WasDestroyed(GameNames::GameLevel), c.levelGroup);
        EXPECT_EQ(screen.GetLoadedSeason(), 7);
        EXPECT_EQ(screen.GetLoadedLevel(), 1);
        // The lists were loaded again, or found where the groups kept them.
        EXPECT_TRUE(groups.GetGroup(GameNames::GameSeason)->Has("s7a"));
        EXPECT_TRUE(groups.GetGroup(GameNames::GameLevel)->Has("l71"));
        EmptyLevelGroups();
    }
}

TEST_F(LoadingScreen, AFailedLoadGoesBackToTheLevelChoiceWithTheError)
{
    struct Case
    {
        int level;
        const char* missing;
    };
    const Case cases[] = {
        {3, "Season7\\Levels\\Level3\\level.xml"},
        {4, "Season7\\Levels\\Level4\\Res\\res.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.missing);
        // The expected text comes from causing the same error directly, so the test does not fix
        // its wording. An empty result would mean that nothing was thrown, which is ruled out
        // next.
        const std::string error = testsupport::ThrownText([&] {
            TiXmlDocument document;
            XmlUtils::LoadDocument(document, c.missing);
        });
        ASSERT_FALSE(error.empty());
        // Read before the failing load so that they can be compared after it. They need not be -1,
        // as the screen is shared with the tests that ran earlier.
        const int loadedSeason = LevelLoad::GI().GetLoadedSeason();
        const int loadedLevel = LevelLoad::GI().GetLoadedLevel();
        StartLoad(7, c.level);
        ASSERT_TRUE(RunLoad()) << log.Text();
        EXPECT_EQ(Game::GI().GetCurrentState(), &StateMainMenuChange::GI());
        EXPECT_TRUE(LevelLoad::GI().IsFailed());
        EXPECT_FALSE(LevelLoad::GI().IsDone());
        EXPECT_TRUE(log.HasError("LevelLoad::LoadProcess->" + error)) << log.Text();
        // The last completed load still decides what the next one empties.
        EXPECT_EQ(LevelLoad::GI().GetLoadedSeason(), loadedSeason);
        EXPECT_EQ(LevelLoad::GI().GetLoadedLevel(), loadedLevel);
    }
}

TEST_F(LoadingScreen, AnExceptionNotOfTheEngineEndsTheLoadAsAFailure)
{
    struct Case
    {
        Gates::Throw kind;
        const char* error;
    };
    const Case cases[] = {
        {Gates::StdException, "LevelLoad::LoadProcess->the gate broke"},
        {Gates::Text, "LevelLoad::LoadProcess->the gate is stuck"},
        {Gates::Other, "LevelLoad::LoadProcess->unknown exception"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        // s7b is the second resource of the season's list, so the exception comes with one
        // resource loaded and the level's list not begun.
        gates.throwAt = "s7b";
        gates.kind = c.kind;
        StartLoad(7, 1);
        ASSERT_TRUE(RunLoad()) << log.Text();
        EXPECT_EQ(Game::GI().GetCurrentState(), &StateMainMenuChange::GI());
        EXPECT_TRUE(log.HasError(c.error)) << log.Text();
        // The list of made gates is not cleared between the cases, so this holds for all of them
        // so far.
        EXPECT_FALSE(gates.WasMade("l71"));
        // Drops s7a, which was loaded before the throw, so that each case starts alike.
        EmptyLevelGroups();
    }
    // The next load goes through.
    gates.throwAt.clear();
    StartLoad(7, 1);
    ASSERT_TRUE(RunLoad()) << log.Text();
    EXPECT_EQ(Game::GI().GetCurrentState(), &Level::GI());
}

TEST_F(LoadingScreen, AHiddenLevelKeyReloadsFromTheMiddleOfTheLevelsUpdate)
{
    EnterDemoLevel();
    // Kept to compare with the manager's pointer after the key. The pointer is of use only until
    // the worker starts, which replaces the world.
    Man* hero = Level::GI().GetMan();
    {
        testsupport::TempDir settings;
        settings.Write("EngineSettings.xml", "<Settings use_hidden_control_key=\"true\"/>");
        // The current folder is changed only to load this one settings file. The block's end
        // brings the view's folder back, which the reload needs for its relative paths.
        testsupport::ScopedCurrentDir there(settings.Path());
        EngineSettings::GI().Load("EngineSettings.xml");
    }
    platform::SetScancodeDown(SDL_SCANCODE_F1, true);
    Frame();
    // The key is let go after a single frame, so it cannot ask for another reload once the level
    // is entered again.
    platform::ReleaseAllKeys();
    ASSERT_EQ(Game::GI().GetCurrentState(), &LevelLoad::GI());
    // The level's update has ended with the world it used still standing:
    // the worker starts only at the loading screen's own update.
    EXPECT_FALSE(LevelLoad::GI().IsLoading());
    EXPECT_EQ(MansManager::GI().Get("Pilko"), hero);

    ASSERT_TRUE(RunLoad()) << log.Text();
    ASSERT_EQ(Game::GI().GetCurrentState(), &Level::GI()) << log.Text();
    ASSERT_NE(Level::GI().GetMan(), nullptr);
    EXPECT_EQ(Level::GI().GetMan()->GetName(), "Pilko");
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Game::GI().GetCurrentState(), &Level::GI());
    // The settings object outlasts the test, so the staged file is loaded over the one that
    // switched the hidden keys on.
    EngineSettings::GI().Load("EngineSettings.xml");
}

TEST_F(LoadingScreen, LeavingTheScreenDuringALoadStopsTheWorkerAtItsNextResource)
{
    gates.holdAt = "s7a";
    StartLoad(7, 1);
    Frame();
    ASSERT_TRUE(gates.WaitHolding());
    EXPECT_TRUE(LevelLoad::GI().IsLoading());
    // The held resource is let go while the screen waits for its worker.
    std::thread opener([] {
        // The change of state blocks this thread until the worker has ended, so the release has to
        // come from another one. The pause gives that wait time to begin first.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gates.Release();
    });
    Game::GI().ChangeState(&StateMainMenuChange::GI());
    opener.join();
    EXPECT_FALSE(LevelLoad::GI().IsLoading());
    EXPECT_TRUE(gates.WasMade("s7a"));
    // The worker finishes the resource it is in and looks for the stop before the next one, so s7a
    // was made and s7b was never begun.
    EXPECT_FALSE(gates.WasMade("s7b"));
    // A load that was stopped counts as failed and not as done, yet it logs no error, unlike one
    // that threw.
    EXPECT_TRUE(LevelLoad::GI().IsFailed());
    EXPECT_FALSE(LevelLoad::GI().IsDone());
    EXPECT_FALSE(log.HasError("LevelLoad::LoadProcess->")) << log.Text();
}

using LoadingScreenDeathTest = LoadingScreen;

// The window's close ends the process at once (the kernel's WM_CLOSE); the
// end of the main loop stops the worker before the program's objects go.
// Either way the process ends with 0 in the middle of a load.
TEST_F(LoadingScreenDeathTest, TheProgramEndsCleanlyDuringALoad)
{
    // This style runs the test program again for each child instead of going on from a plain fork,
    // which would carry over only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child process of the death test, so it reports only through its exit code: 0 for
    // success, 2 if the worker never reached the gate, 3 if the stop left a wrong state.
    auto loadAndEnd = [this](bool closeWindow) {
        gates.holdAt = "s7b";
        StartLoad(7, 1);
        Frame();
        if (!gates.WaitHolding())
            std::exit(2);
        // The process ends here with the worker still held at its gate and nobody to release it,
        // so an end that waited for the worker would hang.
        if (closeWindow)
            ExitProcess(0);
        std::thread opener([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gates.Release();
        });
        LevelLoad::GI().StopWorker();
        opener.join();
        // Success needs all three: no load running, the load not completed, and the level's own
        // resource never begun.
        std::exit(!LevelLoad::GI().IsLoading() && !LevelLoad::GI().IsDone() && !gates.WasMade("l71") ? 0 : 3);
    };
    EXPECT_EXIT(loadAndEnd(true), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(loadAndEnd(false), ::testing::ExitedWithCode(0), "");
}
