#pragma once

#include <tinyxml.h>

#include "engine/core/Singleton.h"
#include "game/app/GameStateManager.h"

struct lua_State;

// The root of the game's flow: the state machine whose states are the
// screens and the playing level, the holder of the progress ("Game.xml") and
// settings ("GameSettings.xml") documents, and the place where the script
// loader is registered and the game's lasting resource groups are made. The
// screens are lasting objects: the stack never deletes them.
//
// The documents are only loaded and saved here; the screens read and change
// their elements through the rules of game/app/Progress.h and
// SettingsDocument.h, whose writers make an element that is missing.
class Game : public NamedGameStateManager<Game>, public Singleton<Game>
{
public:
    // Registers itself as the one Game (a second one throws), loads both
    // documents from the current directory (a missing file gives an empty
    // document), registers the script loader under "lua" and "LUA", becomes
    // its own states' owner and makes the groups "GameLevel", "Game",
    // "LevelCash" and "GameSeason".
    Game();

    TiXmlDocument& GetProgressDocument() { return progressDocument; }
    TiXmlDocument& GetSettingsDocument() { return settingsDocument; }
    // Save to "Game.xml" and "GameSettings.xml" in the current directory,
    // replacing the old file only once the new one is whole. A failure is
    // not reported: the old file stays. True when saved.
    bool SaveProgressDocument();
    bool SaveSettingsDocument();

    // Reads the balance values from the resource "settings" ("Game", then
    // "Level"). A missing resource makes the file source throw.
    void LoadCommonSettings();

    // "res_\" + name: the path of a sound or music file relative to the
    // current directory (SoundFiles, which the world uses directly).
    static QFString GetResPath(const QFString& name);
    // The menus' click sound, once (SoundFiles).
    static void PlayClickSound();

    void Update(double dt) override { NamedGameStateManager<Game>::Update(dt); }
    // The top state into the layer "Game"; nothing without that layer or
    // without a state.
    void Draw();

    // The Lua state of the current level, null until the level's scripts
    // start; the level closes the old one when it sets a new one.
    lua_State* GetLuaState() const { return luaState; }
    void SetLuaState(lua_State* state) { luaState = state; }

private:
    TiXmlDocument progressDocument;
    TiXmlDocument settingsDocument;
    lua_State* luaState = nullptr;
};
