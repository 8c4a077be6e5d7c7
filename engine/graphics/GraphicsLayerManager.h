#pragma once

#include <vector>

#include "engine/core/NamedObjManager.h"
#include "engine/core/Point2D.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/GraphicsLayer.h"

class Graphics;

// The named graphics layers and the frame list they are drawn into, once a
// frame, lowest priority first. The layers live as long as the manager. Its
// name, which begins its registry's messages, is "ResourceGroupManager".
class GraphicsLayerManager : public Singleton<GraphicsLayerManager>, public NamedObj
{
public:
    GraphicsLayerManager();

    // A new registered layer at position (0, 0); none when the name is taken.
    GraphicsLayer* CreateLayer(const QFString& name, int priority, const Point2DF& size, bool visible,
                               bool autoClear);
    // None, without a report, for a name not registered.
    GraphicsLayer* GetLayer(const QFString& name);
    // The same for a zero-terminated name (the code's own, asked every
    // frame), which is not made a QFString to be looked up.
    GraphicsLayer* GetLayer(const char* name);

    // The frame list (the kernel's MainGraphics); not owned.
    void SetGraphics(Graphics* frame) { graphics = frame; }
    Graphics* GetGraphics() const { return graphics; }

    // Builds the frame from every layer and presents it. When the frame
    // cannot be drawn (the device is lost or was just reset) every layer is
    // emptied instead, whatever its flags, so nothing of it shows later.
    // Throws "GraphicsLayerManager Not initialized" without a frame list.
    void Draw();

private:
    void DrawLayers();

    NamedObjManager<GraphicsLayer> layers;
    Graphics* graphics = nullptr;
    // Lowest priority first; several layers may share a priority: all of
    // them are drawn, in name order (the registry's order) within it. Made
    // again when a layer is made (layers are never removed).
    std::vector<GraphicsLayer*> ordered;
};
