/*
 * Runs one Lua script as a coroutine and carries out the calls that script makes on its process
 * and on its owner's animations. The constructor compiles the text onto a new coroutine; Update
 * then counts down the sleep, waits out the owner's animation and lets Resume run the script to
 * its next yield or its end. The script's methods run inside that resumption and talk back through
 * status and sleep, which Update and the scheduler read afterwards. The owner is held twice, as a
 * name here and as a pointer in the wrapper, and SetManInternal changes both together.
 */
#include "script/Process.h"

#include <lua.hpp>

#include "engine/kernel/Log.h"
#include "script/GameScript.h"
#include "script/ProcessManager.h"
#include "script/ProcessOwners.h"
#include "script/ScriptSandbox.h"
#include "script/ScriptState.h"

namespace {

const char* const playAnimState = "PlayAnim";

// The error value on top of a coroutine's stack as text. Only strings and
// numbers convert; any other value (a table, nil, an object) is named by
// its type, without calling its metamethods, since a failing __tostring on a
// dead coroutine would have no protected call to land in.
QFString ErrorText(lua_State* co)
{
    int type = lua_type(co, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
    {
        size_t length = 0;
        // Turns a number into a string in place on the stack, which is harmless because the
        // callers discard the value next. The explicit length keeps 0 bytes inside a message.
        const char* text = lua_tolstring(co, -1, &length);
        return QFString(std::string(text, length));
    }
    return QFString("(error object is a ") + luaL_typename(co, -1) + " value)";
}

}  // namespace

const QFString& NoControlName()
{
    static const QFString name("NO_CONTROL");
    return name;
}

// ---- ManWrapper ----

int ManWrapper::StartAnim(const std::string& animation)
{
    if (!man)
    {
        LogError("ManWrapper->StartAnim without a character");
        return 0;
    }
    return ProcessOwners::Get().StartAnim(man, animation);
}

int ManWrapper::StartAnimScale(const std::string& animation, int scale)
{
    if (!man)
    {
        LogError("ManWrapper->StartAnimScale without a character");
        return 0;
    }
    return ProcessOwners::Get().StartAnimScale(man, animation, scale);
}

int ManWrapper::StartAnimDirectionScale(const std::string& animation, int dir, int scale)
{
    if (!man)
    {
        LogError("ManWrapper->StartAnimDirectionScale without a character");
        return 0;
    }
    return ProcessOwners::Get().StartAnimDirectionScale(man, animation, dir, scale);
}

bool ManWrapper::IsPlayingAnim() const
{
    return man && ProcessOwners::Get().GetStateName(man) == playAnimState;
}

// ---- Process ----

Process::Process(GameScript* gameScript, const QFString& name)
    : script(gameScript), ownerName(NoControlName()), wrapper(this), threadRef(LUA_NOREF)
{
    if (name != NoControlName())
        SetManInternal(name);

    state = ScriptState::Watch(ProcessManager::GI().GetLuaState());
    lua_State* L = state ? state->Get() : nullptr;
    if (!L || !script)
        return;
    // Made in a protected call: with the state's memory spent, the process
    // fails at its first step instead of taking the program down.
    lua_pushcfunction(L, &Process::MakeThread);
    lua_pushlightuserdata(L, this);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK)
    {
        // Reached only when MakeThread itself raised an error. A text that does not compile is
        // recorded inside MakeThread, and the protected call then still succeeds.
        loadFailed = true;
        loadError = script->GetName() + ": " + ErrorText(L);
        lua_pop(L, 1);
    }
}

int Process::MakeThread(lua_State* L)
{
    auto* process = static_cast<Process*>(lua_touserdata(L, 1));
    lua_State* co = lua_newthread(L);
    // luaL_ref pops this copy; the original stays on the stack and keeps the coroutine from being
    // collected until the registry holds it.
    lua_pushvalue(L, -1);
    process->threadRef = luaL_ref(L, LUA_REGISTRYINDEX);
    process->thread = co;
    const QFString chunkName = process->script->GetName();
    // On success the compiled function stays on the coroutine's own stack, where the first
    // resumption finds it.
    if (luaL_loadbuffer(co, process->script->GetData(), process->script->GetSize(), chunkName.c_str()) != LUA_OK)
    {
        process->loadFailed = true;
        process->loadError = ErrorText(co);
        lua_settop(co, 0);
    }
    return 0;
}

// When MakeThread never stored a reference, threadRef is still LUA_NOREF, which luaL_unref
// ignores. ForgetProcess clears the scheduler's plain pointer to this process, which would
// otherwise dangle.
Process::~Process()
{
    if (lua_State* L = state ? state->Get() : nullptr)
        luaL_unref(L, LUA_REGISTRYINDEX, threadRef);
    ProcessManager::ForgetProcess(this);
}

