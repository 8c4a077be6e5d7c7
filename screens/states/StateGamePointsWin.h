#pragma once

#include "engine/core/Singleton.h"
#include "game/app/GameState.h"

class Game;
class GraphicsLayer;

// Asked when the points target is passed while tricks remain: play on
// (yes) or end the level as won (no). It has no window of its own; the
// question dialog stands over it. One lasting instance.
class StateGamePointsWin : public GameState<Game>, public SimpleSingleton<StateGamePointsWin>
{
public:
    // The first update after the dialog has popped: back to the level, and
    // on a no on to the level end.
    void Update(double dt) override;
    // The level draws.
    void Draw(GraphicsLayer* layer) override;
    // Asks "you_points_win": the dialog is pushed at the end of this push.
    void Enter() override;

private:
    friend class SimpleSingleton<StateGamePointsWin>;
    StateGamePointsWin();
};
