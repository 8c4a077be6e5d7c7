/*
 * Runs a character's script operations on a small staged world and checks their answers, their log
 * lines and the state they leave behind. A table pairs calls with the trace they must write first,
 * and separate tests follow walk orders, route editing, one-shot animations, the hiding state and
 * the plain setters. The tests share one hero, whom the fixture loads and then brings to a
 * standstill, so that an order given in a test is what sets him moving. Log checks depend on
 * MarkLog, which has to run before the calls whose lines are compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Transform.h"
#include "game/characters/ManStates.h"
#include "game/world/Thing.h"
#include "tests/game/characters/ManagerFixture.h"

using testsupport::ThrownText;
using Strings = std::vector<std::string>;

namespace {

// The transform of a play-animation state (a protected field).
struct PlayAnimPeek : ManPlayAnim
{
    // Naming the field through the derived struct is what makes this legal: protected access does
    // not allow &ManPlayAnim::transform here. The field belongs to the base, so the result is a
    // pointer to a member of ManPlayAnim and works with ->* on a plain ManPlayAnim, without a cast
    // to PlayAnimPeek.
    static Transform ManPlayAnim::*TransformField() { return &PlayAnimPeek::transform; }
    static AnimPlayer ManPlayAnim::*PlayerField() { return &PlayAnimPeek::player; }
};

// Where the transform puts the point (1, 1).
Point2DF Applied(const Transform& transform) { return transform.Apply(Point2DF(1, 1)); }

// The casts cut towards zero, so (1.5, -2) reads "1 -2"; a fraction lost in a setter would not
// show up here.
std::string Text(const Point2DF& p) { return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)); }

// "Hero", an ordinary character in the hall at (100, 500) (the floor line)
// with a route of three points along it, facing right; "Other", the
// neighbour, further on. The thing "Box" holds a record for the hero (his
// place at (250, 500)) and lists "Cup", "Nope" and "Cup" as its contents;
// the thing "Cup" has no record for him.
class ManScriptMethodsTest : public managertest::ManagerTest
{
protected:
    // The things are put and loaded before the characters, and the hero is fetched once the
    // character list is loaded. Loading sends him off along his route, hence the standstill at the
    // end.
    void SetUp() override
    {
        ManagerTest::SetUp();
        PutThing("Box", "<Thing loc=\"Hall\" x=\"50\" y=\"300\" z=\"0\">"
                        "<Things><Thing name=\"Cup\"/><Thing name=\"Nope\"/><Thing name=\"Cup\"/></Things>"
                        "<ManInfos><ManInfo man_name=\"Hero\" script_name=\"Hero_box\" cursor_type=\"take\""
                        " dest_x=\"250\" dest_y=\"500\"/></ManInfos></Thing>");
        PutThing("Cup", "<Thing loc=\"Hall\" x=\"60\" y=\"300\" z=\"0\"/>");
        LoadThings("<Things><Thing>Box</Thing><Thing>Cup</Thing></Things>");
        PutMan("Hero", "CommonMan", "Hall", 100, 500, {"Hall 200 500", "Hall 300 500", "Hall 400 500"});
        PutMan("Other", "Kelmo", "Hall", 600, 480);
        LoadMans("<Mans><Man>Hero</Man><Man>Other</Man></Mans>");
        hero = GetMan("Hero");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(hero, nullptr);
        StandStill();
        // Marked last, so that the lines written by loading and by standing him still do not count
        // in a test's first log check.
        MarkLog();
    }

    // Standing still, facing right, his walk to the route forgotten.
    void StandStill()
    {
        // The way is dropped before the new state goes in; with a way still active he would have a
        // walk to take up again.
        hero->ClearWay();
        hero->ChangeState(new ManStand());
        hero->direction = Man::Right;
    }

    // The play-animation state on top, or null.
    ManPlayAnim* Playing() const { return dynamic_cast<ManPlayAnim*>(hero->GetCurrentState()); }
    // The prefix the hero's own error lines carry; lines from the managers have their own prefix
    // and are compared without this.
    std::string Error(const std::string& text) const { return "Man(Hero)->" + text; }

    Man* hero = nullptr;
};

}  // namespace

TEST_F(ManScriptMethodsTest, EveryOperationTracesItsCallAndAnswers)
{
    // One row of the table: the exact first info line, the call, and its answer as text. Setters
    // that return nothing read the changed field back instead, so that each row still has
    // something to compare.
    struct Case
    {
        const char* trace;
        std::function<std::string(Man&)> call;
        std::string result;
    };
    // Takes an int so that flags and numbers print alike: true becomes "1" and false "0".
    auto n = [](int v) { return std::to_string(v); };
    // Some traces differ from the call's name. RunMan and GoMan both write go_man, with gait 1 and
    // 0, and InBoxEx writes the same line as InBox, without the sounds. RunThing leaves the name
    // out. StartAnim fills in the current facing, which is 3 for right, and scale 0. Each row
    // starts from a restored hero: DelThing answers 0 although the row before AddThing's successor
    // has just put a Cup in his backpack.
    const std::vector<Case> cases = {
        {"FsM->GoControlPoint 1", [&](Man& m) { return n(m.GoControlPoint(1)); }, "1"},
        {"FsM->GoCurrentControlPoint ", [&](Man& m) { return n(m.GoCurrentControlPoint()); }, "1"},
        {"FsM->GoThing Box", [&](Man& m) { return n(m.GoThing("Box")); }, "1"},
        {"FsM->RunThing ", [&](Man& m) { return n(m.RunThing("Box")); }, "1"},
        {"FsM->Think a_think", [&](Man& m) { return n(m.Think("a_think")); }, "1"},
        {"FsM->RunPoint 120 500 Hall", [&](Man& m) { return n(m.RunPoint(120, 500, "Hall")); }, "1"},
        {"FsM->GoPoint -5 7 Hall", [&](Man& m) { return n(m.GoPoint(-5, 7, "Hall")); }, "1"},
        {"FsM->go_man Other 1", [&](Man& m) { return n(m.RunMan("Other")); }, "1"},
        {"FsM->go_man Other 0", [&](Man& m) { return n(m.GoMan("Other")); }, "1"},
        {"FsM->go_man Other 2", [&](Man& m) { return n(m.go_man("Other", 2)); }, "1"},
        {"FsM->FindThing Cup", [&](Man& m) { return n(m.FindThing("Cup")); }, "0"},
        {"FsM->AddThing Cup", [&](Man& m) { return n(m.AddThing("Cup")); }, "1"},
        {"FsM->del_thing Cup", [&](Man& m) { return n(m.DelThing("Cup")); }, "0"},
        {"FsM->AddFromThing Box", [&](Man& m) { return n(m.AddFromThing("Box")); }, "3"},
        {"FsM->start_animEx a_once 3 0", [&](Man& m) { return n(m.StartAnim("a_once")); }, "1"},
        {"FsM->start_animEx a_once 3 1", [&](Man& m) { return n(m.StartAnimScale("a_once", 1)); }, "1"},
        {"FsM->start_animEx a_once 2 0", [&](Man& m) { return n(m.StartAnimDirectionScale("a_once", 2, 0)); }, "1"},
        {"FsM->ReplaceAnim ", [&](Man& m) { return n(m.ReplaceAnim("boom", "a_walk")); }, "1"},
        {"FsM->ChangeControlPoint 0 Hall 210 500", [&](Man& m) { return n(m.ChangeControlPoint(0, "Hall", 210, 500)); }, "1"},
        {"FsM->AddControlPoint 0 Hall 150 500", [&](Man& m) { return n(m.AddControlPoint(0, "Hall", 150, 500)); }, "1"},
        {"FsM->RemoveControlPoint 2", [&](Man& m) { return n(m.RemoveControlPoint(2)); }, "1"},
        {"FsM->InBox in mid out 1", [&](Man& m) { return n(m.InBox("in", "mid", "out", 1)); }, "1"},
        {"FsM->InBox in mid out 3", [&](Man& m) { return n(m.InBoxEx("in", "s1", "mid", "s2", "out", "s3", 3)); }, "1"},
        {"FsM->UseRotation 1", [&](Man& m) { return n(m.UseRotation(1)); }, "1"},
        {"FsM->ScriptGetVirtualLocation", [&](Man& m) { return m.ScriptGetVirtualLocation(); }, "Attic"},
        {"FsM->PlaySound step.wav", [&](Man& m) { return n(m.PlaySound("step.wav")); }, "1"},
        {"FsM->GetChosenThingName", [&](Man& m) { return m.GetChosenThingName(); }, "None"},
        {"FsM->GetLocalPos", [&](Man& m) { return Text(m.GetLocalPos()); }, "100 500"},
        {"FsM->SetLocalPos 1.500000 -2.000000", [&](Man& m) { m.SetLocalPos(Point2DF(1.5f, -2)); return Text(m.position.GetPoint()); }, "1 -2"},
        {"FsM->GetLocation", [&](Man& m) { return m.GetLocation(); }, "Hall"},
        {"FsM->SetLocation Attic", [&](Man& m) {
             // The answer is stored first because the operands of + have no fixed order of
             // evaluation; in a single expression the location might be read before the call
             // changes it.
             const std::string answer = n(m.SetLocation("Attic"));
             return answer + " " + m.position.location.str();
         }, "1 Attic"},
        {"FsM->GetVisible", [&](Man& m) { return n(m.GetVisible()); }, "1"},
        {"FsM->SetVisible 0", [&](Man& m) { m.SetVisible(false); return n(m.visible); }, "0"},
        {"FsM->GetVisibleForMans", [&](Man& m) { return n(m.GetVisibleForMans()); }, "1"},
        {"FsM->ScriptSetVisibleForMans 0", [&](Man& m) { m.SetVisibleForMans(false); return n(m.visibleForMans); }, "0"},
        {"FsM->GetProtected", [&](Man& m) { return n(m.GetProtected()); }, "0"},
        {"FsM->SetProtected 1", [&](Man& m) { m.SetProtected(true); return n(m.isProtected()); }, "1"},
        {"FsM->GetDirection", [&](Man& m) { return n(m.GetDirection()); }, "1"},
        {"FsM->SetDirection 0", [&](Man& m) { m.SetDirection(0); return n(m.direction); }, "0"},
        {"FsM->SetDestScript Hero_end", [&](Man& m) { m.SetDestinationScript("Hero_end"); return m.destinationScript.str(); }, "Hero_end"},
    };
    for (const Case& c : cases)
    {
        // Set on every pass because the virtual location row reads it back, whatever the restore
        // after the previous row did to it.
        hero->virtualLocation = "Attic";
        MarkLog();
        EXPECT_EQ(c.call(*hero), c.result) << c.trace;
        const Strings infos = Infos();
        // Fatal, because indexing an empty list in the check after it would be undefined
        // behaviour.
        ASSERT_FALSE(infos.empty()) << c.trace;
        // Just the first line is compared, since an operation may write more: InBox adds six lines
        // about animations and sounds, and RunThing adds the trace of GoThing.
        EXPECT_EQ(infos[0], c.trace);
        // The order matters: restoring puts him back on the walk to his route, and StandStill then
        // cancels that walk.
        MansManager::GI().RestoreAll();
        StandStill();
    }

    // The state's name and the reaction to a failed use write nothing.
    MarkLog();
    // The qualified call goes straight to the base template's version, so the two names must agree
    // while he has a state.
    EXPECT_EQ(hero->GetStateName(), hero->GameStateManager<Man>::GetStateName());
    hero->ReactToFailedUse(false);
    EXPECT_TRUE(Infos().empty());
    // A character that was created but not loaded still answers, with an empty name.
    EXPECT_EQ(Man("Nobody").GetStateName(), "");
}

// Starting gaits are set to Crouch so that a kept gait can be told from one an order has set. The
// speed follows the gait: 2 for crouching, 5 for walking and 10 for running on both axes.
TEST_F(ManScriptMethodsTest, WalkOrdersSetTheGaitAfterTheOrder)
{
    // No way into the attic: GoPoint still answers 1 and walks; RunPoint
    // answers 0 and leaves the gait.
    hero->SetMoveType(Man::Crouch);
    // The answer 1 does not mean that a way was found; a caller has to look at wayActive to know
    // that.
    EXPECT_EQ(hero->GoPoint(100, 500, "Attic"), 1);
    // The search looks up its target door "NoName" as well.
    EXPECT_EQ(WorldTest::Errors(), (Strings{testsupport::WayTargetMiss, Error("0 cant find way")}));
    EXPECT_EQ(hero->moveType, Man::Walk);
    EXPECT_EQ(hero->speed, Point2DF(5, 5));
    EXPECT_FALSE(hero->wayActive);
    hero->SetMoveType(Man::Crouch);
    // Unlike GoPoint, this order hands the failed search back as 0 and stops before touching gait
    // or speed.
    EXPECT_EQ(hero->RunPoint(100, 500, "Attic"), 0);
    EXPECT_EQ(hero->moveType, Man::Crouch);
    EXPECT_EQ(hero->speed, Point2DF(2, 2));

    // A point in his own room: no door to pass, run gait, nothing to do on
    // arrival.
    EXPECT_EQ(hero->RunPoint(400, 500, "Hall"), 1);
    EXPECT_TRUE(hero->wayActive);
    // The index counts doors still to pass, and -1 stands for none, so he heads directly for the
    // destination.
    EXPECT_EQ(hero->wayIndex, -1);
    EXPECT_EQ(hero->destination, LocationPoint(Point2DF(400, 500), "Hall"));
    EXPECT_EQ(hero->action, Man::NoAction);
    EXPECT_EQ(hero->moveType, Man::Run);
    EXPECT_EQ(hero->speed, Point2DF(10, 10));
    // Walking, a change of gait restarts the gait's animation.
    Frames(1);
    // Fatal, because the animation names compared next are those of a walking character; a frame
    // has to pass before the state is checked.
    ASSERT_EQ(StateOf(hero), "Move");
    EXPECT_EQ(Played(hero->mainPlayer)->GetName(), "a_run");
    EXPECT_EQ(hero->GoPoint(450, 500, "Hall"), 1);
    // No frame runs between the order and this check, so the animation must have been switched
    // inside the call itself.
    EXPECT_EQ(Played(hero->mainPlayer)->GetName(), "a_walk");

    // To a thing: its place for him, to use it.
    EXPECT_EQ(hero->RunThing("Box"), 1);
    EXPECT_EQ(hero->targetThing, Get("Box"));
    EXPECT_EQ(hero->action, Man::Use);
    EXPECT_EQ(hero->destinationKind, Man::ToThing);
    // The place comes from the dest_x and dest_y of the hero's record in Box, not from the thing's
    // own position at (50, 300).
    EXPECT_EQ(hero->destination, LocationPoint(Point2DF(250, 500), "Hall"));
    EXPECT_EQ(hero->moveType, Man::Run);
    EXPECT_EQ(hero->GoThing("Box"), 1);
    EXPECT_EQ(hero->moveType, Man::Walk);

    // A thing that does not exist: both traces, 0, the gait kept.
    hero->SetMoveType(Man::Crouch);
    MarkLog();
    EXPECT_EQ(hero->RunThing("nothing"), 0);
    // RunThing works through GoThing, which sets the walking gait on success. Run therefore has to
    // be set after GoThing returns, and not at all when it answers 0.
    EXPECT_EQ(Infos(), (Strings{"FsM->RunThing ", "FsM->GoThing nothing"}));
    EXPECT_EQ(Errors(), Strings{"ThingsManager->Get-> cannot find obj name = nothing"});
    EXPECT_EQ(hero->moveType, Man::Crouch);
    // A thing that holds nothing for him: the order throws out of the call.
    EXPECT_EQ(ThrownText([&] { hero->GoThing("Cup"); }), "Cup->cannot find man_info");

    // To another character: where the others see him.
    Man* other = GetMan("Other");
    // Chosen to differ from his real place at (600, 480), so that the destination shows which of
    // the two positions was used.
    other->virtualPosition = Point2DF(640, 470);
    other->virtualLocation = "Hall";
    EXPECT_EQ(hero->RunMan("Other"), 1);
    EXPECT_EQ(hero->destination, LocationPoint(Point2DF(640, 470), "Hall"));
    EXPECT_EQ(hero->moveType, Man::Run);
    EXPECT_EQ(hero->GoMan("Other"), 1);
    EXPECT_EQ(hero->moveType, Man::Walk);
    MarkLog();
    EXPECT_EQ(hero->GoMan("Ghost"), 0);
    // Two lines for one failure: the manager reports the missing name, then the hero reports the
    // null he got back.
    EXPECT_EQ(Errors(), (Strings{"MansManager->Get-> cannot find obj name = Ghost",
                                 Error("(man = MansManager::GI().Get(man_name)) == NULL")}));
    // The refused order has left the destination of the last good one in place.
    EXPECT_EQ(hero->destination, LocationPoint(Point2DF(640, 470), "Hall"));
}

TEST_F(ManScriptMethodsTest, OrdersThatInterruptCutAPlayingAnimation)
{
    // An order, how to give it, and whether it ends the animation being played. All of them start
    // a way; those that do not cut leave the way waiting while PlayAnim is still the state.
    struct Order
    {
        const char* name;
        std::function<int()> give;
        bool cuts;
    };
    const std::vector<Order> orders = {
        {"GoControlPoint", [&] { return hero->GoControlPoint(2); }, false},
        {"GoPoint", [&] { return hero->GoPoint(300, 500, "Hall"); }, false},
        {"RunPoint", [&] { return hero->RunPoint(300, 500, "Hall"); }, false},
        {"GoCurrentControlPoint", [&] { return hero->GoCurrentControlPoint(); }, true},
        {"GoThing", [&] { return hero->GoThing("Box"); }, true},
        {"GoMan", [&] { return hero->GoMan("Other"); }, true},
    };
    GetMan("Other")->virtualLocation = "Hall";
    for (const Order& order : orders)
    {
        // Without this, wayActive could still be true from the previous order and the check after
        // the call would prove nothing.
        hero->ClearWay();
        ASSERT_EQ(hero->StartAnim("a_once"), 1);
        ASSERT_EQ(StateOf(hero), "PlayAnim");
        EXPECT_EQ(order.give(), 1) << order.name;
        EXPECT_TRUE(hero->wayActive) << order.name;
        // Compares two truth values, so it covers both kinds: a cutting order must have left
        // PlayAnim, and any other must still be in it.
        EXPECT_EQ(StateOf(hero) != "PlayAnim", order.cuts) << order.name;
    }
}

TEST_F(ManScriptMethodsTest, RouteOperationsCheckTheirIndex)
{
    // The text has to match character for character, double space included. RemoveControlPoint
    // writes a variant with a leading space, which is why it is spelled out separately in the list
    // of errors.
    const std::string indexError = Error("ind  < 0 || ind >= controlPoints.size()");
    // The last valid index of three points; being neither 0 nor the index passed to later calls,
    // it shows whether a call moves it.
    hero->currentControlPoint = 2;
    // The values just outside the valid range 0 to 2 on either side.
    for (int bad : {-1, 3})
    {
        MarkLog();
        EXPECT_EQ(hero->GoControlPoint(bad), 0);
        EXPECT_EQ(hero->ChangeControlPoint(bad, "Hall", 1, 1), 0);
        EXPECT_EQ(hero->AddControlPoint(bad, "Hall", 1, 1), 0);  // the count itself too
        EXPECT_EQ(hero->RemoveControlPoint(bad), 0);
        EXPECT_EQ(Errors(), (Strings{indexError, indexError, indexError,
                                     Error(" ind  < 0 || ind >= controlPoints.size()")}));
    }
    // The refused calls changed neither the route nor the walk. As AddControlPoint inserts before
    // an existing point and refuses the count as index, it cannot append to the end.
    EXPECT_EQ(hero->controlPoints.size(), 3u);
    EXPECT_FALSE(hero->wayActive);

    // A good index: the walk goes there, the current point stays.
    EXPECT_EQ(hero->GoControlPoint(0), 1);
    EXPECT_EQ(hero->destination, LocationPoint(Point2DF(200, 500), "Hall"));
    EXPECT_EQ(hero->currentControlPoint, 2);
    // Walks by the stored index 2, hence to (400, 500) and not to point 0, which was just visited
    // by explicit index.
    EXPECT_EQ(hero->GoCurrentControlPoint(), 1);
    EXPECT_EQ(hero->destination, LocationPoint(Point2DF(400, 500), "Hall"));

    // Copies the route into plain location points, so that a whole route can be compared at once.
    auto route = [&] {
        std::vector<LocationPoint> points(hero->controlPoints.begin(), hero->controlPoints.end());
        return points;
    };
    EXPECT_EQ(hero->ChangeControlPoint(1, "Attic", 5, 6), 1);
    EXPECT_EQ(hero->AddControlPoint(0, "Hall", 7, 8), 1);  // before the first; current unchanged
    EXPECT_EQ(route(), (std::vector<LocationPoint>{LocationPoint(Point2DF(7, 8), "Hall"),
                                                  LocationPoint(Point2DF(200, 500), "Hall"),
                                                  LocationPoint(Point2DF(5, 6), "Attic"),
                                                  LocationPoint(Point2DF(400, 500), "Hall")}));
    // The index stayed at 2 but the points moved up by one: it named (400, 500) before the
    // insertion and now names (5, 6) in the attic.
    EXPECT_EQ(hero->currentControlPoint, 2);
    // Takes out (5, 6), so index 2 now names (400, 500), the point that followed it.
    EXPECT_EQ(hero->RemoveControlPoint(2), 1);  // the current one: the index stays
    EXPECT_EQ(hero->currentControlPoint, 2);
    // Takes out (7, 8). The index drops from 2 to 1 and so keeps naming (400, 500).
    EXPECT_EQ(hero->RemoveControlPoint(0), 1);  // before it: the index follows
    EXPECT_EQ(hero->currentControlPoint, 1);
    EXPECT_EQ(route(), (std::vector<LocationPoint>{LocationPoint(Point2DF(200, 500), "Hall"),
                                                  LocationPoint(Point2DF(400, 500), "Hall")}));

    // The current point removed from the end: nothing to walk to.
    EXPECT_EQ(hero->RemoveControlPoint(1), 1);
    // One point is left, so index 1 is now past the end; removal does not pull it back into range.
    EXPECT_EQ(hero->currentControlPoint, 1);
    // The way from the earlier GoCurrentControlPoint is still active and would spoil the check
    // that the refused order starts none.
    hero->ClearWay();
    MarkLog();
    EXPECT_EQ(hero->GoCurrentControlPoint(), 0);
    EXPECT_EQ(Errors(), Strings{indexError});
    EXPECT_FALSE(hero->wayActive);
    // An empty route takes no point at all.
    EXPECT_EQ(hero->RemoveControlPoint(0), 1);
    // With no points even index 0 is out of range, so a route that has been emptied cannot be
    // refilled through this call.
    EXPECT_EQ(hero->AddControlPoint(0, "Hall", 1, 1), 0);
    // Set by hand so that the refusal comes from the empty route and not from a leftover index.
    hero->currentControlPoint = 0;
    EXPECT_EQ(hero->GoCurrentControlPoint(), 0);
    EXPECT_TRUE(hero->controlPoints.empty());
}

TEST_F(ManScriptMethodsTest, RemovingThePointHeWalksToEndsTheRouteThere)
{
    // Back to the start: he walks to route point 0 again.
    MansManager::GI().RestoreAll();
    ASSERT_TRUE(hero->wayActive);
    // The destination (200, 500) was fixed when the walk began, while index 0 now names (300,
    // 500). The two disagree on arrival, which is the case under test.
    EXPECT_EQ(hero->RemoveControlPoint(0), 1);
    EXPECT_EQ(hero->currentControlPoint, 0);
    // The count of 200 ends the loop even if he does not move, so a broken walk fails the checks
    // instead of hanging the test.
    for (int i = 0; i < 200 && hero->position.x < 200; ++i)
        Frames(1);
    // Further frames give him the chance to walk on, which he must not take.
    Frames(2);
    // The point at the current index is no longer where he arrived: he
    // stands instead of walking on.
    EXPECT_EQ(hero->position, LocationPoint(Point2DF(200, 500), "Hall"));
    EXPECT_EQ(StateOf(hero), "Stand");
    EXPECT_FALSE(hero->wayActive);
}

TEST_F(ManScriptMethodsTest, StartAnimPlaysOnceWithTheFacingAndScaleAsked)
{
    // 100 above the floor line: scale 0.75.
    hero->position.y = 400;
    // Direction and scale flag as passed, and where the point (1, 1) must land. Facing 2 mirrors x
    // and scale 1 applies the height's 0.75, so 2 with 1 gives (-0.75, 0.75), while 3 with 0
    // leaves the point alone.
    struct Case
    {
        int dir;
        int scale;
        Point2DF applied;
    };
    for (const Case& c : {Case{2, 0, Point2DF(-1, 1)}, Case{3, 0, Point2DF(1, 1)}, Case{0, 1, Point2DF(0.75f, 0.75f)},
                          Case{2, 1, Point2DF(-0.75f, 0.75f)}})
    {
        MarkLog();
        ASSERT_EQ(hero->StartAnimDirectionScale("a_once", c.dir, c.scale), 1);
        ManPlayAnim* playing = Playing();
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(Applied(playing->*PlayAnimPeek::TransformField()), c.applied) << c.dir << " " << c.scale;
        EXPECT_EQ(Played(playing->*PlayAnimPeek::PlayerField())->GetName(), "a_once");
        EXPECT_EQ(hero->direction, Man::Right);  // his own facing stays
        // Still one state after several animations in a row: each start replaces the one before
        // instead of piling up.
        EXPECT_EQ(hero->GetStack().size(), 1u);  // the top state replaced
        EXPECT_TRUE(HasInfo("anim = a_once"));
    }
    // The current facing when none is given.
    hero->direction = Man::Left;
    hero->StartAnim("a_once");
    // Mirrored but still full size although he stands at height 400, because StartAnim passes
    // scale 0.
    EXPECT_EQ(Applied(Playing()->*PlayAnimPeek::TransformField()), Point2DF(-1, 1));

    // Once: then he stands.
    Frames(4);
    EXPECT_EQ(StateOf(hero), "Stand");

    // Directions are valid from 0 to 3 and scales from 0 to 1. Each row has one bad value, so the
    // error names the check that refused it.
    struct Bad
    {
        int dir;
        int scale;
        const char* error;
    };
    for (const Bad& bad : {Bad{4, 0, "start_anim() illegal direction"}, Bad{-1, 0, "start_anim() illegal direction"},
                           Bad{1, 2, "start_anim() illegal scale"}, Bad{1, -1, "start_anim() illegal scale"}})
    {
        MarkLog();
        EXPECT_EQ(hero->StartAnimDirectionScale("a_once", bad.dir, bad.scale), 0);
        EXPECT_EQ(Errors(), Strings{Error(bad.error)});
        EXPECT_EQ(StateOf(hero), "Stand");
    }
}

TEST_F(ManScriptMethodsTest, InBoxPushesTheHidingStateOverTheCurrentOne)
{
    MarkLog();
    EXPECT_EQ(hero->InBoxEx("in", "in.wav", "mid", "mid.wav", "out", "out.wav", 4), 0);
    // InBox answers 1 even for a refused direction, so its caller can tell from the error line but
    // not from the answer; InBoxEx answers 0.
    EXPECT_EQ(hero->InBox("in", "mid", "out", 4), 1);
    EXPECT_EQ(Errors(), (Strings{Error("InBox() illegal direction 4"), Error("InBox() illegal direction 4")}));
    EXPECT_EQ(hero->InBoxEx("in", "", "mid", "", "out", "", -1), 0);
    // The refused calls have pushed nothing over the standing state.
    EXPECT_EQ(hero->GetStack().size(), 1u);

    MarkLog();
    EXPECT_EQ(hero->InBoxEx("in", "", "mid", "", "out", "", 2), 1);
    // The sound lines are written even when the names are empty, in the order in, middle, out.
    EXPECT_EQ(Infos(), (Strings{"FsM->InBox in mid out 2", "in_anim = in", "in_sound_name = ", "anim = mid",
                                "sound_name = ", "out_anim = out", "out_sound_name = "}));
    // Pushed, not replaced: Stand stays at index 0, the bottom of the stack, underneath the hiding
    // state.
    ASSERT_EQ(hero->GetStack().size(), 2u);
    EXPECT_EQ(StateOf(hero), "ManInBox");
    EXPECT_EQ(hero->GetStack()[0]->GetName(), "Stand");
}

TEST_F(ManScriptMethodsTest, FlagsPlaceBackpackAndBindings)
{
    // Just the value 1 turns rotation on; 2 does not count as true. As 0 comes right after 1, it
    // has to clear a flag that is really set.
    for (int flag : {2, 1, 0, -1})
    {
        hero->UseRotation(flag);
        EXPECT_EQ(hero->useRotation, flag == 1) << flag;
    }

    MarkLog();
    EXPECT_FALSE(hero->SetLocation("Cellar"));
    EXPECT_EQ(Errors(), Strings{"LocationManager->Get-> cannot find obj name = Cellar"});
    // An unknown room leaves him where he was.
    EXPECT_EQ(hero->position.location, "Hall");
    EXPECT_TRUE(hero->SetLocation("attic"));
    EXPECT_EQ(hero->GetLocation(), "Attic");  // the room's own spelling
    hero->SetLocalPos(Point2DF(3, 4));
    // Setting the local position changes the coordinates and keeps the room.
    EXPECT_EQ(hero->position, LocationPoint(Point2DF(3, 4), "Attic"));

    for (int dir : {0, 1, 2, 3})
    {
        hero->SetDirection(dir);
        // GetDirection tells zero from non-zero and no more: after SetDirection(2) it answers 1,
        // so its result cannot be used to restore a facing.
        EXPECT_EQ(hero->GetDirection(), dir != 0);
    }

    // The contents' names in list order, each added if a thing has it; the
    // count of names either way.
    EXPECT_EQ(hero->AddFromThing("Box"), 3);
    // Box lists Cup, Nope and Cup. No thing is called Nope, so two entries arrive although the
    // answer was 3, and the duplicate is kept.
    EXPECT_EQ(hero->backpack.GetThings(), (Strings{"Cup", "Cup"}));
    // A container that does not exist answers -1, which sets it apart from a count.
    EXPECT_EQ(hero->AddFromThing("Crate"), -1);
    EXPECT_EQ(hero->FindThing("Cup"), 1);
    EXPECT_EQ(hero->DelThing("Cup"), 1);
    // One DelThing was enough for both Cups, so it removes every entry of that name.
    EXPECT_EQ(hero->FindThing("Cup"), 0);
    EXPECT_EQ(hero->AddThing("Nope"), 0);
    EXPECT_EQ(hero->GetChosenThingName(), "None");

    MarkLog();
    EXPECT_EQ(hero->ReplaceAnim("boom", "a_walk"), 1);
    EXPECT_EQ(hero->animBindings["boom"], "a_walk");
    EXPECT_EQ(hero->ReplaceAnim("bang", "a_walk"), 0);
    // ReplaceAnim changes an existing binding and does not add a new one. The check uses count
    // because operator[] would itself insert the missing key.
    EXPECT_EQ(hero->animBindings.count("bang"), 0u);
    // Both attempts write the same three lines, so success and refusal differ in the answer but
    // not in this log.
    EXPECT_EQ(Infos(), (Strings{"FsM->ReplaceAnim ", "bind = boom", "anim = a_walk", "FsM->ReplaceAnim ", "bind = bang",
                                "anim = a_walk"}));

    // The thought plays the resource itself, for ever.
    EXPECT_EQ(hero->Think("a_think"), 1);
    // Ten steps of 0.1 are meant to outlast a single pass, so a player that ran once would report
    // itself finished by then.
    for (int i = 0; i < 10; ++i)
        hero->GetThinkPlayer().Update(0.1);
    EXPECT_EQ(Played(hero->GetThinkPlayer())->GetName(), "a_think");
    EXPECT_FALSE(hero->GetThinkPlayer().IsFinished());
}
