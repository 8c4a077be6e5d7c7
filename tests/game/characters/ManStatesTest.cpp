/*
 * Puts states on a man's state stack, steps time on and reads back what he does, draws and plays.
 * PushState lays a state on top of the current one and ChangeState replaces the top one; a state
 * that ends hands over to another or uncovers the one beneath. The small subclasses open up a
 * turn's choices and catch sounds, so the tests can compare plain values. Many expected moments
 * rest on the test animations advancing one frame per Step, so a new frame count or step length
 * shifts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "tests/game/characters/StatesFixture.h"

using statestest::StatesTest;

namespace {

// The turning state with its choice open to view.
class TurnProbe : public ManChangeDirection
{
public:
    // Handed out by reference, so the checks read the player exactly as entering the state left
    // it.
    const AnimPlayer& Player() const { return player; }
    int Mirror() const { return mirror; }
    Point2DF End() const { return end; }
};

// States that write down the sounds they would play.
class RecordingPlayAnim : public ManPlayAnim
{
public:
    explicit RecordingPlayAnim(std::vector<std::string>& sounds) : sounds(sounds) {}
    void PlaySound(const QFString& sound) override { sounds.push_back(sound.str()); }
    // Belongs to the test and must outlive the state's use of it; the test can go on reading it
    // after the man has dropped the state.
    std::vector<std::string>& sounds;
};

class RecordingInBox : public ManInBox
{
public:
    explicit RecordingInBox(std::vector<std::string>& sounds) : sounds(sounds) {}
    void PlaySound(const QFString& sound) override { sounds.push_back(sound.str()); }
    std::vector<std::string>& sounds;
};

// Gives the state its animation before the man enters it. Without one its player counts as
// finished at entry, and a stand would take its place at once.
ManPlayAnim* PlayAnim(const char* animation, int repeatMode)
{
    auto* state = new ManPlayAnim;
    state->SetAnim(animation, Transform(), repeatMode);
    return state;
}

}  // namespace

// ---- Standing and walking ----

TEST_F(StatesTest, StandingFacesDownInsteadOfUpAndWalksOffOnceHeHasAWay)
{
    // Up is the one facing that shows the rule: entering the stand has to turn him to Down by
    // itself, before any update.
    hero->direction = Man::Up;
    hero->PushState(new ManStand);
    EXPECT_EQ(State(), "Stand");
    EXPECT_EQ(hero->direction, Man::Down);
    EXPECT_EQ(Playing(hero->mainPlayer), "a_stand");
    EXPECT_EQ(hero->mainPlayer.GetRepeatMode(), IUnidirectionalPlayer::RepeatForever);

    Step(3);
    EXPECT_EQ(State(), "Stand");

    // The gait is chosen while he still stands. Nothing moves until the next update, when the
    // stand sees the way and replaces itself with the walk, which is why the stack still holds one
    // state and not two.
    hero->moveType = Man::Run;
    hero->SetWay({}, LocationPoint(Point2DF(660, 300), "Hall"));
    Step();
    EXPECT_EQ(State(), "Move");
    // Walking sets the speed of his own gait.
    EXPECT_EQ(hero->speed, hero->runSpeed);
    EXPECT_EQ(Playing(hero->mainPlayer), "a_walk");
    EXPECT_EQ(hero->GetStack().size(), 1u);
}

// ---- Turning ----

TEST_F(StatesTest, TurnTable)
{
    // P = (400, 300); U (1, 10), LR (30, 2), FA (14, 11), AF (15, 12).
    const float n = -1;
    // One turn and what it must choose. The directions read as 0 up, 1 down, 2 left and 3 right.
    // An end coordinate comes from the turn point if that is given, else from his position plus or
    // minus an offset: right to left without a turn point ends at (400 - 30, 300 - 2) = (370,
    // 298), and up to right at (400 + 14, 300 - 11) = (414, 289).
    struct Case
    {
        int from, to;
        // A coordinate of -1 means not given, and x and y are judged apart. For a turn from right
        // to up the x also picks the animation: 350 lies behind him and takes the special one with
        // y kept at 300, 450 lies ahead and takes the plain one with y at 300 - 12 = 288, and none
        // at all means no animation.
        Point2DF turnPoint;
        const char* animation;  // "" for none
        bool backward;
        // Holds a direction rather than a flag: 3 for the turns drawn mirrored, which start from
        // or end at the right, and 0 otherwise.
        int mirror;
        Point2DF end;
    } cases[] = {
        {3, 2, {n, n}, "a_turn_right_left", false, 3, {370, 298}},
        {3, 0, {n, n}, "", false, 3, {400, 300}},
        {3, 0, {350, n}, "a_turn_left_up_special", false, 3, {350, 300}},
        {3, 0, {450, n}, "a_turn_left_up", false, 3, {450, 288}},
        {3, 1, {n, n}, "a_turn_left_up", false, 0, {415, 312}},
        {2, 3, {n, n}, "a_turn_right_left", false, 0, {430, 302}},
        {2, 0, {n, n}, "", false, 0, {400, 300}},
        {2, 0, {450, n}, "a_turn_left_up_special", false, 0, {450, 300}},
        {2, 0, {350, n}, "a_turn_left_up", false, 0, {350, 288}},
        {2, 1, {n, n}, "a_turn_left_up", false, 0, {385, 312}},
        {0, 1, {n, n}, "a_turn_up_down", true, 0, {401, 310}},
        {0, 3, {n, n}, "a_turn_up_left", false, 3, {414, 289}},
        {0, 2, {n, n}, "a_turn_up_left", false, 0, {386, 289}},
        {1, 0, {n, n}, "a_turn_up_down", false, 0, {399, 290}},
        {1, 2, {n, n}, "a_turn_up_left", false, 0, {386, 311}},
        {1, 3, {n, n}, "a_turn_up_left", false, 3, {414, 311}},
        // Only y given: x from the table.
        {1, 0, {n, 250}, "a_turn_up_down", false, 0, {399, 250}},
        {3, 2, {380, 420}, "a_turn_right_left", false, 3, {380, 420}},
        {2, 2, {n, n}, "", false, 0, {400, 300}},
        {1, 1, {n, n}, "", false, 0, {400, 300}},
        {5, 0, {n, n}, "", false, 0, {400, 300}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " turn point " << c.turnPoint.x << ", "
                                        << c.turnPoint.y);
        // A new man for each case, so that position, speed and facing from one turn cannot leak
        // into the next.
        auto man = MakeMan("Turner");
        man->position = LocationPoint(Point2DF(400, 300), "Hall");
        auto* turn = new TurnProbe;
        turn->Setup(c.from, c.to, c.turnPoint);
        // Entering the state is what picks the animation, the mirroring and the end point; Setup
        // only hands over the wish. All checks below therefore run without a single update.
        man->PushState(turn);
        EXPECT_EQ(Playing(turn->Player()), c.animation);
        if (*c.animation)
        {
            EXPECT_FALSE(turn->Player().IsFinished());
            EXPECT_EQ(turn->Player().GetRepeatMode(), IUnidirectionalPlayer::RepeatOnce);
            EXPECT_EQ(turn->Player().GetDirection(), c.backward ? -1 : 1);
            // Backward from the last frame.
            EXPECT_EQ(turn->Player().GetFrame(), c.backward ? 2 : 0);
        }
        else
            EXPECT_TRUE(turn->Player().IsFinished());
        EXPECT_EQ(turn->Mirror(), c.mirror);
        EXPECT_EQ(turn->End(), c.end);
        // The speed is the exception to "nothing changes": it is set on entry and stays until the
        // walk takes over.
        EXPECT_EQ(man->speed, Point2DF(6, 0));
        // Nothing changes before the turn ends.
        EXPECT_EQ(man->position.GetPoint(), Point2DF(400, 300));
        EXPECT_EQ(man->direction, Man::Right);
    }
}

TEST_F(StatesTest, TurnEndsWhenItsAnimationIsFinishedAndTheWalkGoesOnAtWalkingSpeed)
{
    // The offset is set by hand so that the end is easy to see: 400 - 30 = 370, with y unchanged.
    hero->position = LocationPoint(Point2DF(400, 500), "Hall");
    hero->leftRightDpos = Point2DF(30, 0);
    hero->SetWay({}, LocationPoint(Point2DF(100, 500), "Hall"));
    auto* turn = new ManChangeDirection;
    turn->Setup(Man::Right, Man::Left, Point2DF(-1, -1));
    hero->PushState(turn);

    // The turn has three frames. Two updates leave it on the last one, and the third finishes it;
    // only then are facing, position and speed changed, all in the same update.
    Step(2);
    EXPECT_EQ(State(), "ChangeDirection");
    EXPECT_EQ(hero->direction, Man::Right);
    EXPECT_EQ(hero->speed, Point2DF(6, 0));
    Step();
    EXPECT_EQ(State(), "Move");
    EXPECT_EQ(hero->direction, Man::Left);
    EXPECT_EQ(hero->position.GetPoint(), Point2DF(370, 500));
    EXPECT_EQ(hero->position.location, "Hall");
    EXPECT_EQ(hero->speed, hero->walkSpeed);
}

TEST_F(StatesTest, TurnWithoutAnAnimationEndsAtTheFirstUpdateInPlace)
{
    // Right to up without a turn point has no animation, so the player is finished from the start.
    // The state still waits for an update before it ends, which is why it can be seen once after
    // the push.
    hero->position = LocationPoint(Point2DF(400, 500), "Hall");
    hero->SetWay({}, LocationPoint(Point2DF(400, 300), "Hall"));
    auto* turn = new ManChangeDirection;
    turn->Setup(Man::Right, Man::Up, Point2DF(-1, -1));
    hero->PushState(turn);
    EXPECT_EQ(State(), "ChangeDirection");

    Step();
    EXPECT_EQ(State(), "Move");
    EXPECT_EQ(hero->direction, Man::Up);
    EXPECT_EQ(hero->position.GetPoint(), Point2DF(400, 500));
}

// ---- Drawing ----

TEST_F(StatesTest, StatesOtherThanStandingAndWalkingDrawOnlyTheirPlayerAtTheFeet)
{
    // 40 above the floor line: a depth scale of 0.9.
    hero->position = LocationPoint(Point2DF(400, 460), "Hall");
    struct Drawn
    {
        size_t items;
        float firstX;  // relative to the feet
        float width, height;
    };
    // Draws him into a fresh layer and measures the first item's bounding box. The place of the
    // first corner tells mirrored from plain, because the box itself looks the same either way.
    auto draw = [&]() {
        GraphicsLayer layer("test");
        hero->Draw(layer);
        const Graphics* g = layer.GetGraphics();
        Drawn d{g->GetItemCount(), 0, 0, 0};
        // Without an item there are no vertices to read, so the measuring stops here and the
        // caller's own checks fail on the zeros.
        if (d.items == 0)
            return d;
        const DrawItem& item = g->GetItem(0);
        float x0 = item.vertices[0].x, x1 = x0, y0 = item.vertices[0].y, y1 = y0;
        for (int v = 0; v < item.count; ++v)
        {
            x0 = std::min(x0, item.vertices[v].x);
            x1 = std::max(x1, item.vertices[v].x);
            y0 = std::min(y0, item.vertices[v].y);
            y1 = std::max(y1, item.vertices[v].y);
        }
        // The feet: bottom centre.
        EXPECT_NEAR((x0 + x1) / 2, 400, 1e-3);
        EXPECT_NEAR(y1, 460, 1e-3);
        d.firstX = item.vertices[0].x - 400;
        d.width = x1 - x0;
        d.height = y1 - y0;
        return d;
    };

    // A turn to the left is drawn plain, one to the right mirrored, both
    // scaled by depth (the test animations are 16 by 8, and the quad's first
    // corner is its left one unmirrored).
    const float scale = 0.9f;
    // At 0.9 the quad is 14.4 by 7.2, so its first corner lies at -7.2 when plain and at +7.2 when
    // mirrored.
    auto* left = new ManChangeDirection;
    left->Setup(Man::Up, Man::Left, Point2DF(-1, -1));
    hero->PushState(left);
    Drawn d = draw();
    EXPECT_EQ(d.items, 1u);
    EXPECT_NEAR(d.firstX, -8 * scale, 1e-3);
    EXPECT_NEAR(d.width, 16 * scale, 1e-3);
    EXPECT_NEAR(d.height, 8 * scale, 1e-3);

    auto* right = new ManChangeDirection;
    right->Setup(Man::Up, Man::Right, Point2DF(-1, -1));
    hero->ChangeState(right);
    d = draw();
    EXPECT_EQ(d.items, 1u);
    EXPECT_NEAR(d.firstX, 8 * scale, 1e-3);

    // Waiting: mirrored when facing left, never scaled.
    hero->direction = Man::Left;
    auto* wait = new ManWait;
    wait->SetDoor(GetDoor("hall_door"));
    // Made busy before the state is entered, so that he has something to wait for while he is
    // drawn.
    GetDoor("hall_door")->SetBusy(true);
    hero->ChangeState(wait);
    d = draw();
    EXPECT_NEAR(d.firstX, 8, 1e-3);
    EXPECT_NEAR(d.width, 16, 1e-3);
    hero->direction = Man::Right;
    d = draw();
    EXPECT_NEAR(d.firstX, -8, 1e-3);

    // In the box: mirrored by the box's own direction, right.
    for (int direction : {Man::Left, Man::Right})
    {
        // He still faces right from the check above in both rounds, so a changed corner can only
        // come from the direction given to Setup. Note that right is the mirrored side here, while
        // for waiting it is left.
        auto* box = new ManInBox;
        box->Setup("a_box_in", "", "a_box", "", "a_box_out", "", direction);
        hero->ChangeState(box);
        d = draw();
        EXPECT_NEAR(d.firstX, direction == Man::Right ? 8 : -8, 1e-3) << direction;
        EXPECT_NEAR(d.width, 16, 1e-3);
    }

    // Playing: through the transform it was given.
    Transform doubled;
    // Doubling 16 by 8 gives 32 by 16. If the depth scale of 0.9 were applied as well, the width
    // would be 28.8.
    doubled.Scale(Point2DF(2, 2));
    auto* play = new ManPlayAnim;
    play->SetAnim("a_once", doubled, IUnidirectionalPlayer::RepeatOnce);
    hero->ChangeState(play);
    d = draw();
    EXPECT_NEAR(d.width, 32, 1e-3);
    EXPECT_NEAR(d.height, 16, 1e-3);
}

// ---- Waiting at a busy door ----

TEST_F(StatesTest, WaiterLoopsHisAnimationUntilTheDoorIsFreeThenPassesWithoutATurn)
{
    Man* other = AddMan("Other");
    other->position = LocationPoint(Point2DF(660, 500), "Hall");
    other->useRotation = true;
    Door* door = GetDoor("hall_door");
    door->SetBusy(true);
    // His way leads through the door and he is already standing at it, so the stand passes him on
    // to the wait as soon as it is pushed. The waiting state reports its name as "NoName".
    other->SetWay({door}, LocationPoint(Point2DF(400, 500), "Kitchen"));
    other->PushState(new ManStand);
    ASSERT_EQ(StateOf(other), "NoName");
    EXPECT_EQ(other->GetCurrentState()->GetName(), "NoName");

    // Two frames of the wait animation, round and round.
    auto* wait = dynamic_cast<worldtest::QuadAnimation*>(
        AnimationLoader::GI().LoadToGroup("a_wait", "LevelCash"));
    ASSERT_NE(wait, nullptr);
    // Forget frames drawn so far, so that the list holds just the five draws of the loop. Each
    // update comes before its draw, hence the list starts with frame 1 and not 0.
    wait->drawn.clear();
    for (int i = 0; i < 5; ++i)
    {
        Step(1, other);
        GraphicsLayer layer("test");
        other->Draw(layer);
    }
    EXPECT_EQ(wait->drawn, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(StateOf(other), "NoName");

    // Freeing the door is enough: the next update takes him from waiting straight into the
    // passage. Although he has useRotation on, no turn comes between, and passing makes the door
    // busy again.
    door->SetBusy(false);
    Step(1, other);
    EXPECT_EQ(StateOf(other), "ChangeLocation");
    EXPECT_TRUE(door->IsBusy());
}

TEST_F(StatesTest, WaitForNoDoorWalksOnAtOnce)
{
    // No SetDoor call here. With nothing to wait for, the state gives way while it is being
    // pushed, so no Step is needed before the check.
    hero->SetWay({}, LocationPoint(Point2DF(100, 500), "Hall"));
    hero->PushState(new ManWait);
    EXPECT_EQ(State(), "Move");
}

// ---- Playing an animation ----

TEST_F(StatesTest, PlayedAnimationEndsInAFreshStandUnlessItRepeatsForever)
{
    hero->PushState(new ManStand);
    hero->ChangeState(PlayAnim("a_once", IUnidirectionalPlayer::RepeatOnce));
    EXPECT_EQ(State(), "PlayAnim");
    // The animation has three frames: after two updates it shows the last one, and the third
    // update ends it. The stack stays at one state because the stand replaces the player state
    // instead of covering it.
    Step(2);
    EXPECT_EQ(State(), "PlayAnim");
    Step();
    EXPECT_EQ(State(), "Stand");
    EXPECT_EQ(hero->GetStack().size(), 1u);

    hero->ChangeState(PlayAnim("a_once", IUnidirectionalPlayer::RepeatForever));
    Step(20);
    EXPECT_EQ(State(), "PlayAnim");
}

TEST_F(StatesTest, PlayedAnimationSoundsOnItsFrameEachTimeTheFrameComesRound)
{
    // Three frames over nine updates: frames 1 2 0 1 2 0 1 2 0 forever.
    struct Case
    {
        int repeatMode;
        int soundFrame;
        // How often the sound is due in the nine updates. Frame 0 gives 3 and not 4, since the
        // frame shown at entry does not count. Frames -1 and 5 never come up, and playing once
        // passes frame 1 a single time.
        size_t played;
    } cases[] = {
        {IUnidirectionalPlayer::RepeatForever, 2, 3},
        {IUnidirectionalPlayer::RepeatForever, 0, 3},
        {IUnidirectionalPlayer::RepeatForever, -1, 0},
        {IUnidirectionalPlayer::RepeatForever, 5, 0},
        {IUnidirectionalPlayer::RepeatOnce, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.repeatMode << " frame " << c.soundFrame);
        std::vector<std::string> sounds;
        auto* play = new RecordingPlayAnim(sounds);
        play->Setup("a_once", Transform(), c.repeatMode, "boom", c.soundFrame);
        hero->ChangeState(play);
        Step(9);
        EXPECT_EQ(sounds, std::vector<std::string>(c.played, "boom"));
    }
}

TEST_F(StatesTest, AnimationFinishedAtEntryIsReplacedByAStandAndLeavesTheStateBeneath)
{
    // A player without an animation is finished before it starts.
    hero->PushState(new ManStand);
    // Kept as a pointer, because comparing names could not tell this stand from a new one put in
    // its place.
    GameState<Man>* beneath = hero->GetCurrentState();
    auto* box = new ManInBox;
    box->Setup("a_box_in", "", "a_box", "", "a_box_out", "", Man::Left);
    hero->PushState(box);

    // Replaces the box, not the stand below. The state gives way during its own entry, and the
    // stack must still hold two states afterwards: the old stand and a new one on top.
    hero->ChangeState(new ManPlayAnim);
    ASSERT_EQ(hero->GetStack().size(), 2u);
    EXPECT_EQ(hero->GetStack()[0], beneath);
    EXPECT_EQ(State(), "Stand");

    // One without frames ends at the first update.
    hero->ChangeState(PlayAnim("a_empty", IUnidirectionalPlayer::RepeatOnce));
    EXPECT_EQ(State(), "PlayAnim");
    Step();
    EXPECT_EQ(State(), "Stand");
    EXPECT_EQ(hero->GetStack().size(), 2u);
}

// ---- Hiding in a box ----

TEST_F(StatesTest, BoxHidesHimBehindUntilHeIsGivenAWayThenTheStateBeneathWalksOn)
{
    hero->position = LocationPoint(Point2DF(400, 500), "Hall");
    hero->PushState(new ManStand);
    GameState<Man>* stand = hero->GetCurrentState();
    std::vector<std::string> sounds;
    auto* box = new RecordingInBox(sounds);
    box->Setup("a_box_in", "in_sound", "a_box", "box_sound", "a_box_out", "out_sound", Man::Right);
    hero->PushState(box);
    EXPECT_EQ(State(), "ManInBox");
    EXPECT_EQ(sounds, std::vector<std::string>{"in_sound"});
    // Set by hand so that the check at the end proves that leaving the box turns it back on.
    hero->visibleForMans = false;

    // No time passes, so the animation stays put, but z and depth are worked out anew: his y of
    // 500 less one puts him just behind where a standing man would be.
    hero->Update(0);
    const int standingDepth = TruncateDepth(LocationManager::GI().Get("Hall")->GetZ() + 500);
    EXPECT_EQ(hero->z, 499);
    EXPECT_EQ(hero->GetDepth(), standingDepth - 1);

    // In, then inside for as long as nobody sends him anywhere.
    Step(12);
    // Twelve updates are far more than getting in needs, so by now he is inside and staying there.
    // The sound list has not grown either.
    EXPECT_EQ(State(), "ManInBox");
    EXPECT_EQ(hero->z, 499);
    EXPECT_EQ(sounds, std::vector<std::string>{"in_sound"});

    hero->SetWay({}, LocationPoint(Point2DF(100, 500), "Hall"));
    // The first update after the order starts the way out and its sound. The out animation then
    // takes three more updates, two of which still find him in the box.
    Step();
    EXPECT_EQ(sounds, (std::vector<std::string>{"in_sound", "out_sound"}));
    Step(2);
    EXPECT_EQ(State(), "ManInBox");
    Step();
    ASSERT_EQ(hero->GetStack().size(), 1u);
    EXPECT_EQ(hero->GetCurrentState(), stand);
    EXPECT_TRUE(hero->visibleForMans);
    // The uncovered stand did not act in the update that removed the box. It needs one of its own
    // to notice the way and start the walk.
    Step();
    EXPECT_EQ(State(), "Move");
}

TEST_F(StatesTest, BoxWithoutSoundsPlaysNone)
{
    std::vector<std::string> sounds;
    auto* box = new RecordingInBox(sounds);
    box->Setup("a_box_in", "", "a_box", "", "a_box_out", "", Man::Left);
    hero->PushState(new ManStand);
    hero->PushState(box);
    // The way is given before the first update, so he climbs in and comes out again without a
    // stay. Eight updates cover both and the start of the walk.
    hero->SetWay({}, LocationPoint(Point2DF(100, 500), "Hall"));
    Step(8);
    EXPECT_EQ(State(), "Move");
    EXPECT_TRUE(sounds.empty());
}
