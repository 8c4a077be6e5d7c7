/*
 * Holds the lookup tables that turn a resource type into its loader and a resource name into its
 * description, in one instance shared by the whole program. Registration has to come before the
 * lookup: a missing loader throws, while a missing description gives null.
 */
#include "engine/resources/ResourceRegistry.h"

#include "engine/resources/DescriptionList.h"

ResourceRegistry& ResourceRegistry::GI()
{
    static ResourceRegistry instance;
    return instance;
}

void ResourceRegistry::RegisterLoader(const QFString& key, LoaderI* loader)
{
    loaders.emplace(key, loader);
}

LoaderI* ResourceRegistry::FindLoader(const QFString& key) const
{
    auto it = loaders.find(key);
    if (it == loaders.end())
        throw "cannot find loader resourse_type = " + key;
    return it->second;
}

const ResourceCP* ResourceRegistry::FindDescription(const QFString& name) const
{
    auto it = descriptions.find(name);
    // The pointer leads into the map itself: later registrations leave it valid, Clear does not.
    return it == descriptions.end() ? nullptr : &it->second;
}

void ResourceRegistry::ReadDescriptionFile(const QFString& key)
{
    ReadDescriptionList(key, [this](const ResourceCP& description) {
        descriptions.emplace(description.GetName(), description);
    });
}

void ResourceRegistry::Clear()
{
    loaders.clear();
    descriptions.clear();
    useGuarantee = false;
}

void LoadResourceDescriptions(const QFString& key) { ResourceRegistry::GI().ReadDescriptionFile(key); }
