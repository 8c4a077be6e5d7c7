/*
 * Gives each resource its name and type at construction, with "Unknown" as the placeholder type
 * that can be replaced later.
 */
#include "engine/resources/Resource.h"

#include "engine/resources/ResourceCP.h"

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
    // "Unknown" becomes "img"; a later call with "cimg" then changes nothing.
    if (type == UnknownType())
        type = newType;
}
