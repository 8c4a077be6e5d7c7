#include "script/ProcessManager.h"

#include <lua.hpp>

#include <algorithm>
#include <string>

#include "engine/kernel/Log.h"
#include "script/GameScript.h"
#include "script/ProcessOwners.h"
#include "script/ScriptLoader.h"
#include "script/ScriptState.h"

namespace {

const char* const scriptGroup = "Game";

void LogOwnerChange(const Process& process)
{
    LogWrite("Event->Script try to change owner " + process.GetOwnerName());
}

}  // namespace

// ---- ManProcesses ----

int ManProcesses::Update(double dt)
{
    // Held while it runs: nothing the script does may delete it under its
    // own step.
    QFRef<Process> running = current;
    int result = running->Update(dt);
    if (result == Process::OwnerChange)
    {
        LogOwnerChange(*running);
        return Process::OwnerChange;
    }
    if (result == Process::Finished)
    {
        if (waiting.IsNull())
            return Process::Finished;
        LogWrite("Event->Interrupt script end start waiting script " + running->GetOwnerName());
        current = waiting;
        waiting = nullptr;
    }
    return Process::Running;
}

void ManProcesses::SetProcess(const QFRef<Process>& process)
{
    if (!interruption)
    {
        current = process;
        return;
    }
    GameScript* script = interruption;
    interruption = nullptr;
    const QFString owner = current.IsNull() ? NoControlName() : current->GetOwnerName();
    current = QFRef<Process>(new Process(script, owner));
    waiting = process;
}

// ---- ProcessManager ----

ProcessManager::ProcessManager() = default;

ProcessManager::~ProcessManager()
{
    // Emptied while the scheduler is whole: the processes that go look at it.
    freeProcesses.clear();
    slots.clear();
    current = nullptr;
    // A process that outlives the scheduler must not reach it any more.
    if (HasInstance() && &GI() == this)
        ResetInstance();
}

void ProcessManager::DeleteInstance()
{
    if (HasInstance())
        delete &GI();
    ResetInstance();
}

void ProcessManager::SetLuaState(lua_State* L) { luaState = ScriptState::Watch(L); }

lua_State* ProcessManager::GetLuaState() const { return luaState ? luaState->Get() : nullptr; }

void ProcessManager::ForgetProcess(Process* process)
{
    if (HasInstance() && GI().current == process)
        GI().current = nullptr;
}

GameScript* ProcessManager::LoadScript(const QFString& scriptName)
{
    return ScriptLoader::GI().LoadToGroup(scriptName, scriptGroup);
}

void ProcessManager::Update(double dt)
{
    if (lua_State* L = GetLuaState())
        lua_gc(L, LUA_GCCOLLECT, 0);
    const double step = dt / 3;
    for (int pass = 0; pass < 3; ++pass)
    {
        UpdateFreeProcesses(step);
        UpdateSlots(step);
    }
}

void ProcessManager::UpdateFreeProcesses(double step)
{
    // The length is read anew before each process: one that a script starts
    // in this pass is stepped in it, up to MaxStartedStepsPerPass of them.
    // Started ones come after every process of the pass's start, so once the
    // steps reach that bound only started ones are left to wait.
    const size_t maxSteps = freeProcesses.size() + MaxStartedStepsPerPass;
    size_t steps = 0;
    for (size_t i = 0; i < freeProcesses.size();)
    {
        if (steps++ == maxSteps)
        {
            if (!startsDeferred)
                LogError("ProcessManager->scripts started more than " + std::to_string(MaxStartedStepsPerPass) +
                         " scripts in one pass; the rest start in the next pass");
            startsDeferred = true;
            break;
        }
        QFRef<Process> process = freeProcesses[i];
        int result = process->Update(step);
        if (result == Process::Running)
        {
            ++i;
            continue;
        }
        // Found again by identity: the list may have changed during the
        // step. The one after it moves into its place and is stepped next.
        auto it = std::find_if(freeProcesses.begin(), freeProcesses.end(),
                               [&](const QFRef<Process>& held) { return held.SharesWith(process); });
        if (it != freeProcesses.end())
        {
            i = static_cast<size_t>(it - freeProcesses.begin());
            freeProcesses.erase(it);
        }
        if (result == Process::OwnerChange)
        {
            LogOwnerChange(*process);
            AddProcess(process, process->GetOwnerName());
        }
    }
}

void ProcessManager::UpdateSlots(double step)
{
    // Walked by name rather than by iterator, so that slots made or removed
    // during a step never leave the walk on a removed node; a slot made
    // during the walk is stepped in it when its name sorts after the one
    // being stepped.
    auto it = slots.begin();
    while (it != slots.end())
    {
        const QFString name = it->first;
        int result = it->second.Update(step);
        auto slot = slots.find(name);
        if (slot != slots.end() && result == Process::OwnerChange)
        {
            // The slot goes before the process is handed on, with its waiting
            // process and its pending interruption: a process that asked for
            // the very character of its slot is kept, not removed with it.
            QFRef<Process> moving = slot->second.current;
            slots.erase(slot);
            AddProcess(moving, moving->GetOwnerName());
        }
        else if (slot != slots.end() && result == Process::Finished)
            slots.erase(slot);
        it = slots.upper_bound(name);
    }
}

void ProcessManager::RunManScript(const QFString& scriptName, const QFString& manName)
{
    if (!ProcessOwners::Get().Find(manName))
        return;
    if (FindSlot(manName))
        return;
    GameScript* script = LoadScript(scriptName);
    if (!script)
        return;
    QFRef<Process> process(new Process(script, manName));
    slots.emplace(manName, ManProcesses(process));
}

void ProcessManager::RunScript(const QFString& scriptName)
{
    if (GameScript* script = LoadScript(scriptName))
        freeProcesses.push_back(QFRef<Process>(new Process(script, NoControlName())));
}

void ProcessManager::SetInterruptionScript(const QFString& scriptName, const QFString& manName)
{
    if (ManProcesses* slot = FindSlot(manName))
        slot->interruption = LoadScript(scriptName);
}

bool ProcessManager::AddProcess(const QFRef<Process>& process, const QFString& manName)
{
    if (process.IsNull())
        return false;
    ProcessOwners& owners = ProcessOwners::Get();
    Man* man = owners.Find(manName);
    if (!man || owners.IsProtected(man))
        return false;
    if (ManProcesses* slot = FindSlot(manName))
    {
        slot->SetProcess(process);
        return true;
    }
    slots.emplace(manName, ManProcesses(process));
    return true;
}

void ProcessManager::AddRunningProcess(const QFRef<Process>& process)
{
    if (process.IsNull())
        return;
    if (process->GetOwnerName() == NoControlName())
        freeProcesses.push_back(process);
    else
        AddProcess(process, process->GetOwnerName());
}

ManProcesses* ProcessManager::FindSlot(const QFString& manName)
{
    auto it = slots.find(manName);
    return it == slots.end() ? nullptr : &it->second;
}

void ProcessManager::ClearFreeProcesses() { freeProcesses.clear(); }

void ProcessManager::RemoveManSlots(const std::vector<QFString>& manNames)
{
    for (const QFString& name : manNames)
        slots.erase(name);
}
