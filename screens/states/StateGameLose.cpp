/*
 * Shows the window of a lost level and carries out its two choices. Init wires the buttons and
 * hands this state to Level as its lose screen; Enter and Exit then switch the window and its
 * modal state together. Both buttons end by taking this state off the stack.
 */
#include "screens/states/StateGameLose.h"

#include <CEGUI/CEGUI.h>

#include "engine/input/Cursor.h"
#include "game/app/Game.h"
#include "game/world/Level.h"
#include "screens/states/ScreenWindows.h"
#include "screens/states/StateLevelEnd.h"

namespace {

const char* const Owner = "StateGameLose";

}  // namespace

StateGameLose::StateGameLose() : GameState<Game>("StateGameLose") {}

void StateGameLose::Init()
{
    screenwindows::Disconnect(connections);
    screenwindows::Keep(connections, Owner, "Root/GameLoseMenu", window);
    screenwindows::SubscribeClick(connections, Owner, "Root/GameLoseMenu/InMainMenu", [this] { OnInMainMenu(); });
    screenwindows::SubscribeClick(connections, Owner, "Root/GameLoseMenu/Restart", [this] { OnRestart(); });
    screenwindows::SetVisible(window, false);

    // Read, changed in one field and written back, so that the win screens StateGameWin registers
    // are kept.
    Level::ResultScreens screens = Level::GetResultScreens();
    screens.lose = this;
    Level::SetResultScreens(screens);
}

void StateGameLose::Enter()
{
    Cursor::GI().SetAnimation("cursor_normal", "Cursor");
    if (window)
    {
        window->setVisible(true);
        window->setModalState(true);
    }
    screenwindows::SetGameText("Root/GameLoseMenu/Text", "you_lose");
}

void StateGameLose::Exit()
{
    if (window)
    {
        window->setVisible(false);
        window->setModalState(false);
    }
}

void StateGameLose::Draw(GraphicsLayer* layer) { Level::GI().Draw(layer); }

void StateGameLose::OnInMainMenu()
{
    Game& game = Game::GI();
    // Popped first, so that the change replaces the level below and not this screen.
    game.PopState();
    game.ChangeState(&StateLevelEnd::GI());
}

void StateGameLose::OnRestart()
{
    Level::GI().Reload();
    Game::GI().PopState();
}
