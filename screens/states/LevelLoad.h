#pragma once

#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"

// The keeper of the current season and level numbers and the builder of
// their folder names, which every reader of level data uses. The numbers
// live as long as the program and change only through the setters.
class LevelLoad : public SimpleSingleton<LevelLoad>
{
public:
    void SetSeason(int value) { season = value; }
    int GetSeason() const { return season; }
    void SetLevel(int value) { level = value; }
    int GetLevel() const { return level; }

    // "Season" + season + "\": Season1\ .
    static QFString MakeSeasonFolder(int season);
    // Season folder + "Levels\Level" + level + "\": Season1\Levels\Level3\ .
    static QFString MakeLevelFolder(int season, int level);

    // The folders of the current numbers.
    QFString GetSeasonFolder() const { return MakeSeasonFolder(season); }
    QFString GetLevelFolder() const { return MakeLevelFolder(season, level); }

private:
    int season = 0;
    int level = 0;
};
