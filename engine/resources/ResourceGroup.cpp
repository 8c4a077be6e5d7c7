/*
 * Holds resources by name and counts a use at the ResourceGroupManager for what it takes in.
 * Loading looks in the group first, then asks the loader registered for the description's type.
 * Unloading drops the map entry and raises the global release counter before the manager releases
 * the resource, since that release may destroy it.
 */
#include "engine/resources/ResourceGroup.h"

#include "engine/kernel/Log.h"
#include "engine/resources/DescriptionList.h"
#include "engine/resources/LoaderI.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"

ResourceGroup::ResourceGroup(const QFString& n) : NamedObj(n) {}

ResourceGroup::~ResourceGroup()
{
    // An exception leaving a destructor would end the program, so a failed release is only logged.
    try
    {
        UnloadAll();
    }
    catch (const QFString& e)
    {
        LogError("ResourceGroup(" + name + ")::UnloadAll->" + e);
    }
}

Resource* ResourceGroup::Find(const QFString& n) const
{
    auto it = resources.find(n);
    return it == resources.end() ? nullptr : it->second;
}

void ResourceGroup::Add(Resource* resource)
{
    // emplace keeps an entry already under this name while AddRef counts regardless, so callers
    // must check Has first.
    resources.emplace(resource->GetName(), resource);
    ResourceGroupManager::GI().AddRef(resource);
}

void ResourceGroup::AddResource(Resource* resource)
{
    if (resource && !Has(resource->GetName()))
        Add(resource);
}

void ResourceGroup::Unload(const QFString& n)
{
    auto it = resources.find(n);
    if (it == resources.end())
        return;
    Resource* resource = it->second;
    resources.erase(it);
    Resource::CountRelease();
    ResourceGroupManager::GI().ReleaseWithDependencies(resource);
}

void ResourceGroup::UnloadAll()
{
    // The map is emptied first so that a failing release leaves no entry
    // pointing at a destroyed resource.
    auto held = std::move(resources);
    resources.clear();
    // One step covers the whole batch; an empty group leaves the counter alone, so unloading it
    // does not outdate earlier lookups.
    if (!held.empty())
        Resource::CountRelease();
    for (auto& entry : held)
        ResourceGroupManager::GI().ReleaseWithDependencies(entry.second);
}

void ResourceGroup::ReadResourceList(const QFString& key, std::vector<ResourceCP>& list)
{
    ReadDescriptionList(key, [&list](const ResourceCP& description) {
        const ResourceCP* registered = ResourceRegistry::GI().FindDescription(description.GetName());
        list.push_back(registered ? *registered : description);
    });
}

Resource* ResourceGroup::GetOrLoad(const ResourceCP& description)
{
    if (Resource* held = Find(description.GetName()))
        return held;
    return Load_(description);
}

Resource* ResourceGroup::Load_(const ResourceCP& description)
{
    try
    {
        LoaderI* loader = ResourceRegistry::GI().FindLoader(description.GetType());
        Resource* resource = loader->GetOrLoad(description);
        if (resource && !Has(resource->GetName()))
            Add(resource);
        return resource;
    }
    catch (const QFString& e)
    {
        LogError("ResourceGroup(" + name + ")::Load_->" + description.GetName() + "->" + e);
        return nullptr;
    }
}

void ResourceGroup::LoadR(const std::vector<ResourceCP>& list, int first, int last, int* counter)
{
    int size = static_cast<int>(list.size());
    // The range is half open: with five entries, first 2 and last 5 load entries 2, 3 and 4, and
    // first equal to last loads nothing.
    if (first > size || first < 0 || last > size || last < 0 || last < first)
        throw QFString("ResourceGroup::LoadR->illegal range");
    for (int i = first; i < last; ++i)
    {
        // Counted before the attempt, so entries that are already held or that give null count
        // too.
        if (counter)
            ++*counter;
        GetOrLoad(list[i]);
    }
}

void ResourceGroup::LoadAll(const std::vector<ResourceCP>& list, int* counter)
{
    LoadR(list, 0, static_cast<int>(list.size()), counter);
}
