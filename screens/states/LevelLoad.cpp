/*
 * Loads a season and level on a worker thread while the window thread draws the progress, then
 * hands the game to the level or back to the level choice. Enter resets the flags and counters,
 * the first Update starts the thread, and later updates poll done and failed until one is set. The
 * threads talk through the atomic members: the worker raises the counters and the end flags, the
 * window thread raises stop. StopWorker joins the thread and leaves stop set, so a new load has to
 * clear it before it begins.
 */
#include "screens/states/LevelLoad.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/kernel/Log.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "screens/states/StateMainMenuChange.h"

namespace {

const char* const kBackground = "Image\\LevelLoader\\background";
const char* const kBarFrame = "Image\\LevelLoader\\statusbar1";
const char* const kBarFill = "Image\\LevelLoader\\statusbar2";
const float kBarY = 650;
const int kUpdateSleepMs = 50;
// The debug bar: its sides' distance from the layer's edges, and its rows.
const float kDebugMargin = 200;
const float kDebugTop = 600;
const float kDebugBottom = 605;
const uint32_t kDebugFill = 0xFFFFFF;
const uint32_t kDebugOutline = 0xFF0000;
const char* const kErrorPrefix = "LevelLoad::LoadProcess->";

// Throws a QFString when the group is missing, so callers use the result without a null check.
// During a load LoadProcess catches it and the load counts as failed.
ResourceGroup* Group(const char* name)
{
    ResourceGroup* group = ResourceGroupManager::GI().GetGroup(name);
    if (!group)
        throw QFString("no resource group ") + name;
    return group;
}

void EmptyGroup(const char* name) { Group(name)->UnloadAll(); }

// The thread's entry: the single instance's load.
void LoadProcessThread() { LevelLoad::GI().LoadProcess(); }

}  // namespace

LevelLoad::LevelLoad() : GameState<Game>(NamedObj::NoName()) {}

LevelLoad::~LevelLoad() { StopWorker(); }

void LevelLoad::Init()
{
    // The whole struct is read, changed in one field and written back, so the other screens in it
    // stay as they were.
    Level::ResultScreens screens = Level::GetResultScreens();
    screens.levelLoad = this;
    Level::SetResultScreens(screens);
}

void LevelLoad::Enter()
{
    // A worker of an earlier entry has always ended by now; this keeps it so.
    StopWorker();
    loaded = 0;
    // Holds the place of the real count: the bar reads 0 / 1, so empty, until Run has counted both
    // lists.
    total = 1;
    failed = false;
    TextureLoader& textures = TextureLoader::GI();
    background.SetTexture(textures.LoadToGroup(kBackground, GameNames::Game));
    barFrame = textures.LoadToGroup(kBarFrame, GameNames::Game);
    barFill = textures.LoadToGroup(kBarFill, GameNames::Game);
    done = false;
    stop = false;
    started = false;
    Level::GI().SetSeasonLevel(LevelNumbers::GI().GetSeason(), LevelNumbers::GI().GetLevel());
}

void LevelLoad::Update(double /*dt*/)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(kUpdateSleepMs));
    // started stays true until the next Enter, so one entry starts one worker, even after that
    // worker has ended.
    if (!started)
    {
        started = true;
        worker = std::thread(&LoadProcessThread);
        return;
    }
    if (!failed && !done)
        return;
    // The worker has set its last flag; it only returns from here on.
    StopWorker();
    // The two flags exclude each other within a load: done is set by the last statement of Run, so
    // a load that threw has not set it.
    if (failed)
        Game::GI().ChangeState(&StateMainMenuChange::GI());
    else
        Game::GI().ChangeState(&Level::GI());
}

void LevelLoad::Exit() { StopWorker(); }

void LevelLoad::StopWorker()
{
    if (!worker.joinable())
        return;
    // A worker that has ended but was not joined is still joinable, and the join then returns at
    // once. Run checks stop for the last time just before the level file, so a stop asked for
    // during Level::Load waits for that call to end.
    stop = true;
    worker.join();
}

float LevelLoad::GetFraction() const
{
    // Read once into a local, so the worker cannot change the total between the zero test and the
    // division. With 10 of 40 begun the result is 0.25.
    const int all = total;
    return all == 0 ? 0.0f : static_cast<float>(loaded) / static_cast<float>(all);
}

