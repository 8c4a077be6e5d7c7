/*
 * Builds lines and quads as vertex arrays and changes them in place. The constructors lay out
 * positions, texture coordinates and colours by one shared corner order, so index i means the same
 * corner in SetRect, SetUV and the colour loops. Colouring, transforming and moving then run over
 * the first count vertices, which lets the same code serve lines and quads.
 */
#include "engine/graphics/DrawItem.h"

#include <utility>

#include "engine/core/QFString.h"
#include "engine/graphics/Transform.h"

void DrawItem::SetRect(const Rect2D& r)
{
    // Walks round the rectangle: (0, 0) to (10, 5) gives (0, 0), (10, 0), (10, 5), (0, 5). SetUV
    // and FixWinding rely on this order.
    const float xs[4] = {r.x_s, r.x_e, r.x_e, r.x_s};
    const float ys[4] = {r.y_s, r.y_s, r.y_e, r.y_e};
    for (int i = 0; i < 4; ++i)
    {
        vertices[i].x = xs[i];
        vertices[i].y = ys[i];
        vertices[i].z = 0;
    }
}

void DrawItem::SetUV(const Rect2D& uv, int mirror)
{
    float us[4], vs[4];
    switch (mirror)
    {
    case 0:
        us[0] = uv.x_s, us[1] = uv.x_e, us[2] = uv.x_e, us[3] = uv.x_s;
        vs[0] = uv.y_s, vs[1] = uv.y_s, vs[2] = uv.y_e, vs[3] = uv.y_e;
        break;
    // Positions stay as they are and only the u values change sides: with u from 0 to 0.5, corner
    // 0 gets 0.5 and corner 1 gets 0, so the picture appears flipped.
    case 1:
        us[0] = uv.x_e, us[1] = uv.x_s, us[2] = uv.x_s, us[3] = uv.x_e;
        vs[0] = uv.y_s, vs[1] = uv.y_s, vs[2] = uv.y_e, vs[3] = uv.y_e;
        break;
    case 2:
        us[0] = uv.x_s, us[1] = uv.x_e, us[2] = uv.x_e, us[3] = uv.x_s;
        vs[0] = uv.y_e, vs[1] = uv.y_e, vs[2] = uv.y_s, vs[3] = uv.y_s;
        break;
    default:
        throw QFString("Illegal abs_mirror_param");
    }
    for (int i = 0; i < 4; ++i)
    {
        vertices[i].u = us[i];
        vertices[i].v = vs[i];
    }
}

DrawItem::DrawItem(const Rect2D& rect, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3)
{
    SetRect(rect);
    vertices[0].color = c0;
    // The second and third colours cross over here: c1 lands on the corner (x_e, y_e) and c2 on
    // (x_e, y_s).
    vertices[1].color = c2;
    vertices[2].color = c1;
    vertices[3].color = c3;
}

// With count at 2, the loops bounded by count skip vertices 2 and 3, which keep their zero
// defaults.
DrawItem::DrawItem(const Point2DF& from, uint32_t fromColor, const Point2DF& to, uint32_t toColor) : count(Line)
{
    vertices[0].x = from.x;
    vertices[0].y = from.y;
    vertices[0].color = fromColor;
    vertices[1].x = to.x;
    vertices[1].y = to.y;
    vertices[1].color = toColor;
}

DrawItem::DrawItem(Texture* tex, const Rect2D& uv, const Rect2D& rect, int mirror, const Color& color)
    : texture(tex)
{
    SetRect(rect);
    SetUV(uv, mirror);
    for (int i = 0; i < 4; ++i)
        vertices[i].color = color[i];
}

DrawItem::DrawItem(Texture* tex, const Rect2D& uv, int mirror, const Point2DF& size, const Point2DF& position,
                   const Color& color)
    : DrawItem(tex, uv, Rect2D(position, position + size), mirror, color)
{
}

void DrawItem::ApplyColor(const Color& color)
{
    for (int i = 0; i < count; ++i)
        vertices[i].color = MultiplyColors(vertices[i].color, color[i]);
}

void DrawItem::Transform(const ::Transform& t)
{
    for (int i = 0; i < count; ++i)
    {
        Point2DF p = t.Apply(Point2DF(vertices[i].x, vertices[i].y));
        vertices[i].x = p.x;
        vertices[i].y = p.y;
    }
}

void DrawItem::Translate(const Point2DF& offset)
{
    for (int i = 0; i < count; ++i)
    {
        vertices[i].x += offset.x;
        vertices[i].y += offset.y;
    }
}

void DrawItem::FixWinding()
{
    // The determinant is positive for the order SetRect makes: (0, 0), (1, 0), (1, 1) gives 1.
    // Mirrored in x, (0, 0), (-1, 0), (-1, 1) gives -1, and the swap reverses the direction while
    // the outline stays the same. Whole vertices move, so colour and texture coordinates stay with
    // their positions. Meant for quads only, as a line has no vertex 2 in use.
    const DrawVertex& v0 = vertices[0];
    const DrawVertex& v1 = vertices[1];
    const DrawVertex& v2 = vertices[2];
    float determinant = (v0.x - v1.x) * (v0.y - v2.y) - (v0.x - v2.x) * (v0.y - v1.y);
    if (determinant < 0)
        std::swap(vertices[0], vertices[2]);
}
