#pragma once

#include <functional>

#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "game/app/GameState.h"

class Game;

// Replaces the finished level on the stack: records its result in the
// progress document, asks to go to the level choice (through the level's
// end movie when it was won) and saves the document. One lasting instance.
class StateLevelEnd : public GameState<Game>, public SimpleSingleton<StateLevelEnd>
{
public:
    // The movie screen set to play the movie and then go to the state
    // given; it returns the movie screen to change to, or null when there
    // is none.
    using MovieScreen = std::function<GameState<Game>*(const QFString& movie, GameState<Game>* next)>;

    // The movie screen that plays the end movie of a won level. Unset (or
    // giving null), a won level goes straight to the level choice.
    void SetMovieScreen(MovieScreen screen) { movieScreen = std::move(screen); }

    // "res_\Video\Season" + season + "\" + level + "_end.swf".
    static QFString EndMovie(int season, int level);

    void Enter() override;

private:
    friend class SimpleSingleton<StateLevelEnd>;
    StateLevelEnd();

    MovieScreen movieScreen;
};
