/*
 * Runs short Lua scripts against a small game world and checks the script interface by what it
 * logs and by the state it leaves in the engine's objects. SetUp builds the world, fills a fresh
 * Lua state and hands that state to the scheduler; Run writes a script file, starts it as a
 * process and returns the lines logged meanwhile. One table holds single scripts with the lines
 * they must and must not log; another holds objects that a script keeps in a Lua global past the
 * point where the engine may have ended them.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/characters/Man.h"
#include "game/characters/MansManager.h"
#include "game/characters/ScriptRunner.h"
#include "game/scripting/ManScriptLink.h"
#include "game/scripting/bindings/ScriptInterface.h"
#include "game/scripting/bindings/SoundManagerWrapper.h"
#include "game/world/Door.h"
#include "game/world/DoorsManager.h"
#include "game/world/LocationManager.h"
#include "game/world/ManInfo.h"
#include "game/world/Thing.h"
#include "script/ProcessManager.h"
#include "script/ProcessOwners.h"
#include "script/ScriptBinding.h"
#include "script/ScriptLoader.h"
#include "script/ScriptSandbox.h"
#include "tests/game/world/WorldTestSupport.h"

namespace {

// A small world (the thing "Box" holding a cup, with information for Bob;
// the thing "Plain" without any; the character Bob) and a fresh Lua state
// with the whole script interface, on which the scheduler runs the scripts.
class ScriptInterfaceTest : public worldtest::WorldTest
{
protected:
    // The scheduler gets the Lua state last, after the interface has been registered on it, so no
    // script can start on a half-filled state.
    void SetUp() override
    {
        WorldTest::SetUp();
        ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
        // The tests below lean on these details: GetManInfo('Bob') finds the information given
        // here, and FindThing answers 1 for the cup and 0 for a thing that is not inside.
        PutThing("Box",
                 "<Thing loc=\"Hall\" x=\"100\" y=\"200\" dimention_x=\"40\" dimention_y=\"30\">"
                 "<Things><Thing name=\"Cup\"/></Things>"
                 "<ManInfos><ManInfo man_name=\"Bob\" script_name=\"Bob_box\" cursor_type=\"take\""
                 " dest_x=\"90\" dest_y=\"260\"/></ManInfos></Thing>");
        PutPlainThing("Plain", "Hall", 10, 20);
        LoadThings("<Things><Thing>Box</Thing><Thing>Plain</Thing></Things>");
        // The managers are singletons and outlive a single test, so whatever an earlier test left
        // in them is dropped before Bob is added and the new state is set.
        MansManager::DeleteInstance();
        ProcessManager::DeleteInstance();
        ManScriptLink::Install();
        bob = new Man("Bob");
        // Nothing here deletes Bob after this: the LevelChange rows further down expect him to be
        // gone once the manager is deleted. An exception from Add is turned into text, so the
        // assertion can end the set-up and show the reason.
        std::string thrown = testsupport::ThrownText([&] { MansManager::GI().GetMans().Add(bob); });
        ASSERT_EQ(thrown, "");
        L = ScriptSandbox::Open();
        ASSERT_NE(L, nullptr);
        RegisterScriptInterface(L);
        ProcessManager::GI().SetLuaState(L);
    }
    void TearDown() override
    {
        // The scheduler was given L, so it goes before the state is closed and never holds a
        // closed one. The characters go after the state, whose globals may still refer to them.
        ProcessManager::DeleteInstance();
        ScriptSandbox::Close(L);
        MansManager::DeleteInstance();
        ProcessOwners::Set(nullptr);
        ScriptRunner::Set(nullptr);
        ResourceGroupManager::GI().GetGroup("Game")->UnloadAll();
        WorldTest::TearDown();
    }

    // Runs the script to its end as a process of that owner; the lines it
    // logged.
    std::vector<std::string> Run(const std::string& body, const std::string& owner = "NO_CONTROL")
    {
        // The running number gives each script its own file, case1, case2 and so on, so a test
        // that runs many scripts does not write one over another.
        std::string name = "case" + std::to_string(++scripts);
        Put("Scripts/" + name + ".lua", body);
        // Taken before the script is started, so that lines logged during loading or starting
        // count as the script's own.
        size_t mark = log.Lines().size();
        // Only a process started for an owner has a man of its own: with "Bob" a bare GetMan()
        // gives Bob, with "NO_CONTROL" it gives nil.
        if (owner == "NO_CONTROL")
            ProcessManager::GI().RunScript("Scripts\\" + name);
        else
            ProcessManager::GI().RunManScript("Scripts\\" + name, owner);
        // The script has three passes of 0.3 to run in; one that needed more would return with
        // only the lines logged so far.
        for (int i = 0; i < 3; ++i)
            ProcessManager::GI().Update(0.3);
        // The min keeps the start inside the list if the log has become shorter: a mark of 5 with
        // 3 lines left starts at 3 and gives an empty result.
        std::vector<std::string> all = log.Lines();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
    }

    // Lives in the registry of MansManager, so it must not be used once a test has deleted that
    // manager.
    Man* bob = nullptr;
    lua_State* L = nullptr;
    int scripts = 0;
};

// Whether the wanted lines occur in this order among the lines.
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    // Other lines may stand between the wanted ones. With the lines x, a, y, b the wanted a, b are
    // found, while b, a fail because the search for a starts behind b. An empty wanted list gives
    // true.
    auto at = lines.begin();
    for (const std::string& line : wanted)
    {
        at = std::find(at, lines.end(), line);
        if (at == lines.end())
            return false;
        // Steps past the match, so a line that is wanted twice must also have been logged twice.
        ++at;
    }
    return true;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Compared with whole log lines, so the heading has to stand on a line of its own, apart from the
// candidates.
const char* const NoMatch = "Err->No matching overload found, candidates:";

// One script with what it must and must not log. Lines are compared whole, so the leading spaces
// belong to the expected text; the first field only names the case when a check fails.
struct Case
{
    const char* what;
    const char* owner;
    const char* script;
    std::vector<std::string> lines;
    // Lines that must not be logged (a script that failed runs no further).
    std::vector<std::string> absent;
};

// In the case of answers typed int, type() gives "number", the cup gives 1 and the missing spoon
// 0, which join to "number10". Fractions are cut, not rounded: 10.9 becomes 10, -3.7 becomes -3
// and -0.5 becomes 0. Cases that must fail in the middle send 'after' as their last step and list
// it as absent, because an error ends the script at the failing call. Where no lines are wanted,
// only that absence is checked.
const std::vector<Case> cases = {
    {"message", "NO_CONTROL", "SendMessage('hello')", {"      ScriptMessage->hello"}, {}},
    {"point value", "NO_CONTROL",
     "local p = Point2DF(1.5, 2) SendMessage(p.x .. ' ' .. p.y) p.x = 3 SendMessage(p.x .. ' ' .. p.y)",
     {"      ScriptMessage->1.5 2", "      ScriptMessage->3 2"}, {}},
    {"ints drop the fraction toward zero", "NO_CONTROL",
     "GetMan('Bob'):GoPoint(10.9, -3.7, 'Hall') GetMan('Bob'):UseRotation(-0.5)",
     {"   FsM->GoPoint 10 -3 Hall", "   FsM->UseRotation 0"}, {}},
    {"yes-or-no answers typed int are numbers", "NO_CONTROL",
     "local box = GetThing('Box') SendMessage(type(box:FindThing('Cup')) .. box:FindThing('Cup') .. "
     "box:FindThing('Spoon'))",
     {"      ScriptMessage->number10"}, {}},
    {"truth values are booleans", "NO_CONTROL",
     "local box = GetThing('Box') box:SetActiv(false) SendMessage(type(box:GetActiv()) .. tostring(box:GetActiv()))",
     {"      ScriptMessage->booleanfalse"}, {}},
    {"lookups that miss give nil", "NO_CONTROL",
     "SendMessage(tostring(GetThing('Nothing')) .. tostring(GetMan('Nobody')) .. tostring(GetLocation('Cellar')) .. "
     "tostring(GetDoor('Gate')))",
     {"Err->ThingsManager->Get-> cannot find obj name = Nothing", "Err->MansManager->Get-> cannot find obj name = Nobody",
      "Err->LocationManager->Get-> cannot find obj name = Cellar", "Err->DoorsManager->Get-> cannot find obj name = Gate",
      "      ScriptMessage->nilnilnilnil"},
     {}},
    {"lookups that hit give the objects", "NO_CONTROL",
     "SendMessage(GetMan('Bob'):GetLocalPos().x .. GetProcess():GetManName() .. GetManName() .. "
     "tostring(GetMan()) .. tostring(GetControlMan()) .. GetGame():GetPoints()) "
     "assert(GetLocation('Hall')) assert(GetThing('Box'):GetManInfo('Bob')) GetSoundManager():PlaySound('none.wav')",
     {"      ScriptMessage->0NO_CONTROLNO_CONTROLnilnil0"}, {}},
    {"the owner's process sees him", "Bob",
     "SendMessage(GetManName() .. GetMan():GetStateName() .. tostring(GetControlMan() ~= nil))",
     // Bob is in no state yet.
     {"      ScriptMessage->Bobtrue"}, {}},
    {"a number is no truth value", "NO_CONTROL", "GetMan('Bob'):SetVisible(1) SendMessage('after')", {NoMatch},
     {"      ScriptMessage->after"}},
    {"a number is no string", "NO_CONTROL", "SendMessage(5) SendMessage('after')", {NoMatch},
     {"      ScriptMessage->after"}},
    {"a string is no number", "NO_CONTROL", "GetMan('Bob'):GoPoint('10', 20, 'Hall')", {NoMatch}, {}},
    {"too few arguments", "NO_CONTROL", "GetThing('Box'):SetInfo('GameLevel')", {NoMatch}, {}},
    {"a level method with a wrong type", "NO_CONTROL", "GetGame():SetManControl('yes')", {NoMatch}, {}},
    {"a method on nil", "NO_CONTROL", "GetThing('Nothing'):SetActiv(true) SendMessage('after')", {},
     {"      ScriptMessage->after"}},
    {"an engine error names the method", "NO_CONTROL",
     "SendMessage('before') GetMan('Bob'):GoThing('Plain') SendMessage('after')",
     {"      ScriptMessage->before", "Err->GoThing() threw an exception"}, {"      ScriptMessage->after"}},
};

}  // namespace

// The cases share one world and one Lua state, so what a script changes stays changed for those
// after it: Box, for example, remains inactive once SetActiv(false) has run. A new case should not
// count on an untouched world.
TEST_F(ScriptInterfaceTest, ScriptsLogWhatTheirCallsDo)
{
    for (const Case& c : cases)
    {
        std::vector<std::string> lines = Run(c.script, c.owner);
        EXPECT_TRUE(InOrder(lines, c.lines)) << c.what << ":\n" << Joined(lines);
        for (const std::string& line : c.absent)
            EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << c.what << ":\n" << Joined(lines);
    }
}

// Plain was set up without information for anyone, and GoThing on it ends in an exception. The
// script's log names the method that threw but must not repeat what the exception said.
TEST_F(ScriptInterfaceTest, AnEngineErrorsOwnTextStaysOutOfTheLog)
{
    std::vector<std::string> lines = Run("GetMan('Bob'):GoThing('Plain')");
    EXPECT_TRUE(InOrder(lines, {"Err->GoThing() threw an exception"})) << Joined(lines);
    // Searches the whole log and not only the lines of this run, so the text may not turn up under
    // another prefix either.
    EXPECT_EQ(log.Text().find("man_info"), std::string::npos) << log.Text();
}

// The script changes x from 1.5 to 3 before it passes the point on. Reading (3, 2) back on the C++
// side shows that the methods receive the object with its changes, not the values it was made
// with.
TEST_F(ScriptInterfaceTest, PointsReachTheMethodsAsTheScriptsObjects)
{
    Run("local p = Point2DF(1.5, 2) p.x = 3 GetThing('Box'):GetManInfo('Bob'):SetDestPos(p) "
        "GetMan('Bob'):SetLocalPos(p) SendMessage(tostring(GetMan('Bob'):GetLocalPos().x))");
    EXPECT_EQ(Get("Box")->GetManInfo("Bob")->GetDest(), Point2DF(3, 2));
    EXPECT_EQ(bob->GetLocalPos(), Point2DF(3, 2));
    EXPECT_NE(log.Text().find("ScriptMessage->3"), std::string::npos) << log.Text();
}

TEST_F(ScriptInterfaceTest, OneSoundManagerForEveryCall)
{
    // The chunk runs directly on the state, without a process. Starting from an empty stack puts
    // its two results at the indexes 1 and 2 used below.
    lua_settop(L, 0);
    ASSERT_EQ(luaL_dostring(L, "return GetSoundManager(), GetSoundManager()"), LUA_OK) << lua_tostring(L, -1);
    ASSERT_EQ(lua_gettop(L), 2);
    auto first = luabind::object_cast<SoundManagerWrapper*>(luabind::object(luabind::from_stack(L, 1)));
    auto second = luabind::object_cast<SoundManagerWrapper*>(luabind::object(luabind::from_stack(L, 2)));
    // Comparing addresses shows that both calls hand out the one shared instance and not a new
    // wrapper each time.
    EXPECT_EQ(first, &SoundManagerWrapper::GI());
    EXPECT_EQ(second, first);
    lua_settop(L, 0);
}

namespace {

// How an object that a script kept comes to its end.
enum class End
{
    ProcessEnded,  // the keeping script's process finished
    Restart,       // the world restored from its snapshots
    LevelChange,   // the world deleted, as the next load does
};

// One object and the way it may end. The script in keep stores it in the global kept, end selects
// what the engine then does, and call uses the global from a second script.
struct Kept
{
    const char* what;
    const char* owner;
    const char* keep;
    End end;
    const char* call;
    // The line the call logs; for an object that outlives the end, what the
    // call reports.
    const char* line;
    // True if the call must fail, which also stops the rest of its script; false if the object
    // lives on and the call simply reports.
    bool gone;
};

// Every class whose objects can end; the level and the sound manager live
// for the whole run.
const Kept kept[] = {
    {"Process", "NO_CONTROL", "kept = GetProcess()", End::ProcessEnded, "kept:GetManName()",
     "Err->GetManName() was called with a Process that no longer exists", true},
    {"ManWrapper", "Bob", "kept = GetControlMan()", End::ProcessEnded, "kept:StartAnim('wave')",
     "Err->StartAnim() was called with a ManWrapper that no longer exists", true},
    {"ManInfo", "NO_CONTROL", "kept = GetThing('Box'):GetManInfo('Bob')", End::Restart, "kept:SetCursorType('take')",
     "Err->SetCursorType() was called with a ManInfo that no longer exists", true},
    {"Man", "NO_CONTROL", "kept = GetMan('Bob')", End::LevelChange, "kept:GetVisible()",
     "Err->GetVisible() was called with a Man that no longer exists", true},
    {"Thing", "NO_CONTROL", "kept = GetThing('Box')", End::LevelChange, "kept:GetActiv()",
     "Err->GetActiv() was called with a Thing that no longer exists", true},
    {"Location", "NO_CONTROL", "kept = GetLocation('Hall')", End::LevelChange, "kept:SetOpen(true)",
     "Err->SetOpen() was called with a Location that no longer exists", true},
    {"Door", "NO_CONTROL", "kept = GetDoor('Gate')", End::LevelChange, "kept:SetOpen(false)",
     "Err->SetOpen() was called with a Door that no longer exists", true},
    // A restart restores the characters in place: the same objects go on.
    {"Man across a restart", "NO_CONTROL", "kept = GetMan('Bob')", End::Restart,
     "SendMessage(tostring(kept:GetVisible()))", "      ScriptMessage->true", false},
};

class KeptObjects : public ScriptInterfaceTest, public ::testing::WithParamInterface<Kept>
{
};

}  // namespace

// A script's global can outlive the engine object behind it. Using it then has to end as an
// ordinary script error with a line in the log, and later scripts have to run as before.
TEST_P(KeptObjects, ACallAfterTheObjectsEndFailsInTheScriptAndTheLevelGoesOn)
{
    const Kept& c = GetParam();
    // The world has no door of its own by this name, and the Door row needs one to keep. It is
    // added for each row, which does no harm to the others.
    auto* gate = new Door();
    gate->SetName("Gate");
    DoorsManager::GI().GetRegistry().Add(gate);

    // The keeping script assigns a global, not a local, so the value stays in the Lua state when
    // its process is over.
    Run(c.keep, c.owner);
    switch (c.end)
    {
    // The passes inside Run have already finished the keeping process, so there is nothing left to
    // bring about.
    case End::ProcessEnded:
        break;
    case End::Restart:
        // Here the rows differ: the ManInfo of a thing does not survive the restore, while Bob
        // remains the same object and his row expects a normal answer.
        ThingsManager::GI().RestoreAll();
        MansManager::GI().RestoreAll();
        DoorsManager::GI().RestoreAll();
        LocationManager::GI().RestoreAll();
        break;
    case End::LevelChange:
        // The Lua state stays open while the world goes, so kept now refers to an object that has
        // been deleted. The fixture's bob is no longer valid either.
        MansManager::DeleteInstance();
        ThingsManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        break;
    }

    // The second script is a process without an owner, even if Bob's process kept the object.
    std::vector<std::string> lines = Run(std::string(c.call) + " SendMessage('after')");
    EXPECT_TRUE(InOrder(lines, {c.line})) << Joined(lines);
    // Compares two truths: 'after' is missing exactly when the object is gone. For Thing both
    // sides are true; for the character across a restart both are false.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "      ScriptMessage->after") == lines.end(), c.gone)
        << Joined(lines);
    // A third script shows that the failed call has left the scheduler and the Lua state usable.
    lines = Run("SendMessage('still')");
    EXPECT_TRUE(InOrder(lines, {"      ScriptMessage->still"})) << Joined(lines);
    // Removes the gate added above, so that it does not stay in the singleton for a later test.
    DoorsManager::DeleteInstance();
}

// GoogleTest takes no spaces in parameter names, so only letters and digits are kept: "Man across
// a restart" becomes "Manacrossarestart". The texts must still differ after that, since names have
// to be unique.
INSTANTIATE_TEST_SUITE_P(EveryClass, KeptObjects, ::testing::ValuesIn(kept),
                         [](const ::testing::TestParamInfo<Kept>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
