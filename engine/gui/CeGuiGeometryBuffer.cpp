/*
 * Stores the library's vertices in batches and turns them back into quads when drawn. Appending
 * only records: a batch fixes the texture and clipping flag that were current when its vertices
 * came in. Drawing walks the batches in order, once per pass of the render effect, splits each
 * into runs of six and rebuilds one rectangle from each run. Translation, clip region and effect
 * are read only then, so the stored vertices stay untouched and can be drawn again.
 */
#include "engine/gui/CeGuiGeometryBuffer.h"

#include <CEGUI/RenderEffect.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/Color.h"
#include "engine/gui/CeGuiRender.h"
#include "engine/gui/CeGuiTexture.h"
#include "engine/kernel/Log.h"

namespace CEGUI {

namespace {

constexpr size_t kRunVertices = 6;
// How far a vertex may lie from its rectangle's edge and still be a corner.
constexpr float kCornerTolerance = 0.01f;

bool Near(float a, float b) { return std::fabs(a - b) <= kCornerTolerance; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

uint32_t LerpColor(uint32_t a, uint32_t b, float t)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        float channel = Lerp(static_cast<float>((a >> shift) & 0xFF), static_cast<float>((b >> shift) & 0xFF), t);
        result |= static_cast<uint32_t>(channel + 0.5f) << shift;  // rounded; never negative
    }
    return result;
}

// The colour at (fx, fy) of a quad whose corners 0 to 3 (top-left, top-right,
// bottom-right, bottom-left) have the given colours.
uint32_t ColorAt(const Color& corners, float fx, float fy)
{
    // The top and bottom edges are blended across first, then the two results downwards. Corner 3
    // comes before corner 2 because the bottom edge must also run from left to right.
    return LerpColor(LerpColor(corners[0], corners[1], fx), LerpColor(corners[3], corners[2], fx), fy);
}

// The flag is shared by all buffers and never cleared: the same geometry comes back with every
// draw and would otherwise flood the log.
void ReportNonQuad()
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    LogError("GUI geometry that is not an axis-aligned rectangle is not drawn");
}

}  // namespace

CeGuiGeometryBuffer::CeGuiGeometryBuffer(CeGuiRender& owner) : renderer(owner) {}

// Extends the last batch while texture and clipping state stay the same, so twelve vertices with
// texture A and six with B give the batches (first 0, count 12) and (first 12, count 6). Runs are
// counted from the start of a batch, so neither state may change in the middle of a run of six.
// The added vertices must not lie in this buffer's own vector, which may reallocate.
void CeGuiGeometryBuffer::appendGeometry(const Vertex* const added, uint count)
{
    if (batches.empty() || batches.back().texture != activeTexture || batches.back().clip != clippingActive)
        batches.push_back(Batch{activeTexture, vertices.size(), 0, clippingActive});
    vertices.insert(vertices.end(), added, added + count);
    batches.back().count += count;
}

void CeGuiGeometryBuffer::setActiveTexture(Texture* texture)
{
    // Every texture the library holds was made by our renderer.
    activeTexture = static_cast<CeGuiTexture*>(texture);
}

Texture* CeGuiGeometryBuffer::getActiveTexture() const { return activeTexture; }

// Translation, clip region, clipping flag and render effect survive; only the geometry and the
// active texture go.
void CeGuiGeometryBuffer::reset()
{
    vertices.clear();
    batches.clear();
    activeTexture = nullptr;
}

void CeGuiGeometryBuffer::draw() const
{
    // Without an effect there is one plain pass. The effect's post function runs once, after the
    // last pass.
    const int passes = renderEffect ? renderEffect->getPassCount() : 1;
    for (int pass = 0; pass < passes; ++pass)
    {
        if (renderEffect)
            renderEffect->performPreRenderFunctions(pass);
        for (const Batch& batch : batches)
            DrawBatch(batch);
    }
    if (renderEffect)
        renderEffect->performPostRenderFunctions();
}

