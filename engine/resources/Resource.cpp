/*
 * Gives a resource its name and loader type and keeps one process-wide release counter, which
 * callers compare to tell whether a resource they looked up earlier may still be used.
 */
#include "engine/resources/Resource.h"

#include "engine/resources/ResourceCP.h"

#include <atomic>

namespace {

std::atomic<uint64_t> releases{0};

}  // namespace

uint64_t Resource::ReleaseCount() { return releases.load(std::memory_order_acquire); }

void Resource::CountRelease() { releases.fetch_add(1, std::memory_order_acq_rel); }

const QFString& Resource::UnknownType()
{
    // Copied by every resource made without a description, on either thread.
    static const QFString unknown = QFString::Lasting("Unknown");
    return unknown;
}

Resource::Resource() : type(UnknownType()) {}

Resource::Resource(const ResourceCP& description) : NamedObj(description.GetName()), type(description.GetType()) {}

void Resource::CollectDependencies(std::set<Resource*>&) {}

void Resource::SetTypeIfUnknown(const QFString& newType)
{
    // Only the unknown type is replaced: a resource already typed "lua" keeps that when called
    // with another type.
    if (type == UnknownType())
        type = newType;
}
