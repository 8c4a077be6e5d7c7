#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/game/world/DoorsFixture.h"

namespace {

struct DoorSpec
{
    std::string name;
    std::string location;
    std::string toLocation;
    std::string toDoor;
    bool open;
};

std::string DoorElement(const DoorSpec& d)
{
    return "<Door name=\"" + d.name + "\" type=\"wood\" x=\"10\" y=\"20\" loc=\"" + d.location +
           "\" z=\"0\" mouse_x=\"0\" mouse_y=\"0\" dimention_x=\"10\" dimention_y=\"10\" to_loc=\"" + d.toLocation +
           "\" to_door=\"" + d.toDoor + "\" anim_close=\"open_anim\" anim_lock=\"lock_anim\" direction=\"Right\"/>";
}

class WayFindingTest : public doorstest::DoorsTest
{
protected:
    static void Build(const std::vector<DoorSpec>& doors)
    {
        DoorsManager::DeleteInstance();
        std::string text = "<Doors>";
        for (const DoorSpec& d : doors)
            text += DoorElement(d);
        LoadDoors(text + "</Doors>");
        for (const DoorSpec& d : doors)
            if (d.open)
                Get(d.name.c_str())->SetOpen(true);
    }

    // The names of the way's doors, goal first.
    static std::vector<std::string> Names(const std::vector<Door*>& way)
    {
        std::vector<std::string> names;
        for (Door* d : way)
            names.push_back(d->GetName().str());
        return names;
    }

    // The way found, or {"(none)"}.
    static std::vector<std::string> Way(const char* targetLocation, const char* targetDoor, const char* start)
    {
        std::vector<Door*> way;
        if (!DoorsManager::GI().FindWay(targetLocation, targetDoor, start, way))
        {
            EXPECT_TRUE(way.empty());
            return {"(none)"};
        }
        return Names(way);
    }

    using Names_ = std::vector<std::string>;
};

// The search as plainly written: every level scans the whole registry, and
// nothing stops a level from growing.
bool ReferenceWay(const QFString& targetLocation, const QFString& targetDoorName, const QFString& start,
                  std::vector<Door*>& way)
{
    if (targetLocation == start)
        return true;
    DoorsManager::Registry& doors = DoorsManager::GI().GetRegistry();
    Door* target = doors.Find(targetDoorName);
    way.clear();
    std::vector<std::pair<Door*, int>> nodes;
    auto collect = [&](const QFString& location, int parent) {
        for (auto& e : doors)
            if (e.second->IsOpen() && e.second->position.location == location)
                nodes.push_back({e.second, parent});
    };
    collect(start, -1);
    if (nodes.size() >= 1000)
        return false;
    size_t levelStart = 0;
    for (;;)
    {
        size_t levelEnd = nodes.size();
        if (levelEnd == levelStart)
            return false;
        for (size_t v = levelStart; v < levelEnd; ++v)
        {
            Door* door = nodes[v].first;
            int parent = nodes[v].second;
            bool goal = target ? door == target && (parent < 0 || nodes[parent].first->GetName() != target->GetToDoor())
                               : door->GetToLocation() == targetLocation;
            if (goal)
            {
                for (int i = static_cast<int>(v); i >= 0; i = nodes[i].second)
                    way.push_back(nodes[i].first);
                return true;
            }
            collect(door->GetToLocation(), static_cast<int>(v));
        }
        if (nodes.size() >= 1000)
            return false;
        levelStart = levelEnd;
    }
}

}  // namespace

TEST_F(WayFindingTest, TheSameLocationNeedsNoDoor)
{
    Build({{"d1", "A", "B", "d2", true}, {"d2", "B", "A", "d1", true}});
    std::vector<Door*> way = {Get("d2")};
    EXPECT_TRUE(DoorsManager::GI().FindWay("A", "NoName", "A", way));
    EXPECT_EQ(Names(way), Names_{"d2"});
}

TEST_F(WayFindingTest, WaysAreListedGoalFirst)
{
    Build({{"d1", "A", "B", "d2", true}, {"d2", "B", "A", "d1", true}, {"b1", "B", "C", "c1", true},
           {"c1", "C", "B", "b1", false}});
    EXPECT_EQ(Way("B", "NoName", "A"), Names_{"d1"});
    EXPECT_EQ(Way("A", "NoName", "B"), Names_{"d2"});
    EXPECT_EQ(Way("C", "NoName", "A"), (Names_{"b1", "d1"}));
    // c1 is locked: there is no way back from C.
    EXPECT_EQ(Way("A", "NoName", "C"), Names_{"(none)"});
    EXPECT_TRUE(DoorsManager::GI().GetWayNodes().empty());
    // Location names compare exactly.
    EXPECT_EQ(Way("c", "NoName", "A"), Names_{"(none)"});
    EXPECT_EQ(Way("B", "NoName", "a"), Names_{"(none)"});
    // The target door is looked up through the registry, which reports a
    // miss: "NoName", no target door, once per search between locations (the
    // search then looks for the location, which "NoName" names none of), and
    // a named target door that no door has. A search within one location
    // looks nothing up.
    const size_t before = log.Lines().size();
    EXPECT_EQ(Way("NoName", "NoName", "A"), Names_{"(none)"});
    EXPECT_EQ(Way("B", "nowhere", "A"), Names_{"d1"});
    std::vector<Door*> same;
    EXPECT_TRUE(DoorsManager::GI().FindWay("A", "NoName", "A", same));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
              (std::vector<std::string>{"Err->DoorsManager->Get-> cannot find obj name = NoName",
                                        "Err->DoorsManager->Get-> cannot find obj name = nowhere"}));
}

