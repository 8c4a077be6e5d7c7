// The demo level's scripts: each one compiles with Lua 5.2, is listed as a
// "lua" resource of the level, and runs against a stand-in of the game's
// script interface that accepts only the interface's names and argument
// types, so a misspelt method or a number passed for a truth value fails
// here rather than in the running game.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <lua.hpp>

#include "script/ScriptSandbox.h"

namespace fs = boost::filesystem;

namespace {

// These two are paths on disk and so end in a slash; file names are appended to them as they are.
const std::string kRes = std::string(DATA_DIR) + "/res/";
const std::string kLevel = kRes + "Season0/Levels/Level0/";
// The same level in the form of a resource name: backslashes, relative to "res" and without an
// extension. ScriptFile turns such a name into a path on disk.
const std::string kScriptPrefix = "Season0\\Levels\\Level0\\Scripts\\";

// The file of a script resource: its name is its path below "res".
std::string ScriptFile(std::string name)
{
    // Resource names use backslashes, which are ordinary characters in a file name outside
    // Windows, so they become forward slashes, which Windows accepts too. The parameter is taken
    // by value because it is changed here.
    for (char& c : name)
        if (c == '\\')
            c = '/';
    // For example, "Scripts\common" becomes "Scripts/common" and gives
    // DATA_DIR/res/Scripts/common.lua.
    return kRes + name + ".lua";
}

// A file that cannot be opened reads as an empty string, and Lua compiles and runs an empty chunk
// without error. Run alone therefore does not notice an absent script; the tests check with
// fs::exists for that.
std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk, so Lua sees the same line ends on every
    // platform.
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterators copy every character, including the whitespace that formatted
    // input would skip.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The interface as the scripts see it: per class, each method's parameter
// types and what it answers; "yield" marks the calls that suspend the script.
const char* kStandIn = R"lua(
local S, I, B, N, P = "string", "int", "bool", "number", "Point2DF"
local classes = {
  Process = { SleepScript = {{N}, nil, true}, SetInterruptionScript = {{S}, I}, RunScript = {{S}, I},
              GetControlMan = {{}, "ManWrapper"}, GetMan = {{}, "Man"}, GetManName = {{}, S},
              SetMan = {{S}, nil, false, {S, B}}, isManBuzi = {{S}, B} },
  SoundManager = { PlaySound = {{S}} },
  Level = { FinishGame = {{B, S}}, EnableCommonLevelEndBehavior = {{B}}, GetPoints = {{}, I},
            GetLevelComplitePoints = {{}, I}, GetNumTricks = {{}, I}, SubNumTricks = {{}}, GetLevel = {{}, I},
            GetSeason = {{}, I}, GetLevelFolder = {{}, S}, GetSeasonFolder = {{}, S}, SetManControl = {{B}},
            SetEnemySeeHero = {{B}}, SetMan = {{S}}, SetManEnemy = {{S}} },
  Man = { GetStateName = {{}, S}, GoControlPoint = {{I}, I}, GoCurrentControlPoint = {{}, I}, GoThing = {{S}, I},
          RunThing = {{S}, I}, Think = {{S}, I}, GoPoint = {{I, I, S}, I}, RunPoint = {{I, I, S}, I},
          RunMan = {{S}, I}, GoMan = {{S}, I}, FindThing = {{S}, I}, AddThing = {{S}, I}, DelThing = {{S}, I},
          AddFromThing = {{S}, I}, StartAnim = {{S}, I}, StartAnimScale = {{S, I}, I},
          StartAnimDirectionScale = {{S, I, I}, I}, ReplaceAnim = {{S, S}, I},
          ChangeControlPoint = {{I, S, I, I}, I}, AddControlPoint = {{I, S, I, I}, I}, RemoveControlPoint = {{I}, I},
          InBox = {{S, S, S, I}, I}, InBoxEx = {{S, S, S, S, S, S, I}, I}, UseRotation = {{I}, I},
          PlaySound = {{S}, I}, GetChosenThingName = {{}, S}, GetLocalPos = {{}, P}, SetLocalPos = {{P}},
          GetLocation = {{}, S}, SetLocation = {{S}, B}, GetVisible = {{}, B}, SetVisible = {{B}},
          GetVisibleForMans = {{}, B}, SetVisibleForMans = {{B}}, GetProtected = {{}, B}, SetProtected = {{B}},
          SetDestinationScript = {{S}} },
  ManWrapper = { StartAnim = {{S}, I, true}, StartAnimScale = {{S, I}, I, true},
                 StartAnimDirectionScale = {{S, I, I}, I, true} },
  ManInfo = { SetDestPos = {{P}}, SetScript = {{S}}, SetCursorType = {{S}} },
  Location = { SetShowName = {{S, S}, I}, SetOpen = {{B}} },
  Door = { SetOpen = {{B}} },
  Thing = { FindThing = {{S}, I}, AddThing = {{S}, I}, DelThing = {{S}, I}, DelAllThings = {{}, I},
            SetSound = {{S}, I}, SetSoundLoop = {{S}, I}, SetAnimation = {{S}, I}, SetAnimationLoop = {{S}, I},
            SetInfo = {{S, S}, I}, SetShowName = {{S, S}, I}, SetBackpackAnimation = {{S}, I},
            SetActiv = {{B}}, GetActiv = {{}, B}, GetManInfo = {{S}, "ManInfo"} },
}

-- What the world answers; the test sets World before each run.
World = { owner = nil, chosen = "None", contents = {}, calls = {}, tricks = 3 }
local objects = {}

local function matches(types, args, n)
  if #types ~= n then return false end
  for i, t in ipairs(types) do
    local v = args[i]
    if t == "string" and type(v) ~= "string" then return false end
    if (t == "int" or t == "number") and type(v) ~= "number" then return false end
    if t == "bool" and type(v) ~= "boolean" then return false end
    if t == "Point2DF" and (type(v) ~= "table" or v.isPoint ~= true) then return false end
  end
  return true
end

local function object(class, name)
  local key = class .. ":" .. tostring(name)
  if objects[key] then return objects[key] end
  local o = setmetatable({ class = class, name = name }, { __index = function(self, method)
    local sig = classes[class][method]
    if sig == nil then error("no method " .. class .. ":" .. method, 2) end
    return function(me, ...)
      local n, args = select("#", ...), { ... }
      if me ~= self then error(class .. ":" .. method .. " called without ':'", 2) end
      if not matches(sig[1], args, n) and not (sig[4] and matches(sig[4], args, n)) then
        error("no overload of " .. class .. ":" .. method .. " takes these arguments", 2)
      end
      table.insert(World.calls, class .. "(" .. tostring(name) .. "):" .. method .. " " .. tostring(args[1]))
      if class == "Level" and method == "SubNumTricks" then World.tricks = World.tricks - 1 end
      if sig[3] then coroutine.yield() return nil end
      local r = sig[2]
      if method == "GetChosenThingName" then return World.chosen end
      if method == "GetStateName" then return "Stand" end
      if method == "GetNumTricks" then return World.tricks end
      if method == "FindThing" then return (World.contents[name] == args[1]) and 1 or 0 end
      if r == "int" then return 1 elseif r == "bool" then return method ~= "isManBuzi"
      elseif r == "string" then return "None" elseif r == "Point2DF" then return Point2DF(0, 0)
      elseif r then return object(r, name) end
    end
  end })
  objects[key] = o
  return o
end

function Point2DF(x, y)
  if type(x) ~= "number" or type(y) ~= "number" then error("Point2DF takes two numbers", 2) end
  return { x = x, y = y, isPoint = true }
end

local known = { Thing = { fridge = 1, cake = 1, pepper = 1, bucket = 1, key = 1, telephone = 1, vase = 1, glue = 1,
                          bed = 1, wardrobe = 1, sofa = 1, pantry = 1 },
                Door = { kitchen_to_hall = 1, hall_to_kitchen = 1, hall_to_bedroom = 1, bedroom_to_hall = 1 },
                Location = { Kitchen = 1, Hall = 1, Bedroom = 1 }, Man = { Pilko = 1, Kelmo = 1 } }
local function lookup(class)
  return function(name, ...)
    if type(name) ~= "string" or select("#", ...) > 0 then error("Get" .. class .. " takes one string", 2) end
    if known[class][name] then return object(class, name) end
    return nil
  end
end
GetThing, GetDoor, GetLocation = lookup("Thing"), lookup("Door"), lookup("Location")
local getMan = lookup("Man")
function GetMan(...)
  if select("#", ...) == 0 then return World.owner and object("Man", World.owner) or nil end
  return getMan(...)
end
function GetManName() return World.owner or "NO_CONTROL" end
function GetControlMan() return World.owner and object("ManWrapper", World.owner) or nil end
function GetGame() return object("Level", "level") end
function GetSoundManager() return object("SoundManager", "sounds") end
function GetProcess() return object("Process", World.owner or "NO_CONTROL") end
function SendMessage(text)
  if type(text) ~= "string" then error("SendMessage takes a string", 2) end
end
)lua";

