#pragma once

#include "engine/core/QFString.h"

class Resource;
class ResourceCP;

// A loader as the registry and the resource groups see it: found by type key,
// it makes, finds and unloads resources of one kind.
class LoaderI
{
public:
    virtual Resource* Find(const QFString& name) = 0;
    virtual Resource* FindInGroup(const QFString& name, const QFString& group) = 0;
    virtual Resource* Get(const QFString& name) = 0;
    virtual Resource* GetOrLoad(const ResourceCP& description) = 0;
    virtual Resource* LoadToGroup(const ResourceCP& description, const QFString& group) = 0;
    virtual Resource* LoadToGroup(const QFString& name, const QFString& group) = 0;
    virtual void UnloadR(const QFString& name) = 0;
    virtual void Unload(Resource* resource) = 0;
    virtual void UnloadFromGroup(const QFString& name, const QFString& group) = 0;
    virtual void UnloadFromGroup(Resource* resource, const QFString& group) = 0;
    virtual bool Exists(const QFString& name) = 0;
    virtual bool Exists(Resource* resource) = 0;
    virtual bool IsInGroup(Resource* resource, const QFString& group) = 0;
    virtual bool IsInGroup(const QFString& name, const QFString& group) = 0;

protected:
    ~LoaderI() = default;
};
