#pragma once

#include <map>

#include "engine/core/NamedObjManager.h"
#include "engine/core/Singleton.h"
#include "engine/resources/ResourceGroup.h"

class Resource;

// The named resource groups and the use count of every resource: the number
// of group memberships whose closure (the resource and its dependencies)
// contains it. A resource whose count falls to zero is unloaded by the
// loader of its type.
class ResourceGroupManager : public Singleton<ResourceGroupManager>,
                             public NamedObj,
                             public NamedObjManager<ResourceGroup>::Creater
{
public:
    ResourceGroupManager();

    // The group; made on the spot when missing while auto-create is on.
    ResourceGroup* GetGroup(const QFString& name);
    ResourceGroup* CreateGroup(const QFString& name);
    void SetAutoCreate(bool value) { groups.SetAutoCreate(value); }
    bool GetAutoCreate() { return groups.GetAutoCreate() != 0; }
    ResourceGroup* Create(const QFString& name) override;

    void AddRef(Resource* resource);
    void Release(Resource* resource);
    void ReleaseWithDependencies(Resource* resource);

    // The count of a resource, 0 when it has none.
    int GetUseCount(Resource* resource) const;

    // Empties every group, releasing what they hold, and forgets every count
    // left; for tests that start afresh. A release that fails is logged.
    void UnloadAllGroups();

private:
    std::map<Resource*, int> useCounts;
    NamedObjManager<ResourceGroup> groups;
};
