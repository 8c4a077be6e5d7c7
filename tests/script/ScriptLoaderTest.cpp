/*
 * Checks how script files become GameScript objects: their exact text, their identity by name, and
 * what stands in for a file that is missing. The fixture writes three small files, lets the file
 * loader scan them and registers the script loader with fallbacks on. The tests load through Load
 * into one group, then compare the object's bytes, the group's content and the logged errors. One
 * test turns the fallbacks off to see the error thrown instead, and the last looks at a default
 * GameScript without any fixture.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "script/GameScript.h"
#include "script/ScriptLoader.h"
#include "tests/support/TestSupport.h"

namespace {

// No code here creates this group; set-up turns on automatic creation for it.
const char* const group = "ScriptTest";

// Scripts in a folder of the test's, the loader registered as the game does
// and the fallbacks on.
class Scripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Write("res/Scripts/hello.lua", "x = 1");
        dir.Write("res/Scripts/empty.lua", "");
        // The length is given because a plain literal would end at the zero byte.
        dir.Write("res/Scripts/zero.lua", std::string("a\0b", 3));
        // "res" is a relative path, so the current directory has to change before the scan, and
        // the files have to exist by then.
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        FileLoader::GI().ScanFolder("res");
        ResourceRegistry::GI().Clear();
        ResourceRegistry::GI().SetUseGuarantee(true);
        ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
        ResourceGroupManager::GI().SetAutoCreate(true);
    }
    void TearDown() override
    {
        // The scripts are unloaded while their loader is still registered.
        ResourceGroupManager::GI().GetGroup(group)->UnloadAll();
        ResourceRegistry::GI().Clear();
    }

    static GameScript* Load(const char* name) { return ScriptLoader::GI().LoadToGroup(name, group); }
    // Built from pointer and size, so a zero byte inside the text does not cut it short.
    static std::string Text(const GameScript* script) { return std::string(script->GetData(), script->GetSize()); }

    // Whether Lua compiles the text as a chunk.
    static bool Compiles(const GameScript* script)
    {
        lua_State* L = luaL_newstate();
        // This compiles without running, so functions the text calls, such as SendMessage, need
        // not exist in the bare state.
        bool ok = luaL_loadbuffer(L, script->GetData(), script->GetSize(), "test") == LUA_OK;
        lua_close(L);
        return ok;
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(Scripts, TextIsTheFileBytesExactly)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    // The empty file is the exception to the exact bytes: its script holds a single space.
    const Case cases[] = {
        {"Scripts\\hello", "x = 1"},
        {"Scripts\\empty", " "},
        {"Scripts\\zero", std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameScript* script = Load(c.name);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(Text(script), c.text);
        EXPECT_EQ(script->GetName(), c.name);
        EXPECT_EQ(script->GetType(), "lua");
    }
    EXPECT_TRUE(Compiles(Load("Scripts\\empty")));
    // No error was logged, so the empty file was not treated as a missing one.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Scripts, OneObjectPerNameAsWritten)
{
    GameScript* first = Load("Scripts\\hello");
    EXPECT_EQ(Load("Scripts\\hello"), first);
    // File keys ignore case and separators; the loader's names do not. The
    // group already holds the name and does not take the second object.
    GameScript* second = Load("scripts/HELLO");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Text(second), "x = 1");
    ResourceGroup* scripts = ResourceGroupManager::GI().GetGroup(group);
    EXPECT_EQ(scripts->Size(), 1u);
    // The group does ignore case and separators, so the other spelling finds the first object. A
    // use count of 0 confirms that the second is not held.
    EXPECT_EQ(scripts->Find("scripts/HELLO"), first);
    EXPECT_EQ(ResourceGroupManager::GI().GetUseCount(second), 0);
}

TEST_F(Scripts, EachMissingNameGetsAFallbackOfItsOwn)
{
    GameScript* a = Load("Scripts\\missing_a");
    GameScript* b = Load("Scripts\\missing_b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    for (GameScript* script : {a, b})
    {
        EXPECT_EQ(script->GetType(), "lua");
        EXPECT_EQ(Text(script), "SendMessage(\"Cannot find body\");");
        EXPECT_TRUE(Compiles(script));
    }
    EXPECT_EQ(a->GetName(), "Scripts\\missing_a");
    EXPECT_EQ(b->GetName(), "Scripts\\missing_b");
    // The fallback is kept under its name like a real script. Three loads therefore log two
    // errors, one for each missing name.
    EXPECT_EQ(Load("Scripts\\missing_a"), a) << "no new attempt";

    std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    // rfind from position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(errors[0].rfind("Load->Scripts\\missing_a->FileLoader::", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("Load->Scripts\\missing_b->FileLoader::", 0), 0u) << errors[1];
}

// The thrown text begins just as the logged one does when fallbacks are on.
TEST_F(Scripts, WithoutFallbacksAMissingScriptThrows)
{
    ResourceRegistry::GI().SetUseGuarantee(false);
    try
    {
        Load("Scripts\\missing_c");
        FAIL() << "no error";
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e.str().rfind("Load->Scripts\\missing_c->FileLoader::", 0), 0u) << e.str();
    }
}

// The loader's fallbacks have this same text but carry the requested name and the type "lua". The
// size of 32 leaves out a terminating zero: 12 characters up to the bracket, 18 for the quoted
// text and 2 to close.
TEST(GameScript, TheBuiltInFallback)
{
    GameScript script;
    EXPECT_EQ(script.GetName(), "NoName");
    EXPECT_EQ(script.GetType(), "Unknown");
    EXPECT_EQ(std::string(script.GetData(), script.GetSize()), "SendMessage(\"Cannot find body\");");
    EXPECT_EQ(script.GetSize(), 32u);
}
