/*
 * Turns C++ exceptions thrown inside bound calls into Lua error messages. Registration hands
 * luabind one translator per exception type; each passes its wording to PushCallError, which looks
 * up the call's name on the Lua stack and leaves the message on top.
 */
#include "script/ScriptBinding.h"

#include <cstring>

#include "engine/core/QFString.h"

namespace {

// Names of locals and upvalues are refused: they belong to variables inside a wrapper.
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
    lua_Debug ar;
    if (!lua_getstack(L, 0, &ar) || !lua_getinfo(L, "n", &ar))
        return "?";
    if (IsNamedCall(ar))
        return ar.name;
    lua_Debug caller;
    // Level 1 is the caller. If wrapper Wait calls an upvalue f, level 0 is refused and "Wait" is
    // returned; a main chunk has what "main", so it never counts as a wrapper.
    if (lua_getstack(L, 1, &caller) && lua_getinfo(L, "nS", &caller) && caller.what &&
        !std::strcmp(caller.what, "Lua") && IsNamedCall(caller))
        return caller.name;
    return ar.name ? ar.name : "?";
}

void PushCallError(lua_State* L, const std::string& what)
{
    std::string message = RunningCallName(L) + "() " + what;
    lua_pushlstring(L, message.data(), message.size());
}

void TranslateEngineError(lua_State* L, const QFString&) { PushCallError(L, "threw an exception"); }
void TranslateTextError(lua_State* L, const char*) { PushCallError(L, "threw an exception"); }
void TranslateGone(lua_State* L, const ScriptObjectGone& gone)
{
    PushCallError(L, "was called with a " + gone.className + " that no longer exists");
}

}  // namespace

void RegisterScriptErrorTranslation()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    luabind::register_exception_handler<QFString>(&TranslateEngineError);
    luabind::register_exception_handler<const char*>(&TranslateTextError);
    luabind::register_exception_handler<ScriptObjectGone>(&TranslateGone);
}
