// Way finding through the open doors of the level.
#include "game/world/DoorsManager.h"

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
    openDoorsByLocation.clear();
    for (auto& entry : registry)
    {
        Door* door = entry.second;
        if (door->IsOpen())
            openDoorsByLocation[door->position.location.str()].push_back(door);
    }
}

void DoorsManager::AppendOpenDoors(const QFString& location, int parent)
{
    auto found = openDoorsByLocation.find(location.str());
    if (found == openDoorsByLocation.end())
        return;
    for (Door* door : found->second)
    {
        // Nodes past the limit would never be looked at: the search gives
        // up at the end of the level that reached it. Leaving them out keeps
        // a level of a large door graph from growing without bound.
        if (wayNodes.size() >= static_cast<size_t>(kMaxWayNodes))
            return;
        wayNodes.push_back({door, parent});
    }
}

bool DoorsManager::FindWay(const QFString& targetLocation, const QFString& targetDoorName,
                           const QFString& startLocation, std::vector<Door*>& way)
{
    if (targetLocation == startLocation)
        return true;
    Door* targetDoor = Get(targetDoorName);
    way.clear();
    wayNodes.clear();
    IndexOpenDoors();

    AppendOpenDoors(startLocation, -1);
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
                       (node.parent < 0 || wayNodes[node.parent].door->GetName() != targetDoor->GetToDoor());
            else
                goal = node.door->GetToLocation() == targetLocation;
            if (goal)
            {
                for (int i = static_cast<int>(v); i >= 0; i = wayNodes[i].parent)
                    way.push_back(wayNodes[i].door);
                return true;
            }
            AppendOpenDoors(node.door->GetToLocation(), static_cast<int>(v));
        }
        if (wayNodes.size() >= limit)
            return false;
        levelStart = levelEnd;
    }
}
