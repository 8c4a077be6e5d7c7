#pragma once

struct lua_State;

// The interface the level's scripts see, registered into the global table
// of a fresh Lua state whose standard libraries are open: luabind first,
// then the classes Point2DF, Process, ManWrapper, SoundManager, Level, Man,
// ManInfo, Location, Door, Thing and the global functions GetThing,
// GetDoor, GetLocation, GetManName, GetMan (name), GetMan (), GetControlMan,
// GetGame, GetSoundManager, GetProcess, SendMessage.
//
// Arguments are typed strictly (a number is neither a string nor a truth
// value); objects of the program reach Lua as handles that know when their
// object is gone, a missing one as nil. An engine error thrown inside any
// bound call ends the calling script with a Lua error "<name>() threw an
// exception" (the error's own text is not passed on), a call through a
// handle whose object is gone with "<name>() was called with a <class> that
// no longer exists".
void RegisterScriptInterface(lua_State* L);
