#pragma once

#include "engine/core/NamedObj.h"
#include "engine/core/NamedObjManager.h"
#include "engine/core/Point2D.h"
#include "engine/core/Singleton.h"
#include "game/world/Thing.h"

class LocationPoint;
class TiXmlNode;

// The things of the current level by name (without regard to case, '/'
// equal to '\'), every iteration in that order. Builds them from the thing
// files the level names, updates and draws them, finds the thing under a
// point and brings them back for a restart. The registry owns the things;
// every level load deletes the manager and makes a new one.
class ThingsManager : public NamedObjManager<Thing>::Creater,
                      public NamedObj,
                      public Singleton<ThingsManager>
{
public:
    ThingsManager();
    ~ThingsManager() override = default;

    // Deletes the instance, if any, with its things; the next GI() makes a
    // new one.
    static void DeleteInstance();

    // The level file's "Things" element (or null): from its first child
    // named "Thing" on, that node and every following one names a thing
    // file. A thing that cannot be made is logged and left out.
    void LoadThings(const TiXmlNode* node);

    // The registry's factory: a thing read from the level folder's
    // "Things\" + name, its snapshot taken.
    Thing* Create(const QFString& thingName) override;

    // Null, with the registry's error line, for a missing name.
    Thing* Get(const QFString& thingName);

    void UpdateAll(double dt);
    // Appends every thing that stands in a location to the draw list.
    void AddToDrawList();
    // Of the hit things with the greatest depth, the first in name order;
    // null when none is hit.
    Thing* GetThingAtPoint(const Point2DF& levelPoint);
    // The first thing whose destination for that character is near the point.
    Thing* GetThingForManAt(const QFString& manName, const LocationPoint& point, const Point2DF& tolerance);
    void RestoreAll();

    NamedObjManager<Thing>& GetThings() { return things; }

private:
    NamedObjManager<Thing> things;
};
