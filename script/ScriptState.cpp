/*
 * Keeps one shared watch per Lua state in the registry, inside a userdata whose __gc nulls the
 * watch's pointer when the state closes.
 */
#include "script/ScriptState.h"

#include <lua.hpp>

#include <new>

namespace {

// The registry key of the watch's value: the address of this object.
const char watchKey = 0;

using Holder = std::shared_ptr<ScriptState>;

}  // namespace

int ScriptState::Closed(lua_State* L)
{
    auto* holder = static_cast<Holder*>(lua_touserdata(L, 1));
    if (holder)
    {
        if (*holder)
            (*holder)->state = nullptr;
        // Lua frees the block itself; the watch lives on while others hold it.
        holder->~Holder();
    }
    return 0;
}

std::shared_ptr<ScriptState> ScriptState::Watch(lua_State* L)
{
    if (!L)
        return nullptr;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &watchKey);
    if (auto* held = static_cast<Holder*>(lua_touserdata(L, -1)))
    {
        Holder watch = *held;
        lua_pop(L, 1);
        return watch;
    }
    lua_pop(L, 1);

    // L may be a coroutine that is collected before the state closes, so the watch stores the main
    // thread.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    Holder watch(new ScriptState(lua_tothread(L, -1)));
    lua_pop(L, 1);

    void* memory = lua_newuserdata(L, sizeof(Holder));
    new (memory) Holder(watch);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &ScriptState::Closed);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &watchKey);
    return watch;
}
