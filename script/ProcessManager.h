#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/NamedObj.h"
#include "engine/core/QFRef.h"
#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "script/Process.h"

class GameScript;
class ScriptState;
struct lua_State;

// The script of one character: the process he runs, the one that takes over
// when it ends, and a pending one-shot interruption script.
class ManProcesses
{
public:
    ManProcesses() = default;
    explicit ManProcesses(const QFRef<Process>& process) : current(process) {}

    // One step of the current process: 0 keep the slot, 1 the process asks
    // for another owner, 2 the slot has ended. A finished process hands over
    // to the waiting one, which is first stepped at the slot's next step.
    int Update(double dt);
    // Without a pending interruption the process replaces the current one;
    // with one, the interruption runs first for the slot's character and the
    // process waits for it to end.
    void SetProcess(const QFRef<Process>& process);

    // Never empty while the slot exists.
    QFRef<Process> current;
    // May be empty.
    QFRef<Process> waiting;
    // Not owned (the resource group "Game" holds scripts); null for none.
    GameScript* interruption = nullptr;
};

// Every script process of a level, stepped once per frame: the processes
// without owner in the order they were started, then one slot per character
// that runs a script, by character name compared case-sensitively. A
// character runs one script at a time. Every script it starts comes from
// the script loader through the resource group "Game".
//
// One scheduler per level: the level load deletes it with its processes and
// makes a new one, which gets the level's Lua state at entry.
class ProcessManager : public NamedObj, public Singleton<ProcessManager>
{
public:
    using Slots = std::map<QFString, ManProcesses>;

    // Processes that scripts start during a pass and that are stepped in
    // the same pass, at most. A script that starts itself again would
    // otherwise keep one pass, and the frame, going for ever; honest scripts
    // start a few.
    static constexpr size_t MaxStartedStepsPerPass = 256;

    ProcessManager();
    ProcessManager(const ProcessManager&) = delete;
    ProcessManager& operator=(const ProcessManager&) = delete;
    // Releases the free processes and the slots; a process that someone
    // else still holds forgets the scheduler.
    ~ProcessManager() override;

    // Deletes the instance, if any, with its processes; the next GI() makes
    // a new one.
    static void DeleteInstance();

    // Not owned: the level creates and closes it. Once it is closed the
    // scheduler sees no state.
    void SetLuaState(lua_State* L);
    lua_State* GetLuaState() const;

    // The process being resumed, or the last one resumed; null when that
    // process is gone.
    void SetCurrent(Process* process) { current = process; }
    Process* GetCurrent() const { return current; }
    // Called by a process that goes: the current pointer must not outlive
    // it.
    static void ForgetProcess(Process* process);

    // A full collection of the Lua state, then three passes with dt / 3:
    // each steps every free process, then every slot in name order.
    void Update(double dt);
    // Starts the script for an existing character that has no slot.
    void RunManScript(const QFString& scriptName, const QFString& manName);
    // Starts the script as a free process.
    void RunScript(const QFString& scriptName);
    // The pending interruption of the character's slot, if he has one.
    void SetInterruptionScript(const QFString& scriptName, const QFString& manName);
    // Hands the process to the character: into his slot (SetProcess) or a
    // new one. False for a character that does not exist or is protected;
    // the process is then dropped unless someone else holds it.
    bool AddProcess(const QFRef<Process>& process, const QFString& manName);
    // Hands a process that has already run to the scheduler: to its owner's
    // slot as AddProcess does, or, without an owner, to the end of the free
    // list.
    void AddRunningProcess(const QFRef<Process>& process);
    // The slot of that exact name, or null.
    ManProcesses* FindSlot(const QFString& manName);
    void ClearFreeProcesses();
    // Removes, in this order, the slot of each name that has one.
    void RemoveManSlots(const std::vector<QFString>& manNames);

    const Slots& GetSlots() const { return slots; }
    const std::vector<QFRef<Process>>& GetFreeProcesses() const { return freeProcesses; }

private:
    void UpdateFreeProcesses(double step);
    void UpdateSlots(double step);
    static GameScript* LoadScript(const QFString& scriptName);

    Slots slots;
    std::vector<QFRef<Process>> freeProcesses;
    Process* current = nullptr;
    std::shared_ptr<ScriptState> luaState;
    // Whether the bound on started processes was reached (logged once).
    bool startsDeferred = false;
};