// Runs the level's scripts in one Lua state per test and reads back what they did. Run resets
// World's owner, chosen thing, contents and call log, while World.tricks, the cached objects and
// any globals a script sets last until the end of the test.
class LevelScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sandbox the game runs level scripts in.
        L = ScriptSandbox::Open();
        ASSERT_NE(L, nullptr);
        // When loading or running the chunk fails, Lua leaves the message on top of the stack, and
        // that is what is printed. The streamed part is evaluated only on failure.
        ASSERT_EQ(luaL_dostring(L, kStandIn), LUA_OK) << lua_tostring(L, -1);
        // The functions the levels share, which the init script defines
        // before anything else runs.
        ASSERT_EQ(luaL_dofile(L, ScriptFile("Scripts\\common").c_str()), LUA_OK) << lua_tostring(L, -1);
    }
    void TearDown() override { ScriptSandbox::Close(L); }

    // Runs a script as a coroutine, resuming it after each yield, at most
    // steps times; returns the error text, or "" when it ended or is still
    // running after the last step.
    std::string Run(const std::string& name, const std::string& owner, const std::string& chosen,
                    const std::string& contents = "", int steps = 400)
    {
        // Builds Lua source, for example World.owner = 'Pilko'; World.chosen = 'pepper';
        // World.calls = {}; World.contents = {cake='pepper'}. An empty owner becomes nil, so
        // GetMan() and GetControlMan() answer nil and GetManName() answers "NO_CONTROL". The
        // values are pasted in unescaped and must hold no quotes or backslashes of their own.
        // World.tricks is left out on purpose of carrying the count from one run to the next.
        std::string setup = "World.owner = " + (owner.empty() ? std::string("nil") : "'" + owner + "'") +
                            "; World.chosen = '" + chosen + "'; World.calls = {}; World.contents = {" + contents + "}";
        if (luaL_dostring(L, setup.c_str()) != LUA_OK)
            return lua_tostring(L, -1);
        std::string text = ReadFile(ScriptFile(kScriptPrefix + name));
        lua_State* thread = lua_newthread(L);
        // lua_newthread leaves the coroutine on L's stack, and luaL_ref pops it into the registry.
        // Without that reference the garbage collector could free the coroutine while the script
        // is still running in it.
        int ref = luaL_ref(L, LUA_REGISTRYINDEX);
        std::string error;
        // The chunk name appears in Lua's messages, so a compile or run error says which script it
        // came from. A compile error fills error, and the loop below is then never entered.
        if (luaL_loadbuffer(thread, text.data(), text.size(), (kScriptPrefix + name).c_str()) != LUA_OK)
            error = lua_tostring(thread, -1);
        for (int i = 0; error.empty() && i < steps; ++i)
        {
            int r = lua_resume(thread, nullptr, 0);
            if (r == LUA_OK)
                break;
            // Any status besides LUA_OK and LUA_YIELD is an error, with the error value on top of
            // the coroutine's stack. Lua can raise values that are not strings; the fixed text
            // keeps such a failure from being returned as "", which means success.
            if (r != LUA_YIELD)
                error = lua_isstring(thread, -1) ? lua_tostring(thread, -1) : "error without text";
        }
        // Releasing the reference lets the collector take the coroutine, even one still suspended
        // after the last step. The error text was copied into a std::string before this.
        luaL_unref(L, LUA_REGISTRYINDEX, ref);
        return error;
    }

    // Returns the log as one line per accepted call, in the form "Door(hall_to_bedroom):SetOpen
    // true". Only the first argument is logged, and a call without arguments shows "nil". The next
    // Run empties the log, so read it before then.
    std::string Calls()
    {
        luaL_dostring(L, "return table.concat(World.calls, '\\n')");
        // The copy must be made before the pop, because Lua owns the string and may free it once
        // it is off the stack.
        std::string calls = lua_tostring(L, -1);
        lua_pop(L, 1);
        return calls;
    }

    // The count starts at 3 and falls by one with each SubNumTricks call. Compare it with an
    // earlier reading, since it is not reset between runs.
    int Tricks()
    {
        luaL_dostring(L, "return World.tricks");
        int n = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return n;
    }

    // Opened in SetUp and closed in TearDown. GoogleTest makes a new fixture object for each test,
    // so no Lua state passes from one test to another.
    lua_State* L = nullptr;
};

