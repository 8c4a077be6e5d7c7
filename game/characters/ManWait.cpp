/*
 * Keeps a character standing at a busy door, looping a wait animation chosen by his direction.
 * Enter and Update both test the door, and a test that finds it free or missing asks the manager
 * for a ManMove state. SetDoor has to come before Enter, because Enter already reads the door.
 */
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"
#include "game/world/Door.h"

// The waiting state is never given a name of its own.
ManWait::ManWait() : GameState<Man>("NoName") {}

void ManWait::SetDoor(Door* waitedDoor) { door = waitedDoor; }

void ManWait::SetWaitAnim(int dir)
{
    const char* binding = dir == Man::Up || dir == Man::Down ? "wait_door_front" : "wait_door_along";
    player.PlayAnimation(owner->GetAnim(binding), GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
}

void ManWait::Enter()
{
    SetWaitAnim(owner->direction);
    CheckDoor();
}

void ManWait::Update(double dt)
{
    CheckDoor();
    player.Update(dt);
}

void ManWait::CheckDoor()
{
    // Without a door there is nothing to wait for.
    if (!door || !door->IsBusy())
        manager->RequestChangeState(new ManMove);
}

void ManWait::Draw(GraphicsLayer* layer)
{
    if (!layer)
        return;
    // Left and Right share "wait_door_along", so the mirrored transform is what tells Left apart.
    Transform transform;
    if (owner->direction == Man::Left)
        transform.Mirror(1);
    layer->DrawAnimPlayer(&player, owner->position.ToScreen(), BOTTOM_WCENTER, transform);
}
