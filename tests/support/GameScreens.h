#pragma once

// The game's screens as the application makes them, headless on the staged
// runtime data and a recording device: the frame, the GUI with the game's
// windows, the status bar, a fresh Game and Level, a level loaded and
// entered; and all of it let go again for the next test of the process.
// Each fixture calls the steps it needs in its own set-up and tear-down,
// with what is its own in between.

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <functional>
#include <new>

#include "engine/core/QFString.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/KeyboardState.h"
#include "game/characters/MansManager.h"
#include "game/hud/StatusBar.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "platform/window/KeyState.h"
#include "screens/states/LevelLoad.h"
#include "script/ProcessManager.h"
#include "script/ScriptSandbox.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

// A screen of the test's own that counts its entries.
class CountingState : public GameState<Game>
{
public:
    explicit CountingState(const char* name) : GameState<Game>(name) {}
    void Enter() override { ++entered; }
    int entered = 0;
};

// Runs a set-up step; an engine error or a GUI exception out of it fails
// the test with the log.
inline void FailOnThrow(const std::function<void()>& step, const LogCapture& log)
{
    try
    {
        step();
    }
    catch (const QFString& e)
    {
        FAIL() << e.c_str() << "\n" << log.Text();
    }
    catch (const CEGUI::Exception& e)
    {
        FAIL() << e.getMessage().c_str() << "\n" << log.Text();
    }
}

// Deletes the Game with the level's Lua state, which the Game holds but does
// not close: the program keeps both to its end.
inline void DeleteGame()
{
    if (lua_State* L = Game::GI().GetLuaState())
    {
        Game::GI().SetLuaState(nullptr);
        ScriptSandbox::Close(L);
    }
    delete &Game::GI();
    Game::ResetInstance();
}

// No key held, also for the game's key states of this frame and the last.
inline void ReleaseKeys()
{
    platform::ReleaseAllKeys();
    KeyboardState::GI().Update();
    KeyboardState::GI().Update();
}

// The frame list on the recording device, full screen at 1024 x 768, that
// never sleeps.
inline void StartFrame(MainGraphics& frame)
{
    frame.SetSleep([](int) {});
    frame.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
}

// The GUI, its errors kept off the console, with the windows of
// "MainMenu.layout" under its sheet.
inline void StartGameWindows(const LogCapture& log)
{
    CEGUI::Exception::setStdErrEnabled(false);
    InitGui();
    ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
    GetGuiSheet()->addChild(CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MainMenu.layout"));
}

// What the application has started when a level's screens come: the
// engine's and the cursor's resources, the frame, the engine settings, no
// key held, the GUI with the game's windows.
inline void StartScreens(MainGraphics& frame, const LogCapture& log)
{
    StartResources(true, "InternalEngineResources\\resourse_description");
    ResourceRegistry::GI().ReadDescriptionFile("cursor_resourse_description");
    StartFrame(frame);
    EngineSettings::GI().Load("EngineSettings.xml");
    platform::ReleaseAllKeys();
    StartGameWindows(log);
}

// The status bar over the level, the info window empty, a Game made anew
// and an empty Level.
inline void StartLevelScreen()
{
    StatusBar::GI().Init();
    StatusBar::GI().SetLevel(&Level::GI());
    InfoWindow::GI()->Reset();
    if (Game::HasInstance())
        DeleteGame();
    Game::GI();
    Level fresh;
    Level::GI() = fresh;
}

// The level loaded as the loading screen loads it and entered: the game
// plays it, with its hero and its neighbour.
inline void EnterLevel(int season, int level, const LogCapture& log)
{
    LevelNumbers::GI().SetSeason(season);
    LevelNumbers::GI().SetLevel(level);
    if (LevelLoad::GI().LoadNow())
        Game::GI().ChangeState(&Level::GI());
    ASSERT_EQ(Game::GI().GetCurrentState(), &Level::GI()) << log.Text();
    ASSERT_NE(Level::GI().GetMan(), nullptr);
    ASSERT_NE(Level::GI().GetManEnemy(), nullptr);
}

// An empty Level, the world's managers and the draw list empty: the world
// goes before the resources it holds.
inline void StopWorld()
{
    Level fresh;
    Level::GI() = fresh;
    ProcessManager::DeleteInstance();
    MansManager::DeleteInstance();
    ThingsManager::DeleteInstance();
    DoorsManager::DeleteInstance();
    LocationManager::DeleteInstance();
    DrawList::GI().Clear();
}

// Lets go of the level and the Game: no key held, no result screens, the
// status bar hidden and on no level, the Game deleted, the world gone.
inline void StopLevelScreen()
{
    platform::ReleaseAllKeys();
    Level::SetResultScreens({});
    StatusBar::GI().Hide();
    StatusBar::GI().SetLevel(nullptr);
    DeleteGame();
    StopWorld();
}

// A screen lasts as long as the program: a fresh one in its place stands
// for the next run.
template <class Screen>
void RenewScreen(Screen& screen)
{
    screen.~Screen();
    new (&screen) Screen();
}

// Lets go of the GUI, of what the layers hold, of every resource and of the
// frame. beforeResourcesGo runs while the loaders are still registered.
inline void StopScreens(MainGraphics& frame, const std::function<void()>& beforeResourcesGo = {})
{
    ShutdownGui();
    for (const char* name : {"GuiFirst", "GuiThird", "MiniMap", "Game"})
        if (GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer(name))
            layer->Clear();
    if (beforeResourcesGo)
        beforeResourcesGo();
    ResetResources();
    frame.Release();
}

}  // namespace testsupport
