/*
 * Checks how Level turns counted tricks into points, anger and a win. The fixture gives the Level
 * singleton a known balance; a test then counts a trick through SubNumTricks and lets
 * UpdateTrickBonus notice it from the changed number of tricks left. The award is paid from the
 * anger built up so far, and the place in the series then picks the bonus that raises the anger. A
 * total above the target leaves a request with Game, which AskedToPlayOn carries out to see
 * whether the points-win screen came up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/StringManager.h"
#include "game/app/Game.h"
#include "game/world/Level.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestSupport.h"

namespace {

class Screen : public GameState<Game>
{
public:
    Screen() : GameState<Game>("StateGamePointsWin") {}
};

// A fresh level with a balance of its own (20 to 100 points, 5 s wait, 20 s
// series, decay 0.1 per second) as entering leaves it, and a Game of its own
// for the points-win question.
class Scoring : public ::testing::Test
{
protected:
    // The fixture's members are built before this runs, so the new Game starts in the temporary
    // folder.
    void SetUp() override
    {
        if (Game::HasInstance())
            testsupport::DeleteGame();
        Game::GI();
        Level fresh;
        Level& level = Level::GI();
        level = fresh;
        level.minPoints = 20;
        level.maxPoints = 100;
        level.waitTime = 5;
        level.bonusTime = 20;
        level.angerDecay = 0.1f;
        level.bonusList = {0.1f, 0.2f, 0.3f};
        // Equal counters mean that no trick is pending until a test counts one.
        level.trickCount = level.tricksLeft = level.tricksLeftLastSeen = 10;
        // A whole series window has already gone by, so the first trick opens a series at index 0
        // instead of continuing one.
        level.timeSinceLastTrick = level.bonusTime;
        // Far above what the tests earn (the longest run totals 352), so a win needs a test to
        // lower the target.
        level.completedPoints = 1000;
        level.automaticEnd = true;
        Level::SetResultScreens({nullptr, nullptr, &pointsWin});
    }

    void TearDown() override
    {
        // The level lets go of pointsWin and the stack is emptied before the fixture's members are
        // destroyed, so neither keeps a pointer to a dead screen.
        Level::SetResultScreens({});
        Level fresh;
        Level::GI() = fresh;
        while (!Game::GI().GetStack().empty())
            Game::GI().PopState();
    }

    // One trick counted by a script, then the update that notices it.
    static void Trick(double dt)
    {
        Level::GI().SubNumTricks();
        Level::GI().UpdateTrickBonus(dt);
    }

    // Carries out the waiting request: the points-win screen on top, or not.
    bool AskedToPlayOn()
    {
        Game::GI().ExecuteRequest();
        const bool asked = !Game::GI().GetStack().empty() && Game::GI().GetStack().back() == &pointsWin;
        // Emptied after the comparison, so that a second call in the same test cannot find this
        // call's screen.
        while (!Game::GI().GetStack().empty())
            Game::GI().PopState();
        return asked;
    }

    testsupport::TempDir dir;
    // Declared after dir and therefore destroyed before it: the temporary folder is left before
    // its own object goes.
    testsupport::ScopedCurrentDir here{dir.Path()};
    testsupport::LogCapture log;
    Screen pointsWin;
};

}  // namespace

// The award is min + anger * (max - min) with the fraction dropped: 20 + 0.333 * 80 = 46.64 gives
// 46, and 0 + 0.5 * 7 = 3.5 gives 3.
TEST_F(Scoring, ATrickEarnsPointsByTheAngerBeforeIt)
{
    const struct
    {
        int min, max;
        float anger;
        int points;
    } cases[] = {
        {20, 100, 0.5f, 60}, {20, 100, 1.0f, 100}, {20, 100, 0.0f, 20}, {20, 100, 0.333f, 46}, {0, 7, 0.5f, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.anger);
        Level& level = Level::GI();
        level.points = 0;
        level.minPoints = c.min;
        level.maxPoints = c.max;
        level.anger = c.anger;
        // A single bonus of zero keeps the anger where the case put it, however long the series
        // gets.
        level.bonusList = {0.0f};
        Trick(0.01);
        EXPECT_EQ(level.GetPoints(), c.points);
        EXPECT_FLOAT_EQ(level.GetAnger(), c.anger);
    }
}

TEST_F(Scoring, QuickTricksFormASeriesWhoseLastBonusRepeats)
{
    Level& level = Level::GI();
    // Keeps decay out of the way, so the anger changes by bonuses alone.
    level.waitTime = 1000;
    const struct
    {
        double after;
        int series;
        float anger;
        int points;
    } tricks[] = {
        {5, 0, 0.1f, 20}, {5, 1, 0.3f, 28}, {5, 2, 0.6f, 44}, {5, 2, 0.9f, 68},
        // Too late for the series: it starts again.
        {25, 0, 1.0f, 92}, {19.9, 1, 1.0f, 100},
    };
    int total = 0;
    for (const auto& t : tricks)
    {
        SCOPED_TRACE(total);
        // The wait is split so that the trick's own update completes it: 4.9 s and then 0.1 s make
        // the 5 s of the first row.
        level.UpdateTrickBonus(t.after - 0.1);
        Trick(0.1);
        // Third row: anger 0.3 pays 20 + 0.3 * 80 = 44, and then bonus index 2 adds 0.3, giving
        // 0.6.
        total += t.points;
        EXPECT_EQ(level.series, t.series);
        EXPECT_NEAR(level.GetAnger(), t.anger, 1e-6);
        EXPECT_EQ(level.GetPoints(), total);
        EXPECT_DOUBLE_EQ(level.timeSinceLastTrick, 0);
    }
}

TEST_F(Scoring, AngerIsCappedAtOneAndDecaysOnlyAfterTheWait)
{
    Level& level = Level::GI();
    level.anger = 0.95f;
    level.bonusList = {0.3f};
    Trick(0.5);
    EXPECT_FLOAT_EQ(level.GetAnger(), 1.0f);

    level.anger = 0.4f;
    level.bonusList = {0.1f};
    Trick(0.5);
    ASSERT_FLOAT_EQ(level.GetAnger(), 0.5f);
    // Seconds after the trick -> anger.
    const std::vector<std::pair<int, float>> expected = {{1, 0.5f}, {5, 0.5f}, {6, 0.4f},
                                                         {8, 0.2f}, {10, 0.0f}, {15, 0.0f}};
    int second = 0;
    for (const auto& [at, anger] : expected)
    {
        // At exactly 5 s nothing has decayed yet; each further second takes 0.1, so 8 s leaves 0.5
        // - 3 * 0.1 = 0.2, and from 10 s on it stays at zero.
        for (; second < at; ++second)
            level.UpdateTrickBonus(1.0);
        EXPECT_NEAR(level.GetAnger(), anger, 1e-5) << at << " s";
    }
    EXPECT_GE(level.GetAnger(), 0.0f);
}

TEST_F(Scoring, TwoTricksInOneUpdateAwardOnce)
{
    Level& level = Level::GI();
    level.SubNumTricks();
    level.SubNumTricks();
    level.UpdateTrickBonus(0.1);
    // The update sees that the counter fell, not by how much: one award of 20 and one bonus for
    // two tricks.
    EXPECT_EQ(level.GetPoints(), 20);
    EXPECT_FLOAT_EQ(level.GetAnger(), 0.1f);
    EXPECT_EQ(level.tricksLeftLastSeen, 8);
    level.UpdateTrickBonus(0.1);
    EXPECT_EQ(level.GetPoints(), 20);
}

TEST_F(Scoring, WithoutBonusesATrickAddsNoAnger)
{
    Level& level = Level::GI();
    level.bonusList.clear();
    level.anger = 0.25f;
    Trick(0.1);
    Trick(0.1);
    // Anger stays at 0.25, so both tricks pay 20 + 0.25 * 80 = 40.
    EXPECT_EQ(level.GetPoints(), 80);
    EXPECT_FLOAT_EQ(level.GetAnger(), 0.25f);
    EXPECT_EQ(level.series, -1);
}

TEST_F(Scoring, PassingThePointsTargetWins)
{
    const struct
    {
        bool automaticEnd;
        int target;
        int tricksLeftAfter;  // tricks left once the trick is counted
        bool won;
        bool asked;
    } cases[] = {
        // 20 points: equal to the target is not enough.
        {true, 20, 5, false, false},
        {true, 19, 5, true, true},
        // The last trick: won, nothing left to play on for.
        {true, 19, 0, true, false},
        {false, 19, 5, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target * 10 + c.tricksLeftAfter);
        Level& level = Level::GI();
        level.points = 0;
        level.won = false;
        // With no anger each case earns exactly minPoints, 20, which the targets 19 and 20
        // bracket.
        level.anger = 0;
        level.automaticEnd = c.automaticEnd;
        level.completedPoints = c.target;
        // One more than the case wants left, because Trick takes one away.
        level.tricksLeft = level.tricksLeftLastSeen = c.tricksLeftAfter + 1;
        Trick(0.1);
        EXPECT_EQ(level.IsWon(), c.won);
        EXPECT_EQ(AskedToPlayOn(), c.asked);
    }
}

TEST_F(Scoring, TheQuestionIsAskedAgainAfterEveryAwardAboveTheTarget)
{
    Level& level = Level::GI();
    level.completedPoints = 10;
    Trick(0.1);
    EXPECT_TRUE(AskedToPlayOn());
    // The level is already won here; the total goes from 20 to 48 and the question still comes
    // back.
    Trick(0.1);
    EXPECT_TRUE(AskedToPlayOn());

    // Without the screen registered the award is logged and no request waits.
    Level::SetResultScreens({});
    Trick(0.1);
    EXPECT_FALSE(AskedToPlayOn());
    EXPECT_TRUE(log.HasError("Level->AddPoints-> no points-win screen"));
    EXPECT_TRUE(level.IsWon());
}
