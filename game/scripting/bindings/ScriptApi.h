#pragma once

// The areas of the script interface, each registered by its own file; the
// entry point calls them in order.

struct lua_State;

// Level (LevelApi.cpp).
void RegisterLevelApi(lua_State* L);
// Man (CharacterApi.cpp).
void RegisterCharacterApi(lua_State* L);
// ManInfo, Location, Door, Thing (WorldApi.cpp).
void RegisterWorldApi(lua_State* L);
