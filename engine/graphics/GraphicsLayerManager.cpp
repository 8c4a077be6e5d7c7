/*
 * Keeps layers in a registry for lookup by name and in a priority-sorted list for drawing;
 * CreateLayer rebuilds the list from the registry, and Draw, which needs SetGraphics first, walks
 * it.
 */
#include "engine/graphics/GraphicsLayerManager.h"

#include "engine/graphics/Graphics.h"

#include <algorithm>

GraphicsLayerManager::GraphicsLayerManager() : NamedObj("ResourceGroupManager"), layers("ResourceGroupManager") {}

GraphicsLayer* GraphicsLayerManager::CreateLayer(const QFString& name, int priority, const Point2DF& size,
                                                 bool visible, bool autoClear)
{
    if (layers.Find(name))
        return nullptr;
    auto* layer = new GraphicsLayer(name, size, priority, visible, autoClear);
    layers.Insert(layer);
    // Refilled in registry order, not appended to, so the stable sort leaves ties in name order:
    // a, b, c with priorities 5, 0, 5 become b, a, c.
    ordered.clear();
    for (auto& entry : layers)
        ordered.push_back(entry.second);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const GraphicsLayer* a, const GraphicsLayer* b) { return a->GetPriority() < b->GetPriority(); });
    return layer;
}

GraphicsLayer* GraphicsLayerManager::GetLayer(const QFString& name) { return layers.Get(name); }

GraphicsLayer* GraphicsLayerManager::GetLayer(const char* name)
{
    // A miss here still goes through the QFString lookup, which decides the answer.
    if (GraphicsLayer* found = name ? layers.FindText(name) : nullptr)
        return found;
    return GetLayer(QFString(name));
}

void GraphicsLayerManager::Draw()
{
    if (!graphics)
        throw QFString("GraphicsLayerManager Not initialized");
    DrawLayers();
}

void GraphicsLayerManager::DrawLayers()
{
    if (!graphics->StartFrame())
    {
        // Flush would skip invisible layers and keep those without auto-clear filled.
        for (GraphicsLayer* layer : ordered)
            layer->Clear();
        return;
    }
    for (GraphicsLayer* layer : ordered)
        layer->Flush(graphics);
    graphics->FinishFrame();
}
