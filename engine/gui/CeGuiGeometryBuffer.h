#pragma once

#include <CEGUI/GeometryBuffer.h>
#include <CEGUI/Quaternion.h>
#include <CEGUI/Rect.h>
#include <CEGUI/Vector.h>
#include <CEGUI/Vertex.h>

#include <vector>

namespace CEGUI {

class CeGuiRender;
class CeGuiTexture;

// The library's geometry of one window (or one text drawn by hand). The
// library sends every image and glyph as a run of six vertices, the two
// triangles of an axis-aligned rectangle; draw() turns each run back into
// one quad, moves it by the buffer's translation, cuts it to the buffer's
// clip region on the CPU (uv and corner colours follow the cut) and hands it
// to the renderer. Translation and clip region are applied at draw time, so
// they may change without the geometry being sent again.
//
// Rotation and pivot are kept but not applied: engine quads are axis-aligned
// and no window of ours rotates. A run that is not an axis-aligned rectangle
// is not drawn (logged once).
class CeGuiGeometryBuffer final : public GeometryBuffer
{
public:
    explicit CeGuiGeometryBuffer(CeGuiRender& owner);

    void draw() const override;
    void setTranslation(const Vector3f& v) override { translation = v; }
    void setRotation(const Quaternion& r) override { rotation = r; }
    void setPivot(const Vector3f& p) override { pivot = p; }
    // In display pixels.
    void setClippingRegion(const Rectf& region) override { clipRegion = region; }
    void appendVertex(const Vertex& vertex) override { appendGeometry(&vertex, 1); }
    void appendGeometry(const Vertex* const vertices, uint count) override;
    void setActiveTexture(Texture* texture) override;
    void reset() override;
    Texture* getActiveTexture() const override;
    uint getVertexCount() const override { return static_cast<uint>(vertices.size()); }
    uint getBatchCount() const override { return static_cast<uint>(batches.size()); }
    void setRenderEffect(RenderEffect* effect) override { renderEffect = effect; }
    RenderEffect* getRenderEffect() override { return renderEffect; }
    // For the vertices appended after the call.
    void setClippingActive(const bool active) override { clippingActive = active; }
    bool isClippingActive() const override { return clippingActive; }

    const Vector3f& GetTranslation() const { return translation; }
    const Rectf& GetClippingRegion() const { return clipRegion; }

private:
    // Vertices of one texture and one clipping state.
    struct Batch
    {
        CeGuiTexture* texture;
        size_t first;
        size_t count;
        bool clip;
    };

    void DrawBatch(const Batch& batch) const;
    void DrawRun(const Vertex* run, const CeGuiTexture* texture, bool clip) const;

    CeGuiRender& renderer;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    CeGuiTexture* activeTexture = nullptr;
    Vector3f translation{0, 0, 0};
    Quaternion rotation;  // identity
    Vector3f pivot{0, 0, 0};
    Rectf clipRegion{0, 0, 0, 0};
    bool clippingActive = true;
    RenderEffect* renderEffect = nullptr;
};

}  // namespace CEGUI
