#pragma once

#include "engine/core/NamedObj.h"
#include "engine/core/NamedObjManager.h"
#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "game/world/Location.h"

class GraphicsLayer;
class TiXmlNode;

// The level's locations by name. Created on first use by GI(); every level
// load deletes it (DeleteInstance) and the next GI() makes a fresh one.
//
// The registry is named "LocationManager" (the prefix of its messages), uses
// its own factory (no create or copy), deletes its locations when it goes and
// logs a missing name: "Err->LocationManager->Get-> cannot find obj name = "
// + name. Names compare without regard to case, '/' equal to '\', and every
// walk over the locations follows that order.
//
// The other world registries follow the same scheme (registry name, factory,
// report mode of a missing name):
//   MansManager    "MansManager"    the manager creates, no copy   getMode 3
//   ThingsManager  "ThingsManager"  the manager creates, no copy   getMode 3
//   DoorsManager   "DoorsManager"   own factory                    getMode 3
//   DoorManInfo    "NoName"         copies (CreateCopy), no create getMode 2,
//                                   extra flag set (deep copies)
// All keep the other defaults: delete on destroy, no auto-create, createMode 3.
class LocationManager : public NamedObj, public Singleton<LocationManager>
{
public:
    using Registry = NamedObjManager<Location>;

    LocationManager();
    ~LocationManager() override = default;

    // Deletes the instance, if any, with its locations; the next GI() makes
    // a new one.
    static void DeleteInstance();

    // Reads the locations file of that name in the current season's folder.
    // A file that does not parse gives no locations; a missing file makes the
    // file source throw.
    void Load(const QFString& fileName);
    // Reads the entries under a Locations element; nothing for null.
    void LoadLocations(const TiXmlNode* node);

    // The location of that name; null (and a log line) when missing.
    Location* Get(const QFString& locationName);
    // The first location, in name order, whose rectangle contains the level
    // point, open or not; null when none does.
    Location* GetLocationAtPoint(const Point2DF& p);

    void DrawAll(GraphicsLayer* layer);
    // Snapshot of every location; every location back to its snapshot.
    void SaveAll();
    void RestoreAll();

    Registry& GetRegistry() { return registry; }
    Registry::iterator begin() { return registry.begin(); }
    Registry::iterator end() { return registry.end(); }
    size_t Size() const { return registry.Size(); }

private:
    Registry registry;
};
