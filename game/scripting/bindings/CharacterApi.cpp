/*
 * Makes the characters available to Lua as the class "Man", by binding script names to methods of
 * Man. Luabind must already be opened on the state, as RegisterScriptInterface does before it
 * comes here. The quoted names are what scripts call, so changing one breaks the scripts that use
 * it, while a C++ method can be renamed freely behind its quoted name.
 */
#include <string>

#include "game/characters/Man.h"
#include "game/scripting/bindings/ScriptApi.h"
#include "script/ScriptBinding.h"

namespace {

// Turns the engine's string into a std::string, which luabind hands to Lua as a plain string. As a
// free function whose first parameter is the character, it is still called like a method,
// man:GetStateName().
std::string GetStateName(Man& man) { return man.GetStateName().str(); }

}  // namespace

// Every method but GetStateName is a virtual one of Man, so a derived
// character answers with his own; scripts see every character as "Man".
void RegisterCharacterApi(lua_State* L)
{
    using namespace luabind;
    // The methods are named without a cast, so each must have a single overload in Man: a second
    // GoPoint, for example, would leave &Man::GoPoint ambiguous and stop the build.
    module(L)[
        ScriptClass<Man>("Man")
            .def("GetStateName", &GetStateName)
            .def("GoControlPoint", &Man::GoControlPoint)
            .def("GoCurrentControlPoint", &Man::GoCurrentControlPoint)
            .def("GoThing", &Man::GoThing)
            .def("RunThing", &Man::RunThing)
            .def("Think", &Man::Think)
            .def("GoPoint", &Man::GoPoint)
            .def("RunPoint", &Man::RunPoint)
            .def("RunMan", &Man::RunMan)
            .def("GoMan", &Man::GoMan)
            .def("FindThing", &Man::FindThing)
            .def("AddThing", &Man::AddThing)
            .def("DelThing", &Man::DelThing)
            .def("AddFromThing", &Man::AddFromThing)
            .def("StartAnim", &Man::StartAnim)
            .def("StartAnimScale", &Man::StartAnimScale)
            .def("StartAnimDirectionScale", &Man::StartAnimDirectionScale)
            .def("ReplaceAnim", &Man::ReplaceAnim)
            .def("ChangeControlPoint", &Man::ChangeControlPoint)
            .def("AddControlPoint", &Man::AddControlPoint)
            .def("RemoveControlPoint", &Man::RemoveControlPoint)
            .def("InBox", &Man::InBox)
            .def("InBoxEx", &Man::InBoxEx)
            .def("UseRotation", &Man::UseRotation)
            .def("PlaySound", &Man::PlaySound)
            .def("GetChosenThingName", &Man::GetChosenThingName)
            .def("GetLocalPos", &Man::GetLocalPos)
            .def("SetLocalPos", &Man::SetLocalPos)
            .def("GetLocation", &Man::GetLocation)
            .def("SetLocation", &Man::SetLocation)
            .def("GetVisible", &Man::GetVisible)
            .def("SetVisible", &Man::SetVisible)
            .def("GetVisibleForMans", &Man::GetVisibleForMans)
            .def("SetVisibleForMans", &Man::SetVisibleForMans)
            .def("GetProtected", &Man::GetProtected)
            .def("SetProtected", &Man::SetProtected)
            .def("SetDestinationScript", &Man::SetDestinationScript)
    ];
}
