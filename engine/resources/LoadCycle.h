#pragma once

#include "engine/core/QFString.h"

class LoaderI;
class ResourceCP;

// A request for a resource whose making is still under way on this thread:
// the resource refers to itself, directly or through others, and making it
// again would recurse without end. Thrown by the repeated request and caught
// by the load it repeats, which then fails with text.
struct LoadCycle
{
    const LoaderI* loader;
    QFString key;
    // "refers to itself: " + the loads under way from the repeated one on,
    // joined by "->", + "->" + the repeated one again.
    QFString text;
};

// Marks one load as under way on this thread for the object's lifetime; a
// mark of the same loader and resource under way already throws LoadCycle.
// A resource is known by its name; one without a name ("NoName") by its file
// and type, since its file would be read again the same way. Inline elements
// without a name are not marked: they lie inside the element that refers to
// them, so their nesting ends.
class LoadUnderWay
{
public:
    LoadUnderWay(const LoaderI* loader, const ResourceCP& description);
    ~LoadUnderWay();
    LoadUnderWay(const LoadUnderWay&) = delete;
    LoadUnderWay& operator=(const LoadUnderWay&) = delete;

    // Whether cycle came back to this load.
    bool IsRepeatedBy(const LoadCycle& cycle) const;

private:
    const LoaderI* loader;
    QFString key;
    bool marked = false;
};
