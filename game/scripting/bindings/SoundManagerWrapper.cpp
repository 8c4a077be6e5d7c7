/*
 * Forwards sound requests from scripts to the engine's sound manager, whose address is taken once,
 * when GI first runs.
 */
#include "game/scripting/bindings/SoundManagerWrapper.h"

#include "engine/media/SoundManager.h"

SoundManagerWrapper::SoundManagerWrapper() : manager(&SoundManager::GI()) {}

SoundManagerWrapper& SoundManagerWrapper::GI()
{
    static SoundManagerWrapper wrapper;
    return wrapper;
}

void SoundManagerWrapper::PlaySound(const std::string& name) { manager->PlaySound(name); }
