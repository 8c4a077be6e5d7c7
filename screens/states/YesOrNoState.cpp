/*
 * Asks one modal yes-or-no question: Enter shows the window, a click stores the answer and pops
 * the state, and Exit hides the window and ends its modality.
 */
#include "screens/states/YesOrNoState.h"

#include <CEGUI/CEGUI.h>

#include "game/app/Game.h"
#include "screens/states/ScreenWindows.h"

namespace {

const char* const Owner = "YesOrNoState";

}  // namespace

YesOrNoState::YesOrNoState() : GameState<Game>("NoName") {}

void YesOrNoState::Init()
{
    screenwindows::Disconnect(connections);
    screenwindows::Keep(connections, Owner, "Root/YesOrNo", window);
    screenwindows::SubscribeClick(connections, Owner, "Root/YesOrNo/Yes", [this] { Answer(true); });
    screenwindows::SubscribeClick(connections, Owner, "Root/YesOrNo/No", [this] { Answer(false); });
}

void YesOrNoState::Enter()
{
    if (window)
    {
        window->setVisible(true);
        window->setModalState(true);
    }
    answer = false;
    screenwindows::SetGameText("Root/YesOrNo/Message", messageId);
}

void YesOrNoState::Exit()
{
    if (window)
    {
        window->setVisible(false);
        window->setModalState(false);
    }
}

void YesOrNoState::Draw(GraphicsLayer* layer)
{
    // The asking screen stays visible behind the dialog; with no state below, nothing is drawn.
    if (previous)
        previous->Draw(layer);
}

void YesOrNoState::Answer(bool yes)
{
    Game::PlayClickSound();
    // Stored before the pop, since the asker reads it after this state has left.
    answer = yes;
    Game::GI().PopState();
}
