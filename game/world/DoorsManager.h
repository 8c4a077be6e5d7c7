#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/NamedObj.h"
#include "engine/core/NamedObjManager.h"
#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "game/world/Door.h"

class GraphicsLayer;
class TiXmlNode;

// The level's doors by name. Created on first use by GI(); every level load
// deletes it (DeleteInstance) and the next GI() makes a fresh one.
//
// The registry is named "DoorsManager" (the prefix of its messages), uses its
// own factory, deletes its doors when it goes and logs a missing name:
// "Err->DoorsManager->Get-> cannot find obj name = " + name. Names compare
// without regard to case, '/' equal to '\', and every walk over the doors
// follows that order.
//
// Way finding is a breadth-first search over the open doors, without a
// visited set, bounded by the size of its node list; the list lives here and
// is overwritten by every search (window thread only, not reentrant).
class DoorsManager : public NamedObj, public Singleton<DoorsManager>
{
public:
    using Registry = NamedObjManager<Door>;

    // One node of the search: an open door reached, and the index of the
    // node through whose target location it was reached (-1 for a door of
    // the start location).
    struct WayNode
    {
        Door* door;
        int parent;
    };

    // The search gives up once its list holds this many nodes.
    static const int kMaxWayNodes = 1000;

    DoorsManager();
    ~DoorsManager() override = default;

    // Deletes the instance, if any, with its doors; the next GI() makes a
    // new one.
    static void DeleteInstance();

    // Reads the doors file of that name in the current season's folder. A
    // file that does not parse gives no doors; a missing file makes the file
    // source throw.
    void Load(const QFString& fileName);
    // Reads the entries under a Doors element: from its first child named
    // "Door" on, that element and every following sibling element. Nothing
    // for null. A door whose name is taken is logged and dropped (the first
    // one stays).
    void LoadDoors(const TiXmlNode* node);

    // The door of that name; null (and a log line) when missing.
    Door* Get(const QFString& doorName);
    // The first door in name order whose hit test holds, or null.
    Door* GetDoorAtPoint(const Point2DF& levelPoint);
    // Appends every door to the shared draw list; the layer is not used.
    void AddToDrawList(GraphicsLayer* layer = nullptr);

    // Snapshot of every door; every door back to its snapshot.
    void SaveAll();
    void RestoreAll();

    // Appends a node (door, parent) for every open door that stands in that
    // location (exact name), in name order; neither the location's open
    // flag nor the door's busy flag matters.
    void CollectOpenDoors(const QFString& location, int parent);

    // The fewest doors to pass from startLocation to reach targetLocation
    // (targetDoorName "NoName"), or to pass the door targetDoorName. On
    // success the way holds the goal door at index 0 and the door of the
    // start location last. Equal locations: true at once, the way untouched.
    // No way, or the node limit reached: false and an empty way. Names of
    // locations and of the partner door compare exactly; the target door is
    // looked up by the registry, which logs a missing one ("NoName" too).
    bool FindWay(const QFString& targetLocation, const QFString& targetDoorName, const QFString& startLocation,
                 std::vector<Door*>& way);

    const std::vector<WayNode>& GetWayNodes() const { return wayNodes; }

    Registry& GetRegistry() { return registry; }
    Registry::iterator begin() { return registry.begin(); }
    Registry::iterator end() { return registry.end(); }
    size_t Size() const { return registry.Size(); }

private:
    // The search's view of CollectOpenDoors, built once per search: the
    // open doors in name order, grouped by the exact name of their location,
    // and for each the group its passage leads into. Reused from search to
    // search.
    void IndexOpenDoors();
    // The group of that location's open doors; -1 when it has none.
    int FindGroup(const QFString& location) const;
    // Appends a node for every door of the group, up to the node limit.
    void AppendGroup(int group, int parent);

    Registry registry;
    std::vector<WayNode> wayNodes;
    // Per node: the index of its door among openDoors.
    std::vector<int> wayNodeDoors;
    std::vector<Door*> openDoors;
    // Per open door: the group of its to_loc, or -1.
    std::vector<int> passageGroup;
    // Group g holds groupDoors[groupStart[g]] up to groupDoors[groupStart[g + 1]].
    std::vector<int> groupStart;
    std::vector<int> groupDoors;
    // Keys point into the doors' own names, which a search does not change.
    std::unordered_map<std::string_view, int> groupOfLocation;
};
