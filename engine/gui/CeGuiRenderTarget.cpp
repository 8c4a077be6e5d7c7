/*
 * Passes drawing straight on to the buffers and queues, and keeps the target's area.
 */
#include "engine/gui/CeGuiRenderTarget.h"

#include <CEGUI/GeometryBuffer.h>
#include <CEGUI/RenderQueue.h>

#include "engine/gui/CeGuiGeometryBuffer.h"

namespace CEGUI {

CeGuiRenderTarget::CeGuiRenderTarget(const Rectf& targetArea) : area(targetArea) {}

void CeGuiRenderTarget::draw(const GeometryBuffer& buffer) { buffer.draw(); }

void CeGuiRenderTarget::draw(const RenderQueue& queue) { queue.draw(); }

void CeGuiRenderTarget::setArea(const Rectf& newArea)
{
    // Stored before the event fires, so handlers that call getArea see the new area.
    area = newArea;
    RenderTargetEventArgs args(this);
    fireEvent(EventAreaChanged, args, EventNamespace);
}

void CeGuiRenderTarget::unprojectPoint(const GeometryBuffer& buffer, const Vector2f& in, Vector2f& out) const
{
    // With a translation of (100, 50), the point (120, 60) becomes (20, 10).
    out = in;
    if (const auto* ours = dynamic_cast<const CeGuiGeometryBuffer*>(&buffer))
    {
        out.d_x -= ours->GetTranslation().d_x;
        out.d_y -= ours->GetTranslation().d_y;
    }
}

}  // namespace CEGUI
