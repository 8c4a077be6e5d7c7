#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "tests/game/characters/StatesFixture.h"

using statestest::StatesTest;

namespace {

// A passage that writes down the door sounds it would play.
class RecordingPassage : public ManChangeLocation
{
public:
    explicit RecordingPassage(std::vector<std::string>& sounds) : sounds(sounds) {}
    void PlaySound(const QFString& binding) override { sounds.push_back(binding.str()); }
    std::vector<std::string>& sounds;
};

class PassageTest : public StatesTest
{
protected:
    void SetUp() override
    {
        StatesTest::SetUp();
        hall = GetDoor("hall_door");
        kitchen = GetDoor("kitchen_door");
    }

    // The hero at the hall door's in point, on his way through it to a
    // point of the kitchen; standing, he walks off into the passage at once.
    void StartPassage(Man* man = nullptr)
    {
        man = man ? man : hero.get();
        man->SetWay({hall}, LocationPoint(Point2DF(400, 500), "Kitchen"));
        man->PushState(new ManStand);
        ASSERT_EQ(StateOf(man), "ChangeLocation");
    }

    // Updates until the state is no longer the passage; the number of
    // updates, or -1 when it lasts beyond limit.
    int StepToEnd(int limit = 20)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Step();
            if (State() != "ChangeLocation")
                return i;
        }
        return -1;
    }

    void ExpectDoorsFree()
    {
        EXPECT_FALSE(hall->IsBusy());
        EXPECT_FALSE(kitchen->IsBusy());
        EXPECT_EQ(hall->GetPassPlayer()->GetAnimation(), nullptr);
        EXPECT_EQ(kitchen->GetPassPlayer()->GetAnimation(), nullptr);
    }

    Door* hall = nullptr;
    Door* kitchen = nullptr;
};

}  // namespace

TEST_F(PassageTest, BothDoorsShowHimAndHeComesOutOfThePairDoorTurnedIntoTheRoom)
{
    // With turns, a wrong facing at the end would show as a turn.
    hero->useRotation = true;
    StartPassage();
    EXPECT_TRUE(hall->IsBusy());
    EXPECT_TRUE(kitchen->IsBusy());
    EXPECT_EQ(Playing(*hall->GetPassPlayer()), "a_pass_in");
    EXPECT_EQ(Playing(*kitchen->GetPassPlayer()), "a_pass_out");
    EXPECT_EQ(hall->GetPassPlayer()->GetFrame(), 0);
    EXPECT_EQ(hall->GetPassPlayer()->GetRepeatMode(), IUnidirectionalPlayer::RepeatOnce);
    EXPECT_DOUBLE_EQ(hall->GetPassPlayer()->GetSpeed(), 1.0);
    EXPECT_DOUBLE_EQ(kitchen->GetPassPlayer()->GetSpeed(), 1.0);
    // The side door of the kitchen shows him mirrored.
    EXPECT_EQ(hall->GetPassTransform().matrix, Matrix2x2::Identity());
    Transform mirrored;
    mirrored.Mirror(1);
    EXPECT_EQ(kitchen->GetPassTransform().matrix, mirrored.matrix);
    // Not drawn himself meanwhile.
    GraphicsLayer layer("test");
    hero->Draw(layer);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 0u);

    EXPECT_EQ(StepToEnd(), 3);
    EXPECT_EQ(hero->position.location, "Kitchen");
    EXPECT_EQ(hero->position.GetPoint(), Point2DF(160, 500));
    // The kitchen's door faces left and turns him: he faces right.
    EXPECT_EQ(hero->direction, Man::Right);
    EXPECT_EQ(hero->wayIndex, -1);
    EXPECT_EQ(State(), "Move");
    ExpectDoorsFree();

    // And walks on to his point.
    for (int i = 0; i < 200 && State() == "Move"; ++i)
        Step();
    EXPECT_EQ(State(), "Stand");
    EXPECT_EQ(hero->position, LocationPoint(Point2DF(400, 500), "Kitchen"));
}

TEST_F(PassageTest, OthersSeeHimByTheDangerZonesOfBothDoors)
{
    // The in and out animations have three frames each; the frames before
    // each update decide.
    struct Case
    {
        int dangerIn, dangerOut;
        std::vector<std::string> seenIn;
    } cases[] = {
        {0, 0, {"Hall", "None", "Kitchen"}},
        {1, 1, {"Hall", "Hall", "Kitchen"}},
        {0, 1, {"Hall", "Kitchen", "Kitchen"}},
        {5, 0, {"Hall", "Hall", "Hall"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "danger zones " << c.dangerIn << ", " << c.dangerOut);
        DoorsManager::DeleteInstance();
        LoadDoors(statestest::DoorsXml(c.dangerIn, c.dangerOut));
        hall = GetDoor("hall_door");
        kitchen = GetDoor("kitchen_door");
        hero = MakeMan("Hero");
        hero->position = LocationPoint(Point2DF(660, 500), "Hall");
        StartPassage();
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.seenIn.size(); ++i)
        {
            Step();
            seen.push_back(hero->virtualLocation.str());
            if (hero->virtualLocation == "Hall")
            {
                EXPECT_EQ(hero->virtualPosition, Point2DF(660, 500));
            }
            else if (hero->virtualLocation == "Kitchen")
            {
                EXPECT_EQ(hero->virtualPosition, Point2DF(160, 500));
            }
        }
        EXPECT_EQ(seen, c.seenIn);
    }
}

