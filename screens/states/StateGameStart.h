#pragma once

#include "engine/core/Singleton.h"
#include "game/app/GameState.h"

class Game;

// The first state of the program: each entry asks for the movie screen with
// the next movie of the start sequence, the two logos (coming back here
// after each) and then the intro, which goes on to the main menu.
class StateGameStart : public GameState<Game>, public SimpleSingleton<StateGameStart>
{
public:
    static const char* const FirstLogo;
    static const char* const SecondLogo;
    static const char* const IntroMovie;

    StateGameStart();

    void Enter() override;

    // The movies asked for so far, at most 2: once the intro has been asked
    // for, every later entry asks for it again.
    int GetCounter() const { return counter; }

private:
    int counter = 0;
};
