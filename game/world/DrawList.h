#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Singleton.h"

class DrawObject;
class GraphicsLayer;

// The process-wide list of the objects drawn in depth order this frame. The
// level's draw appends every door, then every thing, then every character
// (each manager in its registry's name order) and then draws the list. It
// never owns the objects and is empty between frames.
class DrawList : public SimpleSingleton<DrawList>
{
public:
    void Add(DrawObject* object);

    // Sorts by depth (unstable: equal depths have no defined order), draws
    // each object into the layer, then empties the list.
    void DrawObjectsByDepth(GraphicsLayer& layer);

    void Clear() { objects.clear(); }
    size_t Size() const { return objects.size(); }
    bool IsEmpty() const { return objects.empty(); }
    const std::vector<DrawObject*>& GetObjects() const { return objects; }

private:
    std::vector<DrawObject*> objects;
};
