/*
 * Runs small Lua scripts through ProcessManager::Update and reads the order of execution from the
 * global t, to which the scripts append letters. A process without a character lives in the free
 * list, one with a character in a slot kept under that character's name. An Update is split into
 * three passes, and each pass steps the free list before the slots, which is why a process handed
 * over by SetMan can go on in the same pass. Besides t, the tests look at the lists, the slots and
 * the log lines since the last NewLines call.
 */
#include "tests/script/ProcessTestSupport.h"

using processtest::ProcessFixture;
using Lines = std::vector<std::string>;

namespace {

class Scheduler : public ProcessFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since L is used right after it. t must hold a string from
        // the start: in Lua, appending to nil is an error and would end the script.
        ProcessFixture::SetUp();
        lua_pushstring(L, "");
        lua_setglobal(L, "t");
    }
    // Fetches the instance on each call instead of keeping a reference, as a test may delete it.
    ProcessManager& pm() { return ProcessManager::GI(); }
    // The scripts that loop forever appending their letter to t.
    std::string Looper(const std::string& name, const std::string& letter)
    {
        // The SleepScript(0) yields once per lap; without it the loop would never give control
        // back. One lap per pass makes three letters per Update.
        return Script(name, "while true do t = t .. '" + letter + "'; p:SleepScript(0) end\n");
    }
};

}  // namespace

TEST_F(Scheduler, ThreePassesOfAThirdEachFrame)
{
    pm().RunScript(Looper("loop", "a"));
    pm().Update(0.3);
    EXPECT_EQ(Global("t"), "aaa");

    Script("sleeper", "while true do p:SleepScript(0.2); t = t .. 's' end\n");
    // Drops the endless looper, so t gets no more a's and only the sleeper can change it.
    pm().ClearFreeProcesses();
    pm().RunScript("Scripts\\sleeper");
    pm().Update(0.3);  // start; then 0.1 of 0.2
    EXPECT_EQ(Global("t"), "aaa");
    pm().Update(0.3);  // 0.0: awake, then 0.1 of the next 0.2
    EXPECT_EQ(Global("t"), "aaas");
    // Awake in the first pass, the sleeper takes a new 0.2, and the two passes left use it up but
    // for rounding. Hence the tolerance, and hence no second s yet.
    EXPECT_NEAR(pm().GetFreeProcesses()[0]->GetSleep(), 0.0, 1e-9);
}

// The first pass gives e, b, s and c: the ended process leaves without its successor being
// skipped, and c, added during the pass, is still reached. The two later passes give bc each. Only
// b and c remain.
TEST_F(Scheduler, FreeListKeepsEveryProcessSteppedOncePerPass)
{
    pm().RunScript(Script("ends", "t = t .. 'e'\n"));
    pm().RunScript(Looper("b", "b"));
    pm().RunScript(Script("starter", "t = t .. 's'\np:RunScript('Scripts\\\\c')\n"));
    Looper("c", "c");
    pm().Update(0.3);
    EXPECT_EQ(Global("t"), "ebscbcbc") << "the one after a finished one and one started in the pass run in it";
    ASSERT_EQ(pm().GetFreeProcesses().size(), 2u);
}

// The script writes 1 as a free process, yields in SetMan and is moved to Bob's slot. The slots
// are stepped after the free list, so 2 follows in the same pass. The long sleep then keeps the
// slot alive for the checks.
TEST_F(Scheduler, HandOverFromTheFreeListMakesASlotSteppedInTheSamePass)
{
    owners.Add("Bob");
    pm().RunScript(Script("go", "t = t .. '1'\np:SetMan('Bob')\nt = t .. '2'\np:SleepScript(10)\n"));
    NewLines();
    pm().Update(0.3);
    EXPECT_EQ(Global("t"), "12");
    EXPECT_TRUE(pm().GetFreeProcesses().empty());
    ASSERT_NE(pm().FindSlot("Bob"), nullptr);
    Lines lines = NewLines();
    const Lines expected = {"--Process----Start-> NO_CONTROL Scripts\\go", "   FsP->SetMan Bob 1",
                            "Event->Script try to change owner Bob", "--Process--Continue-> Bob Scripts\\go",
                            "   FsP->SleepScript 10.000000"};
    EXPECT_EQ(lines, expected);
}

