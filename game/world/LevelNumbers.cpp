/*
 * Builds relative folder names ending in a backslash, so callers append a file name directly.
 */
#include "game/world/LevelNumbers.h"

QFString LevelNumbers::MakeSeasonFolder(int season) { return QFString("Season") + season + "\\"; }

QFString LevelNumbers::MakeLevelFolder(int season, int level)
{
    return MakeSeasonFolder(season) + "Levels\\" + "Level" + level + "\\";
}
