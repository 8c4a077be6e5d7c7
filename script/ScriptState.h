#pragma once

#include <memory>

struct lua_State;

// What the objects that keep references into a Lua state (the processes'
// coroutines, the scheduler) hold of it: the state while it is open, null
// once it has been closed. Closing the state (lua_close) runs the finalizer
// of a value that the watch keeps in the state's registry, which clears it;
// so whoever outlives the state finds it gone instead of touching freed
// memory.
class ScriptState
{
public:
    // The one watch of the state (made on the first call), or null for a
    // null state.
    static std::shared_ptr<ScriptState> Watch(lua_State* L);

    // The state's main thread, or null once it is closed.
    lua_State* Get() const { return state; }

private:
    explicit ScriptState(lua_State* main) : state(main) {}
    static int Closed(lua_State* L);

    lua_State* state;
};