TEST_F(Scheduler, HandOverToABusyCharacterReplacesHisScript)
{
    owners.Add("Bob");
    pm().RunManScript(Looper("old", "o"), "Bob");
    pm().Update(0.3);
    EXPECT_EQ(Global("t"), "ooo");
    // The hand-over falls in the free-list part of the first pass, before Bob's slot is stepped.
    // The old script gets no further turn, and the new one writes one n in each of the three
    // passes.
    pm().RunScript(Script("new", "p:SetMan('Bob')\nwhile true do t = t .. 'n'; p:SleepScript(0) end\n"));
    pm().Update(0.3);
    // Pass 1: o, then the hand-over replaces it and the new one runs; then
    // only n.
    EXPECT_EQ(Global("t"), "ooonnn");
    EXPECT_EQ(pm().FindSlot("Bob")->current->GetScript()->GetName(), "Scripts\\new");
}

TEST_F(Scheduler, InterruptionRunsBeforeTheHandedProcess)
{
    owners.Add("Bob");
    pm().RunManScript(Looper("busy", "b"), "Bob");
    // Only stores the script in the slot; it starts when another process is handed to Bob.
    pm().SetInterruptionScript(Script("interrupt", "t = t .. 'i'\np:SleepScript(0)\nt = t .. 'I'\n"), "Bob");
    pm().SetInterruptionScript("Scripts\\interrupt", "Nobody");  // no slot: nothing
    ASSERT_NE(pm().FindSlot("Bob")->interruption, nullptr);
    pm().Update(0.3);
    EXPECT_EQ(Global("t"), "bbb") << "setting it does not disturb the running script";

    pm().RunScript(Script("handed", "t = t .. 'h'\np:SetMan('Bob')\nwhile true do t = t .. 'H'; p:SleepScript(0) end\n"));
    NewLines();
    pm().Update(0.3);
    // Pass 1: the free h hands itself over, so the interruption replaces b
    // and runs first (i). Pass 2: the interruption ends (I), the handed one
    // waits for the slot's next step. Pass 3: H.
    EXPECT_EQ(Global("t"), "bbbhiIH");
    EXPECT_TRUE(Logged("Event->Interrupt script end start waiting script Bob"));
    ManProcesses* slot = pm().FindSlot("Bob");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->current->GetScript()->GetName(), "Scripts\\handed");
    EXPECT_TRUE(slot->waiting.IsNull());
    EXPECT_EQ(slot->interruption, nullptr) << "one-shot";
}

// Unlike a hand-over by SetMan, RunManScript does not replace the script of a busy character. An
// unknown name creates no slot at all.
TEST_F(Scheduler, RunManScript)
{
    owners.Add("Bob");
    owners.Add("Guard").protectedFlag = true;
    std::string looper = Looper("busy", "x");

    pm().RunManScript(looper, "Nobody");
    EXPECT_TRUE(pm().GetSlots().empty());

    pm().RunManScript(looper, "Bob");
    pm().Update(0.3);
    // With Bob playing, his own script is held back too, so t stays xxx unless the second script
    // wrongly runs and overwrites it.
    owners["Bob"].state = "PlayAnim";
    pm().RunManScript(Script("other", "t = 'other'\n"), "Bob");
    pm().Update(0.3);
    EXPECT_EQ(Global("t"), "xxx") << "a busy character gets no script, also while his script only waits";

    NewLines();
    pm().RunManScript(looper, "Guard");
    ASSERT_NE(pm().FindSlot("Guard"), nullptr);
    // The slot is kept under Guard, but the process in it has no owner: a protected character is
    // not given to it.
    EXPECT_EQ(pm().FindSlot("Guard")->current->GetOwnerName(), "NO_CONTROL");
    EXPECT_EQ(NewLines(), (Lines{"Err->!man->isProtected()"}));
}

// AddProcess is stricter than RunManScript, which does make a slot for a protected character.
TEST_F(Scheduler, AddProcessRefusesUnknownAndProtectedCharacters)
{
    owners.Add("Guard").protectedFlag = true;
    for (const char* name : {"Nobody", "Guard"})
    {
        SCOPED_TRACE(name);
        QFRef<Process> p = Make("x", "");
        EXPECT_FALSE(pm().AddProcess(p, name));
        EXPECT_EQ(p.GetCount(), 1) << "nobody else holds it";
    }
    EXPECT_TRUE(pm().GetSlots().empty());
}

