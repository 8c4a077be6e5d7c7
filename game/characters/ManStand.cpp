#include "engine/graphics/GraphicsLayer.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"

ManStand::ManStand() : GameState<Man>("Stand") {}

void ManStand::Enter()
{
    owner->mainPlayer.SetSpeed(1.0);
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
        manager->RequestChangeState(new ManMove);
    // Nobody stands with his back to the viewer; the stand animation serves
    // both facings, so it is not played again.
    else if (owner->direction == Man::Up)
        owner->direction = Man::Down;
}
