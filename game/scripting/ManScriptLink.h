#pragma once

#include "game/characters/ScriptRunner.h"
#include "script/ProcessOwners.h"

// The characters of the level as the script processes see them, and the
// characters' hand-over of a script to the scheduler: both through the
// character manager and the scheduler of the moment.
class ManScriptLink final : public ProcessOwners, public ScriptRunner
{
public:
    // Installs the one link as the processes' owners and as the characters'
    // script runner. Idempotent.
    static void Install();

    Man* Find(const QFString& name) override;
    bool IsProtected(Man* man) override;
    QFString GetName(Man* man) override;
    QFString GetStateName(Man* man) override;
    void Stand(Man* man) override;
    int StartAnim(Man* man, const std::string& animation) override;
    int StartAnimScale(Man* man, const std::string& animation, int scale) override;
    int StartAnimDirectionScale(Man* man, const std::string& animation, int dir, int scale) override;
    // As class "Man" once the script interface has registered it.
    void Push(lua_State* L, Man* man) override;

    void RunManScript(const QFString& scriptName, const QFString& manName) override;
};
