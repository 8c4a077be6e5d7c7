#include "script/ScriptSandbox.h"

#include <lua.hpp>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// One budgeted stretch of running scripts: a resume. Stretches may nest;
// each one restores the one it interrupted.
struct Budget
{
    const char* name = "";
    long instructionsLeft = 0;
    Clock::duration wallTime{};
    // From the first look of the hook on.
    Clock::time_point deadline;
    bool clockStarted = false;
    bool spent = false;
};

// What a state made by Open carries, as its allocator's data.
struct SandboxState
{
    ScriptLimits limits;
    size_t used = 0;
    Budget* budget = nullptr;
};

// Tells the states made here from any other: their allocator.
void* CappedAlloc(void* data, void* block, size_t oldSize, size_t newSize)
{
    auto* sandbox = static_cast<SandboxState*>(data);
    const size_t old = block ? oldSize : 0;
    if (newSize == 0)
    {
        std::free(block);
        sandbox->used -= old;
        return nullptr;
    }
    if (newSize > old && newSize - old > sandbox->limits.memory - sandbox->used)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown)
        sandbox->used = sandbox->used - old + newSize;
    return grown;
}

SandboxState* SandboxOf(lua_State* L)
{
    void* data = nullptr;
    if (!L || lua_getallocf(L, &data) != &CappedAlloc)
        return nullptr;
    return static_cast<SandboxState*>(data);
}

// Looks at the budget every HookInterval instructions. Once it is spent, the
// thread's hook fires at every instruction and raises again, so an error
// that a pcall (or a coroutine.resume, or a failing load) of the script
// caught is raised once more at the next instruction outside it: the error
// climbs to the resumed coroutine however the script nests its calls.
void BudgetHook(lua_State* L, lua_Debug*)
{
    SandboxState* sandbox = SandboxOf(L);
    Budget* budget = sandbox ? sandbox->budget : nullptr;
    if (!budget || !budget->spent)
    {
        if (lua_gethookcount(L) != ScriptSandbox::HookInterval)
            lua_sethook(L, &BudgetHook, LUA_MASKCOUNT, ScriptSandbox::HookInterval);
        if (!budget)
            return;
        budget->instructionsLeft -= ScriptSandbox::HookInterval;
        // The clock is first read here, so that the many short resumes,
        // which never reach the hook, cost nothing for it.
        const Clock::time_point now = Clock::now();
        if (!budget->clockStarted)
        {
            budget->deadline = now + budget->wallTime;
            budget->clockStarted = true;
        }
        if (budget->instructionsLeft > 0 && now < budget->deadline)
            return;
        budget->spent = true;
    }
    lua_sethook(L, &BudgetHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "%s ran too long without yielding", budget->name);
}

class BudgetScope
{
public:
    BudgetScope(SandboxState* sandbox, const char* name) : sandbox(sandbox)
    {
        if (!sandbox)
            return;
        budget.name = name ? name : "";
        budget.instructionsLeft = sandbox->limits.instructions;
        budget.wallTime =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sandbox->limits.seconds));
        previous = sandbox->budget;
        sandbox->budget = &budget;
    }
    ~BudgetScope()
    {
        if (sandbox)
            sandbox->budget = previous;
    }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    SandboxState* sandbox;
    Budget budget;
    Budget* previous = nullptr;
};

