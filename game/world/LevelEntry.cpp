// The level's entry, restart, drawing, leaving and pause, and the start of
// its scripts.

#include <CEGUI/Window.h>
#include <lua.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/QFRef.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/graphics/Transform.h"
#include "engine/gui/GuiSetup.h"
#include "engine/gui/GuiWindowLayer.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/Log.h"
#include "engine/media/SoundFiles.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/MansManager.h"
#include "game/hud/StatusBar.h"
#include "game/scripting/bindings/ScriptInterface.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "script/Process.h"
#include "script/ProcessManager.h"
#include "script/ScriptLoader.h"
#include "script/ScriptSandbox.h"

namespace {

// The screen position of this GUI window is the mini map's origin in Draw.
const char* const kMiniMapZone = "Root/StatusBar/MiniMap/ActiveZone";
const char* const kMiniMapLayer = "MiniMap";
// The frame picture's top left, from the mini map's origin.
const Point2DF kMiniMapFrameOffset(23, 29);

Level::ScriptRegistration scriptRegistration;
Level::Loader levelLoader;

// The world and the mini map are drawn into these every frame: kept from
// frame to frame, so that their lists keep their storage, and emptied before
// each use.
GraphicsLayer& ScratchLayer(int which)
{
    // The index is 0 for the world or 1 for the mini map. They need separate layers because the
    // map copies the world's graphics. Asking for the same index again empties what was returned
    // before, so call it once per layer and frame.
    static GraphicsLayer layers[2] = {GraphicsLayer(""), GraphicsLayer("")};
    GraphicsLayer& layer = layers[which];
    layer.Clear();
    return layer;
}

// The mini map's frame picture, looked up by name again only when a
// resource has been released since the last lookup.
const Image* MiniMapFrame()
{
    static const QFString name = QFString::Lasting("Image\\MiniMap\\mini_map");
    static Texture* texture = nullptr;
    static uint64_t foundAt = 0;
    static CommonImage picture;
    const uint64_t releases = Resource::ReleaseCount();
    // A release may have freed the texture, so the kept pointer is not used once the count has
    // changed. A failed lookup leaves it null and is tried again at the next call.
    if (!texture || releases != foundAt)
    {
        // The count was read before the lookup, so a release that happens during it causes another
        // lookup next time.
        foundAt = releases;
        texture = TextureLoader::GI().LoadToGroup(name, GameNames::Game);
        picture.SetTexture(texture);
    }
    return texture ? &picture : nullptr;
}

CEGUI::Window* FindGuiWindow(const char* name)
{
    CEGUI::Window* sheet = GetGuiSheet();
    // CEGUI's getChild throws for an unknown name, so the name is tested first and a missing
    // window becomes null.
    if (!sheet || !sheet->isChild(name))
        return nullptr;
    return sheet->getChild(name);
}

}  // namespace

void Level::SetScriptRegistration(ScriptRegistration registration)
{
    scriptRegistration = std::move(registration);
}

void Level::SetLoader(Loader loader) { levelLoader = std::move(loader); }

