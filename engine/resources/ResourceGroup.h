#pragma once

#include <map>
#include <vector>

#include "engine/core/NameCompare.h"
#include "engine/core/NamedObj.h"
#include "engine/resources/ResourceCP.h"

class Resource;

// A named set of resources in use. Each membership is one counted use of the
// resource and of everything it depends on; emptying the group releases
// them, and what nothing else holds is destroyed by its loader.
class ResourceGroup : public NamedObj
{
public:
    explicit ResourceGroup(const QFString& name);
    ~ResourceGroup() override;

    Resource* Find(const QFString& name) const;
    bool Has(const QFString& name) const { return Find(name) != nullptr; }

    // Takes a resource whose name is not held yet, counting it.
    void Add(Resource* resource);
    // Add, unless a resource of that name is held (then nothing is counted).
    void AddResource(Resource* resource);
    void Unload(const QFString& name);
    void UnloadAll();

    // Appends the descriptions of a list, the registry's own description
    // standing in for an entry of the same name. Nothing is loaded.
    void ReadResourceList(const QFString& key, std::vector<ResourceCP>& list);

    Resource* GetOrLoad(const ResourceCP& description);
    // Loads through the description's loader and takes the result; a failure
    // is logged and gives null.
    Resource* Load_(const ResourceCP& description);
    // Loads descriptions first to last - 1, adding 1 to *counter before each.
    void LoadR(const std::vector<ResourceCP>& list, int first, int last, int* counter);
    void LoadAll(const std::vector<ResourceCP>& list, int* counter);

    size_t Size() const { return resources.size(); }

private:
    std::map<QFString, Resource*, NameLess> resources;
};
