// Way finding through the open doors of the level.
#include "game/world/DoorsManager.h"

namespace {

std::string_view View(const QFString& text) { return std::string_view(text.str()); }

}  // namespace

void DoorsManager::CollectOpenDoors(const QFString& location, int parent)
{
    for (auto& entry : registry)
    {
        if (wayNodes.size() >= static_cast<size_t>(kMaxWayNodes))
            return;
        Door* door = entry.second;
        if (door->IsOpen() && door->position.location == location)
            wayNodes.push_back({door, parent});
    }
}

void DoorsManager::IndexOpenDoors()
{
    openDoors.clear();
    groupOfLocation.clear();
    // The group of each open door's own location, in name order.
    std::vector<int> doorGroup;
    for (auto& entry : registry)
    {
        Door* door = entry.second;
        if (!door->IsOpen())
            continue;
        auto inserted = groupOfLocation.emplace(View(door->position.location), static_cast<int>(groupOfLocation.size()));
        openDoors.push_back(door);
        doorGroup.push_back(inserted.first->second);
    }

    // Each group's doors in a row, keeping the name order within a group.
    const size_t groups = groupOfLocation.size();
    groupStart.assign(groups + 1, 0);
    for (int g : doorGroup)
        ++groupStart[static_cast<size_t>(g) + 1];
    for (size_t g = 0; g < groups; ++g)
        groupStart[g + 1] += groupStart[g];
    groupDoors.assign(openDoors.size(), 0);
    std::vector<int> next(groupStart.begin(), groupStart.end() - 1);
    for (size_t i = 0; i < openDoors.size(); ++i)
        groupDoors[static_cast<size_t>(next[static_cast<size_t>(doorGroup[i])]++)] = static_cast<int>(i);

    passageGroup.clear();
    for (Door* door : openDoors)
        passageGroup.push_back(FindGroup(door->GetToLocation()));
}

int DoorsManager::FindGroup(const QFString& location) const
{
    auto found = groupOfLocation.find(View(location));
    return found == groupOfLocation.end() ? -1 : found->second;
}

void DoorsManager::AppendGroup(int group, int parent)
{
    if (group < 0)
        return;
    const size_t end = static_cast<size_t>(groupStart[static_cast<size_t>(group) + 1]);
    for (size_t k = static_cast<size_t>(groupStart[static_cast<size_t>(group)]); k < end; ++k)
    {
        // Nodes past the limit would never be looked at: the search gives
        // up at the end of the level that reached it. Leaving them out keeps
        // a level of a large door graph from growing without bound.
        if (wayNodes.size() >= static_cast<size_t>(kMaxWayNodes))
            return;
        const int id = groupDoors[k];
        wayNodes.push_back({openDoors[static_cast<size_t>(id)], parent});
        wayNodeDoors.push_back(id);
    }
}

bool DoorsManager::FindWay(const QFString& targetLocation, const QFString& targetDoorName,
                           const QFString& startLocation, std::vector<Door*>& way)
{
    if (targetLocation == startLocation)
        return true;
    // "NoName" stands for no target door (a search for the location); it is
    // looked up like any name, so every walk between rooms writes the
    // registry's miss line for it, as authors' log comparisons expect.
    Door* targetDoor = Get(targetDoorName);
    way.clear();
    wayNodes.clear();
    wayNodeDoors.clear();
    IndexOpenDoors();

    AppendGroup(FindGroup(startLocation), -1);
    const size_t limit = static_cast<size_t>(kMaxWayNodes);
    if (wayNodes.size() >= limit)
        return false;

    // Nodes appended while a level is walked form the next level, so the
    // first goal found has the fewest doors.
    size_t levelStart = 0;
    for (;;)
    {
        const size_t levelEnd = wayNodes.size();
        if (levelEnd == levelStart)
            return false;
        for (size_t v = levelStart; v < levelEnd; ++v)
        {
            const WayNode node = wayNodes[v];
            bool goal;
            if (targetDoor)
                // The target door counts unless the way arrives through its
                // own partner.
                goal = node.door == targetDoor &&
                       (node.parent < 0 || wayNodes[static_cast<size_t>(node.parent)].door->GetName() !=
                                               targetDoor->GetToDoor());
            else
                goal = node.door->GetToLocation() == targetLocation;
            if (goal)
            {
                for (int i = static_cast<int>(v); i >= 0; i = wayNodes[static_cast<size_t>(i)].parent)
                    way.push_back(wayNodes[static_cast<size_t>(i)].door);
                return true;
            }
            AppendGroup(passageGroup[static_cast<size_t>(wayNodeDoors[v])], static_cast<int>(v));
        }
        if (wayNodes.size() >= limit)
            return false;
        levelStart = levelEnd;
    }
}
