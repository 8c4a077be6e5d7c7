#pragma once

#include "engine/core/NamedObj.h"
#include "engine/core/NamedObjManager.h"
#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"

class TiXmlElement;

// How one character passes one door: where he stands to go in and where he
// comes out (both relative to the door's point), the passage animations and
// the danger zones, the numbers of frames at the start of the in animation
// and at the end of the out animation during which others can see him. The
// name is the character's name. A plain value, held by the door.
class DoorManInfo : public NamedObj
{
public:
    DoorManInfo() = default;
    explicit DoorManInfo(const QFString& manName) : NamedObj(manName) {}
    DoorManInfo(const DoorManInfo&) = default;
    DoorManInfo& operator=(const DoorManInfo&) = default;
    ~DoorManInfo() override = default;

    // Reads one "ManInfo" element of a doors file; a missing attribute is
    // logged and takes its default. mirror negates the x of both points (the
    // entries of a door that faces left).
    void Load(const TiXmlElement* element, bool mirror);

    Point2DF out_pos;
    Point2DF in_pos;
    int danger_zone_in = 0;
    int danger_zone_out = 0;
    QFString anim_out = "No Anim";
    QFString anim_in = "No Anim";
};

// The per-character entries of one door: a registry of DoorManInfo that is
// its own factory and copies deeply, so a door's snapshot owns entries of its
// own. A missing name yields null without a report; the entries go with it.
class DoorManInfoManager : public NamedObjManager<DoorManInfo>::Creater
{
public:
    using Registry = NamedObjManager<DoorManInfo>;

    DoorManInfoManager();
    DoorManInfoManager(const DoorManInfoManager& other);
    // Replaces the own entries by copies of the other's, in name order.
    DoorManInfoManager& operator=(const DoorManInfoManager& other);
    ~DoorManInfoManager() override = default;

    // A new entry equal to the given one.
    DoorManInfo* CreateCopy(DoorManInfo* info);
    DoorManInfo* Copy(DoorManInfo* info) override { return CreateCopy(info); }

    // False when the name is taken: the entry is then not kept and the
    // caller still owns it.
    bool Add(DoorManInfo* info) { return registry.Add(info); }
    DoorManInfo* Get(const QFString& manName) { return registry.Get(manName); }

    Registry& GetRegistry() { return registry; }
    Registry::iterator begin() { return registry.begin(); }
    Registry::iterator end() { return registry.end(); }
    Registry::const_iterator begin() const { return registry.begin(); }
    Registry::const_iterator end() const { return registry.end(); }
    size_t Size() const { return registry.Size(); }

private:
    Registry registry;
};
