#pragma once

// What every file that binds engine classes to Lua includes instead of
// luabind itself: luabind, with the conversion of engine objects (every
// class derived from ScriptObject) through life-watching handles. The
// conversion must be seen wherever luabind converts such a class, so no
// file of ours includes luabind directly.
//
// To Lua, an engine object becomes a ScriptHandle (nil for null). From Lua,
// a handle whose object is gone raises ScriptObjectGone during the call's
// argument matching; the error translation turns it into a Lua error in the
// calling script that names the call.

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <string>
#include <type_traits>
#include <utility>

#include "script/ScriptObject.h"

// Thrown when a script calls through a handle whose object is gone; the
// class is the name that Lua knows it by.
struct ScriptObjectGone
{
    std::string className;
};

// Installs the translation of the errors thrown inside bound calls into Lua
// errors that name the call: "<name>() threw an exception" for an engine
// error (its own text stays out of the log), "<name>() was called with a
// <class> that no longer exists" for a gone object. luabind keeps the
// handlers for the whole process; repeated calls change nothing.
void RegisterScriptErrorTranslation();

// The Lua class of an engine object; refuses, at compile time, a class whose
// objects Lua could keep past their end.
template <class T>
struct ScriptClass : luabind::class_<T>
{
    static_assert(std::is_base_of<ScriptObject, T>::value,
                  "classes handed to scripts derive from ScriptObject");
    explicit ScriptClass(const char* name) : luabind::class_<T>(name) {}
};

namespace scriptbinding {

template <class U>
struct ObjectConverter
{
    typedef ObjectConverter type;
    typedef boost::mpl::false_ is_native;

    void* result = nullptr;

    int consumed_args() const { return 1; }

    // ---- To Lua ----
    void apply(lua_State* L, U* object) { Push(L, object); }
    void apply(lua_State* L, const U* object) { Push(L, const_cast<U*>(object)); }
    void apply(lua_State* L, U& object) { Push(L, &object); }
    void apply(lua_State* L, const U& object) { Push(L, const_cast<U*>(&object)); }

    // ---- From Lua ----
    int match(lua_State* L, luabind::detail::by_pointer<U>, int index) { return Match(L, index, true); }
    int match(lua_State* L, luabind::detail::by_const_pointer<U>, int index) { return Match(L, index, true); }
    int match(lua_State* L, luabind::detail::by_reference<U>, int index) { return Match(L, index, false); }
    int match(lua_State* L, luabind::detail::by_const_reference<U>, int index) { return Match(L, index, false); }

    U* apply(lua_State*, luabind::detail::by_pointer<U>, int) { return static_cast<U*>(result); }
    const U* apply(lua_State*, luabind::detail::by_const_pointer<U>, int) { return static_cast<U*>(result); }
    U& apply(lua_State*, luabind::detail::by_reference<U>, int) { return *static_cast<U*>(result); }
    const U& apply(lua_State*, luabind::detail::by_const_reference<U>, int) { return *static_cast<U*>(result); }

    template <class Tag>
    void converter_postcall(lua_State*, Tag, int)
    {
    }

private:
    static void Push(lua_State* L, U* object)
    {
        if (!object)
            lua_pushnil(L);
        else
            luabind::detail::make_instance(L, ScriptHandle<U>(object));
    }

    int Match(lua_State* L, int index, bool nilAllowed)
    {
        result = nullptr;
        if (lua_isnil(L, index))
            return nilAllowed ? 0 : -1;
        luabind::detail::object_rep* instance = luabind::detail::get_instance(L, index);
        if (!instance)
            return -1;
        std::pair<void*, int> found = instance->get_instance(luabind::detail::registered_class<U>::id);
        if (found.second < 0)
            return -1;
        // A handle whose object is gone answers null (and matches any class).
        if (!found.first)
            throw ScriptObjectGone{instance->crep()->name()};
        result = found.first;
        return found.second;
    }
};

}  // namespace scriptbinding

namespace luabind {

template <class T>
struct default_converter<T*, scriptbinding::IfScriptObject<T>>
    : scriptbinding::ObjectConverter<typename std::remove_const<T>::type>
{
};

template <class T>
struct default_converter<T&, scriptbinding::IfScriptObject<T>>
    : scriptbinding::ObjectConverter<typename std::remove_const<T>::type>
{
};

}  // namespace luabind
