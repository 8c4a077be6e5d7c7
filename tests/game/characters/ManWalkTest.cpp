/*
 * Checks the orders that send a character walking: to a point, to a thing, to the floor under a
 * point and through a door. Bob starts at (100, 500) in the Hall, with an open pair of doors
 * leading to the Attic. A test gives him an order, mostly without running a frame, and reads the
 * fields it leaves on him: the way, its index, the destination, the action and the target thing.
 * Closing a door makes the search for a way fail, and the errors logged since the last mark show
 * which search it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/StringGroup.h"
#include "engine/resources/StringManager.h"
#include "game/characters/ManChangeLocation.h"
#include "game/characters/ManStates.h"
#include "tests/game/characters/ManTestSupport.h"

using testsupport::ThrownText;
using Strings = std::vector<std::string>;

namespace {

class ManWalkTest : public mantest::ManTest
{
protected:
    void SetUp() override
    {
        // The base step must come first: it deletes the door manager and writes the a_door
        // animation that the doors name.
        ManTest::SetUp();
        LoadDoorPair("Bob");
        bob = MakeAt("Bob", "Hall", 100, 500);
        // Marked again so that Errors() holds nothing from loading the doors and Bob.
        MarkLog();
    }

    static LocationPoint At(float x, float y, const char* location) { return LocationPoint(Point2DF(x, y), location); }
    // Looks the doors up by name so that a way can be compared door by door, by pointer and in
    // order.
    std::vector<Door*> Doors(std::initializer_list<const char*> names)
    {
        std::vector<Door*> doors;
        for (const char* n : names)
            doors.push_back(GetDoor(n));
        return doors;
    }
    void PlayForever()
    {
        auto* play = new ManPlayAnim();
        // The animation repeats without end, so PlayAnim cannot finish by itself and any other
        // state seen later comes from an order.
        play->Setup("a_unknown", Transform(), IUnidirectionalPlayer::RepeatForever, "", -1);
        bob->ChangeState(play);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(bob->GetStateName().str(), "PlayAnim");
    }

    Man* bob = nullptr;
};

}  // namespace

TEST_F(ManWalkTest, AnOrderInTheOwnLocationHasAnEmptyWay)
{
    bob->targetThing = reinterpret_cast<Thing*>(bob);  // any earlier thing is forgotten
    EXPECT_TRUE(bob->GoToPoint(At(400, 500, "Hall"), Man::Look, false));
    // This flag, not the contents of the way, shows that an order is in force, since a walk within
    // one location has no doors.
    EXPECT_TRUE(bob->wayActive);
    EXPECT_TRUE(bob->way.empty());
    // The index starts at the last door of the way, size - 1, which is -1 for an empty way; asking
    // for the current door must then give null.
    EXPECT_EQ(bob->wayIndex, -1);
    EXPECT_EQ(bob->GetCurrentWayDoor(), nullptr);
    EXPECT_EQ(bob->destination, At(400, 500, "Hall"));
    EXPECT_EQ(bob->destinationKind, Man::ToPoint);
    EXPECT_EQ(bob->action, Man::Look);
    EXPECT_EQ(bob->targetThing, nullptr);
    // The order moves nobody; his gait stays.
    EXPECT_EQ(bob->position.GetPoint(), Point2DF(100, 500));
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(ManWalkTest, AnOrderIntoAnotherLocationPassesItsDoorsFromTheLastOne)
{
    EXPECT_TRUE(bob->GoToPoint(At(300, 500, "Attic"), Man::NoAction, false));
    // The way holds only the door on his side of the passage; its pair in the Attic is not listed.
    EXPECT_EQ(bob->way, Doors({"HallDoor"}));
    EXPECT_EQ(bob->wayIndex, 0);
    EXPECT_EQ(bob->GetCurrentWayDoor(), GetDoor("HallDoor"));

    // No way: an error, false, and the way stays; the kind and action of
    // the new order are kept all the same.
    GetDoor("HallDoor")->SetOpen(false);
    EXPECT_FALSE(bob->GoToPoint(At(50, 500, "Attic"), Man::Look, false));
    EXPECT_EQ(Errors(), Strings{"Man(Bob)->0 cant find way"});
    EXPECT_EQ(bob->way, Doors({"HallDoor"}));
    // The destination stays with the old way: it is still (300, 500), not the refused (50, 500),
    // although the action below is already the new one.
    EXPECT_EQ(bob->destination, At(300, 500, "Attic"));
    EXPECT_EQ(bob->action, Man::Look);
    EXPECT_EQ(bob->destinationKind, Man::ToPoint);

    bob->ClearWay();
    EXPECT_FALSE(bob->wayActive);
    EXPECT_TRUE(bob->way.empty());
    // Clearing leaves the index at 0, while an order with an empty way leaves it at -1.
    EXPECT_EQ(bob->wayIndex, 0);
}

TEST_F(ManWalkTest, OnlyAnInterruptingOrderCutsAPlayingAnimation)
{
    PlayForever();
    EXPECT_TRUE(bob->GoToPoint(At(400, 500, "Hall"), Man::NoAction, false));
    // Three frames of 0.1 s cover one full round of a_unknown, so the order also waits past the
    // end of a round.
    Run(bob, 3);
    EXPECT_EQ(bob->GetStateName().str(), "PlayAnim");

    // Cut: the stand that replaces it sees the way and walks at once.
    EXPECT_TRUE(bob->GoToPoint(At(400, 500, "Hall"), Man::NoAction, true));
    // No frame is run in between: the change of state happens inside the order itself.
    EXPECT_EQ(bob->GetStateName().str(), "Move");

    // An order that finds no way leaves the animation playing.
    PlayForever();
    GetDoor("HallDoor")->SetOpen(false);
    // The target has to lie in the Attic, because an order within the Hall needs no door and would
    // succeed. Even with the interrupt flag set, a failed search cuts nothing.
    EXPECT_FALSE(bob->GoToPoint(At(50, 500, "Attic"), Man::NoAction, true));
    EXPECT_EQ(bob->GetStateName().str(), "PlayAnim");
}

TEST_F(ManWalkTest, AnOrderIntoTheLocationBeingEnteredKeepsThePassageGoing)
{
    auto* passage = new ManChangeLocation();
    // The doors are given in the order of passage: the one he leaves by, then the one he comes out
    // of.
    passage->SetDoors(GetDoor("HallDoor"), GetDoor("AtticDoor"));
    bob->ChangeState(passage);
    ASSERT_EQ(bob->GetStateName().str(), "ChangeLocation");
    // No door is open: a search would find nothing.
    GetDoor("HallDoor")->SetOpen(false);
    GetDoor("AtticDoor")->SetOpen(false);
    EXPECT_TRUE(bob->GoToPoint(At(300, 480, "Attic"), Man::NoAction, false));
    // The way is that of the passage under way, one door at index 0, and only the destination is
    // new.
    EXPECT_EQ(bob->way, Doors({"HallDoor"}));
    EXPECT_EQ(bob->wayIndex, 0);
    EXPECT_EQ(bob->destination, At(300, 480, "Attic"));
    EXPECT_EQ(bob->GetStateName().str(), "ChangeLocation");
    EXPECT_FALSE(HasError("Man(Bob)->0 cant find way"));
}

TEST_F(ManWalkTest, OrdersToAThingRecordTheThingAndTheAction)
{
    // The record's point (320, 500) differs from the things' own place (300, 450), so the checks
    // show which of the two he is sent to.
    const std::string records =
        "<ManInfos><ManInfo man_name=\"Bob\" script_name=\"s\" cursor_type=\"take\" dest_x=\"320\" dest_y=\"500\"/>"
        "</ManInfos>";
    PutThing("Box", "<Thing loc=\"Hall\" x=\"300\" y=\"450\" z=\"0\">" + records + "</Thing>");
    PutThing("Far", "<Thing loc=\"Attic\" x=\"300\" y=\"450\" z=\"0\">" + records + "</Thing>");
    PutPlainThing("Bare", "Hall", 300, 450);
    LoadThings("<Things><Thing>Box</Thing><Thing>Far</Thing><Thing>Bare</Thing></Things>");
    MarkLog();

    EXPECT_TRUE(bob->GoToThing(Get("Box"), Man::Look, false));
    EXPECT_EQ(bob->destination, At(320, 500, "Hall"));
    EXPECT_EQ(bob->action, Man::Look);
    EXPECT_EQ(bob->destinationKind, Man::ToThing);
    EXPECT_EQ(bob->targetThing, Get("Box"));

    // Unreachable: said, yet the thing is recorded.
    GetDoor("HallDoor")->SetOpen(false);
    // True does not mean reachable here, unlike GoToPoint: the search fails, yet the thing, kind
    // and action are recorded while the destination remains that of Box.
    EXPECT_TRUE(bob->GoToThing(Get("Far"), Man::Use, false));
    EXPECT_EQ(Errors(), Strings{"Man(Bob)->0 cant find way"});
    EXPECT_EQ(bob->targetThing, Get("Far"));
    EXPECT_EQ(bob->destinationKind, Man::ToThing);
    EXPECT_EQ(bob->destination, At(320, 500, "Hall"));

    // Nothing for him in the thing: the order is not given.
    EXPECT_EQ(ThrownText([&] { bob->GoToThing(Get("Bare"), Man::Use, false); }), "Bare->cannot find man_info");
    // A null thing is refused with false, while a thing without a record for him throws.
    EXPECT_FALSE(bob->GoToThing(nullptr, Man::Use, false));

    // A point within 2 of a thing's destination addresses the thing.
    bob->GoToPointOrThing(At(321.5f, 498.5f, "Hall"), false);
    // The point is 1.5 off on each axis, about 2.12 in a straight line, so the limit of 2 applies
    // to each axis by itself.
    EXPECT_EQ(bob->targetThing, Get("Box"));
    EXPECT_EQ(bob->action, Man::Use);
    EXPECT_EQ(bob->destination, At(320, 500, "Hall"));
    bob->GoToPointOrThing(At(322, 500, "Hall"), false);
    // An offset of exactly 2 no longer counts, so this is a plain point and the earlier thing and
    // its action are dropped.
    EXPECT_EQ(bob->targetThing, nullptr);
    EXPECT_EQ(bob->action, Man::NoAction);
    EXPECT_EQ(bob->destination, At(322, 500, "Hall"));
}

TEST_F(ManWalkTest, AFloorOrderGoesToTheFloorLineUnderThePoint)
{
    LocationPoint point = At(250, 120, "Hall");
    bob->GoToFloorPoint(point, false);
    // The caller's own point is changed as well: x stays 250 and y drops from 120 to the floor
    // line at 500.
    EXPECT_EQ(point, At(250, 500, "Hall"));
    EXPECT_EQ(bob->destination, At(250, 500, "Hall"));
}

TEST_F(ManWalkTest, AClosedDoorIsWalkedUpToAndItsTextShownThere)
{
    StringManager::GI().RecreateGroup("Game");
    // The text has to be in the group before the order, which copies it into the message.
    StringManager::GI().GetGroup("Game")->Add("door_closed", "Locked");
    Door* door = GetDoor("HallDoor");
    door->SetOpen(false);
    EXPECT_TRUE(bob->GoThroughDoor(door));
    EXPECT_EQ(bob->message, "Locked");
    // The Hall lies at (1000, 0), so the door at (700, 500) with mouse offset (0, -50) gives
    // (1700, 450).
    EXPECT_EQ(bob->messagePosition, Point2DF(1700, 450));  // mouse point, level coordinates
    // He stops at the door's in point, 700 - 20 = 680, and not at its out point, 670.
    EXPECT_EQ(bob->destination, At(680, 500, "Hall"));
    EXPECT_EQ(bob->action, Man::Look);
    EXPECT_EQ(bob->destinationKind, Man::ToPoint);
    EXPECT_TRUE(bob->way.empty());
    EXPECT_FALSE(bob->GoThroughDoor(nullptr));
}

TEST_F(ManWalkTest, AnOpenDoorIsPassedToStandBeyondIt)
{
    // Without turns the stand point is the plain out point, which lets the checks below use
    // GetOutPoint directly.
    bob->useRotation = false;
    // Clicked in his own location: through it, to its pair's stand point.
    EXPECT_FALSE(bob->GoThroughDoor(GetDoor("HallDoor")));
    // The order is in force although the call returned false; for an open door the result does not
    // tell success.
    EXPECT_EQ(bob->way, Doors({"HallDoor"}));
    EXPECT_EQ(bob->destination, LocationPoint(GetDoor("AtticDoor")->GetOutPoint("Bob"), "Attic"));

    // A door whose pair is in his location: through the pair, to the
    // clicked door's stand point.
    bob->ClearWay();
    EXPECT_FALSE(bob->GoThroughDoor(GetDoor("AtticDoor")));
    // Clicking either door of the pair from the Hall gives the same way and the same stand point
    // in the Attic.
    EXPECT_EQ(bob->way, Doors({"HallDoor"}));
    EXPECT_EQ(bob->destination, LocationPoint(GetDoor("AtticDoor")->GetOutPoint("Bob"), "Attic"));

    // No way: the numbered errors.
    GetDoor("HallDoor")->SetOpen(false);
    MarkLog();
    EXPECT_FALSE(bob->GoThroughDoor(GetDoor("AtticDoor")));
    // The number tells the searches apart: 1 comes from an order through a door, 0 from an order
    // to a point or a thing.
    EXPECT_EQ(Errors(), (Strings{"Man(Bob)->1 cant find way"}));
    // He is put into the Attic directly, so the door he must leave by is now AtticDoor, the closed
    // one.
    bob->position.location = "Attic";
    bob->ClearWay();
    GetDoor("HallDoor")->SetOpen(true);
    GetDoor("AtticDoor")->SetOpen(false);
    MarkLog();
    EXPECT_FALSE(bob->GoThroughDoor(GetDoor("HallDoor")));
    EXPECT_FALSE(bob->wayActive);
    EXPECT_EQ(Errors(), (Strings{"Man(Bob)->1 cant find way"}));
}

TEST_F(ManWalkTest, DoorStandPointMovesByTheDoorOffsetsWithTurns)
{
    const Point2DF out = GetDoor("HallDoor")->GetOutPoint("Bob");  // (670, 500)
    // The two components of each offset differ, so swapped axes or the wrong offset would change
    // the result.
    bob->upDownDpos = Point2DF(1, 10);
    bob->leftRightDpos = Point2DF(30, 2);
    // From the out point (670, 500) these are (671, 510), (669, 490) and (640, 498).
    const std::pair<const char*, Point2DF> cases[] = {
        {"Up", out + Point2DF(1, 10)},
        {"Down", out - Point2DF(1, 10)},
        {"Right", out - Point2DF(30, 2)},
    };
    for (const auto& c : cases)
    {
        // Each load adds a door under its own name, DUp, DDown or DRight, and keeps the earlier
        // ones: AtticDoor is still found at the end.
        LoadDoors(std::string("<Doors>") +
                  DoorXml(std::string("D") + c.first, "Hall", 700, 500, "Attic", "AtticDoor", c.first, "Bob",
                          Point2DF(-20, 0), Point2DF(-30, 0)) +
                  "</Doors>");
        Door* door = GetDoor((std::string("D") + c.first).c_str());
        bob->useRotation = true;
        EXPECT_EQ(bob->GetDoorStandPoint(door), c.second) << c.first;
        bob->useRotation = false;
        EXPECT_EQ(bob->GetDoorStandPoint(door), out) << c.first;
    }
    // A left door's entries are mirrored when read: out (-30, 0) lies right of it.
    bob->useRotation = true;
    // A left door adds the offset that a right door subtracts. The mirrored -30 and the added 30
    // cancel, leaving x at 100 and y at 502.
    EXPECT_EQ(bob->GetDoorStandPoint(GetDoor("AtticDoor")), Point2DF(100 - 30 + 30, 500 + 2));
}
