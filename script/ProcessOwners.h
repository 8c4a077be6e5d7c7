#pragma once

#include <string>

#include "engine/core/QFString.h"

class Man;
struct lua_State;

// The characters that own script processes, as the processes and their
// scheduler see them: found by name, asked whether they are protected and
// what they are doing, started on animations and stopped. The game installs
// the instance (its character manager behind it); the script runtime never
// looks inside a character. Without an installed instance no character
// exists.
class ProcessOwners
{
public:
    virtual ~ProcessOwners() = default;

    // The character of that name, or null (the registry reports the miss).
    virtual Man* Find(const QFString& name) = 0;
    // A protected character accepts no script process.
    virtual bool IsProtected(Man* man) = 0;
    virtual QFString GetName(Man* man) = 0;
    // The name of his current state ("PlayAnim" while he plays an
    // animation).
    virtual QFString GetStateName(Man* man) = 0;
    // His current state replaced at once by standing.
    virtual void Stand(Man* man) = 0;
    // The character's script methods of the same names.
    virtual int StartAnim(Man* man, const std::string& animation) = 0;
    virtual int StartAnimScale(Man* man, const std::string& animation, int scale) = 0;
    virtual int StartAnimDirectionScale(Man* man, const std::string& animation, int dir, int scale) = 0;
    // Pushes the character as a script value (nil for null).
    virtual void Push(lua_State* L, Man* man) = 0;

    // The installed instance, or one in which no character exists.
    static ProcessOwners& Get();
    // Not owned; null goes back to no characters.
    static void Set(ProcessOwners* owners);
};
