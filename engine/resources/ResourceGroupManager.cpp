/*
 * AddRef and ReleaseWithDependencies are a pair: the first raises the counts over a resource's
 * closure, the second lowers them, and Release turns a zero into an unload through the loader
 * found in ResourceRegistry. A resource must have the same dependencies at both calls, or the
 * counts drift.
 */
#include "engine/resources/ResourceGroupManager.h"

#include <set>

#include "engine/kernel/Log.h"
#include "engine/resources/LoaderI.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceRegistry.h"

ResourceGroupManager::ResourceGroupManager() : NamedObj("ResourceGroupManager"), groups("ResourceGroupManager")
{
    groups.SetCreater(this);
}

ResourceGroup* ResourceGroupManager::GetGroup(const QFString& name) { return groups.Get(name); }

ResourceGroup* ResourceGroupManager::CreateGroup(const QFString& name) { return groups.CreateAndAdd(name); }

ResourceGroup* ResourceGroupManager::Create(const QFString& name) { return new ResourceGroup(name); }

void ResourceGroupManager::AddRef(Resource* resource)
{
    if (!resource)
        return;
    // The set counts a dependency once however many paths lead to it. If A and C both need B,
    // AddRef on each gives A 1, C 1 and B 2; ReleaseWithDependencies on A then unloads A and
    // leaves B at 1.
    std::set<Resource*> closure;
    resource->CollectDependencies(closure);
    closure.insert(resource);
    for (Resource* r : closure)
        ++useCounts[r];
}

void ResourceGroupManager::Release(Resource* resource)
{
    auto it = useCounts.find(resource);
    if (it == useCounts.end())
        return;
    if (--it->second > 0)
        return;
    // The type is read while the resource still exists; after Unload the pointer serves only as a
    // map key.
    LoaderI* loader = ResourceRegistry::GI().FindLoader(resource->GetType());
    loader->Unload(resource);
    useCounts.erase(resource);
}

void ResourceGroupManager::ReleaseWithDependencies(Resource* resource)
{
    if (!resource)
        return;
    // Collected before anything is destroyed.
    std::set<Resource*> dependencies;
    resource->CollectDependencies(dependencies);
    Release(resource);
    for (Resource* r : dependencies)
        Release(r);
}

int ResourceGroupManager::GetUseCount(Resource* resource) const
{
    auto it = useCounts.find(resource);
    return it == useCounts.end() ? 0 : it->second;
}

void ResourceGroupManager::UnloadAllGroups()
{
    for (auto& entry : groups)
    {
        try
        {
            entry.second->UnloadAll();
        }
        catch (const QFString& e)
        {
            LogError("ResourceGroup(" + entry.second->GetName() + ")::UnloadAll->" + e);
        }
    }
    useCounts.clear();
}
