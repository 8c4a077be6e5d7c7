/*
 * Binds the places and objects of the world to the Lua classes "ManInfo", "Location", "Door" and
 * "Thing". Methods that need their strings converted go through the small functions below; the
 * others are bound directly. A script call such as thing:AddThing("key") arrives at ThingAddThing
 * with the thing as first argument, and the int the engine returns goes back to the script
 * unchanged.
 */
#include <string>

#include "engine/core/QFString.h"
#include "game/scripting/bindings/ScriptApi.h"
#include "game/world/Door.h"
#include "game/world/Location.h"
#include "game/world/ManInfo.h"
#include "game/world/Thing.h"
#include "script/ScriptBinding.h"

namespace {

// The world's script methods take engine strings; scripts give Lua strings.

void ManInfoSetScript(ManInfo& info, const std::string& script) { info.SetScript(script); }
// The std::string becomes an engine string by implicit conversion in the call, as in the functions
// that follow.
void ManInfoSetCursorType(ManInfo& info, const std::string& type) { info.SetCursorType(type); }

// Takes a group and a key rather than the finished text, and passes both on in that order.
int LocationSetShowName(Location& location, const std::string& group, const std::string& key)
{
    return location.SetShowName(group, key);
}

int ThingFindThing(Thing& thing, const std::string& name) { return thing.FindThing(name); }
int ThingAddThing(Thing& thing, const std::string& name) { return thing.AddThing(name); }
int ThingDelThing(Thing& thing, const std::string& name) { return thing.DelThing(name); }
int ThingSetSound(Thing& thing, const std::string& name) { return thing.SetSound(name); }
int ThingSetSoundLoop(Thing& thing, const std::string& name) { return thing.SetSoundLoop(name); }
int ThingSetAnimation(Thing& thing, const std::string& name) { return thing.SetAnimation(name); }
int ThingSetAnimationLoop(Thing& thing, const std::string& name) { return thing.SetAnimationLoop(name); }
int ThingSetInfo(Thing& thing, const std::string& group, const std::string& key)
{
    return thing.SetInfo(group, key);
}
int ThingSetShowName(Thing& thing, const std::string& group, const std::string& key)
{
    return thing.SetShowName(group, key);
}
int ThingSetBackpackAnimation(Thing& thing, const std::string& name) { return thing.SetBackpackAnimation(name); }
// Gives the script an object instead of a number: a ManInfo whose own methods can then be called.
// Null arrives as nil, so a script has to test the result before using it.
ManInfo* ThingGetManInfo(Thing& thing, const std::string& manName) { return thing.GetManInfo(manName); }

}  // namespace

void RegisterWorldApi(lua_State* L)
{
    using namespace luabind;
    // The four classes share one module call, parted by commas, while the methods of a class are
    // chained without any. ManInfo has to be registered for GetManInfo to work, since luabind can
    // only hand out objects of classes it knows. The door's SetOpen is bound to ScriptSetOpen, so
    // the script name and the C++ name differ there.
    module(L)[
        ScriptClass<ManInfo>("ManInfo")
            .def("SetDestPos", &ManInfo::SetDestPos)
            .def("SetScript", &ManInfoSetScript)
            .def("SetCursorType", &ManInfoSetCursorType),
        ScriptClass<Location>("Location")
            .def("SetShowName", &LocationSetShowName)
            .def("SetOpen", &Location::SetOpen),
        ScriptClass<Door>("Door")
            .def("SetOpen", &Door::ScriptSetOpen),
        ScriptClass<Thing>("Thing")
            .def("FindThing", &ThingFindThing)
            .def("AddThing", &ThingAddThing)
            .def("DelThing", &ThingDelThing)
            .def("DelAllThings", &Thing::DelAllThings)
            .def("SetSound", &ThingSetSound)
            .def("SetSoundLoop", &ThingSetSoundLoop)
            .def("SetAnimation", &ThingSetAnimation)
            .def("SetAnimationLoop", &ThingSetAnimationLoop)
            .def("SetInfo", &ThingSetInfo)
            .def("SetShowName", &ThingSetShowName)
            .def("SetBackpackAnimation", &ThingSetBackpackAnimation)
            .def("SetActiv", &Thing::SetActiv)
            .def("GetActiv", &Thing::GetActiv)
            .def("GetManInfo", &ThingGetManInfo)
    ];
}
