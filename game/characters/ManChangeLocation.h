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
    // The door sounds of a player whose frame changed in this update: the
    // forward or the backward pair of bindings, by its play direction.
    void PlayDoorSounds(AnimPlayer* player, const QFString& forward, const QFString& forward1, const QFString& back,
                        const QFString& back1);
    // A bound door sound at the character.
    virtual void PlaySound(const QFString& binding);

    Door* fromDoor = nullptr;
    Door* pairDoor = nullptr;
    Door* activeDoor = nullptr;
    bool reversed = false;
    // Both doors were there and the passage began; it has been updated.
    bool started = false;
    bool updated = false;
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
