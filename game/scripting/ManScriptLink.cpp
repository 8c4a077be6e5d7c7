/*
 * Connects the script processes and the characters without either side knowing the other's
 * managers. Calls about a character go straight to the Man given, names are resolved through
 * MansManager at each call, and a character's wish to run a script is passed on to ProcessManager.
 * The object has no state of its own.
 */
#include "game/scripting/ManScriptLink.h"

#include "game/characters/ManStates.h"
#include "game/characters/MansManager.h"
#include "script/ProcessManager.h"
#include "script/ScriptBinding.h"

void ManScriptLink::Install()
{
    // Being static, the link outlives this call, as the pointers handed over below require.
    static ManScriptLink link;
    ProcessOwners::Set(&link);
    ScriptRunner::Set(&link);
}

Man* ManScriptLink::Find(const QFString& name) { return MansManager::GI().Get(name); }

bool ManScriptLink::IsProtected(Man* man) { return man->isProtected(); }

QFString ManScriptLink::GetName(Man* man) { return man->GetName(); }

QFString ManScriptLink::GetStateName(Man* man) { return man->GetStateName(); }

void ManScriptLink::Stand(Man* man) { man->ChangeState(new ManStand()); }

int ManScriptLink::StartAnim(Man* man, const std::string& animation) { return man->StartAnim(animation); }

int ManScriptLink::StartAnimScale(Man* man, const std::string& animation, int scale)
{
    return man->StartAnimScale(animation, scale);
}

int ManScriptLink::StartAnimDirectionScale(Man* man, const std::string& animation, int dir, int scale)
{
    return man->StartAnimDirectionScale(animation, dir, scale);
}

void ManScriptLink::Push(lua_State* L, Man* man)
{
    // Either way exactly one value is left on the Lua stack, nil standing for a missing character.
    if (!man)
    {
        lua_pushnil(L);
        return;
    }
    luabind::object(L, man).push(L);
}

void ManScriptLink::RunManScript(const QFString& scriptName, const QFString& manName)
{
    ProcessManager::GI().RunManScript(scriptName, manName);
}