// Every script name the level's files give, with its owner.
std::map<std::string, std::string> NamedScripts()
{
    // Keyed by script name, so a script named for several men appears once, with the owner that
    // was read last.
    std::map<std::string, std::string> names;
    TiXmlDocument level;
    // EXPECT is used because GoogleTest's ASSERT macros return without a value and do not compile
    // in a function that returns one. Execution goes on after a failed load, which is why the root
    // element is tested for null below.
    EXPECT_TRUE(level.LoadFile((kLevel + "level.xml").c_str()));
    // The init script gets an empty owner, so Run starts it with no man in control.
    if (const char* init = level.RootElement() ? level.RootElement()->Attribute("init_script") : nullptr)
        names[init] = "";
    // Every entry of the folder is loaded as XML, whatever its name, so a stray file that does not
    // parse fails the test.
    for (fs::directory_iterator it(kLevel + "Things"), end; it != end; ++it)
    {
        TiXmlDocument thing;
        EXPECT_TRUE(thing.LoadFile(it->path().string().c_str())) << it->path();
        const TiXmlElement* infos = thing.RootElement() ? thing.RootElement()->FirstChildElement("ManInfos") : nullptr;
        // A thing without ManInfos is passed over, as is a ManInfo without a script_name. One with
        // a script but no man_name gets an empty owner.
        for (const TiXmlElement* e = infos ? infos->FirstChildElement("ManInfo") : nullptr; e;
             e = e->NextSiblingElement("ManInfo"))
            if (e->Attribute("script_name"))
                names[e->Attribute("script_name")] = e->Attribute("man_name") ? e->Attribute("man_name") : "";
    }
    return names;
}

