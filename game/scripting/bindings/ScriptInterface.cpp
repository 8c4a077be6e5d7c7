/*
 * Sets up the whole script interface in one Lua state: error translation, luabind itself, the
 * classes, then the global functions through which scripts reach them. Those functions look up the
 * managers at each call, and the ones about the running script ask the process manager for its
 * current process. Engine errors thrown inside a bound call reach the script as Lua errors.
 */
#include "game/scripting/bindings/ScriptInterface.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <cstring>
#include <string>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/kernel/Log.h"
#include "game/characters/Man.h"
#include "game/characters/MansManager.h"
#include "game/scripting/bindings/ScriptApi.h"
#include "game/scripting/bindings/SoundManagerWrapper.h"
#include "game/world/Door.h"
#include "game/world/DoorsManager.h"
#include "game/world/Level.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "script/Process.h"
#include "script/ProcessBindings.h"
#include "script/ProcessManager.h"

namespace {

// Lua also reports names of kind "local" and "upvalue". Those are only the variable the function
// was held in, so they do not count as the name of the call.
bool IsNamedCall(const lua_Debug& ar)
{
    return ar.name && ar.namewhat &&
           (!std::strcmp(ar.namewhat, "global") || !std::strcmp(ar.namewhat, "method") ||
            !std::strcmp(ar.namewhat, "field"));
}

// The name under which the script called the bound function that is running
// now. A call made through a small Lua wrapper (the calls that may yield)
// bears the wrapper's name.
std::string RunningCallName(lua_State* L)
{
    // Level 0 is the bound function, level 1 its caller. If a wrapper known globally as Wait calls
    // the function through an upvalue f, level 0 gives "f" and is passed over, and level 1 gives
    // "Wait".
    lua_Debug ar;
    if (!lua_getstack(L, 0, &ar) || !lua_getinfo(L, "n", &ar))
        return "?";
    if (IsNamedCall(ar))
        return ar.name;
    lua_Debug caller;
    if (lua_getstack(L, 1, &caller) && lua_getinfo(L, "nS", &caller) && caller.what &&
        !std::strcmp(caller.what, "Lua") && IsNamedCall(caller))
        return caller.name;
    // Neither level had a proper name, so a variable's name is still better than the question
    // mark.
    return ar.name ? ar.name : "?";
}

// Every engine error thrown inside a bound call becomes the same Lua error,
// which names the call; luabind raises it in the calling script.
void PushCallError(lua_State* L)
{
    std::string message = RunningCallName(L) + "() threw an exception";
    // Lua copies the bytes, so the local string may end with this function.
    lua_pushlstring(L, message.data(), message.size());
}

// Both translators ignore the exception's own text: the script learns which call failed, not why.
void TranslateEngineError(lua_State* L, const QFString&) { PushCallError(L); }
void TranslateTextError(lua_State* L, const char*) { PushCallError(L); }

// luabind keeps its handlers for the whole process, not per state.
void RegisterErrorTranslation()
{
    // Without this flag, each new Lua state would add the same two handlers again.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    luabind::register_exception_handler<QFString>(&TranslateEngineError);
    luabind::register_exception_handler<const char*>(&TranslateTextError);
}

Process* CurrentProcess() { return ProcessManager::GI().GetCurrent(); }

// The lookups return plain pointers: luabind turns null into nil, and Lua does not own or delete
// the object. A script must therefore not use one after its manager has deleted the object.
Thing* GetThing(const std::string& name) { return ThingsManager::GI().Get(name); }
Door* GetDoor(const std::string& name) { return DoorsManager::GI().Get(name); }
Location* GetLocation(const std::string& name) { return LocationManager::GI().Get(name); }

// Outside a process this gives the placeholder name, so a script gets a string here where GetMan()
// would give nil.
std::string GetManName()
{
    Process* process = CurrentProcess();
    return process ? process->GetManName() : NoControlName().str();
}

Man* GetManByName(const std::string& name) { return MansManager::GI().Get(name); }

Man* GetProcessMan()
{
    Process* process = CurrentProcess();
    return process ? process->GetMan() : nullptr;
}

ManWrapper* GetControlMan()
{
    Process* process = CurrentProcess();
    return process ? process->GetControlMan() : nullptr;
}

Level* GetGame() { return &Level::GI(); }
SoundManagerWrapper* GetSoundManager() { return &SoundManagerWrapper::GI(); }
void SendMessage(const std::string& text) { LogDetail(QFString("ScriptMessage->") + text); }

}  // namespace

void RegisterScriptInterface(lua_State* L)
{
    using namespace luabind;
    RegisterErrorTranslation();
    // Must come before the first module call, which relies on the tables that luabind creates
    // here.
    open(L);

    module(L)[
        class_<Point2DF>("Point2DF")
            .def(constructor<float, float>())
            .def_readwrite("x", &Point2DF::x)
            .def_readwrite("y", &Point2DF::y)
    ];
    RegisterProcessClasses(L);
    module(L)[
        class_<SoundManagerWrapper>("SoundManager")
            .def("PlaySound", &SoundManagerWrapper::PlaySound)
    ];
    RegisterLevelApi(L);
    RegisterCharacterApi(L);
    RegisterWorldApi(L);

    // The two GetMan entries form one overloaded function: with a name it finds that character,
    // without arguments it gives the current process's own.
    module(L)[
        def("GetThing", &GetThing),
        def("GetDoor", &GetDoor),
        def("GetLocation", &GetLocation),
        def("GetManName", &GetManName),
        def("GetMan", &GetManByName),
        def("GetMan", &GetProcessMan),
        def("GetControlMan", &GetControlMan),
        def("GetGame", &GetGame),
        def("GetSoundManager", &GetSoundManager),
        def("GetProcess", &CurrentProcess),
        def("SendMessage", &SendMessage)
    ];
}
