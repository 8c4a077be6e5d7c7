/*
 * Checks how season and level numbers become folder names, with trailing backslashes and unpadded
 * numbers, and that the shared LevelNumbers object keeps what is set on it.
 */
#include <gtest/gtest.h>

#include "game/world/LevelNumbers.h"

TEST(LevelNumbers, FolderNames)
{
    struct Case
    {
        int season, level;
        const char* seasonFolder;
        const char* levelFolder;
    };
    const Case cases[] = {
        {0, 0, "Season0\\", "Season0\\Levels\\Level0\\"},
        {1, 3, "Season1\\", "Season1\\Levels\\Level3\\"},
        {1, 6, "Season1\\", "Season1\\Levels\\Level6\\"},
        {10, 12, "Season10\\", "Season10\\Levels\\Level12\\"},  // no leading zeros
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.levelFolder);
        EXPECT_EQ(LevelNumbers::MakeSeasonFolder(c.season), c.seasonFolder);
        EXPECT_EQ(LevelNumbers::MakeLevelFolder(c.season, c.level), c.levelFolder);
    }
}

// A new object starts at 0 and 0, while GI() hands out one shared object whose folder names follow
// the numbers set last.
TEST(LevelNumbers, KeepsTheCurrentNumbers)
{
    LevelNumbers fresh;
    EXPECT_EQ(fresh.GetSeason(), 0);
    EXPECT_EQ(fresh.GetLevel(), 0);

    LevelNumbers& current = LevelNumbers::GI();
    EXPECT_EQ(&current, &LevelNumbers::GI());
    // Other tests use the same shared object, so its numbers are saved here and put back at the
    // end.
    int season = current.GetSeason();
    int level = current.GetLevel();
    current.SetSeason(2);
    current.SetLevel(5);
    EXPECT_EQ(LevelNumbers::GI().GetSeason(), 2);
    EXPECT_EQ(LevelNumbers::GI().GetLevel(), 5);
    EXPECT_EQ(current.GetSeasonFolder(), "Season2\\");
    EXPECT_EQ(current.GetLevelFolder(), "Season2\\Levels\\Level5\\");
    current.SetSeason(season);
    current.SetLevel(level);
}