// Checks both directions: names in the level's files must be in the resource list, and whatever
// the list describes as Lua must exist on disk.
TEST_F(LevelScripts, EveryNamedScriptHasAFileAndALuaResourceEntry)
{
    std::set<std::string> described;
    TiXmlDocument res;
    ASSERT_TRUE(res.LoadFile((kLevel + "Res/res.xml").c_str()));
    for (const TiXmlElement* e = res.RootElement()->FirstChildElement("Resource"); e; e = e->NextSiblingElement())
        if (e->Attribute("loader") && std::string(e->Attribute("loader")) == "lua")
            described.insert(e->Attribute("name"));
    std::map<std::string, std::string> named = NamedScripts();
    // The loop below would pass on an empty map, so this lower bound makes sure that names were
    // really gathered.
    EXPECT_GE(named.size(), 14u);
    for (const auto& [name, owner] : named)
    {
        EXPECT_TRUE(described.count(name)) << name << " has no lua entry in Res\\res.xml";
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test. The next test relies on it when it cuts the prefix off.
        EXPECT_EQ(name.rfind(kScriptPrefix, 0), 0u) << name;
        EXPECT_TRUE(fs::exists(ScriptFile(name))) << name;
    }
    // The shared functions that the hideouts' scripts call.
    EXPECT_TRUE(described.count("Scripts\\common"));
    // This also covers listed scripts that no level file names, such as the common functions.
    for (const std::string& name : described)
        EXPECT_TRUE(fs::exists(ScriptFile(name))) << name;
}

