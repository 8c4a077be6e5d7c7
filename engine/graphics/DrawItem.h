#pragma once

#include <cstdint>

#include "engine/core/Point2D.h"
#include "engine/graphics/Color.h"

class Texture;
class Transform;

// One vertex as the device takes it: position (z always 0), ARGB colour,
// texture coordinates; 24 bytes.
struct DrawVertex
{
    float x = 0;
    float y = 0;
    float z = 0;
    uint32_t color = 0;
    float u = 0;
    float v = 0;
};
static_assert(sizeof(DrawVertex) == 24, "the device reads 24-byte vertices");

// One primitive of a draw list: a line (2 vertices) or a quad (4), with or
// without a texture. Quad vertices run (x_s, y_s), (x_e, y_s), (x_e, y_e),
// (x_s, y_e). Items are plain values.
struct DrawItem
{
    enum Kind
    {
        Line = 2,
        Quad = 4,
    };

    // An untextured quad; corners 0 to 3 take the colours 0, 2, 1, 3.
    DrawItem(const Rect2D& rect, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3);
    // A line.
    DrawItem(const Point2DF& from, uint32_t fromColor, const Point2DF& to, uint32_t toColor);
    // A textured quad over rect; the uv rectangle is laid on the corners by
    // the mirror parameter (0 none, 1 horizontal, 2 vertical; any other value
    // throws "Illegal abs_mirror_param").
    DrawItem(Texture* texture, const Rect2D& uv, const Rect2D& rect, int mirror, const Color& color);
    // The same over the rectangle from position to position + size.
    DrawItem(Texture* texture, const Rect2D& uv, int mirror, const Point2DF& size, const Point2DF& position,
             const Color& color);

    int GetKind() const { return count; }

    // Per channel (c1 * c2) >> 8 with corner i of the colour.
    void ApplyColor(const Color& color);
    void Transform(const ::Transform& transform);
    void Translate(const Point2DF& offset);
    // Exchanges vertices 0 and 2 of a quad whose winding a mirroring
    // transform has turned.
    void FixWinding();

    Texture* texture = nullptr;
    DrawVertex vertices[4];
    int count = 4;

private:
    void SetRect(const Rect2D& rect);
    void SetUV(const Rect2D& uv, int mirror);
};
