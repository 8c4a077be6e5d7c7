// Scripts: the input is the text of a level script. It runs through the whole
// script interface on a small world (two locations, a thing with a cup and
// information for the character Bob, a plain thing, Bob himself), once as a
// process of nobody and once as Bob's, for a few frames. A count hook gives
// every input a budget of Lua instructions and calls, so an endless loop
// ends; the
// state's memory is bounded too. The libraries that reach outside the
// process (files, the system, loading code, the debug hooks) are closed.
#include <lua.hpp>
#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Creater.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "game/characters/Man.h"
#include "game/characters/MansManager.h"
#include "game/scripting/ManScriptLink.h"
#include "game/scripting/bindings/ScriptInterface.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/Level.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "screens/states/LevelLoad.h"
#include "script/ProcessManager.h"
#include "script/ScriptLoader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/WorldFuzzSupport.h"

namespace {

const char* const Strings = "<Strings><String name=\"text\" value=\"T\"/></Strings>";

const char* const Box =
    "<Thing loc=\"Hall\" x=\"100\" y=\"200\" z=\"0\" dimention_x=\"40\" dimention_y=\"30\" show_name=\"text\""
    " info=\"text\"><Things><Thing name=\"Cup\"/></Things>"
    "<ManInfos><ManInfo man_name=\"Bob\" script_name=\"Scripts\\arrival\" cursor_type=\"take\""
    " dest_x=\"90\" dest_y=\"260\"/></ManInfos></Thing>";

const char* const Plain =
    "<Thing loc=\"Hall\" x=\"10\" y=\"20\" z=\"0\" dimention_x=\"10\" dimention_y=\"10\" show_name=\"text\""
    " info=\"text\"/>";

// Instructions a whole input may run, counted in steps of HookStep; every
// call costs CallCost too, since a script that starts itself again makes
// many short coroutines, none of which reaches a step (the scheduler steps
// a process started in its pass in that pass).
constexpr int HookStep = 1000;
constexpr long CallCost = 50;
constexpr long Budget = 300000;
long instructionsLeft = 0;

// Bytes the Lua state may hold.
constexpr size_t MemoryLimit = 64u << 20;
size_t memoryUsed = 0;

void* LimitedAlloc(void*, void* block, size_t oldSize, size_t newSize)
{
    size_t old = block ? oldSize : 0;
    if (newSize == 0)
    {
        std::free(block);
        memoryUsed -= old;
        return nullptr;
    }
    if (newSize > old && memoryUsed + (newSize - old) > MemoryLimit)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown)
        memoryUsed = memoryUsed - old + newSize;
    return grown;
}

void CountHook(lua_State* L, lua_Debug* ar)
{
    instructionsLeft -= ar->event == LUA_HOOKCOUNT ? HookStep : CallCost;
    if (instructionsLeft < 0)
        luaL_error(L, "instruction budget spent");
}

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzzsupport::StartWorld("<Settings/>", 2);
    boost::filesystem::create_directories("res/Season0/Levels/Level0/Things");
    boost::filesystem::create_directories("res/Scripts");
    fuzzsupport::WriteText("res/Season0/locations.xml", fuzzsupport::TwoLocations);
    fuzzsupport::WriteText("res/Season0/strings.xml", Strings);
    fuzzsupport::WriteText("res/Season0/Levels/Level0/strings.xml", Strings);
    fuzzsupport::WriteText("res/Season0/Levels/Level0/Things/Box.xml", Box);
    fuzzsupport::WriteText("res/Season0/Levels/Level0/Things/Plain.xml", Plain);
    ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
    LevelLoad::GI().SetSeason(0);
    LevelLoad::GI().SetLevel(0);
    ManScriptLink::Install();
}

// The group holds the loaded scripts once the first one is loaded.
void UnloadScripts()
{
    if (ResourceGroup* group = ResourceGroupManager::GI().GetGroup("Game"))
        group->UnloadAll();
}

void BuildWorld()
{
    LocationManager::GI().Load("locations");
    TiXmlDocument document;
    document.Parse("<Things><Thing>Box</Thing><Thing>Plain</Thing></Things>");
    ThingsManager::GI().LoadThings(document.FirstChild("Things"));
    MansManager::GI().GetMans().Add(new Man("Bob"));
}

lua_State* OpenState()
{
    memoryUsed = 0;
    lua_State* L = lua_newstate(&LimitedAlloc, nullptr);
    if (!L)
        return nullptr;
    luaL_openlibs(L);
    for (const char* name : {"io", "os", "package", "require", "dofile", "loadfile", "debug"})
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    // Coroutines made later take the hook with them.
    lua_sethook(L, &CountHook, LUA_MASKCOUNT | LUA_MASKCALL, HookStep);
    RegisterScriptInterface(L);
    return L;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    // Each input is a script of a name of its own: a loaded script stays
    // with its loader under its name.
    static unsigned inputs = 0;
    std::remove(("res/Scripts/fuzz" + std::to_string(inputs) + ".lua").c_str());
    const std::string name = "fuzz" + std::to_string(++inputs);
    UnloadScripts();
    fuzzsupport::WriteFile("res/Scripts/" + name + ".lua", data, size);
    FileLoader::GI().ScanFolder("res");

    lua_State* L = nullptr;
    try
    {
        BuildWorld();
        instructionsLeft = Budget;
        L = OpenState();
        if (L)
        {
            ProcessManager::GI().SetLuaState(L);
            ProcessManager::GI().RunScript("Scripts\\" + name);
            ProcessManager::GI().RunManScript("Scripts\\" + name, "Bob");
            for (int frame = 0; frame < 6; ++frame)
            {
                ProcessManager::GI().Update(0.4);
                MansManager::GI().UpdateAll(0.1);
            }
        }
    }
    catch (const QFString&)
    {
    }
    catch (const char*)
    {
    }
    // The scheduler and its processes go before their state, the world after.
    ProcessManager::DeleteInstance();
    if (L)
        lua_close(L);
    Level fresh;
    Level::GI() = fresh;
    DrawList::GI().Clear();
    MansManager::DeleteInstance();
    ThingsManager::DeleteInstance();
    DoorsManager::DeleteInstance();
    LocationManager::DeleteInstance();
    UnloadScripts();
    try
    {
        fuzzsupport::DropAnimations();
    }
    catch (const QFString&)
    {
    }
    return 0;
}