TEST_F(LevelScripts, EveryScriptCompilesAndRunsAgainstTheInterface)
{
    std::map<std::string, std::string> scripts = NamedScripts();
    scripts[kScriptPrefix + "kelmo_route"] = "";
    for (const auto& [name, owner] : scripts)
    {
        // Run puts the prefix on again, so it is removed here. A name shorter than the prefix
        // would make substr throw.
        std::string file = name.substr(kScriptPrefix.size());
        // "None" stands for empty hands, and the others are the tools of the three tricks, so each
        // script is tried with its right tool, if it has one, and with wrong ones.
        for (const char* chosen : {"None", "pepper", "glue", "bucket"})
            EXPECT_EQ(Run(file, owner, chosen), "") << file << " holding " << chosen;
    }
}

TEST_F(LevelScripts, TricksCountOnlyWithTheRightThingAndOnlyOnce)
{
    const struct
    {
        // Serves as the script's file name, as the tail of the "kelmo_" script's name and as the
        // key in World.contents.
        const char* thing;
        const char* tool;
        // The start of the animation name expected after the trick; the search below also accepts
        // a longer name that begins with it.
        const char* state;
    } tricks[] = {{"cake", "pepper", "cake_peppered"}, {"telephone", "glue", "telephone_glued"},
                  {"bed", "bucket", "bed_wet"}};
    for (const auto& t : tricks)
    {
        SCOPED_TRACE(t.thing);
        // Traced through the table, the count goes from 3 to 2 with the cake, to 1 with the
        // telephone and to 0 with the bed.
        int before = Tricks();
        ASSERT_EQ(Run(t.thing, "Pilko", "key"), "");
        EXPECT_EQ(Tricks(), before) << "a wrong thing counts";
        ASSERT_EQ(Run(t.thing, "Pilko", t.tool), "");
        EXPECT_EQ(Tricks(), before - 1);
        EXPECT_NE(Calls().find(std::string("SetAnimationLoop Season0\\Levels\\Level0\\Anim\\Things\\") + t.state),
                  std::string::npos)
            << Calls();
        std::string played = std::string(t.thing) + "='" + t.tool + "'";
        ASSERT_EQ(Run(t.thing, "Pilko", t.tool, played), "");
        EXPECT_EQ(Tricks(), before - 1) << "a trick played twice counts twice";
        // The neighbour's reaction shows his fist only when the trick is there.
        ASSERT_EQ(Run(std::string("kelmo_") + t.thing, "Kelmo", "None"), "");
        EXPECT_EQ(Calls().find("show_kulak"), std::string::npos);
        ASSERT_EQ(Run(std::string("kelmo_") + t.thing, "Kelmo", "None", played), "");
        // The class name matters: ManWrapper's StartAnim suspends the script, while Man's method
        // of the same name returns at once and is logged as "Man(Kelmo)".
        EXPECT_NE(Calls().find("ManWrapper(Kelmo):StartAnim Season0\\Mans\\Kelmo\\show_kulak"), std::string::npos)
            << Calls();
    }
}

