#pragma once

#include "engine/core/NamedObj.h"

// One registered instance per class, made with new on the first GI() and
// kept to the end. T derives from NamedObj as well: a second construction
// throws "Cannot create instance of " + the existing instance's name.
// Destruction does not unregister; code that replaces the instance deletes
// it and calls ResetInstance() before making the next.
template <class T>
class Singleton
{
public:
    static T& GI()
    {
        if (!instance)
            new T();
        return *static_cast<T*>(instance);
    }

    static bool HasInstance() { return instance != nullptr; }
    static void ResetInstance() { instance = nullptr; }

protected:
    Singleton()
    {
        if (instance)
            throw QFString("Cannot create instance of ") + static_cast<T*>(instance)->GetName();
        instance = this;
    }
    ~Singleton() = default;

private:
    // Kept as the base pointer: the object is registered while its T part
    // is still being built.
    static inline Singleton* instance = nullptr;
};

// A function-local static T, built on the first GI() and destroyed at exit.
template <class T>
class SimpleSingleton
{
public:
    static T& GI()
    {
        static T instance;
        return instance;
    }
};

// A Singleton that is also a NamedObj, its name given at construction.
template <class T>
class NamedSingleton : public Singleton<T>, public NamedObj
{
protected:
    explicit NamedSingleton(const QFString& n) : NamedObj(n) {}
};
