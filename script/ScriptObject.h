#pragma once

#include <memory>
#include <type_traits>

// Base of every engine object that the script interface hands to Lua. Lua
// holds such an object only through a ScriptHandle, which watches the
// object's life token: a script that keeps an object past its end (a
// process that finished, a record replaced at a restart, a world deleted by
// the next load) gets a Lua error from its next call instead of reading
// freed memory.
//
// A copy is another object with a life of its own; an assignment leaves the
// target's life as it was, since the target is still the same object.
class ScriptObject
{
public:
    ScriptObject() = default;
    ScriptObject(const ScriptObject&) {}
    ScriptObject& operator=(const ScriptObject&) { return *this; }

    // The token that lives exactly as long as this object; made the first
    // time the object is handed to a script (window thread only).
    std::weak_ptr<const void> ScriptLife() const
    {
        if (!life)
            life = std::make_shared<char>(0);
        return life;
    }

protected:
    ~ScriptObject() = default;

private:
    mutable std::shared_ptr<const void> life;
};

// What a Lua value of an engine object holds: the object's address and its
// life token. get() is null once the object is gone.
template <class T>
class ScriptHandle
{
public:
    explicit ScriptHandle(T* object) : object(object), life(object->ScriptLife()) {}

    T* get() const { return life.expired() ? nullptr : object; }

private:
    T* object;
    std::weak_ptr<const void> life;
};

// How luabind reaches the object behind a handle (found by argument lookup).
template <class T>
T* get_pointer(const ScriptHandle<T>& handle)
{
    return handle.get();
}

namespace scriptbinding {

template <class T>
using IfScriptObject = typename std::enable_if<std::is_base_of<ScriptObject, T>::value>::type;

}  // namespace scriptbinding

// luabind's conversion of engine objects, declared wherever such an object
// is known and defined in script/ScriptBinding.h: a file that would convert
// one for Lua without that header does not compile, instead of handing Lua
// an unwatched pointer.
namespace luabind {

template <class T, class Enable>
struct default_converter;

template <class T>
struct default_converter<T*, scriptbinding::IfScriptObject<T>>;

template <class T>
struct default_converter<T&, scriptbinding::IfScriptObject<T>>;

}  // namespace luabind