TEST_F(PassageTest, RunningPassesAtDoubleSpeed)
{
    hero->moveType = Man::Run;
    StartPassage();
    EXPECT_DOUBLE_EQ(hall->GetPassPlayer()->GetSpeed(), 2.0);
    EXPECT_DOUBLE_EQ(kitchen->GetPassPlayer()->GetSpeed(), 2.0);
}

TEST_F(PassageTest, WithoutBindingsTheDoorsOwnAnimationsPlayAndTheMissingBindingsAreLogged)
{
    hero->animBindings.erase("wood_door_along_in");
    hero->animBindings.erase("wood_door_along_out");
    MarkLog();
    StartPassage();
    EXPECT_EQ(Playing(*hall->GetPassPlayer()), "door_in");
    EXPECT_EQ(Playing(*kitchen->GetPassPlayer()), "door_out");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Man(Hero)->GetAnim->Cannot find bind wood_door_along_in",
                                                  "Man(Hero)->GetAnim->Cannot find bind wood_door_along_out"}));
}

TEST_F(PassageTest, AnOrderBackIntoTheRoomHeCameFromTurnsThePassageBack)
{
    StartPassage();
    Step();
    // To the hall door's out point, where the passage back leaves him.
    const LocationPoint back(Point2DF(640, 500), "Hall");
    ASSERT_TRUE(hero->GoToPoint(back, Man::NoAction, false));
    Step(2);
    EXPECT_EQ(hall->GetPassPlayer()->GetDirection(), -1);
    EXPECT_EQ(kitchen->GetPassPlayer()->GetDirection(), -1);

    EXPECT_GT(StepToEnd(), 0);
    // Out of the door he went into, facing as that door faces: a door
    // turns only those who come out of its pair.
    EXPECT_EQ(hero->position, back);
    EXPECT_EQ(hero->direction, Man::Right);
    EXPECT_EQ(State(), "Stand");
    ExpectDoorsFree();
}

TEST_F(PassageTest, AnOrderIntoTheTargetRoomKeepsThePassageGoing)
{
    StartPassage();
    Step();
    ASSERT_TRUE(hero->GoToPoint(LocationPoint(Point2DF(300, 500), "Kitchen"), Man::NoAction, false));
    Step();
    EXPECT_EQ(hall->GetPassPlayer()->GetDirection(), 1);
    EXPECT_EQ(StepToEnd(), 1);
    EXPECT_EQ(hero->position, LocationPoint(Point2DF(160, 500), "Kitchen"));
    EXPECT_EQ(hero->wayIndex, -1);
    EXPECT_EQ(hero->destination, LocationPoint(Point2DF(300, 500), "Kitchen"));
    EXPECT_EQ(State(), "Move");
}

TEST_F(PassageTest, ACharacterLeftWithoutAWayStandsAtTheEndInsteadOfWalkingToTheOldPoint)
{
    StartPassage();
    Step();
    hero->ClearWay();
    EXPECT_GT(StepToEnd(), 0);
    EXPECT_EQ(hero->position, LocationPoint(Point2DF(640, 500), "Hall"));
    EXPECT_EQ(State(), "Stand");
    ExpectDoorsFree();
}

TEST_F(PassageTest, DoorSoundsPlayOnTheirFramesForwardAndBackward)
{
    hero->soundFrames["wood_door_along_in_forward"] = 1;
    hero->soundFrames["wood_door_along_in_forward_1"] = 2;
    hero->soundFrames["wood_door_along_in_back"] = 0;
    hero->soundFrames["wood_door_along_out_back"] = 1;
    hero->soundFrames["wood_door_along_out_back_1"] = 7;
    hero->SetWay({hall}, LocationPoint(Point2DF(400, 500), "Kitchen"));
    std::vector<std::string> sounds;
    auto* passage = new RecordingPassage(sounds);
    passage->SetDoors(hall, kitchen);
    MarkLog();
    hero->PushState(passage);
    Step();
    hero->GoToPoint(LocationPoint(Point2DF(500, 500), "Hall"), Man::NoAction, false);
    EXPECT_GT(StepToEnd(), 0);
    EXPECT_EQ(sounds, (std::vector<std::string>{"wood_door_along_in_forward", "wood_door_along_in_forward_1",
                                                "wood_door_along_out_back", "wood_door_along_in_back"}));
    // Only the first lookup of each pair is logged when unbound; the forward
    // out sound is looked up on both forward frames.
    const std::vector<std::string> errors = Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "Man(Hero)->GetSoundInd->Cannot find bind wood_door_along_out_forward"),
              2);
    for (const std::string& e : errors)
        EXPECT_EQ(e.find("_1"), std::string::npos) << e;
}

