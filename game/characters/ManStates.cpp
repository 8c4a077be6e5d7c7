/*
 * Implements the states that decide what a character does from frame to frame. Standing and
 * walking hand over to each other: ManStand asks for ManMove once a way is active, and ManMove
 * leaves the work to the owner's MoveStep. Turning and waiting at a door both lead back to
 * ManMove, while a played animation ends in ManStand. States share no data directly; they pass it
 * through the owner's direction, position and way.
 */
#include "game/characters/ManStates.h"

#include "engine/graphics/GraphicsLayer.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/world/Door.h"

ManStand::ManStand() : GameState<Man>("Stand") {}

void ManStand::Enter()
{
    owner->GetMainPlayer().SetSpeed(1.0);
    owner->SetStandAnim(owner->direction);
    CheckWay();
}

void ManStand::Update(double /*dt*/) { CheckWay(); }

void ManStand::Draw(GraphicsLayer* layer)
{
    if (layer)
        owner->DrawBody(*layer);
}

void ManStand::CheckWay()
{
    if (owner->wayActive)
        manager->RequestChangeState(new ManMove());
    else if (owner->direction == Man::Up)
        owner->direction = Man::Down;
}

ManMove::ManMove() : GameState<Man>("Move") {}

void ManMove::Enter()
{
    owner->SetMoveType(owner->moveType);
    // The animation has to be set before MoveStep: WalkStep moves him by the main player's frame
    // changes and replaces the animation only when the direction differs.
    owner->SetMoveAnim(owner->direction);
    owner->GetMainPlayer().SetSpeed(1.0);
    owner->MoveStep();
}

void ManMove::Update(double /*dt*/) { owner->MoveStep(); }

void ManMove::Draw(GraphicsLayer* layer)
{
    if (layer)
        owner->DrawBody(*layer);
}

ManChangeDirection::ManChangeDirection() : GameState<Man>("ChangeDirection") {}

void ManChangeDirection::Setup(int fromDirection, int toDirection, const Point2DF& newTurnPoint)
{
    from = fromDirection;
    to = toDirection;
    turnPoint = newTurnPoint;
}

// A coordinate of -1 in the turn point means that axis stays. From (165, 300) with turn point
// (180, -1) the end is (180, 300).
void ManChangeDirection::Enter()
{
    start = owner->position;
    end = owner->position.GetPoint();
    if (turnPoint.x != -1)
        end.x = turnPoint.x;
    if (turnPoint.y != -1)
        end.y = turnPoint.y;
}

void ManChangeDirection::Update(double dt)
{
    player.Update(dt);
    if (!player.IsFinished())
        return;
    // He stays where he was until the turn has played out, then gets direction and place together.
    // Both must be set before the change, since ManMove's Enter picks its animation by the
    // direction and steps from the position.
    owner->direction = to;
    owner->position.SetPoint(end);
    manager->ChangeState(new ManMove());
}

void ManChangeDirection::Draw(GraphicsLayer* /*layer*/) {}

ManWait::ManWait() : GameState<Man>(NoName()) {}

void ManWait::SetDoor(Door* waitedDoor) { door = waitedDoor; }

// Needs the owner for the binding, so Enter calls it and SetDoor does not.
void ManWait::SetWaitAnim(int dir)
{
    const QFString bindName = dir == Man::Up || dir == Man::Down ? "wait_door_front" : "wait_door_along";
    player.PlayAnimation(owner->GetAnim(bindName), GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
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

// No door counts as a free one. Back in ManMove, CheckArrival looks at the door again, so if
// another character has taken it meanwhile he simply waits once more.
void ManWait::CheckDoor()
{
    if (!door || !door->IsBusy())
        manager->RequestChangeState(new ManMove());
}

void ManWait::Draw(GraphicsLayer* /*layer*/) {}

ManPlayAnim::ManPlayAnim() : GameState<Man>("PlayAnim") {}

void ManPlayAnim::Setup(const QFString& animation, const Transform& newTransform, int repeatMode,
                        const QFString& sound, int frame)
{
    transform = newTransform;
    player.PlayAnimation(animation, GameNames::LevelCash, repeatMode);
    soundName = sound;
    soundFrame = frame;
}

void ManPlayAnim::SetAnim(const QFString& animation, const Transform& newTransform, int repeatMode)
{
    Setup(animation, newTransform, repeatMode, QFString(), -1);
}

void ManPlayAnim::Enter() { CheckFinished(); }

void ManPlayAnim::Update(double dt)
{
    player.Update(dt);
    // A frame can last several updates; without the second test the sound would start again in
    // each of them.
    if (player.GetFrame() == soundFrame && player.IsFrameChanged())
        owner->PlaySoundAt(soundName);
    CheckFinished();
}

void ManPlayAnim::CheckFinished()
{
    if (player.IsFinished())
        manager->ChangeState(new ManStand());
}

void ManPlayAnim::Draw(GraphicsLayer* /*layer*/) {}

ManInBox::ManInBox() : GameState<Man>("ManInBox") {}

void ManInBox::Setup(const QFString& newInAnim, const QFString& newInSound, const QFString& newAnim,
                     const QFString& newSound, const QFString& newOutAnim, const QFString& newOutSound, int dir)
{
    inAnim = newInAnim;
    inSound = newInSound;
    anim = newAnim;
    sound = newSound;
    outAnim = newOutAnim;
    outSound = newOutSound;
    direction = dir;
}

void ManInBox::Enter() { stage = 0; }

void ManInBox::Update(double /*dt*/)
{
    if (owner->wayActive)
        manager->PopState();
}

void ManInBox::Exit() { owner->visibleForMans = true; }

void ManInBox::Draw(GraphicsLayer* /*layer*/) {}
