#pragma once

#include <cstdint>
#include <set>

#include "engine/core/NamedObj.h"

class ResourceCP;

// Something a loader makes from a description: textures, images, animations,
// scripts. The type is the key of the loader that unloads it.
class Resource : public NamedObj
{
public:
    Resource();
    explicit Resource(const ResourceCP& description);
    ~Resource() override = default;

    // Adds the resources this one uses and holds (transitively).
    virtual void CollectDependencies(std::set<Resource*>& dependencies);

    const QFString& GetType() const { return type; }
    // For resources that code makes without a description.
    void SetTypeIfUnknown(const QFString& newType);

    static const QFString& UnknownType();

    // Counts the resources that loaders destroyed and the group memberships
    // dropped, on any thread: a resource found by name while this read n is
    // still the one the same lookup would give while it reads n.
    static uint64_t ReleaseCount();
    static void CountRelease();

protected:
    QFString type;
};