// load (and loadstring) with the mode forced to text: load(chunk [, name
// [, mode [, env]]]).
int TextOnlyLoad(lua_State* L)
{
    if (lua_gettop(L) < 3)
        lua_settop(L, 3);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

void WithholdGlobal(lua_State* L, const char* name)
{
    lua_pushnil(L);
    lua_setglobal(L, name);
}

// os with only what tells the time.
void KeepTimeOfOs(lua_State* L)
{
    lua_getglobal(L, "os");
    lua_createtable(L, 0, 4);
    for (const char* name : {"clock", "time", "date", "difftime"})
    {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_setglobal(L, "os");
    lua_pop(L, 1);
}

void MakeLoadTextOnly(lua_State* L)
{
    lua_getglobal(L, "load");
    lua_pushcclosure(L, &TextOnlyLoad, 1);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "load");
    lua_getglobal(L, "loadstring");
    const bool hasLoadString = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (hasLoadString)
        lua_setglobal(L, "loadstring");
    else
        lua_pop(L, 1);
}

// Calls the function in the first upvalue with the arguments given.
int CallOriginal(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// setmetatable without finalizers. Lua runs __gc with its hooks off, so a
// finalizer that loops would hold the game where no budget reaches; a table
// is finalized only when its metatable has __gc as it is set, so refusing it
// here leaves none (Lua 5.1, which level scripts are written for, had none).
int SetMetatableWithoutFinalizer(lua_State* L)
{
    if (lua_istable(L, 2))
    {
        lua_pushliteral(L, "__gc");
        lua_rawget(L, 2);
        const bool finalizer = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (finalizer)
            return luaL_error(L, "level scripts cannot set finalizers (__gc)");
    }
    return CallOriginal(L);
}

// getmetatable that shows no engine object's metatable: changing one (its
// __gc, its __index) would reach into the binding's own bookkeeping.
int GetMetatableOfScriptValues(lua_State* L)
{
    if (lua_type(L, 1) == LUA_TUSERDATA)
    {
        lua_pushnil(L);
        return 1;
    }
    return CallOriginal(L);
}

void WrapGlobal(lua_State* L, const char* name, lua_CFunction wrapper)
{
    lua_getglobal(L, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setglobal(L, name);
}

// xpcall whose message handler runs after the error has unwound, as an
// ordinary call. Lua runs a message handler with hooks off when the error
// came from a hook (the budget's), so a handler that loops would otherwise
// never end. Scripts see the same results: false and the handler's value.
const char* const xpcallSource =
    "local pcall, pack, unpack = pcall, table.pack, table.unpack\n"
    "return function(f, handler, ...)\n"
    "  local results = pack(pcall(f, ...))\n"
    "  if results[1] then return unpack(results, 1, results.n) end\n"
    "  local ok, value = pcall(handler, results[2])\n"
    "  return false, value\n"
    "end\n";

void MakeXpcallUnwindFirst(lua_State* L)
{
    if (luaL_loadbuffer(L, xpcallSource, std::char_traits<char>::length(xpcallSource), "=xpcall") != LUA_OK)
        lua_error(L);
    lua_call(L, 0, 1);
    lua_setglobal(L, "xpcall");
}

int OpenLibraries(lua_State* L)
{
    luaL_openlibs(L);
    KeepTimeOfOs(L);
    for (const char* name : {"io", "package", "require", "debug", "dofile", "loadfile"})
        WithholdGlobal(L, name);
    MakeLoadTextOnly(L);
    WrapGlobal(L, "setmetatable", &SetMetatableWithoutFinalizer);
    WrapGlobal(L, "getmetatable", &GetMetatableOfScriptValues);
    MakeXpcallUnwindFirst(L);
    return 0;
}

}  // namespace

lua_State* ScriptSandbox::Open(const ScriptLimits& limits)
{
    auto* sandbox = new SandboxState;
    sandbox->limits = limits;
    lua_State* L = lua_newstate(&CappedAlloc, sandbox);
    if (!L)
    {
        delete sandbox;
        return nullptr;
    }
    // Set before any coroutine is made: new threads take their creator's
    // hook.
    lua_sethook(L, &BudgetHook, LUA_MASKCOUNT, HookInterval);
    lua_pushcfunction(L, &OpenLibraries);
    if (lua_pcall(L, 0, 0, 0) != LUA_OK)
    {
        Close(L);
        return nullptr;
    }
    return L;
}

void ScriptSandbox::Close(lua_State* L)
{
    if (!L)
        return;
    SandboxState* sandbox = SandboxOf(L);
    lua_close(L);
    delete sandbox;
}

int ScriptSandbox::Resume(lua_State* co, lua_State* from, const char* scriptName)
{
    BudgetScope scope(SandboxOf(co), scriptName);
    return lua_resume(co, from, 0);
}

size_t ScriptSandbox::MemoryUsed(lua_State* L)
{
    SandboxState* sandbox = SandboxOf(L);
    return sandbox ? sandbox->used : 0;
}
