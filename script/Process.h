#pragma once

#include <memory>
#include <string>

#include "engine/core/QFString.h"
#include "script/ScriptObject.h"

class GameScript;
class Man;
class Process;
class ScriptState;
struct lua_State;

// The owner name of a process that belongs to no character: "NO_CONTROL".
const QFString& NoControlName();

// A script's handle on the character that owns its process, for the
// animations the script waits for. Lua only ever gets references to it.
class ManWrapper : public ScriptObject
{
public:
    explicit ManWrapper(Process* owningProcess) : process(owningProcess) {}

    // The owner's methods of the same names; 0 and an error line without an
    // owner. The script binding makes the calling coroutine yield when the
    // owner then plays the animation.
    int StartAnim(const std::string& animation);
    int StartAnimScale(const std::string& animation, int scale);
    int StartAnimDirectionScale(const std::string& animation, int dir, int scale);
    // True while the owner's current state is "PlayAnim" (case-sensitive).
    bool IsPlayingAnim() const;

    Man* GetMan() const { return man; }
    Process* GetProcess() const { return process; }

private:
    friend class Process;

    Man* man = nullptr;
    Process* process;
};

// One script run as a Lua coroutine of the scheduler's Lua state, on behalf
// of one character (its owner) or of nobody ("NO_CONTROL"). Each step
// resumes the script unless it still sleeps or its owner plays an
// animation; the script runs until it ends, fails or yields in one of the
// few calls that yield (sleeping, an animation of its owner that he then
// plays, handing itself to another owner).
//
// The scheduler holds processes through QFRef handles; the last one deletes
// the process. The coroutine stays referenced from the state's registry
// while the process lives. When the state is closed first, the process
// neither resumes nor releases anything in it.
//
// Trace lines are "FsP->" + text; a step that resumes writes
// "--Process----Start-> " or "--Process--Continue-> " + owner + " " +
// script name, and the step that finishes it "--Process----End---- ".
class Process : public ScriptObject
{
public:
    enum Status
    {
        Running = 0,
        OwnerChange = 1,
        Finished = 2,
    };

    // The script is required; a refused owner leaves the process without
    // one. The script's text is loaded as the coroutine's body; a text that
    // does not compile fails at the first step.
    Process(GameScript* script, const QFString& ownerName);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // One step: the status it leaves (0 running, 1 owner change asked for,
    // 2 finished). Finished is final: later steps return it and run
    // nothing.
    int Update(double dt);
    // Changes the owner to the character of that name (or to none for
    // "NO_CONTROL"); false, changing nothing, for a character that does not
    // exist or is protected ("!man->isProtected()").
    bool SetManInternal(const QFString& name);
    // "FsP->" + text as an information line.
    void Trace(const QFString& text) const;

    // ---- Script methods (each writes its trace line first) ----

    // sleep := seconds; the binding then yields.
    void SleepScript(double seconds);
    // The pending interruption of the owner's slot; "man" as an error line
    // without an owner. Always 1.
    int SetInterruptionScript(const std::string& scriptName);
    // Starts the script as a process without owner. Always 1.
    int RunScript(const std::string& scriptName);
    // The wrapper when the process has an owner, else null.
    ManWrapper* GetControlMan();
    // The owner, or null.
    Man* GetMan();
    // The owner's name; "NO_CONTROL" without an owner.
    std::string GetManName();
    // Hands the process to another character. True when it was accepted and
    // the script must now yield (status 1; a playing animation of the new
    // owner is stopped first when stopAnim is set). The current owner's
    // name changes nothing; a refusal leaves status 2 and the script runs
    // on to its next yield.
    bool SetMan(const std::string& name, bool stopAnim);
    // Whether the scheduler holds a slot under that character name.
    bool isManBuzi(const std::string& name);

    // ---- Accessors ----

    bool IsStarted() const { return started; }
    GameScript* GetScript() const { return script; }
    int GetStatus() const { return status; }
    const QFString& GetOwnerName() const { return ownerName; }
    double GetSleep() const { return sleep; }
    ManWrapper& GetWrapper() { return wrapper; }
    // The coroutine, or null when it could not be made or its state is
    // closed.
    lua_State* GetThread() const;

private:
    // Resumes the coroutine once, under the sandbox's budget, and sets the
    // status from how it stopped.
    void Resume();
    // The coroutine and its body, inside a protected call (argument: the
    // process).
    static int MakeThread(lua_State* L);

    bool started = false;
    GameScript* script;
    lua_State* thread = nullptr;
    int status = Running;
    QFString ownerName;
    double sleep = 0;
    ManWrapper wrapper;

    // The state the coroutine lives in, and its reference in the registry.
    std::shared_ptr<ScriptState> state;
    int threadRef;
    // Lua's message when the text did not compile; logged at the first
    // step.
    QFString loadError;
    bool loadFailed = false;
    bool finished = false;
};
