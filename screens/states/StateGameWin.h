#pragma once

#include <CEGUI/Event.h>

#include <vector>

#include "engine/core/Singleton.h"
#include "game/app/GameState.h"

class Game;
class GraphicsLayer;
namespace CEGUI {
class Window;
}

// The result screen of a won level, modal over it; its one button ends the
// level. One lasting instance; the state stack never deletes it.
class StateGameWin : public GameState<Game>, public SimpleSingleton<StateGameWin>
{
public:
    // Once, after the layout is loaded: finds "Root/GameWinMenu", connects
    // "NextLevel" and hides the window; registers this screen and the
    // points question as the level's win screens. Calling it again connects
    // the windows of the current GUI afresh.
    void Init();

    // The level draws.
    void Draw(GraphicsLayer* layer) override;
    void Exit() override;
    // The normal cursor, the window shown modal with the text "you_win".
    void Enter() override;

private:
    friend class SimpleSingleton<StateGameWin>;
    StateGameWin();

    void OnNextLevel();

    CEGUI::Window* window = nullptr;
    std::vector<CEGUI::Event::Connection> connections;
};
