/*
 * Registers layers by name and composes them into one frame list. Draw insists on a frame list,
 * then DrawLayers sorts the layers by priority, starts the frame, flushes each layer into it and
 * finishes it. FinishFrame is called only for a frame that StartFrame accepted.
 */
#include "engine/graphics/GraphicsLayerManager.h"

#include "engine/graphics/Graphics.h"

GraphicsLayerManager::GraphicsLayerManager() : NamedObj("ResourceGroupManager"), layers("ResourceGroupManager") {}

GraphicsLayer* GraphicsLayerManager::CreateLayer(const QFString& name, int priority, const Point2DF& size,
                                                 bool visible, bool autoClear)
{
    // Looked up before anything is allocated, so a taken name leaves the existing layer untouched.
    if (layers.Find(name))
        return nullptr;
    auto* layer = new GraphicsLayer(name, size, priority, visible, autoClear);
    layers.Insert(layer);
    return layer;
}

GraphicsLayer* GraphicsLayerManager::GetLayer(const QFString& name) { return layers.Get(name); }

void GraphicsLayerManager::Draw()
{
    if (!graphics)
        throw QFString("GraphicsLayerManager Not initialized");
    DrawLayers();
}

void GraphicsLayerManager::DrawLayers()
{
    // The map is a member and keeps last frame's entries; without this every layer would be
    // flushed twice.
    ordered.clear();
    for (auto& entry : layers)
        ordered.emplace(entry.second->GetPriority(), entry.second);

    if (!graphics->StartFrame())
    {
        for (auto& entry : ordered)
            entry.second->Clear();
        return;
    }
    for (auto& entry : ordered)
        entry.second->Flush(graphics);
    graphics->FinishFrame();
}
