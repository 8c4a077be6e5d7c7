/*
 * Starts the mini-map marker in the naming constructor alone, and plays a reaction to a failed
 * use.
 */
#include "game/characters/Pilko.h"

#include "game/app/GameNames.h"

Pilko::Pilko(const QFString& manName) : Man(manName)
{
    StartMapPointer("Anim/ManMapPointer/Pilko/Anim", GameNames::LevelCash);
}

void Pilko::ReactToFailedUse(bool used)
{
    if (!used)
        PlayUnknownReaction();
}
