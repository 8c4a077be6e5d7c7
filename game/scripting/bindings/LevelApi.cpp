/*
 * Binds the level's script methods to the Lua class "Level"; scripts get the object itself from
 * the global function GetGame. Luabind must be open on the state beforehand.
 */
#include "game/scripting/bindings/ScriptApi.h"
#include "game/world/Level.h"
#include "script/ScriptBinding.h"

void RegisterLevelApi(lua_State* L)
{
    using namespace luabind;
    // These are direct member pointers, so a change to a method's parameters in Level also changes
    // what scripts have to pass.
    module(L)[
        ScriptClass<Level>("Level")
            .def("FinishGame", &Level::FinishGame)
            .def("EnableCommonLevelEndBehavior", &Level::EnableCommonLevelEndBehavior)
            .def("GetPoints", &Level::GetPoints)
            .def("GetLevelComplitePoints", &Level::GetLevelComplitePoints)
            .def("GetNumTricks", &Level::GetNumTricks)
            .def("SubNumTricks", &Level::SubNumTricks)
            .def("GetLevel", &Level::GetLevel)
            .def("GetSeason", &Level::GetSeason)
            .def("GetLevelFolder", &Level::GetLevelFolder)
            .def("GetSeasonFolder", &Level::GetSeasonFolder)
            .def("SetManControl", &Level::SetManControl)
            .def("SetEnemySeeHero", &Level::SetEnemySeeHero)
            .def("SetMan", &Level::SetMan)
            .def("SetManEnemy", &Level::SetManEnemy)
    ];
}
