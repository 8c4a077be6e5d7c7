#pragma once

#include <CEGUI/Rect.h>
#include <CEGUI/RenderTarget.h>

namespace CEGUI {

// The display as the library's render target: drawing a buffer or a queue
// on it means drawing their quads through the renderer. No imagery is
// cached here.
class CeGuiRenderTarget final : public RenderTarget
{
public:
    explicit CeGuiRenderTarget(const Rectf& area);

    void draw(const GeometryBuffer& buffer) override;
    void draw(const RenderQueue& queue) override;
    void setArea(const Rectf& area) override;
    const Rectf& getArea() const override { return area; }
    bool isImageryCache() const override { return false; }
    void activate() override {}
    void deactivate() override {}
    // Buffers are only moved, never rotated: the point less the buffer's
    // translation.
    void unprojectPoint(const GeometryBuffer& buffer, const Vector2f& in, Vector2f& out) const override;

private:
    Rectf area;
};

}  // namespace CEGUI