// The stored pointer dangles once the state is closed, so the coroutine is to be reached through
// this check and not through the field.
lua_State* Process::GetThread() const { return state && state->Get() ? thread : nullptr; }

bool Process::SetManInternal(const QFString& name)
{
    if (name == ownerName)
        return true;
    if (name == NoControlName())
    {
        wrapper.man = nullptr;
        ownerName = name;
        return true;
    }
    ProcessOwners& owners = ProcessOwners::Get();
    Man* man = owners.Find(name);
    if (!man)
        return false;
    if (owners.IsProtected(man))
    {
        LogError("!man->isProtected()");
        return false;
    }
    wrapper.man = man;
    ownerName = name;
    return true;
}

void Process::Trace(const QFString& text) const { LogInfo("FsP->" + text); }

int Process::Update(double dt)
{
    if (finished)
        return Finished;
    ProcessManager::GI().SetCurrent(this);
    // Sleep is tested after the subtraction: with 1.0 asked for and steps of 0.25, the script
    // resumes in the fourth step, when 0 is left. Time spent waiting for an animation counts too.
    sleep -= dt;
    status = Running;
    if (sleep > 0)
        return Running;
    if (wrapper.man && wrapper.IsPlayingAnim())
        return Running;

    LogWrite(QFString(started ? "--Process--Continue-> " : "--Process----Start-> ") + ownerName + " " +
             (script ? script->GetName() : QFString()));
    started = true;
    Resume();

    // Also taken when the script has only yielded after a refused SetMan: the rest of it never
    // runs.
    if (status == Finished)
    {
        LogWrite("--Process----End---- ");
        finished = true;
    }
    return status;
}

// A yield leaves status as the script's calls set it: Running from Update, or a value from SetMan.
// An end or a failure overwrites it with Finished.
void Process::Resume()
{
    if (loadFailed)
    {
        LogError(loadError);
        status = Finished;
        return;
    }
    lua_State* co = GetThread();
    if (!co)
    {
        LogError(QFString("Process->no open script state for ") + (script ? script->GetName() : QFString()));
        status = Finished;
        return;
    }
    const QFString name = script ? script->GetName() : QFString();
    int result = ScriptSandbox::Resume(co, state->Get(), name.c_str());
    if (result == LUA_YIELD)
    {
        // What the yield handed over is not used; the next resumption passes
        // nothing back.
        lua_settop(co, 0);
        return;
    }
    status = Finished;
    // Lua's memory error carries no place of its own.
    if (result == LUA_ERRMEM)
        LogError(name + ": " + ErrorText(co));
    else if (result != LUA_OK)
        LogError(ErrorText(co));
    lua_settop(co, 0);
}

void Process::SleepScript(double seconds)
{
    Trace(QFString("SleepScript ") + seconds);
    // Replaces what was left of an earlier sleep instead of adding to it.
    sleep = seconds;
}

int Process::SetInterruptionScript(const std::string& scriptName)
{
    Trace(QFString("SetInterruptionScript ") + scriptName);
    if (!wrapper.man)
    {
        LogError("man");
        return 1;
    }
    ProcessManager::GI().SetInterruptionScript(scriptName, ownerName);
    return 1;
}

int Process::RunScript(const std::string& scriptName)
{
    Trace(QFString("RunScript ") + scriptName);
    ProcessManager::GI().RunScript(scriptName);
    return 1;
}

ManWrapper* Process::GetControlMan()
{
    Trace("GetManWrapper ");
    // The wrapper is part of the process and keeps its address, so a script that holds on to it
    // across SetMan acts on the new owner.
    return wrapper.man ? &wrapper : nullptr;
}

Man* Process::GetMan()
{
    Trace("GetMan ");
    return wrapper.man;
}

std::string Process::GetManName()
{
    Trace("GetManName ");
    // Going through GetMan adds a second trace line, "GetMan ", after this method's own.
    Man* man = GetMan();
    return man ? ProcessOwners::Get().GetName(man).str() : NoControlName().str();
}

bool Process::SetMan(const std::string& name, bool stopAnim)
{
    Trace(QFString("SetMan ") + name + " " + (stopAnim ? "1" : "0"));
    if (ownerName == name)
        return false;
    if (!SetManInternal(name))
    {
        status = Finished;
        return false;
    }
    status = OwnerChange;
    // Without the stop, Update would hold the script back until the new owner's animation is over.
    if (stopAnim && wrapper.man)
    {
        ProcessOwners& owners = ProcessOwners::Get();
        if (owners.GetStateName(wrapper.man) == playAnimState)
            owners.Stand(wrapper.man);
    }
    return true;
}

bool Process::isManBuzi(const std::string& name)
{
    Trace(QFString("isManBuzi ") + name);
    // A slot counts as busy even while its process sleeps or waits for an animation.
    return ProcessManager::GI().FindSlot(name) != nullptr;
}
