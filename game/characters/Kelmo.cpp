/*
 * Sets the map marker and all four door offsets on top of what Man provides.
 */
#include "game/characters/Kelmo.h"

#include "game/app/GameNames.h"

Kelmo::Kelmo(const QFString& manName) : Man(manName)
{
    StartMapPointer("Anim/ManMapPointer/Kelmo/Anim", GameNames::Game);
    upDownDpos = Point2DF(0, 15);
    leftRightDpos = Point2DF(78, 0);
    frontAlongDpos = Point2DF(40, 10);
    alongFrontDpos = Point2DF(8, 8);
}
