/*
 * Checks how AnimPlayer moves through the frames of an animation: stepping, clamping, repeating,
 * seeking, turning round and copying. Most tests play an animation of three frames of 0.1 seconds,
 * whose boundaries lie at 0.1, 0.2 and 0.3, and update it by 0.25, more than a frame lasts. An
 * update moves at most one frame, and by default the time is clamped to the new frame, so frame
 * numbers can be counted in updates. The player holds a pointer to the animation, which must
 * outlive its use, and the animation records its draws for comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/AnimPlayer.h"
#include "tests/engine/graphics/RecordingAnimation.h"

namespace {

using P = IUnidirectionalPlayer;

// Only compared as a pointer.
Graphics* const someList = reinterpret_cast<Graphics*>(0x1000);

// The frame after each of n updates of dt.
std::vector<int> Frames(AnimPlayer& player, int n, double dt)
{
    std::vector<int> frames;
    for (int i = 0; i < n; ++i)
    {
        player.Update(dt);
        frames.push_back(player.GetFrame());
    }
    return frames;
}

class AnimPlayerTest : public ::testing::Test
{
protected:
    // Declared before the player, so it is destroyed after the player that points to it.
    RecordingAnimation three{{0.1, 0.1, 0.1}};
    AnimPlayer player;
};

}  // namespace

TEST_F(AnimPlayerTest, FreshAndEmptyPlayersAreFinishedAndDrawNothing)
{
    EXPECT_EQ(player.GetAnimation(), nullptr);
    EXPECT_TRUE(player.IsFinished());
    EXPECT_FALSE(player.IsValid());
    EXPECT_EQ(player.GetFrameCount(), 0);
    // The last frame is the count minus one, hence -1 without an animation.
    EXPECT_EQ(player.GetLastFrame(), -1);
    EXPECT_EQ(player.GetTotalTime(), 0);
    player.Play();
    player.Update(0.5);
    player.DrawFrame(someList);
    EXPECT_TRUE(player.IsFinished());

    // A frameless animation is dropped.
    RecordingAnimation empty{{}};
    // A real animation goes in first, so the null afterwards shows that the frameless one replaced
    // it and was then dropped.
    player.SetObject(&three);
    player.SetObject(&empty);
    EXPECT_EQ(player.GetAnimation(), nullptr);
    EXPECT_TRUE(player.IsFinished());
    EXPECT_TRUE(empty.drawn.empty());
}

TEST_F(AnimPlayerTest, SetObjectRewindsStoppedAtFirstFrame)
{
    // Set beforehand to show that SetObject puts them back: speed to 1 and repeat count to 0.
    player.SetSpeed(3);
    player.SetRepeatCount(4);
    player.SetObject(&three);
    EXPECT_EQ(player.GetObject(), &three);
    EXPECT_DOUBLE_EQ(player.GetTotalTime(), 0.3);
    EXPECT_EQ(player.GetFrame(), 0);
    EXPECT_EQ(player.GetTime(), 0);
    EXPECT_DOUBLE_EQ(player.GetBoundaryTime(), 0.1);
    EXPECT_EQ(player.GetSpeed(), 1);
    EXPECT_EQ(player.GetRepeatMode(), P::RepeatOnce);
    EXPECT_EQ(player.GetRepeatCount(), 0);
    EXPECT_EQ(player.GetDirection(), 1);
    EXPECT_TRUE(player.IsStopped());
    // A stopped player answers as paused too, so code that needs to tell the two apart has to ask
    // IsStopped.
    EXPECT_TRUE(player.IsPaused());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsFinished());
    EXPECT_TRUE(player.IsAtBeginning());
    EXPECT_FALSE(player.IsFrameChanged());
    EXPECT_TRUE(player.TestFlag(P::FlagClamp));
    EXPECT_TRUE(player.TestFlag(P::FlagDrawWhenFinished));

    // Nothing moves until it plays.
    player.Update(0.25);
    EXPECT_EQ(player.GetFrame(), 0);
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    player.Update(0.25);
    EXPECT_EQ(player.GetFrame(), 1);
}

TEST_F(AnimPlayerTest, OnceForwardStepsOneFramePerUpdateAndClamps)
{
    player.PlayObject(&three);
    player.Update(0.25);
    EXPECT_EQ(player.GetFrame(), 1);
    // 0.25 is past the end of frame 0, so the player enters frame 1, and the time is cut back to
    // that frame's end, 0.2. The next update reaches 0.45 and is cut to 0.3 in the same way.
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.2);
    EXPECT_TRUE(player.IsFrameChanged());
    player.Update(0.25);
    EXPECT_EQ(player.GetFrame(), 2);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.3);
    // Reaching the end time of the last frame does not finish the run; that takes one more update,
    // which finds no further frame.
    EXPECT_FALSE(player.IsFinished());

    player.Update(0.25);
    EXPECT_EQ(player.GetFrame(), 2);
    EXPECT_TRUE(player.IsFinished());
    // Finishing also pauses the player.
    EXPECT_TRUE(player.IsPaused());
    EXPECT_TRUE(player.IsAtEnd());
    EXPECT_FALSE(player.IsFrameChanged());

    // Still drawn when finished, until drawing when finished is turned off.
    player.DrawFrame(someList);
    EXPECT_EQ(three.drawn, (std::vector<RecordingAnimation::Draw>{{2, someList}}));
    player.ClearFlag(P::FlagDrawWhenFinished);
    player.DrawFrame(someList);
    EXPECT_EQ(three.drawn.size(), 1u);
}

TEST_F(AnimPlayerTest, WithoutClampTheSurplusStepsLaterFrames)
{
    player.PlayObject(&three);
    player.ClearFlag(P::FlagClamp);
    player.Update(0.25);
    EXPECT_EQ(player.GetFrame(), 1);
    // The time keeps the full 0.25 although frame 1 ends at 0.2.
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.25);
    // The time is already past frame 1: an update without time catches up.
    player.Update(0);
    EXPECT_EQ(player.GetFrame(), 2);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.25);
    // 0.25 is still short of frame 2's end at 0.3, so nothing happens; the next 0.1 brings the
    // time to 0.35 and ends the run.
    player.Update(0);
    EXPECT_FALSE(player.IsFinished());
    player.Update(0.1);
    EXPECT_TRUE(player.IsFinished());
}

TEST_F(AnimPlayerTest, SpeedScalesTheStep)
{
    player.PlayObject(&three);
    player.SetSpeed(2);
    player.Update(0.06);
    EXPECT_EQ(player.GetFrame(), 1);
    // 0.06 at speed 2 counts as 0.12, which passes the boundary at 0.1 and lies inside frame 1.
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.12);
}

TEST_F(AnimPlayerTest, RepeatModes)
{
    struct Case
    {
        const char* what;
        int mode;
        int count;  // repeat count, for N times
        std::vector<int> firstFrames;
        int finishedAfter;  // updates; -1: not within 30
        int repeatsDone;
    };
    // A run takes three updates. The count covers whole runs, not extra ones: 2 finishes after 6
    // updates. With N = 0 the 30 updates complete 10 runs and the number done has already passed
    // the count; the forever mode leaves that number at 0.
    const Case cases[] = {
        {"once", P::RepeatOnce, 0, {1, 2, 2, 2, 2, 2, 2}, 3, 0},
        {"twice", P::RepeatNTimes, 2, {1, 2, 0, 1, 2, 2, 2}, 6, 2},
        {"N = 0 never reaches its count", P::RepeatNTimes, 0, {1, 2, 0, 1, 2, 0, 1}, -1, 10},
        {"forever", P::RepeatForever, 0, {1, 2, 0, 1, 2, 0, 1}, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnimPlayer p;
        p.PlayObject(&three, c.mode);
        // Has to follow PlayObject, which sets the count back to 0.
        if (c.mode == P::RepeatNTimes)
            p.SetRepeatCount(c.count);
        int finishedAfter = -1;
        std::vector<int> frames;
        for (int i = 1; i <= 30; ++i)
        {
            p.Update(0.25);
            frames.push_back(p.GetFrame());
            if (p.IsFinished() && finishedAfter < 0)
                finishedAfter = i;
        }
        // The loop runs on past the end to check the later answers; just the first frames are
        // compared with the table.
        frames.resize(c.firstFrames.size());
        EXPECT_EQ(frames, c.firstFrames);
        EXPECT_EQ(finishedAfter, c.finishedAfter);
        EXPECT_EQ(p.GetRepeatsDone(), c.repeatsDone);
    }
}

TEST_F(AnimPlayerTest, RewindDropsSurplusAndMarksTheChange)
{
    player.PlayObject(&three, P::RepeatForever);
    // The third update finds the run at its end and rewinds; its 0.25 is not carried into the new
    // run, so the time is exactly 0.
    Frames(player, 3, 0.25);
    EXPECT_EQ(player.GetFrame(), 0);
    EXPECT_EQ(player.GetTime(), 0);
    EXPECT_TRUE(player.IsFrameChanged());
    // Tells that this update hit the end, even though the frame is already 0 again.
    EXPECT_TRUE(player.IsAtEnd());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.IsFinished());
}

TEST_F(AnimPlayerTest, PausedKeepsTheLastUpdatesAnswers)
{
    player.PlayObject(&three);
    player.Update(0.15);
    ASSERT_TRUE(player.IsFrameChanged());
    player.Pause();
    player.Update(0.25);
    // An update while paused returns without touching the answer, so code that reacts to a changed
    // frame would see the same change again.
    EXPECT_TRUE(player.IsFrameChanged());
    EXPECT_EQ(player.GetFrame(), 1);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.15);
    player.Play();
    player.Update(0.01);
    // 0.15 + 0.01 is still inside frame 1, so the first update that moves time clears the answer.
    EXPECT_FALSE(player.IsFrameChanged());
}

TEST_F(AnimPlayerTest, SetTimeSeeksStrictlyInsideFrames)
{
    RecordingAnimation two{{0.1, 0.1}};
    player.SetObject(&two);

    // The ends of the run are ignored.
    for (double t : {0.0, -0.1, 0.2, 0.3})
    {
        // The run lasts 0.2, so 0 and 0.2 are its ends and the other two lie outside; a call with
        // them changes nothing.
        player.SetTime(t);
        EXPECT_EQ(player.GetFrame(), 0) << t;
        EXPECT_EQ(player.GetTime(), 0) << t;
        EXPECT_FALSE(player.IsFrameChanged()) << t;
    }

    // A boundary lies inside no frame: only the time changes.
    player.SetTime(0.1);
    EXPECT_EQ(player.GetFrame(), 0);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.1);
    EXPECT_DOUBLE_EQ(player.GetBoundaryTime(), 0.1);
    EXPECT_FALSE(player.IsFrameChanged());

    player.SetTime(0.15);
    EXPECT_EQ(player.GetFrame(), 1);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.15);
    // 0.15 lies between 0.1 and 0.2, inside frame 1, whose end becomes the new boundary.
    EXPECT_DOUBLE_EQ(player.GetBoundaryTime(), 0.2);
    EXPECT_TRUE(player.IsFrameChanged());

    // Backward, the boundary is the frame's start.
    player.SetDirection(-1);
    player.SetTime(0.05);
    EXPECT_EQ(player.GetFrame(), 0);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.05);
    EXPECT_EQ(player.GetBoundaryTime(), 0);

    // Skip seeks from the boundary; PlayFrom seeks and plays.
    player.SetDirection(1);
    // Forward again, the boundary of frame 0 is 0.1, and 0.1 + 0.05 gives 0.15. Counted from the
    // current time, 0.05, it would have landed on the boundary and stayed in frame 0.
    player.Skip(0.05);
    EXPECT_EQ(player.GetFrame(), 1);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.15);
    player.Stop();
    player.PlayFrom(0.12);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetFrame(), 1);
}

TEST_F(AnimPlayerTest, SetDirectionTurnsTheBoundaryNotTheTime)
{
    // Just 1 means forward; 0 and 5 turn the player backward like -1.
    const std::pair<int, int> turns[] = {{-1, -1}, {0, -1}, {5, -1}, {1, 1}};
    for (auto [given, expected] : turns)
    {
        AnimPlayer p;
        p.SetObject(&three, P::RepeatOnce, -1);
        // Turned forward first, so that a value that was simply ignored would leave 1 and fail the
        // rows expecting -1.
        p.SetDirection(1);
        p.SetDirection(given);
        EXPECT_EQ(p.GetDirection(), expected) << given;
    }

    player.PlayObject(&three);
    player.Update(0.15);
    ASSERT_EQ(player.GetFrame(), 1);
    player.SetDirection(0);
    EXPECT_EQ(player.GetDirection(), -1);
    // Playing backward, frame 1 ends at its start, 0.1; forward again it ends at 0.2. The time
    // stays at 0.15 through both turns.
    EXPECT_DOUBLE_EQ(player.GetBoundaryTime(), 0.1);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.15);
    player.Reverse();
    EXPECT_EQ(player.GetDirection(), 1);
    EXPECT_DOUBLE_EQ(player.GetBoundaryTime(), 0.2);
}

TEST_F(AnimPlayerTest, BackwardStartsAtTheLastFrameAndFinishesAtFrameZero)
{
    // Calls through the typed base, so the start direction is passed the way code that knows just
    // the interface would do it.
    TIBidirectionalPlayer<Animation>& typed = player;
    typed.PlayObject(&three, P::RepeatOnce, -1);
    EXPECT_EQ(player.GetDirection(), -1);
    EXPECT_TRUE(player.IsAtEnd());
    EXPECT_EQ(player.GetFrame(), 2);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.3);
    EXPECT_DOUBLE_EQ(player.GetBoundaryTime(), 0.2);

    player.Update(0.25);
    EXPECT_EQ(player.GetFrame(), 1);
    // 0.3 - 0.25 is 0.05, below the boundary at 0.2, so the player enters frame 1 and the time is
    // held at that frame's start, 0.1. The two updates after it reach frame 0 and then finish
    // there.
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.1);
    EXPECT_EQ(Frames(player, 2, 0.25), (std::vector<int>{0, 0}));
    EXPECT_TRUE(player.IsFinished());
    EXPECT_TRUE(player.IsAtBeginning());
    EXPECT_FALSE(player.IsAtEnd());
}

TEST_F(AnimPlayerTest, ThereAndBack)
{
    player.PlayObject(&three);
    player.SetThereAndBack(true);
    // The third update is spent on turning round, so frame 2 shows twice.
    EXPECT_EQ(Frames(player, 3, 0.25), (std::vector<int>{1, 2, 2}));
    // Turned about at the end: the same frame, now timed for playing back.
    EXPECT_TRUE(player.IsReturning());
    // The direction that was set stays 1 on the way back; GetPlayDirection gives the one in
    // effect.
    EXPECT_EQ(player.GetDirection(), 1);
    EXPECT_EQ(player.GetPlayDirection(), -1);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.3);
    EXPECT_DOUBLE_EQ(player.GetBoundaryTime(), 0.2);
    EXPECT_FALSE(player.IsFinished());

    EXPECT_EQ(Frames(player, 2, 0.25), (std::vector<int>{1, 0}));
    EXPECT_FALSE(player.IsFinished());
    player.Update(0.25);
    EXPECT_EQ(player.GetFrame(), 0);
    EXPECT_TRUE(player.IsFinished());
    EXPECT_FALSE(player.IsReturning());

    player.SetThereAndBack(false);
    EXPECT_FALSE(player.IsThereAndBack());
}

TEST_F(AnimPlayerTest, ThereAndBackForeverReturnsEachRun)
{
    player.PlayObject(&three, P::RepeatForever);
    player.SetThereAndBack(true);
    // There and back takes six updates, 1, 2, 2, 1, 0, 0, as both turns hold their frame for one
    // update; twelve updates show two such rounds.
    EXPECT_EQ(Frames(player, 12, 0.25), (std::vector<int>{1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0, 0}));
    EXPECT_FALSE(player.IsFinished());
}

TEST_F(AnimPlayerTest, RestartOnTheWayBackStartsAFreshRun)
{
    player.PlayObject(&three);
    player.SetThereAndBack(true);
    // Four updates give 1, 2, 2, 1, which leaves the player in the middle of its way back.
    Frames(player, 4, 0.25);
    ASSERT_TRUE(player.IsReturning());
    player.Restart();
    EXPECT_FALSE(player.IsReturning());
    EXPECT_EQ(player.GetPlayDirection(), 1);
    EXPECT_EQ(Frames(player, 6, 0.25), (std::vector<int>{1, 2, 2, 1, 0, 0}));
    EXPECT_TRUE(player.IsFinished());
}

TEST_F(AnimPlayerTest, ChangeAnimationRestartsOnlyForAnotherAnimation)
{
    RecordingAnimation other{{0.5, 0.5}};
    player.PlayObject(&three, P::RepeatForever);
    player.Update(0.15);
    // The same animation again is ignored, so calling this repeatedly does not hold the player at
    // its first frame.
    player.ChangeAnimation(&three);
    EXPECT_EQ(player.GetFrame(), 1);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.15);

    player.ChangeAnimation(&other);
    EXPECT_EQ(player.GetAnimation(), &other);
    EXPECT_EQ(player.GetFrame(), 0);
    // The new animation starts at frame 0 but keeps the repeat mode and goes on playing, where
    // SetObject would leave the player stopped.
    EXPECT_EQ(player.GetRepeatMode(), P::RepeatForever);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(AnimPlayerTest, RepeatModeFlags)
{
    const std::pair<int, std::uint32_t> modes[] = {{P::RepeatOnce, P::FlagRepeatOnce},
                                                   {P::RepeatForever, P::FlagRepeatForever},
                                                   {P::RepeatNTimes, P::FlagRepeatNTimes},
                                                   {7, 0},
                                                   {P::RepeatNone, 0}};
    for (auto [mode, flag] : modes)
    {
        // Starts with the three repeat flags set at once, so what SetRepeatMode leaves behind
        // shows. The paused flag has to survive.
        player.SetFlags(P::FlagRepeatOnce | P::FlagRepeatForever | P::FlagRepeatNTimes | P::FlagPaused);
        player.SetRepeatMode(mode);
        EXPECT_TRUE(player.TestFlag(P::FlagPaused));
        // A repeat flag is left for the three known modes; 7 clears them like RepeatNone and reads
        // back as RepeatNone.
        EXPECT_EQ(player.TestFlag(P::FlagRepeatOnce | P::FlagRepeatForever | P::FlagRepeatNTimes), flag != 0);
        EXPECT_EQ(player.GetRepeatMode(), flag ? mode : P::RepeatNone) << mode;
    }
}

TEST_F(AnimPlayerTest, CopiesPlayOnTheirOwn)
{
    player.PlayObject(&three, P::RepeatForever);
    player.Update(0.15);
    AnimPlayer copy(player);
    EXPECT_EQ(copy.GetFrame(), 1);
    EXPECT_DOUBLE_EQ(copy.GetTime(), 0.15);
    EXPECT_EQ(copy.GetRepeatMode(), P::RepeatForever);
    // 0.15 + 0.1 passes frame 1's end at 0.2 in the copy alone. Both players still point to the
    // same animation; just the play state is separate.
    copy.Update(0.1);
    EXPECT_EQ(copy.GetFrame(), 2);
    EXPECT_EQ(player.GetFrame(), 1);
}
