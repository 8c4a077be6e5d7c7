// Scripts: the input is the text of a level script. It runs through the whole
// script interface on a small world (two locations, a thing with a cup and
// information for the character Bob, a plain thing, Bob himself), once as a
// process of nobody and once as Bob's, for a few frames, in the sandbox
// that levels run their scripts in (with smaller bounds): an endless loop
// ends, the memory is capped, and the libraries that reach outside the game
// are withheld.
#include <lua.hpp>
#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <cstdio>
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
#include "game/world/LevelNumbers.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "script/ProcessManager.h"
#include "script/ScriptLoader.h"
#include "script/ScriptSandbox.h"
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

// The level's sandbox with smaller bounds, so that each input ends quickly:
// every resume may run few instructions, and the state holds less memory.
ScriptLimits FuzzLimits()
{
    ScriptLimits limits;
    limits.memory = 64u << 20;
    limits.instructions = 20000;
    limits.seconds = 0.05;
    return limits;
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
    LevelNumbers::GI().SetSeason(0);
    LevelNumbers::GI().SetLevel(0);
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
    lua_State* L = ScriptSandbox::Open(FuzzLimits());
    if (L)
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
    ScriptSandbox::Close(L);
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
