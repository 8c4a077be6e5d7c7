#pragma once

#include <map>

#include "engine/core/Creater.h"
#include "engine/resources/Loader.h"

// A loader that makes its resources through the creater registered for the
// description's type key (images: "img", "cimg"; animations: "ianim").
template <class T>
class CreaterLoader : public Loader<T>
{
public:
    using ResourceCreater = Creater<T, ResourceCP>;
    // Keyed by the exact, case-sensitive type key; the creaters are not owned.
    using CreaterMap = std::map<QFString, ResourceCreater*>;

    // A key already registered keeps its creater; null is ignored.
    void RegisterCreater(const QFString& key, ResourceCreater* creater)
    {
        if (creater)
            creaters.emplace(key, creater);
    }

    // Null when no creater is registered for the type.
    T* CreateResource(const ResourceCP& description) override
    {
        auto it = creaters.find(description.GetType());
        return it == creaters.end() ? nullptr : it->second->Create(description);
    }

protected:
    CreaterLoader() = default;
    ~CreaterLoader() = default;

private:
    CreaterMap creaters;
};
