/*
 * Loads characters from small type and placement files that the tests write themselves, and checks
 * the fields, the log lines and the thrown texts that come out. The type file gives speeds,
 * offsets and bindings and is read by LoadInfo; the placement file gives the start, the route and
 * the state table and is read by Load, after it. Loading through the fixture also takes the
 * snapshot that Restore later brings back, and leaves the man with a first state. The later tests
 * start from such a man, or from a bare one, and check his requests, updates, log lines and
 * drawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/characters/CommonMan.h"
#include "game/characters/Kelmo.h"
#include "game/characters/ManStates.h"
#include "game/characters/Pilko.h"
#include "tests/game/characters/ManTestSupport.h"

using testsupport::ThrownText;
using Strings = std::vector<std::string>;

namespace {

class ManFilesTest : public mantest::ManTest
{
};

// Counts the characters destroyed.
class CountedMan : public Man
{
public:
    explicit CountedMan(const QFString& manName) : Man(manName) {}
    ~CountedMan() override { ++destroyed; }
    // Static, so the count lasts from one test to the next; the test that reads it sets it to 0
    // first.
    static inline int destroyed = 0;
};

// The least a type file needs for a quiet load: a new man stands facing left and looks up
// stand_along, and a missing binding would add an error line.
const char* const kStandBinding = "<Animations><Animation name=\"stand_along\" res_name=\"a_stand_along\"/></Animations>";

// The colour's channels, each rounded to 0, 0x80 or 0xFF (the layer's
// colours come back through floats).
uint32_t Channels(uint32_t argb)
{
    uint32_t rounded = 0;
    for (int shift : {16, 8, 0})
    {
        const uint32_t v = (argb >> shift) & 0xFF;
        // Each channel snaps to the nearest of the three levels: 0x7F is below 0xC0 but not below
        // 0x40, so it becomes 0x80, and 0xFE becomes 0xFF. A small float error then cannot change
        // the result.
        rounded |= (v >= 0xC0 ? 0xFFu : v >= 0x40 ? 0x80u : 0u) << shift;
    }
    return rounded;
}

}  // namespace

TEST_F(ManFilesTest, TypeFileReadsEveryAttributeAndTheFirstBindingOfEachName)
{
    // Reading starts at the first Animation or Sound child and then takes its following siblings
    // whatever their tag. So Other, which stands before the first Animation, is passed over, while
    // Anim and Noise, which come later, are bound.
    PutType("Bob", "Man",
            "<Man walk_speed_x=\"9\" walk_speed_y=\"3\" run_speed_x=\"18\" run_speed_y=\"6\""
            " crouching_speed_x=\"4\" crouching_speed_y=\"1.5\" up_down_dpos_x=\"1\" up_down_dpos_y=\"2\""
            " left_right_dpos_x=\"3\" left_right_dpos_y=\"4\" front_along_dpos_x=\"5\" front_along_dpos_y=\"6\""
            " along_front_dpos_x=\"7\" along_front_dpos_y=\"8\" use_rotation=\"true\">"
            "<Animations><Other name=\"before\" res_name=\"x\"/>"
            "<Animation name=\"stand_along\" res_name=\"a_stand_along\"/>"
            "<Animation name=\"stand_front\" res_name=\"a_stand_front\"/>"
            "<Animation name=\"stand_front\" res_name=\"second\"/>"
            "<Anim name=\"walk_up\" res_name=\"a_walk\"/>"
            "<Animation res_name=\"nameless\"/><Animation name=\"no_res\"/></Animations>"
            "<Sounds><Sound name=\"walk_up\" res_name=\"step.wav\" ind=\"3\"/>"
            "<Sound name=\"walk_up\" res_name=\"other.wav\" ind=\"7\"/>"
            "<Noise name=\"door\" res_name=\"door.wav\"/>"
            "<Sound res_name=\"nameless.wav\" ind=\"1\"/><Sound name=\"no_res\" ind=\"1\"/></Sounds></Man>");
    PutPlacement("Bob", "<Man loc=\"Hall\" x=\"100\" y=\"500\"/>");
    Man* bob = Make<Man>("Bob");

    EXPECT_EQ(bob->walkSpeed, Point2DF(9, 3));
    EXPECT_EQ(bob->runSpeed, Point2DF(18, 6));
    EXPECT_EQ(bob->crouchingSpeed, Point2DF(4, 1.5f));
    EXPECT_EQ(bob->upDownDpos, Point2DF(1, 2));
    EXPECT_EQ(bob->leftRightDpos, Point2DF(3, 4));
    EXPECT_EQ(bob->frontAlongDpos, Point2DF(5, 6));
    EXPECT_EQ(bob->alongFrontDpos, Point2DF(7, 8));
    EXPECT_TRUE(bob->useRotation);
    // For a name given twice the first entry stays, so second does not replace a_stand_front;
    // entries without a name or a res_name are dropped.
    EXPECT_EQ(bob->animBindings, (std::map<QFString, QFString>{{"stand_front", "a_stand_front"}, {"stand_along", "a_stand_along"}, {"walk_up", "a_walk"}}));
    EXPECT_EQ(bob->soundBindings, (std::map<QFString, QFString>{{"walk_up", "step.wav"}, {"door", "door.wav"}}));
    // The door sound has no ind. It keeps its binding and gets frame -1, the same value a lookup
    // gives for an unbound name.
    EXPECT_EQ(bob->soundFrames, (std::map<QFString, int>{{"walk_up", 3}, {"door", -1}}));
    ASSERT_NE(Played(bob->shadowPlayer), nullptr);
    EXPECT_EQ(Played(bob->shadowPlayer)->GetName(), "man_shadow");
    EXPECT_FALSE(bob->shadowPlayer.IsPlaying());
    EXPECT_EQ(Errors(), (Strings{"Man(Bob)->anim_ellement->Attribute(name)", "Man(Bob)->anim_ellement->Attribute(res_name)",
                                 "Man(Bob)->ellement->Attribute(ind)", "Man(Bob)->sound_ellement->Attribute(name)",
                                 "Man(Bob)->sound_ellement->Attribute(res_name)"}));
}

TEST_F(ManFilesTest, UnreadableSpeedsAndOffsetsFallBack)
{
    struct Case
    {
        const char* attributes;
        Point2DF walk, run, crouch, leftRight;
        bool rotation;
    };
    const Point2DF five(5, 5);
    // In the last case x is no number, so the whole walk speed falls back to (5, 5) and the
    // readable y of 1 is not kept.
    const Case cases[] = {
        // Only run_speed: the other two gaits get (5, 5); no use_rotation turns rotation off.
        {"run_speed_x=\"8\" run_speed_y=\"2\"", five, Point2DF(8, 2), five, Point2DF(30, 0), false},
        // Half a point is no point; a bad truth value is no truth value.
        {"walk_speed_x=\"8\" left_right_dpos_x=\"1\" use_rotation=\"yes\"", five, five, five, Point2DF(30, 0), false},
        {"walk_speed_x=\"a\" walk_speed_y=\"1\" left_right_dpos_x=\"1\" left_right_dpos_y=\"2\" use_rotation=\"1\"",
         five, five, five, Point2DF(1, 2), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        MarkLog();
        men.clear();
        PutType("Bob", "Man", std::string("<Man ") + c.attributes + ">" + kStandBinding + "</Man>");
        PutPlacement("Bob", "<Man loc=\"Hall\" x=\"100\" y=\"500\"/>");
        Man* bob = Make<Man>("Bob");
        EXPECT_EQ(bob->walkSpeed, c.walk);
        EXPECT_EQ(bob->runSpeed, c.run);
        EXPECT_EQ(bob->crouchingSpeed, c.crouch);
        EXPECT_EQ(bob->leftRightDpos, c.leftRight);
        EXPECT_EQ(bob->useRotation, c.rotation);
        EXPECT_EQ(Errors(), Strings{});
    }
}

TEST_F(ManFilesTest, EachClassHasItsDoorOffsetsAndMarkerUnlessTheTypeFileGivesOthers)
{
    struct Case
    {
        const char* className;
        Point2DF ud, lr, fa, af;
        const char* marker;
    };
    // CommonMan differs from Man only in its left-right offset, 100 against 30; Pilko has Man's
    // offsets and Kelmo has four of its own. Man itself has a null marker, which means that no
    // marker is checked.
    const Case cases[] = {
        {"Man", {0, 10}, {30, 0}, {14, 10}, {14, 10}, nullptr},
        {"CommonMan", {0, 10}, {100, 0}, {14, 10}, {14, 10}, "Anim/ManMapPointer/CommonMan/Anim"},
        {"Kelmo", {0, 15}, {78, 0}, {40, 10}, {8, 8}, "Anim/ManMapPointer/Kelmo/Anim"},
        {"Pilko", {0, 10}, {30, 0}, {14, 10}, {14, 10}, "Anim/ManMapPointer/Pilko/Anim"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        const std::string name = std::string("X") + c.className;
        PutType(name, c.className, std::string("<Man>") + kStandBinding + "</Man>");
        PutPlacement(name, "<Man loc=\"Hall\" x=\"1\" y=\"2\"/>");
        Man* man;
        const std::string cls = c.className;
        if (cls == "CommonMan")
            man = Make<CommonMan>(name);
        else if (cls == "Kelmo")
            man = Make<Kelmo>(name);
        else if (cls == "Pilko")
            man = Make<Pilko>(name);
        else
            man = Make<Man>(name);
        EXPECT_EQ(man->upDownDpos, c.ud);
        EXPECT_EQ(man->leftRightDpos, c.lr);
        EXPECT_EQ(man->frontAlongDpos, c.fa);
        EXPECT_EQ(man->alongFrontDpos, c.af);
        if (c.marker)
        {
            ASSERT_NE(Played(man->mapPointerPlayer), nullptr);
            EXPECT_EQ(Played(man->mapPointerPlayer)->GetName(), c.marker);
            EXPECT_EQ(man->mapPointerPlayer.GetRepeatMode(), IUnidirectionalPlayer::RepeatForever);
            EXPECT_TRUE(man->mapPointerPlayer.IsPlaying());
        }
    }
    // The type file overwrites the offsets it holds, one by one.
    PutType("K", "Kelmo", std::string("<Man left_right_dpos_x=\"5\" left_right_dpos_y=\"6\">") + kStandBinding + "</Man>");
    PutPlacement("K", "<Man loc=\"Hall\" x=\"1\" y=\"2\"/>");
    Kelmo* k = Make<Kelmo>("K");
    // The offset in the file wins over the class's (78, 0), and the one left out keeps the class's
    // (0, 15).
    EXPECT_EQ(k->leftRightDpos, Point2DF(5, 6));
    EXPECT_EQ(k->upDownDpos, Point2DF(0, 15));
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(ManFilesTest, PlacementFileGivesStartRouteAndStateTable)
{
    PutType("Bob", "Man", mantest::PlainTypeFile());
    // The route does not depend on the tag of its points, so Spot counts as one, while the
    // comments do not; that makes four points.
    PutPlacement("Bob",
                 "<Man loc=\"Hall\" x=\"100\" y=\"500\">"
                 "<Way><!-- start --><Point loc=\"Hall\" x=\"300\" y=\"500\"/><!-- between -->"
                 "<Spot loc=\"Attic\" x=\"50\" y=\"480\"/><Point loc=\"Hall\"/><Point x=\"7\" y=\"8\" loc=\"Hall\"/></Way>"
                 "<States><State id=\"4\"><ManInfo id=\"1\" script_name=\"s1\" distanse_x=\"2\" distanse_y=\"3\"/>"
                 "<!-- note --><ManInfo id=\"1\" script_name=\"again\"/><Info script_name=\"s0\"/>"
                 "<ManInfo id=\"2\"/></State>"
                 "<State id=\"4\"><ManInfo id=\"9\" script_name=\"lost\"/></State><State/></States></Man>");
    Man* bob = Make<Man>("Bob");

    EXPECT_EQ(bob->position.location, "Hall");
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(100, 500));
    ASSERT_EQ(bob->controlPoints.size(), 4u);
    EXPECT_EQ(bob->controlPoints[0], ControlPoint(Point2DF(300, 500), "Hall"));
    EXPECT_EQ(bob->controlPoints[1], ControlPoint(Point2DF(50, 480), "Attic"));
    // A point without coordinates stays in the route at (0, 0) and logs the pos line expected
    // below.
    EXPECT_EQ(bob->controlPoints[2], ControlPoint(Point2DF(0, 0), "Hall"));
    EXPECT_EQ(bob->controlPoints[3], ControlPoint(Point2DF(7, 8), "Hall"));

    // Three State elements give two records: the second id 4 is ignored along with its info 9, and
    // the State without an id goes under 0.
    ASSERT_EQ(bob->stateTable.size(), 2u);
    const ManStateRecord& four = bob->stateTable.at(4);
    EXPECT_EQ(four.id, 4);
    // The same rule holds for the infos: the second id 1 is dropped, Info without an id goes under
    // 0, and ManInfo 2 without a script gets NoScript.
    ASSERT_EQ(four.infos.size(), 3u);
    EXPECT_EQ(four.infos.at(1).scriptName, "s1");
    EXPECT_EQ(four.infos.at(1).distanse, Point2DF(2, 3));
    EXPECT_EQ(four.infos.at(0).scriptName, "s0");
    EXPECT_EQ(four.infos.at(2).scriptName, "NoScript");
    EXPECT_TRUE(bob->stateTable.at(0).infos.empty());
    // The state table's lines go straight to the log.
    EXPECT_EQ(Errors(), (Strings{"Man(Bob)->pos", "ellement->Attribute(id)", "ellement->Attribute(script_name)",
                                 "ellement->Attribute(id)"}));

    // Walk gait, and on the way to the first control point.
    EXPECT_EQ(bob->moveType, Man::Walk);
    EXPECT_EQ(bob->speed, Point2DF(5, 5));
    EXPECT_TRUE(bob->wayActive);
    EXPECT_EQ(bob->destination, bob->controlPoints[0]);
    EXPECT_EQ(bob->wayIndex, -1);
    EXPECT_EQ(bob->destinationKind, Man::ToPoint);
}

TEST_F(ManFilesTest, PlacementErrorsAreThrownOrLogged)
{
    PutType("Bob", "Man", mantest::PlainTypeFile());
    struct Case
    {
        const char* placement;
        const char* thrown;
    };
    // The number in a control point message counts from 0, so + 1 is the second point. XML that
    // breaks off gives the same text as another root element.
    const Case cases[] = {
        {"<Man loc=\"Nowhere\" x=\"1\" y=\"2\"/>", "illegal start location = Nowhere"},
        {"<Man x=\"1\" y=\"2\"/>", "illegal start location = "},
        {"<Man loc=\"Hall\"><Way><Point loc=\"Hall\" x=\"1\" y=\"1\"/><Point loc=\"Cellar\" x=\"1\" y=\"1\"/></Way></Man>",
         "illegal conrtol point + 1 location = Hall"},
        {"<Man loc=\"Attic\"><Way><Point x=\"1\" y=\"1\"/></Way></Man>", "illegal conrtol point + 0 location = Attic"},
        {"<Thing loc=\"Hall\"/>", "cannot find Man element in Season0\\Levels\\Level0\\Mans\\Bob"},
        {"<Man loc=\"Hall\"", "cannot find Man element in Season0\\Levels\\Level0\\Mans\\Bob"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.placement);
        PutPlacement("Bob", c.placement);
        // A bare man, not one from LoadNew, so that LoadInfo and Load run as separate steps and
        // only Load is watched for the throw.
        Man bob("Bob");
        bob.LoadInfo(TypeKey("Bob"));
        EXPECT_EQ(ThrownText([&] { bob.Load(PlacementKey("Bob")); }), c.thrown);
    }
    // A missing location attribute is also said on its own.
    EXPECT_TRUE(HasError("Man(Bob)->ellement->Attribute(loc)"));

    // A type file that is no character's.
    PutType("Ann", "Man", "<Thing/>");
    Man ann("Ann");
    EXPECT_EQ(ThrownText([&] { ann.LoadInfo(TypeKey("Ann")); }), "cannot find Man element in Season0\\Mans\\Ann");
    // A placement file that does not exist: the file source's error.
    EXPECT_NE(ThrownText([&] { ann.Load(PlacementKey("Ann")); }), "");
}

TEST_F(ManFilesTest, ACharacterWhoseFilesThrowIsDeleted)
{
    PutType("Bob", "Man", mantest::PlainTypeFile());
    PutPlacement("Bob", "<Man loc=\"Nowhere\"/>");
    CountedMan::destroyed = 0;
    // LoadNew takes the man over by unique_ptr, so the caller has no pointer left to free when it
    // throws. Here the type file reads well and the placement file throws.
    EXPECT_EQ(ThrownText([&] {
                  Man::LoadNew(std::make_unique<CountedMan>("Bob"), TypeKey("Bob"), PlacementKey("Bob"));
              }),
              "illegal start location = Nowhere");
    EXPECT_EQ(CountedMan::destroyed, 1);
    // Here the type file is absent; this man too must be freed, which takes the count from 1 to 2.
    EXPECT_EQ(ThrownText([&] {
                  Man::LoadNew(std::make_unique<CountedMan>("Bob"), TypeKey("Missing"), PlacementKey("Bob"));
              }) != "",
              true);
    EXPECT_EQ(CountedMan::destroyed, 2);
}

TEST_F(ManFilesTest, SnapshotIsTakenBeforeTheFirstStandAndRestoreGivesAFreshStack)
{
    Man* bob = MakeAt("Bob", "Hall", 100, 500, "use_rotation=\"false\"",
                      "<Way><Point loc=\"Hall\" x=\"300\" y=\"500\"/></Way>");
    ASSERT_TRUE(bob->HasSnapshot());
    // The snapshot is a man with the loaded fields but with no states and no snapshot inside it,
    // so copies do not nest.
    EXPECT_TRUE(bob->GetSnapshot()->GetStack().empty());
    EXPECT_FALSE(bob->GetSnapshot()->HasSnapshot());
    // The first stand has seen the way at once and walks.
    ASSERT_EQ(bob->GetStack().size(), 1u);
    EXPECT_EQ(bob->GetStateName().str(), "Move");
    EXPECT_EQ(bob->GetSnapshot()->GetName(), "Bob");

    // He walks off; then a state of his own is pushed over the walk.
    Run(bob, 5);
    EXPECT_EQ(bob->GetStateName().str(), "Move");
    EXPECT_NE(bob->position.GetPoint(), Point2DF(100, 500));
    int exits = 0, deleted = 0;
    bob->PushState(new mantest::CountingState(&exits, &deleted));
    bob->backpack = Backpack();
    bob->visible = false;

    // Restored: his fields come back; the old states are freed without
    // running again.
    bob->Restore();
    // Restore leaves no state behind, so a caller has to push one for him to act again.
    EXPECT_TRUE(bob->GetStack().empty());
    // The pushed state is deleted, yet its exit count stays 0: Restore throws the stack away and
    // does not leave the states one by one.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(exits, 0);
    // The snapshot outlives the restore, which is why the second Restore below works too.
    EXPECT_TRUE(bob->HasSnapshot());
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(100, 500));
    EXPECT_EQ(bob->position.location, "Hall");
    EXPECT_TRUE(bob->visible);
    EXPECT_TRUE(bob->wayActive);
    EXPECT_EQ(bob->destination, ControlPoint(Point2DF(300, 500), "Hall"));
    EXPECT_EQ(bob->GetName(), "Bob");

    // The manager then gives him a fresh stand; he walks again.
    bob->PushState(new ManStand());
    Run(bob, 2);
    EXPECT_EQ(bob->GetStateName().str(), "Move");
    bob->Restore();
    EXPECT_TRUE(bob->GetStack().empty());
}

TEST_F(ManFilesTest, ARequestDroppedWhileAnotherWaitsIsDeleted)
{
    Man bob("Bob");
    int exits = 0, deleted = 0;
    auto* first = new mantest::CountingState(&exits, &deleted);
    // The man owns a state from the moment it is requested. One request can wait, so the first
    // stays and the two after it, a change and a push alike, are deleted at once, which gives the
    // count of 2.
    bob.RequestChangeState(first);
    bob.RequestChangeState(new mantest::CountingState(&exits, &deleted));
    bob.RequestPushState(new mantest::CountingState(&exits, &deleted));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(bob.GetRequestedState(), first);
    // Destroying the character frees the waiting one too.
}

TEST_F(ManFilesTest, UpdateCopiesThePlaceForOthersAndTheDepthKeyThenRunsTheState)
{
    Man* bob = MakeAt("Bob", "Hall", 100, 480);
    bob->mainPlayer.PlayAnimation("a_walk", "LevelCash", IUnidirectionalPlayer::RepeatForever);
    bob->thinkPlayer.PlayAnimation("a_walk", "LevelCash", IUnidirectionalPlayer::RepeatForever);
    // 0.15 s is one and a half frames of 0.1 s, so both players step from frame 0 to 1.
    bob->Update(0.15);
    EXPECT_EQ(bob->virtualLocation, "Hall");
    EXPECT_EQ(bob->virtualPosition, Point2DF(100, 480));
    EXPECT_EQ(bob->z, 480);
    EXPECT_EQ(bob->mainPlayer.GetFrame(), 1);
    EXPECT_EQ(bob->thinkPlayer.GetFrame(), 1);
    EXPECT_EQ(bob->GetDepth(), 490);  // trunc(10.5 + 480)
}

TEST_F(ManFilesTest, TraceAndErrorLines)
{
    Man bob("Bob");
    bob.Trace("GoPoint 1 2 Hall");
    bob.Error("0 cant find way");
    EXPECT_TRUE(HasInfo("FsM->GoPoint 1 2 Hall"));
    EXPECT_EQ(Errors(), Strings{"Man(Bob)->0 cant find way"});
}

TEST_F(ManFilesTest, DrawsTheTopStateWhenVisibleAndTheRouteInTheDebugView)
{
    Man* bob = MakeAt("Bob", "Hall", 200, 500, "use_rotation=\"false\"",
                      "<Way><Point loc=\"Hall\" x=\"100\" y=\"500\"/><Point loc=\"Hall\" x=\"300\" y=\"500\"/></Way>");
    GraphicsLayer layer("test", Point2DF(800, 600), 0, true, true);
    bob->Draw(layer);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 1u);  // the body
    layer.Clear();
    bob->visible = false;
    bob->Draw(layer);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 0u);

    // He is still invisible, so the items below belong to the debug view alone and the body is not
    // among them.
    SetDebugDrawing(true);
    bob->Draw(layer);
    // Two route lines, two squares (the current one orange), the facing line.
    std::vector<uint32_t> colours;
    // Takes the first vertex of each item, in drawing order: for each control point a line and
    // then its square, and the facing line last.
    for (size_t i = 0; i < layer.GetGraphics()->GetItemCount(); ++i)
        colours.push_back(Channels(layer.GetGraphics()->GetItem(i).vertices[0].color));
    EXPECT_EQ(colours, (std::vector<uint32_t>{0x000000, 0xFF8000, 0x000000, 0x00FF00, 0xFF00FF}));
    const DrawItem& facing = layer.GetGraphics()->GetItem(4);
    // He stands at 200 and the room adds 1000, which gives 1200; the line runs 100 to the left, to
    // 1100.
    EXPECT_FLOAT_EQ(facing.vertices[0].x, 1200);
    EXPECT_FLOAT_EQ(facing.vertices[1].x, 1100);  // facing left
}
