#include "tests/script/ProcessTestSupport.h"

#include "script/GameScript.h"

using processtest::ProcessFixture;
using Lines = std::vector<std::string>;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Processes : public ProcessFixture
{
};

}  // namespace

TEST_F(Processes, StepsLogStartContinueAndEndAndFinishedIsFinal)
{
    QFRef<Process> p = Make("steps", "x = 1\np:SleepScript(0)\nx = 2\n");
    EXPECT_FALSE(p->IsStarted());
    NewLines();

    EXPECT_EQ(p->Update(0.1), Process::Running);
    EXPECT_EQ(Global("x"), "1");
    EXPECT_EQ(NewLines(), (Lines{"--Process----Start-> NO_CONTROL Scripts\\steps", "   FsP->SleepScript 0.000000"}));
    // Update itself records the process as the current one, even with no scheduler pass around it,
    // and the record stays after the step.
    EXPECT_EQ(ProcessManager::GI().GetCurrent(), p.Get());

    EXPECT_EQ(p->Update(0.1), Process::Finished);
    EXPECT_EQ(Global("x"), "2");
    EXPECT_EQ(NewLines(), (Lines{"--Process--Continue-> NO_CONTROL Scripts\\steps", "--Process----End---- "}));

    EXPECT_EQ(p->Update(0.1), Process::Finished);
    EXPECT_TRUE(NewLines().empty()) << "a finished script is never resumed again";
}

