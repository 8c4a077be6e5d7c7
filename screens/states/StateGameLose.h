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

// The result screen of a lost level, modal over it: back to the level
// choice through the level end, or the level restarted. One lasting
// instance; the state stack never deletes it.
class StateGameLose : public GameState<Game>, public SimpleSingleton<StateGameLose>
{
public:
    // Once, after the layout is loaded: finds "Root/GameLoseMenu", connects
    // "InMainMenu" and "Restart" and hides the window; registers this
    // screen as the level's lose screen. Calling it again connects the
    // windows of the current GUI afresh.
    void Init();

    // The level draws.
    void Draw(GraphicsLayer* layer) override;
    void Exit() override;
    // The normal cursor, the window shown modal with the text "you_lose".
    void Enter() override;

private:
    friend class SimpleSingleton<StateGameLose>;
    StateGameLose();

    void OnInMainMenu();
    void OnRestart();

    CEGUI::Window* window = nullptr;
    std::vector<CEGUI::Event::Connection> connections;
};
