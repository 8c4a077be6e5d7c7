/*
 * Sets the map marker and three of the door offsets; the rest comes from Man.
 */
#include "game/characters/CommonMan.h"

#include "game/app/GameNames.h"

CommonMan::CommonMan(const QFString& manName) : Man(manName)
{
    StartMapPointer("Anim/ManMapPointer/CommonMan/Anim", GameNames::Game);
    upDownDpos = Point2DF(0, 10);
    leftRightDpos = Point2DF(100, 0);
    frontAlongDpos = Point2DF(14, 10);
}
