#pragma once

struct lua_State;

// Registers the Lua classes "Process" and "ManWrapper" on a state on which
// luabind is open (luabind::open). Lua only gets references to their
// objects and cannot construct them.
//
// Process: SleepScript (number) yields always; SetInterruptionScript
// (string) and RunScript (string) give 1; GetControlMan () gives a
// ManWrapper or nil; GetMan () the owner or nil; GetManName () a string;
// SetMan (string) and SetMan (string, bool) yield when the process was
// handed over; isManBuzi (string) gives a truth value. ManWrapper:
// StartAnim (string), StartAnimScale (string, int), StartAnimDirectionScale
// (string, int, int) give the character's answer, or yield (and give
// nothing) when he then plays the animation.
void RegisterProcessClasses(lua_State* L);
