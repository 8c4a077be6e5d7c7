#include "engine/resources/LoadCycle.h"

#include <vector>

#include "engine/core/NamedObj.h"
#include "engine/resources/ResourceCP.h"

namespace {

struct UnderWay
{
    const LoaderI* loader;
    QFString key;
    QFString shown;  // in the cycle's text
};

// The loads under way on this thread, outermost first. The level loader
// thread and the window thread each have their own.
thread_local std::vector<UnderWay> underWay;

}  // namespace

LoadUnderWay::LoadUnderWay(const LoaderI* l, const ResourceCP& description) : loader(l)
{
    QFString shown;
    if (description.GetName() != NamedObj::NoName())
    {
        key = description.GetName();
        shown = key;
    }
    else if (!description.GetFileName().IsEmpty())
    {
        key = "file " + description.GetFileName() + " as " + description.GetType();
        shown = description.GetFileName();
    }
    else
        return;
    for (size_t i = 0; i < underWay.size(); ++i)
    {
        if (underWay[i].loader != loader || underWay[i].key != key)
            continue;
        QFString chain;
        for (size_t j = i; j < underWay.size(); ++j)
            chain = chain + underWay[j].shown + "->";
        throw LoadCycle{loader, key, "refers to itself: " + chain + shown};
    }
    underWay.push_back(UnderWay{loader, key, shown});
    marked = true;
}

LoadUnderWay::~LoadUnderWay()
{
    // Marks end in the reverse order of their making.
    if (marked)
        underWay.pop_back();
}

bool LoadUnderWay::IsRepeatedBy(const LoadCycle& cycle) const
{
    return marked && cycle.loader == loader && cycle.key == key;
}
