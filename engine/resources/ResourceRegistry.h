#pragma once

#include <map>

#include "engine/core/NameCompare.h"
#include "engine/resources/ResourceCP.h"

class LoaderI;

// Loaders by type key and the engine's known descriptions by name; both keyed
// without regard to case, the first registration of a key winning.
class ResourceRegistry
{
public:
    static ResourceRegistry& GI();

    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;

    // With it on, a loader that cannot make a resource hands out its
    // fallback instead of failing.
    void SetUseGuarantee(bool value) { useGuarantee = value; }
    bool GetUseGuarantee() const { return useGuarantee; }

    void RegisterLoader(const QFString& key, LoaderI* loader);
    // Throws "cannot find loader resourse_type = " + key.
    LoaderI* FindLoader(const QFString& key) const;

    const ResourceCP* FindDescription(const QFString& name) const;
    // Registers every description of a description list ("Resources").
    void ReadDescriptionFile(const QFString& key);

    // Drops every loader and description; for tests that start afresh.
    void Clear();

private:
    ResourceRegistry() = default;

    bool useGuarantee = false;
    std::map<QFString, LoaderI*, NameLess> loaders;
    std::map<QFString, ResourceCP, NameLess> descriptions;
};

// Reads a description list into the registry (the cursor's list, for one).
void LoadResourceDescriptions(const QFString& key);