TEST_F(WayFindingTest, ALockedWayEndsAtTheNodeLimit)
{
    // a1 and its partner go back and forth between A and B; b1 is locked.
    Build({{"a1", "A", "B", "a2", true}, {"a2", "B", "A", "a1", true}, {"b1", "B", "C", "c1", false}});
    EXPECT_EQ(Way("C", "NoName", "A"), Names_{"(none)"});
    EXPECT_EQ(DoorsManager::GI().GetWayNodes().size(), static_cast<size_t>(DoorsManager::kMaxWayNodes));
}

TEST_F(WayFindingTest, TheTargetDoorIsNotReachedThroughItsOwnPartner)
{
    std::vector<DoorSpec> doors = {{"a1", "A", "B", "a2", true}, {"a2", "B", "A", "a1", true},
                                   {"T", "B", "C", "P", true},   {"P", "C", "B", "T", true}};
    Build(doors);
    EXPECT_EQ(Way("NoName", "T", "A"), (Names_{"T", "a1"}));
    // Through P and then T is no way through T: the search goes round by A.
    EXPECT_EQ(Way("NoName", "T", "C"), (Names_{"T", "a1", "a2", "P"}));
    // The target door's name is looked up as registries do, without case.
    EXPECT_EQ(Way("NoName", "t", "A"), (Names_{"T", "a1"}));
    // A target door in the start location is the way itself.
    EXPECT_EQ(Way("NoName", "T", "B"), Names_{"T"});

    // The partner's name compares exactly: "p" is not P.
    doors[2].toDoor = "p";
    Build(doors);
    EXPECT_EQ(Way("NoName", "T", "C"), (Names_{"T", "P"}));
}

TEST_F(WayFindingTest, OnlyOpenDoorsCountWhereverTheyStand)
{
    // "Cellar" is a closed location; its open door is used all the same. A
    // busy door is used too.
    Build({{"down", "Room", "Cellar", "up", false}, {"up", "Cellar", "Room", "down", true}});
    Get("up")->SetBusy(true);
    EXPECT_EQ(Way("Room", "NoName", "Cellar"), Names_{"up"});
    // The start has no open door: no way, and nothing was searched.
    EXPECT_EQ(Way("Cellar", "NoName", "Room"), Names_{"(none)"});
    EXPECT_TRUE(DoorsManager::GI().GetWayNodes().empty());
}

TEST_F(WayFindingTest, CollectOpenDoorsAppendsTheOpenDoorsOfALocationInNameOrder)
{
    Build({{"z", "A", "B", "", true}, {"M", "A", "B", "", true}, {"b", "A", "B", "", false}, {"c", "a", "B", "", true},
           {"d", "B", "A", "", true}});
    DoorsManager& manager = DoorsManager::GI();
    manager.CollectOpenDoors("A", 7);
    const auto& nodes = manager.GetWayNodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].door, Get("M"));
    EXPECT_EQ(nodes[1].door, Get("z"));
    EXPECT_EQ(nodes[0].parent, 7);
}

TEST_F(WayFindingTest, ALevelOfAManyDoorGraphStopsAtTheLimit)
{
    // 999 doors from S to H and 1000 back: written plainly, the second level
    // would hold 999 * 1000 nodes before the limit is looked at.
    std::vector<DoorSpec> doors;
    for (int i = 0; i < 999; ++i)
        doors.push_back({"s" + std::to_string(i), "S", "H", "", true});
    for (int i = 0; i < 1000; ++i)
        doors.push_back({"h" + std::to_string(i), "H", "S", "", true});
    Build(doors);
    EXPECT_EQ(Way("X", "NoName", "S"), Names_{"(none)"});
    EXPECT_EQ(DoorsManager::GI().GetWayNodes().size(), static_cast<size_t>(DoorsManager::kMaxWayNodes));
    // One level short of the limit a way is found as before.
    EXPECT_EQ(Way("H", "NoName", "S"), Names_{"s0"});
    // A start location with the limit's number of doors gives up at once.
    EXPECT_EQ(Way("X", "NoName", "H"), Names_{"(none)"});
    EXPECT_EQ(DoorsManager::GI().GetWayNodes().size(), static_cast<size_t>(DoorsManager::kMaxWayNodes));
}

TEST_F(WayFindingTest, RandomGraphsGiveTheWaysOfThePlainSearch)
{
    const char* locations[] = {"A", "B", "C", "D", "a"};
    std::mt19937 random(11);
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    int found = 0;
    for (int graph = 0; graph < 150; ++graph)
    {
        SCOPED_TRACE(graph);
        const int count = 1 + pick(14);
        std::vector<DoorSpec> doors;
        for (int i = 0; i < count; ++i)
            doors.push_back({"d" + std::to_string(i), locations[pick(5)], locations[pick(5)],
                             pick(6) == 0 ? "D" + std::to_string(pick(count)) : "d" + std::to_string(pick(count)),
                             pick(10) < 7});
        Build(doors);
        for (int query = 0; query < 10; ++query)
        {
            const QFString start = locations[pick(5)];
            const bool byDoor = pick(3) == 0;
            const QFString targetLocation = byDoor ? "NoName" : locations[pick(5)];
            const QFString targetDoor = byDoor ? QFString(("d" + std::to_string(pick(count))).c_str()) : "NoName";
            std::vector<Door*> want;
            std::vector<Door*> got;
            const bool expected = ReferenceWay(targetLocation, targetDoor, start, want);
            ASSERT_EQ(DoorsManager::GI().FindWay(targetLocation, targetDoor, start, got), expected)
                << start.str() << " -> " << targetLocation.str() << " / " << targetDoor.str();
            EXPECT_EQ(got, want);
            found += expected && !want.empty();
        }
    }
    // The graphs are not all without ways.
    EXPECT_GT(found, 100);
}
