/*
 * Chooses the next start movie by a counter and passes it to IntroState with the state to follow.
 * The logos name this state as the follower, so it is entered again with the counter raised.
 */
#include "screens/states/StateGameStart.h"

#include "game/app/Game.h"
#include "screens/states/IntroState.h"
#include "screens/states/StateMainMenuMain.h"

const char* const StateGameStart::FirstLogo = "res_\\Video\\logo_zelt.swf";
const char* const StateGameStart::SecondLogo = "res_\\Video\\logo_pelumbra.swf";
const char* const StateGameStart::IntroMovie = "res_\\Video\\intro.swf";

StateGameStart::StateGameStart() : GameState<Game>("NoName") {}

void StateGameStart::Enter()
{
    IntroState& intro = IntroState::GI();
    switch (counter)
    {
    case 0:
        intro.Set(this, FirstLogo);
        counter = 1;
        break;
    case 1:
        intro.Set(this, SecondLogo);
        counter = 2;
        break;
    default:
        // The counter stays at 2 from here on.
        intro.Set(&StateMainMenuMain::GI(), IntroMovie);
        break;
    }
    manager->RequestChangeState(&intro);
}
