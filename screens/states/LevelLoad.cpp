#include "screens/states/LevelLoad.h"

QFString LevelLoad::MakeSeasonFolder(int season)
{
    return QFString("Season") + season + "\\";
}

QFString LevelLoad::MakeLevelFolder(int season, int level)
{
    return MakeSeasonFolder(season) + "Levels\\" + "Level" + level + "\\";
}
