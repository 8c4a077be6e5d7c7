#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "script/Process.h"
#include "script/ProcessBindings.h"
#include "script/ProcessManager.h"
#include "script/ProcessOwners.h"
#include "script/ScriptBinding.h"
#include "script/ScriptLoader.h"
#include "script/ScriptSandbox.h"
#include "tests/support/TestSupport.h"

namespace processtest {

// Characters as a recording stand-in: found by name without regard to case
// (as the character registry finds them), each with a protection flag and a
// state name the test sets; animations put him into "PlayAnim" unless he
// cannot play them. The handles given out are the records' addresses, never
// looked into by the script runtime.
class FakeOwners final : public ProcessOwners
{
public:
    struct Record
    {
        std::string name;
        bool protectedFlag = false;
        std::string state = "Stand";
        bool canPlay = true;
        int animResult = 1;
    };

    Record& Add(const std::string& name)
    {
        Record& record = men[Key(name)];
        record.name = name;
        return record;
    }
    Record& operator[](const std::string& name) { return men.at(Key(name)); }
    static Man* Handle(Record& record) { return reinterpret_cast<Man*>(&record); }

    Man* Find(const QFString& name) override
    {
        auto it = men.find(Key(name.str()));
        return it == men.end() ? nullptr : Handle(it->second);
    }
    bool IsProtected(Man* man) override { return Of(man).protectedFlag; }
    QFString GetName(Man* man) override { return Of(man).name; }
    QFString GetStateName(Man* man) override { return Of(man).state; }
    void Stand(Man* man) override
    {
        calls.push_back("Stand " + Of(man).name);
        Of(man).state = "Stand";
    }
    int StartAnim(Man* man, const std::string& animation) override
    {
        return Start(man, "StartAnim " + animation);
    }
    int StartAnimScale(Man* man, const std::string& animation, int scale) override
    {
        return Start(man, "StartAnimScale " + animation + " " + std::to_string(scale));
    }
    int StartAnimDirectionScale(Man* man, const std::string& animation, int dir, int scale) override
    {
        return Start(man, "StartAnimDirectionScale " + animation + " " + std::to_string(dir) + " " +
                              std::to_string(scale));
    }
    void Push(lua_State* L, Man* man) override
    {
        if (man)
            lua_pushstring(L, ("man:" + Of(man).name).c_str());
        else
            lua_pushnil(L);
    }

    std::vector<std::string> calls;

private:
    static std::string Key(std::string name)
    {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        return name;
    }
    static Record& Of(Man* man) { return *reinterpret_cast<Record*>(man); }
    int Start(Man* man, const std::string& call)
    {
        Record& record = Of(man);
        calls.push_back(call + " " + record.name);
        if (record.canPlay)
            record.state = "PlayAnim";
        return record.animResult;
    }

    std::map<std::string, Record> men;
};

inline Process* CurrentProcess() { return ProcessManager::GI().GetCurrent(); }

// Scripts written into a folder of the test's and read through the script
// loader as the game reads them; a fresh Lua state of the level's sandbox
// with the process classes and a global GetProcess; a fresh scheduler on it;
// the stand-in characters.
class ProcessFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        dir.Write("res/Scripts/none.lua", "");
        testsupport::StartResources(true);
        ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
        L = ScriptSandbox::Open();
        ASSERT_NE(L, nullptr);
        luabind::open(L);
        RegisterProcessClasses(L);
        luabind::module(L)[luabind::def("GetProcess", &CurrentProcess)];
        ProcessManager::DeleteInstance();
        ProcessManager::GI().SetLuaState(L);
        ProcessOwners::Set(&owners);
    }
    void TearDown() override
    {
        ProcessManager::DeleteInstance();
        ScriptSandbox::Close(L);
        ProcessOwners::Set(nullptr);
        ResourceGroupManager::GI().GetGroup("Game")->UnloadAll();
        ResourceRegistry::GI().Clear();
    }

    // Writes the script "Scripts\<name>" and lets the file source see it.
    // Every script begins with p = GetProcess().
    std::string Script(const std::string& name, const std::string& body)
    {
        dir.Write("res/Scripts/" + name + ".lua", "local p = GetProcess()\n" + body);
        FileLoader::GI().ScanFolder("res");
        return "Scripts\\" + name;
    }
    GameScript* Load(const std::string& name) { return ScriptLoader::GI().LoadToGroup(name, "Game"); }
    QFRef<Process> Make(const std::string& name, const std::string& body, const std::string& owner = "NO_CONTROL")
    {
        return QFRef<Process>(new Process(Load(Script(name, body)), owner));
    }

    // A global of the Lua state as text ("nil" for nil).
    std::string Global(const char* name)
    {
        lua_getglobal(L, name);
        std::string text = lua_isnil(L, -1) ? "nil" : luaL_tolstring(L, -1, nullptr);
        lua_settop(L, 0);
        return text;
    }

    // The lines logged since the last call.
    std::vector<std::string> NewLines()
    {
        std::vector<std::string> all = log.Lines();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }
    bool Logged(const std::string& line) const
    {
        std::vector<std::string> all = log.Lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    testsupport::LogCapture log;
    size_t seen = 0;
    lua_State* L = nullptr;
    FakeOwners owners;
};

}  // namespace processtest
