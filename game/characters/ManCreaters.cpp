/*
 * Turns a character name into a new Pilko, Kelmo or CommonMan through one shared Create interface;
 * the factories are function-local statics reached by GI, and they keep no pointer to what they
 * make.
 */
#include "game/characters/ManCreaters.h"

#include "game/characters/CommonMan.h"
#include "game/characters/Kelmo.h"
#include "game/characters/Pilko.h"

PilkoCreater& PilkoCreater::GI()
{
    static PilkoCreater creater;
    return creater;
}

Man* PilkoCreater::Create(const QFString& manName) { return new Pilko(manName); }

KelmoCreater& KelmoCreater::GI()
{
    static KelmoCreater creater;
    return creater;
}

Man* KelmoCreater::Create(const QFString& manName) { return new Kelmo(manName); }

CommonManCreater& CommonManCreater::GI()
{
    static CommonManCreater creater;
    return creater;
}

Man* CommonManCreater::Create(const QFString& manName) { return new CommonMan(manName); }
