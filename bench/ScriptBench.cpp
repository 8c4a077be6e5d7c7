// The script scheduler's cost per frame with 1, 10 and 100 sleeping
// processes: the full collection of the Lua state and three passes that
// count every sleep down. The processes sleep for the whole run, so no
// script is resumed while measuring; a second case wakes each of them once
// per frame.
#include <benchmark/benchmark.h>

#include <lua.hpp>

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
#include "tests/support/TestSupport.h"

namespace {

Process* CurrentProcess() { return ProcessManager::GI().GetCurrent(); }

// A scheduler on a fresh Lua state with count processes of one script, each
// stepped once so that it sits in its first sleep.
struct SchedulerFixture
{
    SchedulerFixture(int count, const std::string& body)
    {
        dir.Write("res/Scripts/bench.lua", "local p = GetProcess()\n" + body);
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        // The process lines go to a log that writes nothing.
        quiet = std::make_unique<Log>("bench.log", 0, Log::NoFile);
        testsupport::StartResources(true);
        ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
        L = luaL_newstate();
        luaL_openlibs(L);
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
        lua_close(L);
        ResourceGroupManager::GI().GetGroup("Game")->UnloadAll();
        ResourceRegistry::GI().Clear();
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    std::unique_ptr<Log> quiet;
    lua_State* L = nullptr;
};

void BM_SchedulerFrameAllAsleep(benchmark::State& state)
{
    SchedulerFixture fixture(static_cast<int>(state.range(0)), "while true do p:SleepScript(1e9) end\n");
    for (auto _ : state)
        ProcessManager::GI().Update(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SchedulerFrameEachWakesOnce(benchmark::State& state)
{
    // Asleep for two of the three steps of a 60 Hz frame.
    SchedulerFixture fixture(static_cast<int>(state.range(0)), "while true do p:SleepScript(0.0125) end\n");
    for (auto _ : state)
        ProcessManager::GI().Update(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SchedulerFrameAllAsleep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchedulerFrameEachWakesOnce)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
