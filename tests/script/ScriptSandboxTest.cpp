/*
 * Runs level scripts inside the sandbox and checks its limits: functions that reach outside the
 * game fail, a resume that does not yield is cut off, memory is capped and finalizers are refused.
 * Most tests build a process with Make and drive it by calling Update themselves; the result is
 * read back from Lua globals, which outlive the process, and from the log. Each limit is paired
 * with a look at what must go on working, such as text chunks, long work that yields, or the next
 * script.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <boost/filesystem.hpp>
#include <chrono>
#include <string>
#include <vector>

#include "script/ScriptSandbox.h"
#include "tests/script/ProcessTestSupport.h"

namespace {

class ScriptSandboxTest : public processtest::ProcessFixture
{
protected:
    // Seconds since start.
    static double Since(std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Whether a line logged since the last look holds the text.
    bool NewLineHolds(const std::string& text)
    {
        // NewLines moves the mark forward, so one call uses up all lines logged so far, matching
        // or not. Ask once per script; a second question about the same lines finds nothing.
        for (const std::string& line : NewLines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Numbers the scripts of a loop, so that each one gets its own file and its own name in the
    // log.
    int cases = 0;
};

// Each call must fail in the script: the line after it never runs, and the
// player's file stays as it was.
const char* const withheldCalls[] = {
    "io.open('victim.txt', 'w')",
    "io.write('x')",
    "os.remove('victim.txt')",
    "os.rename('victim.txt', 'moved.txt')",
    "os.execute('rm victim.txt')",
    "os.exit(3)",
    "os.getenv('HOME')",
    "os.tmpname()",
    "require('io')",
    "package.loadlib('libc.so.6', 'system')",
    "debug.sethook()",
    "dofile('victim.txt')",
    "loadfile('victim.txt')",
    "assert(load(string.dump(function() end)))",
    "assert(load(string.dump(function() end), 'chunk', 'b'))",
    "assert(loadstring(string.dump(function() end)))",
};

TEST_F(ScriptSandboxTest, WhatReachesOutsideTheGameFailsInTheScript)
{
    // The fixture has made this folder the current one, so the relative names in the calls would
    // reach this very file.
    dir.Write("victim.txt", "the player's file");
    for (const char* call : withheldCalls)
    {
        // The global is set only if the call returns. That is why the load calls stand inside
        // assert: load reports a refused chunk by returning nil and a message, which alone would
        // not stop the script.
        QFRef<Process> process = Make("call" + std::to_string(++cases), std::string(call) + "\nreached = true\n");
        EXPECT_EQ(process->Update(0), Process::Finished) << call;
        EXPECT_EQ(Global("reached"), "nil") << call;
        EXPECT_TRUE(NewLineHolds("Err->")) << call;
    }
    EXPECT_EQ(testsupport::ReadFile(dir.Path() + "/victim.txt"), "the player's file");
    EXPECT_FALSE(boost::filesystem::exists(dir.Path() + "/moved.txt"));
}

TEST_F(ScriptSandboxTest, TheTimeOfDayAndTextChunksStay)
{
    // All conditions are joined into one global, so the test fails if any is false or raises an
    // error. In the last one the reader returns nil at once, which is an empty chunk: load gives a
    // function and no message, so the second result is nil.
    QFRef<Process> process = Make("kept", "ok = type(os.clock()) == 'number' and os.time() > 0 and "
                                          "#os.date('%Y') == 4 and os.difftime(5, 2) == 3 and "
                                          "load('return 6 * 7')() == 42 and load('return ...', 'c', 'bt')(1) == 1 "
                                          "and select(2, load(function() return nil end)) == nil");
    EXPECT_EQ(process->Update(0), Process::Finished);
    EXPECT_EQ(Global("ok"), "true") << log.Text();
}

// The body follows the fixture's first line, which sets p to the running process; the loop of
// engine calls relies on it.
struct Runaway
{
    const char* what;
    const char* body;
};

// Scripts that never yield, however they try to keep the budget's error.
const Runaway runaways[] = {
    {"a plain loop", "while true do end"},
    {"a loop that catches every error", "while true do pcall(function() while true do end end) end"},
    {"a loop in an error handler", "while true do xpcall(error, function() while true do end end) end"},
    {"loops in coroutines of its own",
     "while true do coroutine.resume(coroutine.create(function() while true do end end)) end"},
    {"a loop of short coroutines", "while true do coroutine.wrap(function() end)() end"},
    {"a loop in a chunk reader", "while true do load(function() while true do end end) end"},
    {"a loop of engine calls", "while true do p:GetManName() end"},
};

TEST_F(ScriptSandboxTest, AResumeThatNeverYieldsEndsWithinASecond)
{
    for (const Runaway& runaway : runaways)
    {
        const std::string name = "runaway" + std::to_string(++cases);
        QFRef<Process> process = Make(name, runaway.body);
        // Started after Make, so writing and loading the script do not count toward the second.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(process->Update(0), Process::Finished) << runaway.what;
        EXPECT_LT(Since(start), 1.0) << runaway.what;
        EXPECT_TRUE(NewLineHolds("Scripts\\" + name + " ran too long without yielding")) << runaway.what;
    }
}

TEST_F(ScriptSandboxTest, TheBudgetIsOneResumesAndHonestWorkGoesOn)
{
    // Far more instructions in all than one resume may run, spread over
    // many resumes.
    QFRef<Process> process = Make("honest", "for i = 1, 60 do for j = 1, 100000 do end p:SleepScript(0) end done = true");
    // The loop makes 60 times 100000, or 6 million, passes in all but only 100000 between two
    // sleeps. The bound of 100 steps leaves room for the 60 sleeps and still ends the test if the
    // script never finishes.
    int steps = 0;
    while (process->Update(0) != Process::Finished && steps < 100)
        ++steps;
    EXPECT_EQ(Global("done"), "true") << log.Text();
    EXPECT_FALSE(Logged("ran too long without yielding"));
}

TEST_F(ScriptSandboxTest, NoFinalizerCanHoldTheGame)
{
    // Lua runs finalizers with its hooks off: a level script gets none, and
    // cannot change the ones of the engine's objects.
    QFRef<Process> refused = Make("finalizer", "setmetatable({}, {__gc = function() while true do end end}) "
                                               "reached = true");
    // Finished is also the answer for a script that failed; the global and the logged line tell
    // the two apart.
    EXPECT_EQ(refused->Update(0), Process::Finished);
    EXPECT_EQ(Global("reached"), "nil");
    EXPECT_TRUE(NewLineHolds("level scripts cannot set finalizers (__gc)")) << log.Text();

    // A __gc put in later does not make a finalizer; other metamethods stay.
    QFRef<Process> later = Make("later", "local mt = {__index = function() return 7 end} "
                                         "local t = setmetatable({}, mt) mt.__gc = function() while true do end end "
                                         "seven = t.x t = nil collectgarbage() "
                                         "hidden = getmetatable(p) == nil and getmetatable('').__index == string");
    // Lua marks an object for finalization when its metatable is set, so a __gc added afterwards
    // is not run for it. The script forces a collection itself; if the endless function did run,
    // this call would not return.
    EXPECT_EQ(later->Update(0), Process::Finished);
    ProcessManager::GI().Update(0);
    EXPECT_EQ(Global("seven"), "7") << log.Text();
    EXPECT_EQ(Global("hidden"), "true") << log.Text();
}

TEST_F(ScriptSandboxTest, AScriptThatHoardsMemoryEndsWithLuasMemoryError)
{
    const size_t cap = ScriptLimits().memory;
    const size_t before = testsupport::ResidentBytes();
    // Every step joins the 1 MiB string with the current count, so each entry is a new string of
    // its own: first the one ending in 0, then the one ending in 1. The table is a global and
    // stays reachable after the script has failed.
    QFRef<Process> process = Make("hoard", "t = {} local s = string.rep('x', 1048576) "
                                           "while true do t[#t + 1] = s .. #t end");
    EXPECT_EQ(process->Update(0), Process::Finished);
    EXPECT_TRUE(Logged("Err->Scripts\\hoard: not enough memory")) << log.Text();
    EXPECT_LE(ScriptSandbox::MemoryUsed(L), cap);
    // The hoard is still held at this point, so a use above half the cap shows that the script
    // really came near the limit before it was stopped.
    EXPECT_GT(ScriptSandbox::MemoryUsed(L), cap / 2);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator keeps freed memory and adds its own.
    EXPECT_LT(testsupport::ResidentBytes(), before + cap + (64u << 20));
#endif
    // The game goes on: the next script runs.
    EXPECT_EQ(Make("after", "t = nil after = true")->Update(0), Process::Finished);
    // That script also set t to nil, which gives up the hoard and lets Lua collect it.
    EXPECT_EQ(Global("after"), "true");

    // The process and the scheduler are released before the state they run on is closed.
    process = nullptr;
    ProcessManager::DeleteInstance();
    ScriptSandbox::Close(L);
    // Keeps TearDown from closing the same state a second time.
    L = nullptr;
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(testsupport::ResidentBytes(), before + (32u << 20));
#endif
    (void)before;
}

TEST_F(ScriptSandboxTest, AScriptThatStartsItselfAgainDoesNotHoldTheFrame)
{
    // The four backslashes become two in the Lua source and one in the string, which names this
    // same script. Script only writes the file; RunScript below starts it.
    Script("again", "p:RunScript('Scripts\\\\again')");
    ProcessManager::GI().RunScript("Scripts\\again");
    const auto start = std::chrono::steady_clock::now();
    ProcessManager::GI().Update(0.03);
    ProcessManager::GI().Update(0.03);
    EXPECT_LT(Since(start), 1.0);
    // The chain is put off, not dropped: after two passes there are still processes, and the
    // message about the limit has been logged just once.
    EXPECT_FALSE(ProcessManager::GI().GetFreeProcesses().empty());
    std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Err->ProcessManager->scripts started more than 256 scripts in one pass; the rest start in "
                         "the next pass"),
              1);
}

}  // namespace