TEST_F(LevelScripts, TheNeighbourAlwaysLooksAgainAfterABlindSpell)
{
    // His rounds never end: they are cut after a number of steps, taken on
    // past the end of a blind spell that the cut falls into.
    std::string calls;
    // Each pass starts the route afresh with an empty log and allows one more resume than the
    // last. It stops at the first length whose last switch turns the sight on, and fails if 400
    // steps still do not give one.
    for (int steps = 300;; ++steps)
    {
        ASSERT_EQ(Run("kelmo_route", "", "None", "", steps), "");
        calls = Calls();
        const size_t lastOff = calls.rfind("SetEnemySeeHero false"), lastOn = calls.rfind("SetEnemySeeHero true");
        if (lastOff != std::string::npos && lastOn != std::string::npos && lastOn > lastOff)
            break;
        ASSERT_LT(steps, 400) << "still blind at the end";
    }
    size_t blind = 0, off = calls.find("SetEnemySeeHero false");
    ASSERT_NE(off, std::string::npos) << calls;
    while (off != std::string::npos)
    {
        // Counts pairs: from each "false" the search goes to the next "true", and from there to
        // the next "false". Several "false" calls in a row therefore count as one spell.
        ++blind;
        size_t on = calls.find("SetEnemySeeHero true", off);
        ASSERT_NE(on, std::string::npos) << "still blind at the end";
        off = calls.find("SetEnemySeeHero false", on);
    }
    // The telephone, the fridge and the garden, round after round.
    EXPECT_GE(blind, 3u);
    // Out in the garden he is gone from the house; he grunts at the back door
    // before he comes in again, so that a hero in the kitchen can hide.
    const size_t out = calls.find("Man(Kelmo):SetVisible false");
    // If he never goes out, the search starts at npos and finds nothing, so both positions can be
    // computed before they are checked.
    const size_t back = calls.find("Man(Kelmo):SetVisible true", out);
    ASSERT_NE(out, std::string::npos);
    ASSERT_NE(back, std::string::npos);
    // Searching backwards from his return finds the last grunt before it; the check that it lies
    // after his leaving rules out one from an earlier part of the round.
    const size_t grunt = calls.rfind("Man(Kelmo):PlaySound Sound\\Mans\\Kelmo\\unknown.wav", back);
    EXPECT_TRUE(grunt != std::string::npos && grunt > out) << calls.substr(out, back - out);
}

TEST_F(LevelScripts, InitShowsEveryThingAndTheKeyOpensTheBedroom)
{
    ASSERT_EQ(Run("init", "", "None"), "");
    std::string calls = Calls();
    for (const char* thing :
         {"fridge", "cake", "pepper", "bucket", "key", "telephone", "vase", "glue", "bed", "wardrobe", "sofa", "pantry"})
        EXPECT_NE(calls.find(std::string("Thing(") + thing + "):SetAnimationLoop"), std::string::npos) << thing;
    for (const char* thing : {"pepper", "bucket", "key", "glue"})
        EXPECT_NE(calls.find(std::string("Thing(") + thing + "):SetBackpackAnimation"), std::string::npos) << thing;
    EXPECT_NE(calls.find("RunScript Season0\\Levels\\Level0\\Scripts\\kelmo_route"), std::string::npos);

    // This run empties the log, so the door is looked for in a fresh Calls() and not in the copy
    // taken after init.
    ASSERT_EQ(Run("key", "Pilko", "None"), "");
    EXPECT_NE(Calls().find("Door(hall_to_bedroom):SetOpen true"), std::string::npos) << Calls();

    // The stand-in is as strict as the game: a number is no truth value.
    ASSERT_EQ(luaL_dostring(L, "return pcall(function() GetThing('cake'):SetActiv(1) end)"), LUA_OK);
    EXPECT_FALSE(lua_toboolean(L, -2)) << "a number taken for a truth value";
}

}  // namespace
