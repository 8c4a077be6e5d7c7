/*
 * Puts the question dialog over itself on entry and acts on the answer in its next update.
 */
#include "screens/states/StateGamePointsWin.h"

#include "game/app/Game.h"
#include "game/world/Level.h"
#include "screens/states/StateLevelEnd.h"
#include "screens/states/YesOrNoState.h"

StateGamePointsWin::StateGamePointsWin() : GameState<Game>("StateGamePointsWin") {}

void StateGamePointsWin::Enter()
{
    YesOrNoState& dialog = YesOrNoState::GI();
    dialog.SetMessage("you_points_win");
    manager->RequestPushState(&dialog);
}

void StateGamePointsWin::Update(double /*dt*/)
{
    GameStateManager<Game>* stack = manager;
    const bool playOn = YesOrNoState::GI().GetResult();
    // Popped for both answers: a yes leaves the level on top, a no then has StateLevelEnd replace
    // it.
    stack->PopState();
    if (!playOn)
        stack->ChangeState(&StateLevelEnd::GI());
}

void StateGamePointsWin::Draw(GraphicsLayer* layer) { Level::GI().Draw(layer); }
