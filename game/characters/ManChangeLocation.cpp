#include "game/characters/ManChangeLocation.h"

#include "game/characters/Man.h"
#include "game/characters/ManStates.h"
#include "game/world/Door.h"

ManChangeLocation::ManChangeLocation() : GameState<Man>("ChangeLocation") {}

void ManChangeLocation::SetDoors(Door* from, Door* to)
{
    fromDoor = from;
    pairDoor = to;
}

QFString ManChangeLocation::GetTargetLocation() const
{
    return pairDoor ? pairDoor->position.location : QFString();
}

void ManChangeLocation::Enter()
{
    activeDoor = pairDoor;
    if (fromDoor)
        fromDoor->SetBusy(true);
    if (pairDoor)
        pairDoor->SetBusy(true);
}

void ManChangeLocation::Update(double /*dt*/)
{
    if (activeDoor)
        owner->direction = activeDoor->GetDirection();
    manager->ChangeState(new ManMove());
}

void ManChangeLocation::Exit()
{
    if (owner->GetCurrentWayDoor() == fromDoor)
        owner->wayIndex -= 1;
    if (fromDoor)
        fromDoor->SetBusy(false);
    if (pairDoor)
        pairDoor->SetBusy(false);
    if (activeDoor)
    {
        owner->position.SetPoint(activeDoor->GetOutPoint(owner->GetName()));
        owner->position.location = activeDoor->position.location;
    }
}
