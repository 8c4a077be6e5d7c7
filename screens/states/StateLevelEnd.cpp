/*
 * Closes a level in one entry: the result is copied from Level into the progress document, the
 * next state is requested and the document is saved. It has no update of its own.
 */
#include "screens/states/StateLevelEnd.h"

#include "engine/kernel/Log.h"
#include "game/app/Game.h"
#include "game/world/Level.h"
#include "screens/states/StateMainMenuChange.h"

StateLevelEnd::StateLevelEnd() : GameState<Game>("StateLevelEnd") {}

QFString StateLevelEnd::EndMovie(int season, int level)
{
    // Season 0, level 3 gives "res_\Video\Season0\3_end.swf".
    return QFString("res_\\Video\\Season") + season + "\\" + level + "_end.swf";
}

void StateLevelEnd::Enter()
{
    const Level& level = Level::GI();
    const int season = level.GetCurrentSeason();
    const int number = level.GetCurrentLevel();
    // Must come before the save below, which would otherwise write the document without this
    // result.
    StateMainMenuChange::RecordLevelResult(season, number, level.GetPoints(), level.GetNumTricksDone(),
                                           level.IsWon());

    GameState<Game>* choice = &StateMainMenuChange::GI();
    GameState<Game>* next = choice;
    if (level.IsWon())
    {
        GameState<Game>* movie = movieScreen ? movieScreen(EndMovie(season, number), choice) : nullptr;
        if (movie)
            next = movie;
        else
            LogError("StateLevelEnd: no movie screen for " + EndMovie(season, number));
    }
    // Carried out at the end of this push, after the save below.
    manager->RequestChangeState(next);

    // A failed save is only logged; the result stays in the document in memory and the requested
    // change stands.
    if (!Game::GI().SaveProgressDocument())
        LogError("StateLevelEnd: the progress could not be saved to Game.xml");
}
