#pragma once

#include <atomic>

#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"

// The numbers of the current season and level, and the names of their
// folders, which every reader of level data uses (the level file, the
// locations and doors files, the things, the character files, the season's
// and level's resource lists). The application sets them from "bag.xml", the
// level choice when a level starts, the level's hidden keys; the loading
// screen, the status bar and the scripts read them.
//
// The numbers live as long as the program and change only through the
// setters. The loader's worker reads them while the window thread may read
// or set them.
class LevelNumbers : public SimpleSingleton<LevelNumbers>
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
    std::atomic<int> season{0};
    std::atomic<int> level{0};
};
