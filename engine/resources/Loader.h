#pragma once

#include <iterator>
#include <map>

#include "engine/kernel/Log.h"
#include "engine/resources/LoadCycle.h"
#include "engine/resources/LoaderI.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"

// Keeps the resources of one kind by name (exact, case-sensitive order), makes
// missing ones on request and, when making one fails while the registry's use
// guarantee is on, hands out its fallback resource under the requested name.
// The loader owns what it holds; resource groups decide when it unloads.
template <class T>
class Loader : public LoaderI
{
public:
    using Map = std::map<QFString, T*>;

    T* Find(const QFString& name) override
    {
        auto it = resources.find(name);
        return it == resources.end() ? nullptr : it->second;
    }

    T* FindInGroup(const QFString& name, const QFString& group) override
    {
        return IsInGroup(name, group) ? Find(name) : nullptr;
    }

    T* Get(const QFString& name) override
    {
        if (T* found = Find(name))
            return found;
        return Load(ResourceCP(name));
    }

    T* GetOrLoad(const ResourceCP& description) override
    {
        if (T* found = Find(description.GetName()))
            return found;
        return Load(description);
    }

    T* LoadToGroup(const ResourceCP& description, const QFString& group) override
    {
        return AddToGroup(GetOrLoad(description), group);
    }

    T* LoadToGroup(const QFString& name, const QFString& group) override
    {
        return AddToGroup(Get(name), group);
    }

    void UnloadR(const QFString& name) override
    {
        try
        {
            auto it = resources.find(name);
            if (it == resources.end())
                return;
            T* held = it->second;
            // The fallback object is held under every name it replaced: no
            // entry may outlive it.
            for (auto e = resources.begin(); e != resources.end();)
                e = e->second == held ? resources.erase(e) : std::next(e);
            Resource::CountRelease();
            DestroyResource(held);
        }
        catch (const QFString& e)
        {
            throw "UnloadR->" + name + e;
        }
    }

    void Unload(Resource* resource) override
    {
        if (!resource)
            return;
        T* item = static_cast<T*>(resource);
        // Only the object held under its name leaves the map; another object
        // of the same name (made but never kept) is destroyed on its own.
        if (item->HasName() && Find(item->GetName()) == item)
            UnloadR(item->GetName());
        else
        {
            Resource::CountRelease();
            DestroyResource(item);
        }
    }

    void UnloadFromGroup(const QFString& name, const QFString& group) override
    {
        if (ResourceGroup* g = ResourceGroupManager::GI().GetGroup(group))
            g->Unload(name);
    }

    void UnloadFromGroup(Resource* resource, const QFString& group) override
    {
        if (resource)
            UnloadFromGroup(resource->GetName(), group);
    }

    bool Exists(const QFString& name) override { return Find(name) != nullptr; }
    bool Exists(Resource* resource) override { return resource && Exists(resource->GetName()); }
    bool IsInGroup(Resource* resource, const QFString& group) override
    {
        return resource && IsInGroup(resource->GetName(), group);
    }
    bool IsInGroup(const QFString& name, const QFString& group) override
    {
        ResourceGroup* g = ResourceGroupManager::GI().GetGroup(group);
        return g && g->Has(name);
    }

    // A registered description of the same name wins over the one given.
    T* Load(const ResourceCP& description)
    {
        if (const ResourceCP* registered = ResourceRegistry::GI().FindDescription(description.GetName()))
            return Create(*registered);
        return Create(description);
    }

    T* Create(const ResourceCP& description)
    {
        try
        {
            T* item = CreateOnce(description);
            if (!item)
                throw QFString("Resource not created item == NULL");
            Add(item);
            return item;
        }
        catch (const QFString& e)
        {
            if (inGuarantee)
                throw "Guarantee Load->" + e;
            QFString message = "Load->" + description.GetName() + "->" + e;
            if (!ResourceRegistry::GI().GetUseGuarantee())
                throw message;
            inGuarantee = true;
            LogError(message);
            T* item = nullptr;
            try
            {
                item = GetGuarantee();
            }
            catch (...)
            {
                inGuarantee = false;
                throw;
            }
            inGuarantee = false;
            if (!item)
                throw QFString("Guarantee !!! Resource not created item == NULL");
            // An unnamed (inline) description leaves the shared fallback its
            // own name: named "NoName" it could no longer be unloaded from the
            // names it is held under.
            if (description.GetName() != NamedObj::NoName())
            {
                item->SetName(description.GetName());
                Add(item);
            }
            return item;
        }
    }

    // Keeps an object under its name unless it has none or the name is held.
    void Add(T* item)
    {
        if (item && item->HasName())
            resources.emplace(item->GetName(), item);
    }

    // A resource named by a reference inside another resource's element.
    T* GetByReference(const QFString& N, const QFString& F, const QFString& P, const TiXmlElement* E,
                      const QFString& L, T* D, bool allowDefault)
    {
        ResourceCP description(N, F, P, E, L, D);
        if (description.IsValid())
            return GetOrLoad(description);
        if (allowDefault)
            return D;
        throw QFString("cannot find resourse in node");
    }

    const Map& GetResources() const { return resources; }

    virtual T* CreateResource(const ResourceCP& description) = 0;
    virtual T* GetGuarantee() = 0;
    virtual void DestroyResource(T* resource) { delete resource; }

protected:
    Loader() = default;
    // At exit the loaders drop their maps without destroying what they hold:
    // resources may refer to services that are already gone.
    ~Loader() = default;

    // The usual fallback: an ordinary resource of that name, loaded once and
    // held by the group "Guarante" for the rest of the run.
    T* LoadGuarantee(const QFString& guaranteeName) { return LoadToGroup(guaranteeName, GuaranteeGroup()); }

    static const QFString& GuaranteeGroup()
    {
        // Loaders are used from the level loader thread too.
        static const QFString name = QFString::Lasting("Guarante");
        return name;
    }

private:
    // CreateResource, unless the making of that resource is under way on this
    // thread already (it refers to itself, directly or through others): the
    // repeated request throws up to the load it repeats, which fails with
    // the cycle's text, so that its fallback takes over.
    T* CreateOnce(const ResourceCP& description)
    {
        LoadUnderWay mark(this, description);
        try
        {
            return CreateResource(description);
        }
        catch (const LoadCycle& cycle)
        {
            if (!mark.IsRepeatedBy(cycle))
                throw;
            throw cycle.text;
        }
    }

    T* AddToGroup(T* item, const QFString& group)
    {
        if (item)
            if (ResourceGroup* g = ResourceGroupManager::GI().GetGroup(group))
                g->AddResource(item);
        return item;
    }

    Map resources;
    bool inGuarantee = false;
};
