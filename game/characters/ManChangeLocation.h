#pragma once

#include "engine/core/QFString.h"
#include "game/app/GameState.h"

class AnimPlayer;
class Door;
class Man;

// Passing through a door into the location behind it; the two doors show
// the character meanwhile.
class ManChangeLocation : public GameState<Man>
{
public:
    ManChangeLocation();
    void Update(double dt) override;
    void Exit() override;
    void Enter() override;

    void SetDoors(Door* from, Door* to);
    Door* GetDoor() const { return fromDoor; }
    // The location of the pair door; empty without one.
    QFString GetTargetLocation() const;

protected:
    Door* fromDoor = nullptr;
    Door* pairDoor = nullptr;
    Door* activeDoor = nullptr;
    bool reversed = false;
    AnimPlayer* fromPlayer = nullptr;
    AnimPlayer* pairPlayer = nullptr;
    QFString inForward;
    QFString outForward;
    QFString inBack;
    QFString outBack;
    QFString inForward1;
    QFString outForward1;
    QFString inBack1;
    QFString outBack1;
};
