#pragma once

#include <string>

#include "script/ScriptObject.h"

class SoundManager;

// The sound manager as the scripts see it ("SoundManager"): one instance for
// the whole run.
class SoundManagerWrapper : public ScriptObject
{
public:
    static SoundManagerWrapper& GI();

    // Plays the file of exactly that name (relative to the current
    // directory); the manager's answer is not passed on.
    void PlaySound(const std::string& name);

private:
    SoundManagerWrapper();

    SoundManager* manager;
};