TEST_F(Scheduler, AMovingProcessLeavesItsWaitingProcessAndInterruptionBehind)
{
    owners.Add("Bob");
    owners.Add("Ann");
    pm().RunManScript(Script("mover", "p:SleepScript(0)\np:SetMan('Ann')\nt = 'moved'\np:SleepScript(10)\n"), "Bob");
    // Valid only until the Update below, which removes Bob's slot; look the slot up again
    // afterwards.
    ManProcesses* bob = pm().FindSlot("Bob");
    QFRef<Process> waiting = Make("waiting", "");
    bob->waiting = waiting;
    bob->interruption = Load("Scripts\\none");
    // All three passes are needed: the first ends at the sleep, the second moves the process to
    // Ann, the third writes moved.
    pm().Update(0.3);
    EXPECT_EQ(pm().FindSlot("Bob"), nullptr);
    ASSERT_NE(pm().FindSlot("Ann"), nullptr);
    EXPECT_EQ(pm().FindSlot("Ann")->interruption, nullptr);
    EXPECT_EQ(Global("t"), "moved") << "Ann sorts before Bob: stepped in the next pass";
    EXPECT_EQ(waiting.GetCount(), 1);
}

// Finding the character ignores case, but slots are kept and compared by the exact spelling. So
// Bob counts as busy while BOB does not, and removing BOB, which has no slot, does nothing.
TEST_F(Scheduler, SlotsFollowTheExactNames)
{
    owners.Add("Bob");
    std::string script = Looper("spell", "s");
    pm().RunManScript(script, "Bob");
    pm().RunManScript(script, "bob");
    EXPECT_EQ(pm().GetSlots().size(), 2u) << "one character, two spellings, two slots";
    QFRef<Process> p = Make("probe", "a = p:isManBuzi('Bob')\nb = p:isManBuzi('BOB')\n");
    p->Update(0);
    EXPECT_EQ(Global("a"), "true");
    EXPECT_EQ(Global("b"), "false");

    pm().RemoveManSlots({"BOB", "bob", "Bob"});
    EXPECT_TRUE(pm().GetSlots().empty());
}

TEST_F(Scheduler, AProcessAskingForItsOwnSlotsCharacterStaysInIt)
{
    owners.Add("Bob").protectedFlag = true;
    pm().RunManScript(Script("self", "p:SleepScript(1)\np:SetMan('Bob')\nwhile true do t = t .. 'k'; p:SleepScript(0) end\n"),
                      "Bob");
    // Starts the script and uses only part of its one-second sleep, so SetMan is not reached until
    // the next Update, when Bob is no longer protected.
    pm().Update(0.3);  // without owner in Bob's slot
    owners["Bob"].protectedFlag = false;
    pm().Update(3);
    ASSERT_NE(pm().FindSlot("Bob"), nullptr);
    EXPECT_EQ(pm().FindSlot("Bob")->current->GetOwnerName(), "Bob");
    pm().Update(0.3);
    EXPECT_NE(Global("t"), "");
}

TEST_F(Scheduler, FinishedProcessesGoWithTheCurrentPointer)
{
    owners.Add("Bob");
    pm().RunScript(Script("brief", ""));
    pm().RunManScript("Scripts\\brief", "Bob");
    pm().Update(0.3);
    EXPECT_TRUE(pm().GetFreeProcesses().empty());
    EXPECT_TRUE(pm().GetSlots().empty());
    EXPECT_EQ(pm().GetCurrent(), nullptr);
}

TEST_F(Scheduler, MissingScriptsRunTheFallback)
{
    ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
    pm().RunScript("Scripts\\missing");
    ASSERT_EQ(pm().GetFreeProcesses().size(), 1u);
    EXPECT_EQ(pm().GetFreeProcesses()[0]->GetScript()->GetName(), "Scripts\\missing");
}

// The free process and the one in the slot both lose their Lua state while suspended.
TEST_F(Scheduler, ClosingTheStateUnderLivingProcesses)
{
    owners.Add("Bob");
    pm().RunScript(Looper("a", "a"));
    pm().RunManScript(Looper("b", "b"), "Bob");
    pm().Update(0.3);
    ScriptSandbox::Close(L);
    L = nullptr;
    pm().Update(0.3);  // no collection, no resumption: each finishes with an error
    EXPECT_TRUE(pm().GetFreeProcesses().empty());
    EXPECT_TRUE(pm().GetSlots().empty());
    // Starting a script without a state and then deleting the scheduler has no expectation after
    // it; getting to the end is the check.
    pm().RunScript("Scripts\\a");
    ProcessManager::DeleteInstance();
}