TEST_F(PassageTest, WhileHePassesBothDoorsAreBusyForOthers)
{
    StartPassage();
    // Another character at the pair door waits; the steered one at the
    // door he entered stops and stands.
    Man* other = AddMan("Other");
    other->position = LocationPoint(Point2DF(140, 500), "Kitchen");
    other->SetWay({kitchen}, LocationPoint(Point2DF(400, 500), "Hall"));
    other->PushState(new ManStand);
    EXPECT_EQ(StateOf(other), "NoName");

    Man* boss = AddMan("Boss");
    boss->controlled = true;
    boss->position = LocationPoint(Point2DF(660, 500), "Hall");
    boss->SetWay({hall}, LocationPoint(Point2DF(400, 500), "Kitchen"));
    boss->PushState(new ManStand);
    EXPECT_EQ(StateOf(boss), "Stand");
    EXPECT_FALSE(boss->wayActive);

    EXPECT_EQ(StepToEnd(), 3);
    Step(1, other);
    EXPECT_EQ(StateOf(other), "ChangeLocation");
    EXPECT_TRUE(hall->IsBusy());
}

TEST_F(PassageTest, ReplacedMidwayHeStandsAtTheOutPointOfTheDoorChosenLast)
{
    // A script's animation replaces the passage after so many updates; an
    // order back into the hall after the first update turns it from the
    // third on.
    struct Case
    {
        int updates;
        bool orderBack;
        LocationPoint at;
        bool early;  // replaced before its first update: an information line
    } cases[] = {
        {0, false, LocationPoint(Point2DF(160, 500), "Kitchen"), true},
        {1, false, LocationPoint(Point2DF(160, 500), "Kitchen"), false},
        {2, true, LocationPoint(Point2DF(160, 500), "Kitchen"), false},
        {3, true, LocationPoint(Point2DF(640, 500), "Hall"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.updates << " updates" << (c.orderBack ? ", ordered back" : ""));
        hero = MakeMan("Hero");
        hero->position = LocationPoint(Point2DF(660, 500), "Hall");
        StartPassage();
        MarkLog();
        for (int i = 0; i < c.updates; ++i)
        {
            Step();
            if (i == 0 && c.orderBack)
                hero->GoToPoint(LocationPoint(Point2DF(500, 500), "Hall"), Man::NoAction, false);
        }
        hero->ChangeState(new ManPlayAnim);
        EXPECT_EQ(hero->position, c.at);
        ExpectDoorsFree();
        // A legal script action: an information line, no error line.
        auto passageLines = [](const std::vector<std::string>& lines) {
            std::vector<std::string> found;
            for (const std::string& line : lines)
                if (line.find("ChangeLocation") != std::string::npos)
                    found.push_back(line);
            return found;
        };
        EXPECT_EQ(passageLines(Infos()),
                  c.early ? std::vector<std::string>{"Man(Hero)->ChangeLocation->passage ended before its first update"}
                          : std::vector<std::string>{});
        EXPECT_EQ(passageLines(Errors()), std::vector<std::string>{});
        // The empty animation ends at once, and the stand walks on.
        EXPECT_EQ(State(), "Move");
    }
}

TEST_F(PassageTest, ADoorWithoutItsPairIsAnErrorAndACleanStand)
{
    Door* broken = GetDoor("broken_door");
    hero->position = LocationPoint(Point2DF(260, 500), "Hall");
    hero->SetWay({broken}, LocationPoint(Point2DF(400, 500), "Kitchen"));
    hero->PushState(new ManStand);
    MarkLog();
    auto* passage = new ManChangeLocation;
    passage->SetDoors(broken, nullptr);
    EXPECT_EQ(passage->GetTargetLocation(), "");
    hero->ChangeState(passage);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Man(Hero)->ChangeLocation->cannot find pair door nowhere of door broken_door"});
    EXPECT_EQ(State(), "Stand");
    EXPECT_FALSE(hero->wayActive);
    EXPECT_FALSE(broken->IsBusy());
    EXPECT_EQ(hero->position, LocationPoint(Point2DF(260, 500), "Hall"));
    Step(3);
    EXPECT_EQ(State(), "Stand");

    // Walking up to such a door ends the same way.
    hero->SetWay({broken}, LocationPoint(Point2DF(400, 500), "Kitchen"));
    Step(3);
    EXPECT_EQ(State(), "Stand");
    EXPECT_FALSE(broken->IsBusy());
    EXPECT_EQ(hero->position, LocationPoint(Point2DF(260, 500), "Hall"));
}
