/*
 * Shows the window of a won level and leads on to the level end. Init wires the button and
 * registers both this screen and StateGamePointsWin with Level. Enter and Exit switch the window
 * and its modal state together, so the window does not stay modal once hidden.
 */
#include "screens/states/StateGameWin.h"

#include <CEGUI/CEGUI.h>

#include "engine/input/Cursor.h"
#include "game/app/Game.h"
#include "game/world/Level.h"
#include "screens/states/ScreenWindows.h"
#include "screens/states/StateGamePointsWin.h"
#include "screens/states/StateLevelEnd.h"

namespace {

const char* const Owner = "StateGameWin";

}  // namespace

StateGameWin::StateGameWin() : GameState<Game>("StateGameWin") {}

void StateGameWin::Init()
{
    screenwindows::Disconnect(connections);
    screenwindows::Keep(connections, Owner, "Root/GameWinMenu", window);
    screenwindows::SubscribeClick(connections, Owner, "Root/GameWinMenu/NextLevel", [this] { OnNextLevel(); });
    screenwindows::SetVisible(window, false);

    // Starts from the registered set, so that the lose screen from StateGameLose survives in
    // whichever order the two Init calls come.
    Level::ResultScreens screens = Level::GetResultScreens();
    screens.win = this;
    screens.pointsWin = &StateGamePointsWin::GI();
    Level::SetResultScreens(screens);
}

void StateGameWin::Enter()
{
    Cursor::GI().SetAnimation("cursor_normal", "Cursor");
    if (window)
    {
        window->setVisible(true);
        window->setModalState(true);
    }
    screenwindows::SetGameText("Root/GameWinMenu/Text", "you_win");
}

void StateGameWin::Exit()
{
    if (window)
    {
        window->setVisible(false);
        window->setModalState(false);
    }
}

void StateGameWin::Draw(GraphicsLayer* layer) { Level::GI().Draw(layer); }

void StateGameWin::OnNextLevel()
{
    Game& game = Game::GI();
    // The pop uncovers the level, which is then the state that gets replaced.
    game.PopState();
    game.ChangeState(&StateLevelEnd::GI());
}
