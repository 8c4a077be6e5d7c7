/*
 * Drives a man's walking logic one call at a time: choosing a direction, taking a step, and acting
 * on arrival at a thing, a door, a point or a route point. Most tests place him by hand, give him
 * a goal and call a single method, then look at his position, his fields and the state he asks
 * for. WalkStep and CheckArrival only request a state and ExecuteRequest carries it out, so a
 * request can be checked before it takes effect. The route loop test instead runs whole updates,
 * where all of this works together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/ManStates.h"
#include "tests/game/characters/ManTestSupport.h"

using Strings = std::vector<std::string>;
using Runs = std::vector<std::pair<std::string, std::string>>;

namespace {

class ManStepTest : public mantest::ManTest
{
protected:
    // Bob in the Hall (floor line 500), speed (5, 5), nothing ordered.
    Man* Bob(float x, float y, bool rotation = false)
    {
        Man* bob = MakeAt("Bob", "Hall", x, y, rotation ? "use_rotation=\"true\"" : "use_rotation=\"false\"");
        MarkLog();
        return bob;
    }
    static LocationPoint At(float x, float y, const char* location = "Hall")
    {
        return LocationPoint(Point2DF(x, y), location);
    }
    // Reads the pending request without carrying it out. The "(none)" stands in for a null
    // request, so a test can expect that nothing was asked for.
    static std::string Requested(Man* man)
    {
        return man->GetRequestedState() ? man->GetRequestedState()->GetName().str() : std::string("(none)");
    }
};

}  // namespace

TEST_F(ManStepTest, WithoutTurnsHeGoesToTheFloorLineAlongItAndOnToTheTarget)
{
    struct Case
    {
        Point2DF at, target;
        // The direction to walk in, or -1 when he has arrived.
        int result;
        // Checked as well, because choosing a direction may also move him: a coordinate within the
        // tolerance is set exactly onto its goal. From y 503 the floor line at 500 is 3 away, so
        // he is put on it and goes right at once.
        Point2DF after;
    };
    const Case cases[] = {
        {{100, 560}, {400, 440}, Man::Up, {100, 560}},     // below the floor line: up to it first
        {{100, 440}, {400, 560}, Man::Down, {100, 440}},   // above it: down
        {{100, 503}, {400, 440}, Man::Right, {100, 500}},  // near it: snapped onto it, across
        {{400, 500}, {100, 440}, Man::Left, {400, 500}},
        {{398, 500}, {400, 440}, Man::Up, {400, 500}},     // near across: x snapped, then up
        {{402, 430}, {400, 440}, Man::Down, {400, 430}},
        {{397, 443}, {400, 440}, -1, {400, 440}},          // within (3.5, 3.5): arrived, snapped
        {{396, 440}, {400, 440}, Man::Down, {396, 440}},   // 4 away is not near: to the line first
    };
    // One man serves all cases, as position and target are all that a case sets.
    Man* bob = Bob(0, 500);
    for (const Case& c : cases)
    {
        bob->position.SetPoint(c.at);
        bob->stepTarget = c.target;
        EXPECT_EQ(bob->ComputeDirection(), c.result) << c.at.x << "," << c.at.y;
        EXPECT_EQ(bob->position.GetPoint(), c.after) << c.at.x << "," << c.at.y;
    }
    // With steps of 5 he cannot stride over a goal unnoticed: of two positions 5 apart on either
    // side of it, one is at most 2.5 away, which is inside 3.5.
    EXPECT_EQ(bob->GetReachTolerance(), Point2DF(3.5f, 3.5f));
}

TEST_F(ManStepTest, WithTurnsTheDirectionAndTurnPointFollowTheOffsets)
{
    Man* bob = Bob(0, 500, true);
    // Offsets: ud (0, 10), lr (30, 0), fa (14, 10), af (14, 10).
    struct Case
    {
        // Names the case in a failure, since the numbers alone say little about the situation.
        const char* what;
        int facing;
        Point2DF at, target;
        int result;
        // The turn point is where the coming turn should end, with -1 for a coordinate left open;
        // ManChangeDirection reads its turn point the same way. Facing down at y 540 with the
        // target at 548, the 8 left are less than the up-down offset of 10, so 548 is noted. With
        // the target at 543 the 3 left are within the tolerance, and he simply arrives.
        Point2DF turn, after;
    };
    const Case cases[] = {
        {"left on the line, target 10 left on it", Man::Left, {300, 500}, {290, 501}, Man::Left, {290, -1}, {300, 500}},
        {"left on the line, target far left on it", Man::Left, {300, 500}, {200, 500}, Man::Left, {-1, -1}, {300, 500}},
        {"left on the line, target far below", Man::Left, {300, 500}, {200, 560}, Man::Left, {-1, -1}, {300, 500}},
        {"left on the line, target near, below", Man::Left, {300, 500}, {290, 505}, Man::Down, {290, 505}, {300, 500}},
        {"left on the line, turning back right", Man::Left, {300, 500}, {320, 560}, Man::Down, {320, -1}, {300, 500}},
        {"right off the line is put on it first", Man::Right, {300, 480}, {100, 500}, Man::Left, {-1, -1}, {300, 500}},
        {"up near the line, target 5 right", Man::Up, {300, 505}, {305, 100}, Man::Down, {-1, 500}, {305, 505}},
        {"up far below the line", Man::Up, {300, 560}, {400, 500}, Man::Up, {-1, -1}, {300, 560}},
        {"down, the line near, target far right", Man::Down, {300, 495}, {400, 500}, Man::Right, {-1, 500}, {300, 495}},
        {"down at the target's x, near", Man::Down, {300, 540}, {300, 543}, -1, {-1, -1}, {300, 543}},
        {"down at the target's x, short", Man::Down, {300, 540}, {300, 548}, Man::Down, {-1, 548}, {300, 540}},
        {"up at the target's x, far", Man::Up, {300, 560}, {300, 400}, Man::Up, {-1, -1}, {300, 560}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Facing matters here, unlike in the test without turns: the same spot and target can call
        // for another answer when he looks the other way.
        bob->direction = c.facing;
        bob->position.SetPoint(c.at);
        bob->stepTarget = c.target;
        EXPECT_EQ(bob->ComputeTurnDirection(), c.result);
        // The first case leaves 290 in the turn point and the second expects (-1, -1), so each
        // call has to clear what the one before it noted.
        EXPECT_EQ(bob->turnPoint, c.turn);
        EXPECT_EQ(bob->position.GetPoint(), c.after);
    }
}

TEST_F(ManStepTest, AStepIsTakenOnlyWhenTheBodyFrameChanged)
{
    Man* bob = Bob(100, 500);
    // Gives him a goal but does not move him; the walking is left to the WalkStep calls below.
    bob->GoToPoint(At(300, 500), Man::NoAction, false);
    bob->direction = Man::Right;
    bob->SetMoveAnim(Man::Right);  // frames of 0.1 s
    bob->mainPlayer.Update(0.05);   // inside frame 0
    ASSERT_FALSE(bob->mainPlayer.IsFrameChanged());
    bob->WalkStep();
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(100, 500));
    // Brings the total to 0.15 s, past the 0.1 s of frame 0. The changed frame is what lets the
    // next call move him by one step of 5, from 100 to 105.
    bob->mainPlayer.Update(0.1);  // into frame 1
    ASSERT_TRUE(bob->mainPlayer.IsFrameChanged());
    bob->WalkStep();
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(105, 500));
    EXPECT_EQ(bob->stepTarget, Point2DF(300, 500));

    // Without turns a new direction is taken at once, with its animation
    // restarted; the next changed frame steps that way.
    bob->GoToPoint(At(50, 500), Man::NoAction, false);
    // This call only turns him. Restarting the animation puts it back on frame 0, so he stays at
    // 105 until another frame change.
    bob->WalkStep();
    EXPECT_EQ(bob->direction, Man::Left);
    EXPECT_EQ(bob->mainPlayer.GetFrame(), 0);
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(105, 500));
    // Counted from the restart, so 0.15 s again reaches frame 1, and the step leads from 105 back
    // to 100.
    bob->mainPlayer.Update(0.15);
    bob->WalkStep();
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(100, 500));
    // Changing direction without turns never goes through a state, so no request may be left
    // behind.
    EXPECT_EQ(Requested(bob), "(none)");
}

TEST_F(ManStepTest, WithTurnsANewDirectionIsATurnRequest)
{
    Man* bob = Bob(300, 500, true);
    bob->direction = Man::Left;
    // The target lies to the right and below while he faces left, so he cannot just walk on.
    bob->GoToPoint(At(400, 560), Man::NoAction, false);
    bob->mainPlayer.PlayAnimation("a_walk", "LevelCash", IUnidirectionalPlayer::RepeatForever);
    bob->mainPlayer.Update(0.15);  // frame changed
    bob->WalkStep();
    EXPECT_EQ(Requested(bob), "ChangeDirection");
    // Still the old facing: the turn state changes it when the turn ends, not when it is
    // requested.
    EXPECT_EQ(bob->direction, Man::Left);
    // The gait animation of the new direction restarted: no frame changed.
    EXPECT_EQ(Played(bob->mainPlayer)->GetName(), "a_walk");
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(300, 500));
    EXPECT_EQ(bob->turnPoint, Point2DF(-1, -1));
}

TEST_F(ManStepTest, ArrivingAtAThingRunsItsScriptOrShowsItsInfo)
{
    PutThing("Box",
             "<Thing loc=\"Hall\" x=\"300\" y=\"450\" z=\"0\" show_name=\"box\" info=\"box_info\"><ManInfos>"
             "<ManInfo man_name=\"Bob\" script_name=\"open_box\" cursor_type=\"take\" dest_x=\"320\" dest_y=\"500\"/>"
             "</ManInfos></Thing>");
    PutThing("Empty",
             "<Thing loc=\"Hall\" x=\"600\" y=\"450\" z=\"0\" show_name=\"box\" info=\"box_info\"><ManInfos>"
             "<ManInfo man_name=\"Bob\" script_name=\"\" cursor_type=\"take\" dest_x=\"620\" dest_y=\"500\"/>"
             "</ManInfos></Thing>");
    // The info of a thing is a key into this string group. The text stored under it is what gets
    // shown.
    StringManager::GI().GetGroup("GameLevel")->Add("box_info", "Old junk");
    LoadThings("<Things><Thing>Box</Thing><Thing>Empty</Thing></Things>");
    Man* bob = Bob(100, 500);

    bob->GoToThing(Get("Box"), Man::Use, false);
    // 3 short of the destination x of 320 and so within the tolerance of 3.5; arrival then puts
    // him on 320 exactly.
    bob->position.SetPoint(Point2DF(317, 500));
    bob->CheckArrival();
    EXPECT_EQ(runner.runs, (Runs{{"open_box", "Bob"}}));
    // Target, kind and action are all marked as dealt with, so that a further arrival check at the
    // same spot cannot run the script again.
    EXPECT_EQ(bob->targetThing, nullptr);
    EXPECT_EQ(bob->destinationKind, Man::Handled);
    EXPECT_EQ(bob->action, Man::ActionHandled);
    // The destination is the thing's: he also arrived there.
    EXPECT_EQ(Requested(bob), "Stand");
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(320, 500));
    EXPECT_FALSE(bob->wayActive);

    // He is at the destination already, so no placing is needed. Looking shows the info and leaves
    // the script alone, although the record names one.
    bob->GoToThing(Get("Box"), Man::Look, false);
    bob->CheckArrival();
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].first, "Old junk");
    EXPECT_EQ(display.shown[0].second, Point2DF(1300, 450));
    EXPECT_EQ(runner.runs.size(), 1u);

    // A record that names no script starts nothing; the arrival counts.
    bob->GoToThing(Get("Empty"), Man::Use, false);
    bob->position.SetPoint(Point2DF(620, 500));
    bob->CheckArrival();
    EXPECT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(bob->destinationKind, Man::Handled);
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(ManStepTest, WithoutAScriptRunnerTheHandOverIsOnlyLogged)
{
    // Must come before the arrival, which is the moment the runner is looked up. Bob stands on his
    // goal from the start, so one check is enough to arrive.
    ScriptRunner::Set(nullptr);
    Man* bob = Bob(100, 500);
    bob->SetDestinationScript("after");
    bob->destinationScript = "after";
    bob->GoToPoint(At(100, 500), Man::NoAction, false);
    bob->CheckArrival();
    EXPECT_TRUE(HasInfo("no script runner: after of Bob not run"));
    // The script is used up even though nobody could run it, so it does not linger for a later
    // arrival.
    EXPECT_EQ(bob->destinationScript, "");
}

TEST_F(ManStepTest, AtTheNextDoorHePassesWaitsOrStops)
{
    LoadDoorPair("Bob");
    Door* door = GetDoor("HallDoor");
    const Point2DF in = door->GetInPoint("Bob");

    struct Case
    {
        bool busy, controlled;
        const char* state;
        // Only a controlled man at a busy door loses his way. One who is not controlled keeps it,
        // because he waits in the state named "NoName" and goes on once the door is free.
        bool wayKept;
    };
    const Case cases[] = {
        {false, false, "ChangeLocation", true},
        {false, true, "ChangeLocation", true},
        {true, false, "NoName", true},
        {true, true, "Stand", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + (c.controlled ? " controlled" : ""));
        // Removes the Bob of the previous round before a new one of the same name is made.
        men.clear();
        Man* bob = Bob(100, 500);
        door->SetBusy(c.busy);
        bob->controlled = c.controlled;
        // The goal is in another room, so the first stop is the door's in point and not (300,
        // 500). Without a way through the door the rest of the case would mean nothing, hence the
        // assert.
        ASSERT_TRUE(bob->GoToPoint(At(300, 500, "Attic"), Man::NoAction, false));
        // Within the reach tolerance of the door's in point.
        bob->position.SetPoint(in + Point2DF(3, -3));
        bob->CheckArrival();
        EXPECT_EQ(Requested(bob), c.state);
        EXPECT_EQ(bob->wayActive, c.wayKept);
    }
    // The last case left the door busy; it is freed so that this cannot affect what follows.
    door->SetBusy(false);

    // A door whose pair does not exist: said, and he stands.
    men.clear();
    Man* bob = Bob(100, 500);
    LoadDoors("<Doors>" +
              DoorXml("Broken", "Hall", 400, 500, "Attic", "Nothing", "Right", "Bob", Point2DF(0, 0), Point2DF(0, 0)) +
              "</Doors>");
    // Sets the way directly instead of having one searched for, so that he surely meets the broken
    // door.
    bob->SetWay(std::vector<Door*>{GetDoor("Broken")}, At(300, 500, "Attic"));
    bob->position.SetPoint(Point2DF(400, 500));
    MarkLog();
    bob->CheckArrival();
    EXPECT_EQ(Requested(bob), "Stand");
    EXPECT_FALSE(bob->wayActive);
    // Two messages in this order: the failed lookup speaks first, then the man names the door he
    // was about to use.
    EXPECT_EQ(Errors(), (Strings{"DoorsManager->Get-> cannot find obj name = Nothing",
                                 "Man(Bob)->door Broken has no pair door Nothing"}));
}

TEST_F(ManStepTest, ArrivalAtAPointShowsTheDoorMessageAndRunsTheDestinationScriptOnce)
{
    Man* bob = Bob(100, 500);
    bob->message = "Locked";
    bob->messagePosition = Point2DF(1700, 450);
    bob->SetDestinationScript("after");
    bob->destinationScript = "after";
    // 2 away in both x and y, so he arrives on the first check and is set onto (102, 502).
    bob->GoToPoint(At(102, 502), Man::Look, false);
    bob->CheckArrival();
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(102, 502));
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].first, "Locked");
    EXPECT_EQ(display.shown[0].second, Point2DF(1700, 450));
    EXPECT_EQ(runner.runs, (Runs{{"after", "Bob"}}));
    EXPECT_EQ(bob->destinationScript, "");
    EXPECT_EQ(Requested(bob), "Stand");
    // Carries out the stand and clears the request, so that the second arrival starts without one
    // pending.
    bob->ExecuteRequest();

    // Arrived again: nothing runs, nothing is shown (the action is handled).
    bob->CheckArrival();
    EXPECT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(display.shown.size(), 1u);

    // Not near: nothing happens.
    bob->ExecuteRequest();
    // From x 102 the goal at 110 is 8 away, more than the tolerance of 3.5, so he is still under
    // way and the way stays active.
    bob->GoToPoint(At(110, 500), Man::Look, false);
    bob->CheckArrival();
    EXPECT_EQ(Requested(bob), "(none)");
    EXPECT_TRUE(bob->wayActive);
}

TEST_F(ManStepTest, ARouteIsWalkedInALoopWithoutStanding)
{
    PutType("Bob", "Man", mantest::PlainTypeFile());
    PutPlacement("Bob",
                 "<Man loc=\"Hall\" x=\"100\" y=\"500\"><Way>"
                 "<Point loc=\"Hall\" x=\"130\" y=\"500\"/><Point loc=\"Hall\" x=\"160\" y=\"500\"/>"
                 "<Point loc=\"Hall\" x=\"130\" y=\"480\"/></Way></Man>");
    Man* bob = Make<Man>("Bob");
    std::vector<int> visited;
    std::vector<std::string> states;
    // At 5 a step the first five entries need about 26 steps: 6 to x 130, 6 to 160, 10 across and
    // up to (130, 480), and 4 back down. Sixty frames leave room for those lost to changes of
    // direction.
    for (int frame = 0; frame < 60; ++frame)
    {
        bob->Update(0.1);
        // Notes the route index only when it changes, so the list shows the order of the points
        // and not how long each leg took.
        if (visited.empty() || visited.back() != bob->currentControlPoint)
            visited.push_back(bob->currentControlPoint);
        states.push_back(bob->GetStateName().str());
    }
    ASSERT_GE(visited.size(), 5u);
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
    for (const std::string& s : states)
        EXPECT_EQ(s, "Move");
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(ManStepTest, AShortenedRouteIsNeverReadOutsideItself)
{
    PutType("Bob", "Man", mantest::PlainTypeFile());
    PutPlacement("Bob",
                 "<Man loc=\"Hall\" x=\"100\" y=\"500\"><Way>"
                 "<Point loc=\"Hall\" x=\"130\" y=\"500\"/><Point loc=\"Hall\" x=\"160\" y=\"500\"/></Way></Man>");
    Man* bob = Make<Man>("Bob");
    // Walking to the last point when it is removed: the index points past
    // the end; arriving there, he stands.
    bob->currentControlPoint = 1;
    // The point has to be handed over before it is removed. The walk to it goes on afterwards, so
    // it does not depend on the entry staying in the route.
    bob->GoToPointOrThing(bob->controlPoints[1], false);
    bob->controlPoints.pop_back();
    bob->position.SetPoint(Point2DF(160, 500));
    bob->CheckArrival();
    EXPECT_EQ(Requested(bob), "Stand");
    // The index is left as it is, neither wrapped to 0 nor pushed further.
    EXPECT_EQ(bob->currentControlPoint, 1);

    // An empty route: the same.
    bob->ExecuteRequest();
    // With no points at all even index 0 is outside the route, and wrapping the index by the
    // route's size would divide by zero.
    bob->controlPoints.clear();
    bob->currentControlPoint = 0;
    bob->GoToPoint(At(160, 500), Man::NoAction, false);
    bob->CheckArrival();
    EXPECT_EQ(Requested(bob), "Stand");
}