TEST_F(Processes, SleepCountsDownByEachStep)
{
    struct Case
    {
        const char* seconds;
        double dt;
        // Updates spent asleep after the one that starts the script. The start takes nothing off
        // the sleep: 2.0 in steps of 0.5 goes 1.5, 1.0, 0.5, and the fourth step reaches 0 and
        // wakes it. Zero and negative times still yield once and wake on the next step.
        int stepsAsleep;
    };
    const Case cases[] = {{"2.0", 0.5, 3}, {"0", 0.5, 0}, {"-1", 0.5, 0}, {"0.3", 0.1, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        QFRef<Process> p = Make("sleep", std::string("p:SleepScript(") + c.seconds + ")\nwoke = 1\n");
        // The global outlives each case, so a value left by the last one would hide a script that
        // never woke.
        lua_pushnil(L);
        lua_setglobal(L, "woke");
        ASSERT_EQ(p->Update(c.dt), Process::Running);
        for (int i = 0; i < c.stepsAsleep; ++i)
        {
            EXPECT_EQ(p->Update(c.dt), Process::Running);
            EXPECT_EQ(Global("woke"), "nil");
        }
        EXPECT_EQ(p->Update(c.dt), Process::Finished);
        EXPECT_EQ(Global("woke"), "1");
        // Every case uses the same script name with another body; unloading the group keeps the
        // next case from getting the old script.
        ResourceGroupManager::GI().GetGroup("Game")->UnloadAll();
    }
}

TEST_F(Processes, WithoutOwnerTheLookupsGiveNil)
{
    QFRef<Process> p = Make("alone",
                            "wrapper = p:GetControlMan()\nman = p:GetMan()\nname = p:GetManName()\n"
                            "busy = p:isManBuzi('Bob')\n");
    NewLines();
    EXPECT_EQ(p->Update(0), Process::Finished);
    EXPECT_EQ(Global("wrapper"), "nil");
    EXPECT_EQ(Global("man"), "nil");
    EXPECT_EQ(Global("name"), "NO_CONTROL");
    EXPECT_EQ(Global("busy"), "false");
    // GetManName asks GetMan for the character, so one call from the script leaves two lines.
    EXPECT_EQ(NewLines(), (Lines{"--Process----Start-> NO_CONTROL Scripts\\alone", "   FsP->GetManWrapper ",
                                 "   FsP->GetMan ", "   FsP->GetManName ", "   FsP->GetMan ", "   FsP->isManBuzi Bob",
                                 "--Process----End---- "}));
    // Animations of no character hold it back.
    owners.Add("Bob").state = "PlayAnim";
    QFRef<Process> q = Make("alone2", "p:SleepScript(0)\n");
    EXPECT_EQ(q->Update(0), Process::Running);
    EXPECT_EQ(q->Update(0), Process::Finished);
}

// The owner is found whatever the case of the name. The process keeps the spelling it was given,
// while the script sees the character's own name. An unknown or protected character leaves the
// process with NO_CONTROL.
TEST_F(Processes, OwnerSeenFromTheScript)
{
    owners.Add("Bob");
    QFRef<Process> p = Make("owned", "man = p:GetMan()\nname = p:GetManName()\nhas = p:GetControlMan() ~= nil\n", "bob");
    EXPECT_EQ(p->GetOwnerName(), "bob");
    EXPECT_EQ(p->Update(0), Process::Finished);
    EXPECT_EQ(Global("man"), "man:Bob");
    EXPECT_EQ(Global("name"), "Bob") << "the character's own name";
    EXPECT_EQ(Global("has"), "true");

    QFRef<Process> unknown = Make("owned2", "", "Nobody");
    EXPECT_EQ(unknown->GetOwnerName(), "NO_CONTROL");
    owners.Add("Guard").protectedFlag = true;
    // Cleared before the process is made, because the refusal is logged while it is being made and
    // not in a step.
    NewLines();
    QFRef<Process> guarded = Make("owned3", "", "Guard");
    EXPECT_EQ(guarded->GetOwnerName(), "NO_CONTROL");
    EXPECT_EQ(NewLines(), (Lines{"Err->!man->isProtected()"}));
}

TEST_F(Processes, WaitsWhileTheOwnerPlaysAnAnimationAndSleepGoesOn)
{
    owners.Add("Bob");
    QFRef<Process> p = Make("wait", "p:SleepScript(1)\ndone = 1\n", "Bob");
    ASSERT_EQ(p->Update(0), Process::Running);
    owners["Bob"].state = "PlayAnim";  // started by someone else
    // Four steps of 0.5 take the sleep from 1 down to -1. It is over after the second, but the
    // animation alone keeps holding the script.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p->Update(0.5), Process::Running);
    EXPECT_EQ(Global("done"), "nil");
    EXPECT_LT(p->GetSleep(), 0);
    owners["Bob"].state = "playanim";  // state names compare case-sensitively
    EXPECT_EQ(p->Update(0), Process::Finished);
    EXPECT_EQ(Global("done"), "1");
}

// The first call puts Bob into PlayAnim, so it yields and a stays nil. Once he stands and can no
// longer play, the other two calls return his answer at once and the script ends in a single step.
TEST_F(Processes, AnimationCallsYieldOnlyWhileTheOwnerPlays)
{
    owners.Add("Bob");
    QFRef<Process> p = Make("anim",
                            "local w = p:GetControlMan()\n"
                            "a = w:StartAnim('wave')\n"
                            "b = w:StartAnimScale('nod', 1.9)\n"
                            "c = w:StartAnimDirectionScale('bow', 2, 0)\n",
                            "Bob");
    owners["Bob"].animResult = 7;
    EXPECT_EQ(p->Update(0), Process::Running);
    EXPECT_EQ(owners.calls, (Lines{"StartAnim wave Bob"}));
    EXPECT_EQ(p->Update(0), Process::Running) << "waits for the animation";
    owners["Bob"].state = "Stand";
    owners["Bob"].canPlay = false;
    EXPECT_EQ(p->Update(0), Process::Finished);
    EXPECT_EQ(Global("a"), "nil") << "a yielding call gives nothing";
    EXPECT_EQ(Global("b"), "7") << "a call that does not yield gives the character's answer";
    EXPECT_EQ(Global("c"), "7");
    // The scale 1.9 arrives as 1: the fraction is cut off, not rounded.
    EXPECT_EQ(owners.calls, (Lines{"StartAnim wave Bob", "StartAnimScale nod 1 Bob", "StartAnimDirectionScale bow 2 0 Bob"}));
}

TEST_F(Processes, SetMan)
{
    owners.Add("Bob");
    owners.Add("Ann").state = "PlayAnim";
    owners.Add("Guard").protectedFlag = true;

    // The current owner's name: no yield, no status change.
    QFRef<Process> same = Make("same", "p:SetMan('Bob')\nafter = 1\n", "Bob");
    NewLines();
    EXPECT_EQ(same->Update(0), Process::Finished);
    EXPECT_EQ(Global("after"), "1");
    EXPECT_EQ(NewLines()[1], "   FsP->SetMan Bob 1");

    // Accepted: status 1 and a yield; the new owner's animation stops.
    QFRef<Process> moved = Make("moved", "p:SetMan('Ann')\nafter2 = 1\n", "Bob");
    EXPECT_EQ(moved->Update(0), Process::OwnerChange);
    EXPECT_EQ(Global("after2"), "nil");
    EXPECT_EQ(moved->GetOwnerName(), "Ann");
    EXPECT_EQ(owners.calls, (Lines{"Stand Ann"}));

    // Without stopping: the animation goes on and the moved script waits.
    owners["Ann"].state = "PlayAnim";
    QFRef<Process> kept = Make("kept", "p:SetMan('Ann', false)\nafter3 = 1\n", "Bob");
    NewLines();
    EXPECT_EQ(kept->Update(0), Process::OwnerChange);
    EXPECT_EQ(NewLines()[1], "   FsP->SetMan Ann 0");
    EXPECT_EQ(owners["Ann"].state, "PlayAnim");
    // Ann still plays, and as the new owner she now holds the script back.
    EXPECT_EQ(kept->Update(0), Process::Running);
    EXPECT_EQ(Global("after3"), "nil");

    // Refused (unknown, protected): the script runs on to its next yield and
    // is then finished.
    for (const char* name : {"Nobody", "Guard"})
    {
        SCOPED_TRACE(name);
        QFRef<Process> refused =
            Make(std::string("refused") + name, std::string("p:SetMan('") + name + "')\nran = '" + name + "'\np:SleepScript(5)\n", "Bob");
        NewLines();
        // Finished although the script is only suspended in its sleep: after a refusal, the next
        // yield ends the process. Everything before that yield still runs, so ran is set, and the
        // owner stays Bob.
        EXPECT_EQ(refused->Update(0), Process::Finished);
        EXPECT_EQ(Global("ran"), name);
        EXPECT_EQ(NewLines().back(), "--Process----End---- ");
        EXPECT_EQ(refused->GetOwnerName(), "Bob");
    }
}

TEST_F(Processes, ScriptErrorsEndTheProcessWithTheirText)
{
    struct Case
    {
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"error('plain', 0)", "Err->plain"},
        {"error(42, 0)", "Err->42"},
        {"error({})", "Err->(error object is a table value)"},
        {"error(nil)", "Err->(error object is a nil value)"},
        {"error(setmetatable({}, {__tostring = function() error('x') end}))", "Err->(error object is a table value)"},
        {"x = = 1", "Err->[string \"Scripts\\bad\"]:2: unexpected symbol near '='"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        QFRef<Process> p = Make("bad", c.body);
        NewLines();
        EXPECT_EQ(p->Update(0), Process::Finished);
        EXPECT_EQ(NewLines(), (Lines{"--Process----Start-> NO_CONTROL Scripts\\bad", c.error, "--Process----End---- "}));
        // The next case uses the name bad again with another body.
        ResourceGroupManager::GI().GetGroup("Game")->UnloadAll();
    }
}

// The bindings do not convert arguments: the string '1' is refused as a number, although Lua's own
// arithmetic would accept it. The error ends the script at the call, so reached stays nil.
TEST_F(Processes, ArgumentsOfTheWrongTypeAreScriptErrors)
{
    owners.Add("Bob");
    const char* const calls[] = {
        "p:SleepScript('1')", "p:SetMan(1)", "p:SetMan('Bob', 1)", "p:RunScript(2)", "p:isManBuzi(true)",
        "p:GetControlMan():StartAnim(3)", "p:GetControlMan():StartAnimScale('a', 'b')",
    };
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        QFRef<Process> p = Make("types", std::string(call) + "\nreached = 1\n", "Bob");
        lua_pushnil(L);
        lua_setglobal(L, "reached");
        NewLines();
        EXPECT_EQ(p->Update(0), Process::Finished);
        Lines lines = NewLines();
        // Looks for the start of the message only, anywhere among the lines, so the rest of its
        // text and the lines around it may vary.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("Err->No matching overload found", 0) == 0;
        })) << testing::PrintToString(lines);
        EXPECT_EQ(lines.back(), "--Process----End---- ");
        EXPECT_EQ(Global("reached"), "nil");
        ResourceGroupManager::GI().GetGroup("Game")->UnloadAll();
    }
    // No refused call got through to the character.
    EXPECT_TRUE(owners.calls.empty());
}

