#include "engine/gui/GuiWindowLayer.h"

#include <CEGUI/GeometryBuffer.h>
#include <CEGUI/RenderingContext.h>
#include <CEGUI/RenderingSurface.h>
#include <CEGUI/Window.h>

#include "engine/gui/CeGuiRender.h"

namespace {

// Parents before children, as the library draws them.
void DrawTree(CEGUI::Window* window)
{
    if (!window->isEffectiveVisible())
        return;
    CEGUI::GeometryBuffer& geometry = window->getGeometryBuffer();
    geometry.draw();
    CEGUI::RenderingContext context;
    window->getRenderingContext(context);
    if (context.surface)
        context.surface->removeGeometryBuffer(context.queue, geometry);
    for (size_t i = 0; i < window->getChildCount(); ++i)
        DrawTree(window->getChildAtIdx(i));
}

}  // namespace

void DrawGuiWindowIntoLayer(CEGUI::Window* window, GraphicsLayer* layer)
{
    if (!window || !layer || !window->isEffectiveVisible())
        return;
    CEGUI::CeGuiRender& renderer = CEGUI::CeGuiRender::GI();
    GraphicsLayer* previousLayer = renderer.GetGraphicsLayer();
    const bool previousQueueing = renderer.isQueueingEnabled();
    // Rendering buffers the geometry that is out of date and queues every
    // buffer for the library's surface; DrawTree takes them out again.
    window->render();
    renderer.SetGraphicsLayer(layer);
    renderer.setQueueingEnabled(false);
    DrawTree(window);
    renderer.setQueueingEnabled(previousQueueing);
    renderer.SetGraphicsLayer(previousLayer);
}
