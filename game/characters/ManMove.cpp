#include "engine/graphics/GraphicsLayer.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"

ManMove::ManMove() : GameState<Man>("Move") {}

void ManMove::Enter()
{
    owner->SetMoveType(owner->moveType);
    owner->SetMoveAnim(owner->direction);
    owner->mainPlayer.SetSpeed(1.0);
    // The first step belongs to the frame in which the walk starts.
    owner->MoveStep();
}

void ManMove::Update(double /*dt*/) { owner->MoveStep(); }

void ManMove::Draw(GraphicsLayer* layer)
{
    if (layer)
        owner->DrawBody(*layer);
}
