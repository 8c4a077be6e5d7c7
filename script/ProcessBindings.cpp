#include "script/ProcessBindings.h"

#include <luabind/detail/class_rep.hpp>
#include <luabind/yield_policy.hpp>

#include <stdexcept>
#include <string>

#include "script/Process.h"
#include "script/ProcessOwners.h"
#include "script/ScriptBinding.h"

namespace {

// A bound call that yields only sometimes cannot end its resumption from
// inside luabind; it leaves its wish here, and a small Lua function around it
// yields once the call has returned. Set by the call, taken at once by its
// wrapper.
bool yieldRequested = false;

int TakeYieldRequest(lua_State* L)
{
    lua_pushboolean(L, yieldRequested);
    yieldRequested = false;
    return 1;
}

void SetManStopping(Process& process, const std::string& name)
{
    yieldRequested = false;
    yieldRequested = process.SetMan(name, true);
}

void SetMan(Process& process, const std::string& name, bool stopAnim)
{
    yieldRequested = false;
    yieldRequested = process.SetMan(name, stopAnim);
}

luabind::object GetMan(Process& process, lua_State* L)
{
    ProcessOwners::Get().Push(L, process.GetMan());
    luabind::object man(luabind::from_stack(L, -1));
    lua_pop(L, 1);
    return man;
}

int StartAnim(ManWrapper& wrapper, const std::string& animation)
{
    yieldRequested = false;
    int result = wrapper.StartAnim(animation);
    yieldRequested = wrapper.IsPlayingAnim();
    return result;
}

int StartAnimScale(ManWrapper& wrapper, const std::string& animation, int scale)
{
    yieldRequested = false;
    int result = wrapper.StartAnimScale(animation, scale);
    yieldRequested = wrapper.IsPlayingAnim();
    return result;
}

int StartAnimDirectionScale(ManWrapper& wrapper, const std::string& animation, int dir, int scale)
{
    yieldRequested = false;
    int result = wrapper.StartAnimDirectionScale(animation, dir, scale);
    yieldRequested = wrapper.IsPlayingAnim();
    return result;
}

// Replaces a bound method of a class by a Lua function that calls it and
// then yields when the call asked for it. A yielding call gives the script
// nothing; one that does not gives the method's result (when it has one).
const char* const wrapperSource =
    "local class, name, call, takeYield, yield, keepResult = ...\n"
    "if keepResult then\n"
    "  class[name] = function(...)\n"
    "    local result = call(...)\n"
    "    if takeYield() then yield() return end\n"
    "    return result\n"
    "  end\n"
    "else\n"
    "  class[name] = function(...)\n"
    "    call(...)\n"
    "    if takeYield() then yield() end\n"
    "  end\n"
    "end\n";

void WrapYieldingMethod(lua_State* L, const char* className, const char* method, bool keepResult)
{
    int top = lua_gettop(L);
    if (luaL_loadbuffer(L, wrapperSource, std::char_traits<char>::length(wrapperSource), "=yielding call") !=
        LUA_OK)
    {
        lua_settop(L, top);
        throw std::runtime_error("yielding call wrapper does not compile");
    }
    lua_getglobal(L, className);
    auto* crep = static_cast<luabind::detail::class_rep*>(lua_touserdata(L, -1));
    if (!crep)
    {
        lua_settop(L, top);
        throw std::runtime_error(std::string("class not registered: ") + className);
    }
    lua_pushstring(L, method);
    // The bound method itself, with all its overloads, from the class's table.
    crep->get_table(L);
    lua_getfield(L, -1, method);
    lua_remove(L, -2);
    lua_pushcfunction(L, &TakeYieldRequest);
    lua_getglobal(L, "coroutine");
    lua_getfield(L, -1, "yield");
    lua_remove(L, -2);
    lua_pushboolean(L, keepResult);
    if (lua_pcall(L, 6, 0, 0) != LUA_OK)
    {
        std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "wrapping failed";
        lua_settop(L, top);
        throw std::runtime_error(message);
    }
    lua_settop(L, top);
}

}  // namespace

void RegisterProcessClasses(lua_State* L)
{
    using namespace luabind;
    RegisterScriptErrorTranslation();
    module(L)[
        ScriptClass<Process>("Process")
            .def("SleepScript", &Process::SleepScript, yield)
            .def("SetInterruptionScript", &Process::SetInterruptionScript)
            .def("RunScript", &Process::RunScript)
            .def("GetControlMan", &Process::GetControlMan)
            .def("GetMan", &GetMan)
            .def("GetManName", &Process::GetManName)
            .def("SetMan", &SetManStopping)
            .def("SetMan", &SetMan)
            .def("isManBuzi", &Process::isManBuzi),
        ScriptClass<ManWrapper>("ManWrapper")
            .def("StartAnim", &StartAnim)
            .def("StartAnimScale", &StartAnimScale)
            .def("StartAnimDirectionScale", &StartAnimDirectionScale)
    ];
    WrapYieldingMethod(L, "Process", "SetMan", false);
    WrapYieldingMethod(L, "ManWrapper", "StartAnim", true);
    WrapYieldingMethod(L, "ManWrapper", "StartAnimScale", true);
    WrapYieldingMethod(L, "ManWrapper", "StartAnimDirectionScale", true);
}
