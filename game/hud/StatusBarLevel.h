#pragma once

#include "engine/core/QFString.h"

class Backpack;
class Man;

// What the status bar reads from the level being played. The playing level
// gives itself to the status bar (StatusBar::SetLevel) before its reset.
class StatusBarLevel
{
public:
    virtual ~StatusBarLevel() = default;

    // Seconds left.
    virtual double GetTimeLeft() const = 0;
    virtual int GetPoints() const = 0;
    // The points target of the level.
    virtual int GetLevelComplitePoints() const = 0;
    virtual int GetNumTricksDone() const = 0;
    virtual int GetNumTricksTotal() const = 0;
    // What a click would do.
    virtual QFString GetActionString() const = 0;
    // The neighbour's anger, 0 to 1.
    virtual float GetAnger() const = 0;
    // The hero's backpack; null while the level has no hero.
    virtual Backpack* GetBackpack() = 0;
    // The neighbour; null while the level has none.
    virtual Man* GetManEnemy() = 0;
};
