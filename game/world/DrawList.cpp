#include "game/world/DrawList.h"

#include <algorithm>

#include "game/world/DrawObject.h"

void DrawList::Add(DrawObject* object)
{
    if (object)
        objects.push_back(object);
}

void DrawList::DrawObjectsByDepth(GraphicsLayer& layer)
{
    // Taken out first: the list is empty afterwards even when a draw throws,
    // so no pointer outlives the frame.
    std::vector<DrawObject*> frame;
    frame.swap(objects);
    std::sort(frame.begin(), frame.end(), CompareDrawDepth);
    for (DrawObject* object : frame)
        object->Draw(layer);
    // Keeps the storage for the next frame.
    frame.clear();
    if (objects.empty())
        objects.swap(frame);
}
