// The script scheduler's cost per frame with 1, 10 and 100 sleeping
// processes: the full collection of the Lua state and three passes that
// count every sleep down. The processes sleep for the whole run, so no
// script is resumed while measuring; a second case wakes each of them once
// per frame, a third has each of ten run a loop of 10,000 steps at its wake.
// Each case runs on a plain Lua state and on the level's sandbox, whose
// budget hook counts every resume's instructions: the report ends with what
// the sandbox costs against the plain state.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/files/FileLoader.h"
#include "engine/kernel/Log.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "script/ProcessBindings.h"
#include "script/ProcessManager.h"
#include "script/ScriptBinding.h"
#include "script/ScriptLoader.h"
#include "script/ScriptSandbox.h"
#include "tests/support/TestSupport.h"
#include "bench/GoalReporter.h"

namespace {

Process* CurrentProcess() { return ProcessManager::GI().GetCurrent(); }

// A scheduler on a fresh Lua state (plain, or the level's sandbox) with
// count processes of one script, each stepped once so that it sits in its
// first sleep.
struct SchedulerFixture
{
    SchedulerFixture(int count, const std::string& body, bool sandboxed)
    {
        dir.Write("res/Scripts/bench.lua", "local p = GetProcess()\n" + body);
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        // The process lines go to a log that writes nothing.
        quiet = std::make_unique<Log>("bench.log", 0, Log::NoFile);
        testsupport::StartResources(true);
        ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
        if (sandboxed)
            L = ScriptSandbox::Open();
        else
        {
            L = luaL_newstate();
            luaL_openlibs(L);
        }
        luabind::open(L);
        RegisterProcessClasses(L);
        luabind::module(L)[luabind::def("GetProcess", &CurrentProcess)];
        ProcessManager::DeleteInstance();
        ProcessManager::GI().SetLuaState(L);
        for (int i = 0; i < count; ++i)
            ProcessManager::GI().RunScript("Scripts\\bench");
        ProcessManager::GI().Update(0);
    }
    ~SchedulerFixture()
    {
        ProcessManager::DeleteInstance();
        ScriptSandbox::Close(L);
        ResourceGroupManager::GI().GetGroup("Game")->UnloadAll();
        ResourceRegistry::GI().Clear();
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    std::unique_ptr<Log> quiet;
    lua_State* L = nullptr;
};

// Frames of the scheduler: range(0) processes, on the sandbox when range(1)
// is 1.
void RunFrames(benchmark::State& state, const std::string& body)
{
    SchedulerFixture fixture(static_cast<int>(state.range(0)), body, state.range(1) != 0);
    for (auto _ : state)
        ProcessManager::GI().Update(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["frame_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SchedulerFrameAllAsleep(benchmark::State& state)
{
    RunFrames(state, "while true do p:SleepScript(1e9) end\n");
}

void BM_SchedulerFrameEachWakesOnce(benchmark::State& state)
{
    // Asleep for two of the three steps of a 60 Hz frame.
    RunFrames(state, "while true do p:SleepScript(0.0125) end\n");
}

void BM_SchedulerFrameEachComputesAtItsWake(benchmark::State& state)
{
    RunFrames(state, "while true do local n = 0 for i = 1, 10000 do n = n + i end p:SleepScript(0.0125) end\n");
}

// The sandbox's frame against the plain state's, for each case.
void PrintGoals(const bench::RunCounters& runs)
{
    std::map<std::string, double> plain, sandboxed;
    for (const auto& run : runs)
    {
        // "BM_Name/<count>/<sandboxed>"
        const std::string& name = run.first;
        const size_t last = name.rfind('/');
        if (last == std::string::npos || !run.second.count("frame_us"))
            continue;
        (name.compare(last + 1, 1, "1") == 0 ? sandboxed : plain)[name.substr(0, last)] =
            bench::GoalReporter::Value(run.second, "frame_us");
    }
    for (const auto& entry : plain)
    {
        auto other = sandboxed.find(entry.first);
        if (other == sandboxed.end() || entry.second <= 0)
            continue;
        std::printf("%s: %.2f us a frame plain, %.2f us in the sandbox: the budget hook costs %+.1f%% (goal <= 5%%)\n",
                    entry.first.c_str(), entry.second, other->second, 100 * (other->second / entry.second - 1));
    }
}

}  // namespace

BENCHMARK(BM_SchedulerFrameAllAsleep)
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchedulerFrameEachWakesOnce)
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchedulerFrameEachComputesAtItsWake)->ArgsProduct({{10}, {0, 1}})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::GoalReporter reporter(PrintGoals);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
