#include "game/characters/ManChangeLocation.h"

#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/Transform.h"
#include "engine/kernel/Log.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"
#include "game/world/Door.h"

namespace {

// Plays the passage animation of a door: the character's binding, or the
// door's own animation for him when he has none.
void PlayPassage(Man* man, AnimPlayer* player, const QFString& binding, const QFString& doorAnimation)
{
    const QFString bound = man->GetAnim(binding);
    player->PlayAnimation(bound == "Unknown" ? doorAnimation : bound, GameNames::LevelCash);
}

}  // namespace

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
    if (!fromDoor || !pairDoor)
    {
        // A door whose partner is not in the level: he stays where he is and
        // stands, instead of trying the door again on every frame.
        if (fromDoor)
            owner->Error("ChangeLocation->cannot find pair door " + fromDoor->GetToDoor() + " of door " +
                         fromDoor->GetName());
        else
            owner->Error("ChangeLocation->no door");
        owner->ClearWay();
        manager->RequestChangeState(new ManStand);
        return;
    }

    started = true;
    fromDoor->SetBusy(true);
    pairDoor->SetBusy(true);
    reversed = false;
    fromPlayer = fromDoor->GetPassPlayer();
    pairPlayer = pairDoor->GetPassPlayer();

    const QFString& name = owner->GetName();
    const QFString in = fromDoor->GetType() + "_door_" + fromDoor->GetDirectionName() + "_in";
    const QFString out = pairDoor->GetType() + "_door_" + pairDoor->GetDirectionName() + "_out";
    PlayPassage(owner, fromPlayer, in, fromDoor->GetAnimIn(name));
    PlayPassage(owner, pairPlayer, out, pairDoor->GetAnimOut(name));

    inForward = in + "_forward";
    outForward = out + "_forward";
    inBack = in + "_back";
    outBack = out + "_back";
    inForward1 = inForward + "_1";
    outForward1 = outForward + "_1";
    inBack1 = inBack + "_1";
    outBack1 = outBack + "_1";

    fromDoor->SetPassTransform(Transform());
    Transform pairTransform;
    if (pairDoor->GetDirection() == Door::Left || pairDoor->GetDirection() == Door::Right)
        pairTransform.Mirror(1);
    pairDoor->SetPassTransform(pairTransform);

    const double speed = owner->moveType == Man::Run ? 2.0 : 1.0;
    fromPlayer->SetSpeed(speed);
    pairPlayer->SetSpeed(speed);
}

void ManChangeLocation::Update(double dt)
{
    if (!started)
    {
        // The stand asked for at the start was dropped for another request.
        manager->ChangeState(new ManStand);
        return;
    }
    updated = true;
    const QFString& name = owner->GetName();

    // Where others see him, by the frames shown before this update.
    if (fromPlayer->GetFrame() <= fromDoor->GetDangerZoneIn(name))
    {
        owner->virtualLocation = fromDoor->position.location;
        owner->virtualPosition = fromDoor->GetInPoint(name);
    }
    else if (pairPlayer->GetFrame() >= pairPlayer->GetLastFrame() - pairDoor->GetDangerZoneOut(name))
    {
        owner->virtualLocation = pairDoor->position.location;
        owner->virtualPosition = pairDoor->GetOutPoint(name);
    }
    else
        owner->virtualLocation = "None";

    pairPlayer->Update(dt);
    fromPlayer->Update(dt);

    // The play direction follows the way as it was at the last update.
    if (reversed && pairPlayer->GetDirection() == 1)
    {
        pairPlayer->Play(-1);
        fromPlayer->Play(-1);
    }
    else if (!reversed && pairPlayer->GetDirection() == -1)
    {
        pairPlayer->Play(1);
        fromPlayer->Play(1);
    }

    activeDoor = reversed ? fromDoor : pairDoor;
    AnimPlayer* activePlayer = reversed ? fromPlayer : pairPlayer;
    // An order elsewhere, or none, turns the passage back from the next
    // update on; one on through the same door keeps it going.
    reversed = owner->GetCurrentWayDoor() != fromDoor;

    PlayDoorSounds(fromPlayer, inForward, inForward1, inBack, inBack1);
    PlayDoorSounds(pairPlayer, outForward, outForward1, outBack, outBack1);

    if (!activePlayer->IsFinished())
        return;
    int direction = activeDoor->GetDirection();
    if (activeDoor == pairDoor && pairDoor->IsRotateMan())
        direction = Man::ReverseDirection(direction);
    owner->direction = direction;
    // Without a way (it was cleared meanwhile) there is nowhere to walk on
    // to: the destination may lie in the other location.
    if (owner->wayActive)
        manager->ChangeState(new ManMove);
    else
        manager->ChangeState(new ManStand);
}

void ManChangeLocation::PlayDoorSounds(AnimPlayer* player, const QFString& forward, const QFString& forward1,
                                       const QFString& back, const QFString& back1)
{
    if (!player->IsFrameChanged())
        return;
    const bool playingForward = player->GetDirection() == 1;
    const QFString& first = playingForward ? forward : back;
    const QFString& second = playingForward ? forward1 : back1;
    const int frame = player->GetFrame();
    if (frame == owner->GetSoundInd(first))
        PlaySound(first);
    if (frame == owner->FindSoundInd(second))
        PlaySound(second);
}

void ManChangeLocation::PlaySound(const QFString& binding) { owner->PlayBoundSound(binding); }

void ManChangeLocation::Exit()
{
    if (!started)
        return;
    if (!updated)
    {
        // Replaced in the frame it was asked for (a script's animation in the
        // frame the passage starts is legal): no door has been chosen to end
        // by, and the passage ends through the pair door.
        LogInfo("Man(" + owner->GetName() + ")->ChangeLocation->passage ended before its first update");
        activeDoor = pairDoor;
    }
    // That door of the way is passed.
    if (owner->GetCurrentWayDoor() == fromDoor)
        owner->wayIndex -= 1;
    fromDoor->SetBusy(false);
    pairDoor->SetBusy(false);
    fromPlayer->SetObject(nullptr);
    pairPlayer->SetObject(nullptr);
    owner->position = LocationPoint(activeDoor->GetOutPoint(owner->GetName()), activeDoor->position.location);
}