// Needs a loaded world. The order matters: the rules and roles are reset first, then the snapshots
// are taken, and the init script runs last, so Reload can go back to the state just before the
// script and run it again.
void Level::Enter()
{
    won = false;
    enemySeesHero = true;
    thingInfoWindow = FindGuiWindow("Root/ThingInfoWindow");
    if (!thingInfoWindow)
        LogError("Level->Enter-> no window Root/ThingInfoWindow");
    anger = 0;
    // Starts as if the last trick were already a full bonus time ago.
    timeSinceLastTrick = bonusTime;
    control = true;
    series = 0;
    points = 0;
    // Equal to the current count, so no trick seems to have just been played.
    tricksLeftLastSeen = tricksLeft;
    actionText = QFString();
    info = QFString();
    SoundManager::GI().PlayMusic(SoundFiles::ResPath("Music\\back.wav").str());
    const Animation* animation = background.GetAnimation();
    backgroundSize = animation ? animation->GetDimention() : Point2DF();
    StatusBar::GI().Reset();
    edgeMargin = 100;
    catchDistance = 100;
    automaticEnd = true;
    winStage = 0;
    caughtStage = 0;
    fistShown = false;
    hero = nullptr;
    enemy = nullptr;
    // The roles come before the camera, which is centred on the hero: with him at (1000, 700) on
    // screen and cursor bounds of 800 by 600, the view starts at (600, 400).
    SetMan("Pilko");
    // Without a hero the view starts at the background's top left.
    camera = hero ? hero->position.ToScreen() - Cursor::GI().GetBounds().GetSize() * 0.5f : Point2DF(0, 0);
    SetManEnemy("Kelmo");
    Cursor::GI().PlayAnimation("cursor_normal", "Cursor");
    LocationManager::GI().SaveAll();
    DoorsManager::GI().SaveAll();
    // Copies the whole record, so every reset belongs above this line; a value set below it would
    // be missing after a Reload.
    SaveSnapshot();
    InitScript();
}

void Level::InitScript()
{
    Game& game = Game::GI();
    // The game lets go of the old state before it is closed, so nobody can fetch a closed state
    // from it. Processes using that state must be gone by now, which is why Reload rebuilds the
    // scheduler first.
    if (lua_State* old = game.GetLuaState())
    {
        game.SetLuaState(nullptr);
        ScriptSandbox::Close(old);
    }
    lua_State* L = ScriptSandbox::Open();
    if (!L)
        throw QFString("Error Initializing lua");
    game.SetLuaState(L);
    if (scriptRegistration)
        scriptRegistration(L);
    else
        RegisterScriptInterface(L);
    // The scheduler needs the new state before the init script can be handed to it.
    ProcessManager::GI().SetLuaState(L);

    GameScript* script = ScriptLoader::GI().LoadToGroup(initScript, GameNames::Game);
    // The counted reference lets the process outlive this function when the scheduler takes it
    // over.
    QFRef<Process> process(new Process(script, NoControlName()));
    // The script runs before the first frame, each step a second of its
    // sleep. One that does not end within the bounds goes on as a script
    // process of the scheduler, stepped with the frames from the first one.
    const auto start = std::chrono::steady_clock::now();
    // The limit is a fraction of a second in floating point; the cast turns it into the clock's
    // whole ticks.
    const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(MaxInitScriptSeconds));
    int steps = 0;
    // Sleeps cost no real time here, since each update counts as one second for the script. The
    // bounds are checked between steps: after the 1000th unfinished update, or the first one past
    // the deadline, the loop hands the process over. A script that finishes in its first update
    // never reaches the checks.
    while (process->Update(1.0) != Process::Finished)
    {
        if (++steps < MaxInitScriptSteps && std::chrono::steady_clock::now() < deadline)
            continue;
        LogWrite("Level->InitScript-> the init script " + initScript + " did not end after " + std::to_string(steps) +
                 " steps; it goes on as a script process");
        ProcessManager::GI().AddRunningProcess(process);
        break;
    }
}

// The scheduler goes first so that no old script runs on the restored world. InitScript comes last
// because it takes the script's name from the restored record and works on the restored managers.
void Level::Reload()
{
    LogWrite("Start reload level");
    SoundManager::GI().StopSounds();
    // The numbers mark progress: the last one in the log shows which step was reached.
    LogWrite("0");
    // The message window is not part of the record, so Restore would not hide it.
    InfoWindow::GI()->Hide();
    LogWrite("1");
    ProcessManager::DeleteInstance();
    ProcessManager::GI();
    LogWrite("2");
    ThingsManager::GI().RestoreAll();
    LogWrite("3");
    MansManager::GI().RestoreAll();
    LogWrite("4");
    DoorsManager::GI().RestoreAll();
    LogWrite("5");
    LocationManager::GI().RestoreAll();
    LogWrite("6");
    // Hero and enemy come back as the pointers saved at entry, so the characters must still be the
    // same objects.
    Restore();
    LogWrite("7");
    InitScript();
    LogWrite("End reload level");
}