// Covers a process suspended when the state closes, one never started, and one made afterwards.
// Each has to finish or be released without using the closed state.
TEST_F(Processes, AClosedStateIsNeverTouched)
{
    QFRef<Process> p = Make("closed", "p:SleepScript(0)\n");
    QFRef<Process> idle = Make("closed2", "");
    ASSERT_EQ(p->Update(0), Process::Running);
    ScriptSandbox::Close(L);
    // Cleared so that nothing later in the test reaches the closed state through it.
    L = nullptr;
    EXPECT_EQ(ProcessManager::GI().GetLuaState(), nullptr);
    EXPECT_EQ(p->GetThread(), nullptr);
    NewLines();
    EXPECT_EQ(p->Update(0), Process::Finished);
    EXPECT_EQ(NewLines(), (Lines{"--Process--Continue-> NO_CONTROL Scripts\\closed",
                                 "Err->Process->no open script state for Scripts\\closed", "--Process----End---- "}));
    // Made after the close: no coroutine at all.
    QFRef<Process> late(new Process(Load("Scripts\\closed2"), "NO_CONTROL"));
    EXPECT_EQ(late->Update(0), Process::Finished);
    // Releasing them touches nothing of the closed state.
    p = nullptr;
    idle = nullptr;
    late = nullptr;
}

// Releasing the last reference clears the scheduler's current pointer, also for a process that has
// already finished.
TEST_F(Processes, TheCurrentProcessPointerNeverOutlivesItsProcess)
{
    QFRef<Process> p = Make("gone", "");
    p->Update(0);
    EXPECT_EQ(ProcessManager::GI().GetCurrent(), p.Get());
    p = nullptr;
    EXPECT_EQ(ProcessManager::GI().GetCurrent(), nullptr);

    // A process outliving its scheduler no longer reaches it.
    QFRef<Process> q = Make("gone2", "p:SleepScript(0)\n");
    q->Update(0);
    ProcessManager::DeleteInstance();
    // Released after its scheduler is gone, the process must not bring a new instance into being,
    // which HasInstance would show.
    q = nullptr;
    EXPECT_FALSE(ProcessManager::HasInstance());
}