void LevelLoad::Draw(GraphicsLayer* layer)
{
    if (!layer)
        return;
    const float fraction = GetFraction();
    layer->DrawImage(&background, Point2DF(0, 0), TOP_LEFT, 0);
    if (barFrame && barFill)
    {
        const Point2DF at(background.GetSize().x / 2 - barFrame->GetSize().x / 2, kBarY);
        frameImage.SetTexture(barFrame);
        layer->DrawImage(&frameImage, at, TOP_LEFT, 0);
        // The same size serves as the source part and the drawn size, so the picture is cut and
        // not squeezed: a fill 400 wide at 0.25 shows its left 100 pixels at full scale.
        const Point2DF fillSize(fraction * barFill->GetSize().x, barFill->GetSize().y);
        fillImage.Set(barFill, Rect2D(Point2DF(0, 0), fillSize), Point2DF(0, 0), fillSize);
        layer->DrawImage(&fillImage, at, TOP_LEFT, 0);
    }
    if (EngineSettings::GI().IsShowDebugInfo())
    {
        const float width = layer->GetSize().x;
        // The fraction scales only the space between the margins. On a layer 1024 wide that is
        // 624, so at one half the fill ends at 200 + 312 = 512, while the outline ends at 824.
        layer->FillRect(Rect2D(kDebugMargin, kDebugTop, kDebugMargin + (width - 2 * kDebugMargin) * fraction,
                               kDebugBottom),
                        kDebugFill);
        layer->DrawRect(Rect2D(kDebugMargin, kDebugTop, width - kDebugMargin, kDebugBottom), kDebugOutline);
    }
}

bool LevelLoad::LoadNow()
{
    StopWorker();
    // StopWorker may have left stop set; without this reset the first CheckStop would throw and
    // the load would fail.
    stop = false;
    done = false;
    failed = false;
    Level::GI().SetSeasonLevel(LevelNumbers::GI().GetSeason(), LevelNumbers::GI().GetLevel());
    LoadProcess();
    return done;
}

void LevelLoad::CheckStop() const
{
    if (stop)
        throw Stopped();
}

void LevelLoad::LoadList(ResourceGroup* group, const std::vector<ResourceCP>& list)
{
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
    {
        CheckStop();
        // Counted as it begins, so the bar is full as the last one begins.
        ++loaded;
        // One description per call, so that a stop request is noticed between two resources and
        // the counter moves in single steps.
        group->LoadR(list, i, i + 1, nullptr);
    }
}

void LevelLoad::Run()
{
    const int newSeason = LevelNumbers::GI().GetSeason();
    const int newLevel = LevelNumbers::GI().GetLevel();
    LogWrite("Start load season = " + std::to_string(newSeason) + " level = " + std::to_string(newLevel));
    LogWrite("Start load resourse");
    loaded = 0;
    // Nothing of the last level may point into the groups emptied here.
    Level::GI().DropWorld();
    EmptyGroup(GameNames::LevelCash);
    // Only what the new numbers make stale is emptied. Going from season 1 level 2 to season 1
    // level 3 empties the level group and keeps the season group; season 2 empties both, and so
    // does the first load, as the stored numbers are then -1.
    if (newSeason != loadedSeason || newLevel != loadedLevel)
        EmptyGroup(GameNames::GameLevel);
    if (newSeason != loadedSeason)
        EmptyGroup(GameNames::GameSeason);
    ResourceGroup* seasonGroup = Group(GameNames::GameSeason);
    ResourceGroup* levelGroup = Group(GameNames::GameLevel);
    std::vector<ResourceCP> seasonList;
    std::vector<ResourceCP> levelList;
    seasonGroup->ReadResourceList(LevelNumbers::MakeSeasonFolder(newSeason) + "Res\\res.xml", seasonList);
    levelGroup->ReadResourceList(LevelNumbers::MakeLevelFolder(newSeason, newLevel) + "Res\\res.xml", levelList);
    // Both lists are counted before either is loaded, so the bar runs once from empty to full: 30
    // and 10 descriptions make steps of 1/40.
    total = static_cast<int>(seasonList.size() + levelList.size());
    LoadList(seasonGroup, seasonList);
    LoadList(levelGroup, levelList);
    CheckStop();
    LogWrite("End load resource");
    LogWrite("Start load level");
    Level::GI().Load(LevelNumbers::MakeLevelFolder(newSeason, newLevel) + "level.xml");
    LogWrite("End load level");
    LogWrite("End load");
    // Stored before done, so whoever sees done set also reads the numbers of this load.
    loadedSeason = newSeason;
    loadedLevel = newLevel;
    done = true;
}

void LevelLoad::LoadProcess()
{
    // Nothing may leave the worker: an exception escaping a thread ends the
    // program. Whatever ends the load sends the player back to the level
    // choice.
    try
    {
        Run();
        return;
    }
    catch (const Stopped&)
    {
        // A requested stop is no error, so it is not logged, but it still counts as failed because
        // the level is incomplete.
        failed = true;
        return;
    }
    catch (const QFString& error)
    {
        failed = true;
        LogError(QFString(kErrorPrefix) + error);
        return;
    }
    catch (const std::exception& error)
    {
        failed = true;
        LogError(QFString(kErrorPrefix) + error.what());
    }
    catch (const char* error)
    {
        failed = true;
        LogError(QFString(kErrorPrefix) + (error ? error : ""));
    }
    catch (...)
    {
        failed = true;
        LogError(QFString(kErrorPrefix) + "unknown exception");
    }
}
