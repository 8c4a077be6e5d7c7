#include "screens/states/StateLevelEnd.h"

#include "engine/kernel/Log.h"
#include "game/app/Game.h"
#include "game/world/Level.h"

StateLevelEnd::StateLevelEnd() : GameState<Game>("StateLevelEnd") {}

QFString StateLevelEnd::EndMovie(int season, int level)
{
    return QFString("res_\\Video\\Season") + season + "\\" + level + "_end.swf";
}

void StateLevelEnd::Enter() {}