void Level::Draw(GraphicsLayer* gameLayer)
{
    // Cut to whole pixels, toward zero: a camera at x 100.7 moves the layer by -100.
    const Point2DF offset(static_cast<float>(static_cast<int>(-camera.x)),
                          static_cast<float>(static_cast<int>(-camera.y)));

    GraphicsLayer& world = ScratchLayer(0);
    // Background and locations go straight in and lie underneath. Doors, things and characters
    // only join the draw list, which then draws them together by depth.
    world.DrawAnimPlayer(&background, Point2DF(0, 0), TOP_LEFT);
    LocationManager::GI().DrawAll(&world);
    DoorsManager::GI().AddToDrawList();
    ThingsManager::GI().AddToDrawList();
    MansManager::GI().AddToDrawList();
    DrawList::GI().DrawObjectsByDepth(world);

    GraphicsLayer& map = ScratchLayer(1);
    GraphicsLayer* miniMapLayer = GraphicsLayerManager::GI().GetLayer(kMiniMapLayer);

    if (thingInfoShown && thingInfoWindow)
    {
        // The window is visible only while it is drawn into the layer by hand. It is drawn before
        // the mini map, which is added to the same layer later.
        thingInfoWindow->setVisible(true);
        DrawGuiWindowIntoLayer(thingInfoWindow, miniMapLayer);
        thingInfoWindow->setVisible(false);
    }

    // The map gets its own copy of the world, so the character pointers added to it below do not
    // appear in the playing view.
    map.DrawGraphics(world.GetGraphics(), Point2DF(0, 0), TOP_LEFT);
    if (gameLayer)
    {
        gameLayer->DrawGraphics(world.GetGraphics(), Point2DF(0, 0), TOP_LEFT);
        gameLayer->SetPosition(offset);
    }
    MansManager::GI().DrawMapPointers(map);

    if (!hero)
        return;
    StatusBar& bar = StatusBar::GI();
    // With the mini map folded away, the origin moves by the distance between the two buttons:
    // "ShowMiniMap" at y 580 and "Hide" at y 400 shift it down by 180.
    Point2DF origin = GetWindowDrawPosition(kMiniMapZone);
    if (!bar.IsMiniMapShown())
        origin += GetWindowDrawPosition("Root/StatusBar/ShowMiniMap") - GetWindowDrawPosition("Root/StatusBar/MiniMap/Hide");
    if (miniMapLayer)
    {
        const float scale = MiniMapScale();
        // A level point is scaled, then moved to the origin: at scale 0.1 and origin (20, 400),
        // the point (500, 300) lands at (70, 430).
        Transform toMap;
        toMap.Scale(Point2DF(scale, scale));
        toMap.offset = origin;
        miniMapLayer->DrawGraphics(map.GetGraphics(), Point2DF(0, 0), TOP_LEFT, toMap);
        if (const Image* frame = MiniMapFrame())
            miniMapLayer->DrawImage(frame, origin - kMiniMapFrameOffset, TOP_LEFT, 0);
    }
    bar.Draw();
}

void Level::Exit()
{
    SoundManager::GI().StopAll();
    thingInfoShown = false;
    StatusBar::GI().Hide();
    // Draw moves this layer with the camera; without the reset, whatever is drawn into it next
    // would be shifted.
    if (GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer(GameNames::Game))
        layer->SetPosition(Point2DF(0, 0));
}

void Level::Pause() { SoundManager::GI().PauseSounds(); }

// Paused sounds never end on their own, so they are resumed when the level
// comes back; left paused, every menu visit would strand more of them.
void Level::Resume(GameState<Game>* /*popped*/) { SoundManager::GI().ResumeSounds(); }

void Level::LoadAndEnterCurrentLevel()
{
    if (!levelLoader)
    {
        LogError("Level->no loader registered to load the level");
        return;
    }
    // The level is entered only after a completed load, because Enter looks up its characters in
    // the new world.
    if (levelLoader())
        Game::GI().ChangeState(this);
}
