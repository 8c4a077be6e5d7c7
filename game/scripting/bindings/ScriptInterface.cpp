/*
 * Builds the whole script interface on one Lua state: luabind itself, then the classes, then the
 * global functions. Those functions look objects up by name in the world's managers or start from
 * the process that is current at the moment of the call, so the same call can give different
 * results in different processes.
 */
#include "game/scripting/bindings/ScriptInterface.h"

#include <string>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/kernel/Log.h"
#include "game/characters/Man.h"
#include "game/characters/MansManager.h"
#include "game/scripting/bindings/ScriptApi.h"
#include "game/scripting/bindings/SoundManagerWrapper.h"
#include "game/world/Door.h"
#include "game/world/DoorsManager.h"
#include "game/world/Level.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "script/Process.h"
#include "script/ProcessBindings.h"
#include "script/ProcessManager.h"
#include "script/ScriptBinding.h"

namespace {

Process* CurrentProcess() { return ProcessManager::GI().GetCurrent(); }

Thing* GetThing(const std::string& name) { return ThingsManager::GI().Get(name); }
Door* GetDoor(const std::string& name) { return DoorsManager::GI().Get(name); }
Location* GetLocation(const std::string& name) { return LocationManager::GI().Get(name); }

// With no current process the result is the text of NoControlName, so the caller gets a string in
// either case.
std::string GetManName()
{
    Process* process = CurrentProcess();
    return process ? process->GetManName() : NoControlName().str();
}

Man* GetManByName(const std::string& name) { return MansManager::GI().Get(name); }

// Null when no process is current, which reaches the script as nil.
Man* GetProcessMan()
{
    Process* process = CurrentProcess();
    return process ? process->GetMan() : nullptr;
}

ManWrapper* GetControlMan()
{
    Process* process = CurrentProcess();
    return process ? process->GetControlMan() : nullptr;
}

Level* GetGame() { return &Level::GI(); }
SoundManagerWrapper* GetSoundManager() { return &SoundManagerWrapper::GI(); }
void SendMessage(const std::string& text) { LogDetail(QFString("ScriptMessage->") + text); }

}  // namespace

void RegisterScriptInterface(lua_State* L)
{
    using namespace luabind;
    RegisterScriptErrorTranslation();
    // Sets up luabind's own tables in the state; every module call below depends on them.
    open(L);

    // A plain value class with a constructor, so scripts can make points themselves, as in
    // Point2DF(10, 20), and change x and y.
    module(L)[
        class_<Point2DF>("Point2DF")
            .def(constructor<float, float>())
            .def_readwrite("x", &Point2DF::x)
            .def_readwrite("y", &Point2DF::y)
    ];
    RegisterProcessClasses(L);
    module(L)[
        ScriptClass<SoundManagerWrapper>("SoundManager")
            .def("PlaySound", &SoundManagerWrapper::PlaySound)
    ];
    RegisterLevelApi(L);
    RegisterCharacterApi(L);
    RegisterWorldApi(L);

    // GetMan is registered twice and luabind picks by the arguments: GetMan("name") looks a
    // character up, GetMan() gives the current process's own.
    module(L)[
        def("GetThing", &GetThing),
        def("GetDoor", &GetDoor),
        def("GetLocation", &GetLocation),
        def("GetManName", &GetManName),
        def("GetMan", &GetManByName),
        def("GetMan", &GetProcessMan),
        def("GetControlMan", &GetControlMan),
        def("GetGame", &GetGame),
        def("GetSoundManager", &GetSoundManager),
        def("GetProcess", &CurrentProcess),
        def("SendMessage", &SendMessage)
    ];
}
