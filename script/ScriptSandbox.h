#pragma once

#include <cstddef>

struct lua_State;

// The bounds of a script sandbox.
struct ScriptLimits
{
    // Bytes the whole state may hold. Far above the demo's levels, which
    // use a few megabytes; a script that hoards strings stops here.
    size_t memory = 256u << 20;
    // VM instructions one resume may run. The demo's scripts run fewer than
    // 20,000 between two yields, the script benchmark's 40,000 at most; ten
    // million take some 30-100 ms here.
    long instructions = 10000000;
    // Wall time of one resume, for the instructions that cost much
    // (calls into the engine, large strings); counted from the hook's first
    // look, HookInterval instructions into the resume.
    double seconds = 0.25;
};

// The Lua state a level's scripts run in, and the bounds they run within.
// Level scripts are data that players download, so whatever a script does,
// the game goes on and the player's files stay untouched:
// - the standard libraries, less what reaches outside the game: io, os
//   (but for clock, time, date and difftime), package and require, debug,
//   dofile and loadfile; load (and loadstring) take text chunks only, since a
//   malformed binary chunk can crash the virtual machine;
// - every resume of a coroutine has a budget of VM instructions and of wall
//   time: past it the script fails with "<name> ran too long without
//   yielding", an error that no pcall of the script can keep;
// - the state's memory is capped: past the cap an allocation fails and Lua
//   raises its memory error in the script that asked;
// - no finalizers: setmetatable refuses a metatable with __gc (Lua runs
//   finalizers with its hooks off, out of the budget's reach), getmetatable
//   shows no engine object's metatable, and xpcall's handler runs after the
//   error has unwound (a handler of an error raised by the budget would run
//   with the hooks off too).
class ScriptSandbox
{
public:
    // Instructions between two looks of the budget's hook: rare enough that
    // the looks cost nothing against the scripts' own work, often enough
    // that a loop of slow engine calls still meets the wall time within a
    // second.
    static constexpr int HookInterval = 10000;

    // A new state with the libraries and bounds above (the script interface
    // is registered by the caller); null when no state can be made.
    static lua_State* Open(const ScriptLimits& limits = ScriptLimits());
    // Closes a state made by Open and gives its memory back.
    static void Close(lua_State* L);

    // lua_resume under the budget of one resume; the script's name goes
    // into the error of a resume that runs too long. On a state not made by
    // Open, a plain resume.
    static int Resume(lua_State* co, lua_State* from, const char* scriptName);

    // Bytes held by a state made by Open; 0 for any other.
    static size_t MemoryUsed(lua_State* L);
};