void CeGuiGeometryBuffer::DrawBatch(const Batch& batch) const
{
    // A texture that has no pixels yet shows nothing; no texture at all means
    // plain colours.
    if (batch.texture && !batch.texture->GetEngineTexture())
        return;
    // A trailing part run (never sent by the library) is left out.
    for (size_t i = 0; i + kRunVertices <= batch.count; i += kRunVertices)
        DrawRun(&vertices[batch.first + i], batch.texture, batch.clip);
}

// Finds each corner by position, so the order of the six vertices is free. Where two triangles
// share a corner, the later vertex's uv and colour win.
void CeGuiGeometryBuffer::DrawRun(const Vertex* run, const CeGuiTexture* texture, bool clip) const
{
    float left = run[0].position.d_x, right = left;
    float top = run[0].position.d_y, bottom = top;
    for (size_t i = 1; i < kRunVertices; ++i)
    {
        left = std::min(left, run[i].position.d_x);
        right = std::max(right, run[i].position.d_x);
        top = std::min(top, run[i].position.d_y);
        bottom = std::max(bottom, run[i].position.d_y);
    }
    if (right - left <= 0 || bottom - top <= 0)
        return;

    // Each vertex names the uv and colour of the corner it stands on.
    float us[4] = {}, vs[4] = {};
    Color colors;
    bool found[4] = {};
    for (size_t i = 0; i < kRunVertices; ++i)
    {
        const Vertex& v = run[i];
        const bool atLeft = Near(v.position.d_x, left), atRight = Near(v.position.d_x, right);
        const bool atTop = Near(v.position.d_y, top), atBottom = Near(v.position.d_y, bottom);
        if ((!atLeft && !atRight) || (!atTop && !atBottom))
        {
            ReportNonQuad();
            return;
        }
        const int corner = atTop ? (atLeft ? 0 : 1) : (atRight ? 2 : 3);
        us[corner] = v.tex_coords.d_x;
        vs[corner] = v.tex_coords.d_y;
        colors[corner] = v.colour_val.getARGB();
        found[corner] = true;
    }
    if (!found[0] || !found[1] || !found[2] || !found[3])
    {
        ReportNonQuad();
        return;
    }

    // From here on everything is in display pixels, the space of the clip region.
    Rect2D dest(left + translation.d_x, top + translation.d_y, right + translation.d_x, bottom + translation.d_y);
    Rect2D uv(us[0], vs[0], us[2], vs[2]);
    if (clip)
    {
        const Rect2D cut(std::max(dest.x_s, clipRegion.left()), std::max(dest.y_s, clipRegion.top()),
                         std::min(dest.x_e, clipRegion.right()), std::min(dest.y_e, clipRegion.bottom()));
        if (cut.x_e <= cut.x_s || cut.y_e <= cut.y_s)
            return;
        if (cut.x_s != dest.x_s || cut.y_s != dest.y_s || cut.x_e != dest.x_e || cut.y_e != dest.y_e)
        {
            // The cut is not empty and lies within dest, so neither side of size is zero. With
            // dest from 10 to 110 and a clip region starting at 60, fx0 is 0.5, and a uv from 0 to
            // 0.2 then starts at 0.1.
            const Point2DF size = dest.GetSize();
            const float fx0 = (cut.x_s - dest.x_s) / size.x, fx1 = (cut.x_e - dest.x_s) / size.x;
            const float fy0 = (cut.y_s - dest.y_s) / size.y, fy1 = (cut.y_e - dest.y_s) / size.y;
            // One colour all over (most text and imagery) stays as it is.
            if (colors[0] != colors[1] || colors[0] != colors[2] || colors[0] != colors[3])
            {
                const Color whole = colors;
                colors = Color(ColorAt(whole, fx0, fy0), ColorAt(whole, fx1, fy0), ColorAt(whole, fx1, fy1),
                               ColorAt(whole, fx0, fy1));
            }
            uv = Rect2D(Lerp(uv.x_s, uv.x_e, fx0), Lerp(uv.y_s, uv.y_e, fy0), Lerp(uv.x_s, uv.x_e, fx1),
                        Lerp(uv.y_s, uv.y_e, fy1));
            dest = cut;
        }
    }
    renderer.DrawQuad(texture ? texture->GetEngineTexture() : nullptr, dest, uv, colors);
}

}  // namespace CEGUI
