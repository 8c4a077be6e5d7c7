/*
 * Cuts textured triangles so that each resulting piece has coordinates within one copy of the
 * texture. Screen vertices become corners with float colour channels, pass through half-plane
 * clips that interpolate position, coordinates and colour together, and leave as a triangle fan
 * packed back into screen vertices. The two entry points share this path but no state: one cuts
 * along whole-number cells and shifts the pieces back, the other scales first and cuts at the far
 * edges. Results are appended to the caller's vector, whose earlier contents stay.
 */
#include "platform/d3d9/TextureWrap.h"

#include <algorithm>
#include <cmath>

namespace platform::d3d9 {
namespace {

// A vertex with its colour apart, for interpolation.
struct Corner
{
    float x, y, u, v;
    float channel[4];  // a, r, g, b
};

Corner FromScreen(const ScreenVertex& s)
{
    Corner c{s.x, s.y, s.u, s.v, {}};
    // The highest byte comes first: 0x80FF4000 gives 128, 255, 64, 0.
    for (int i = 0; i < 4; ++i)
        c.channel[i] = float((s.diffuse >> (24 - 8 * i)) & 0xFF);
    return c;
}

ScreenVertex ToScreen(const Corner& c, float shiftU, float shiftV)
{
    D3DCOLOR colour = 0;
    for (int i = 0; i < 4; ++i)
    {
        long byte = std::lround(c.channel[i]);
        colour |= D3DCOLOR(std::clamp(byte, 0L, 255L)) << (24 - 8 * i);
    }
    // Rounding may leave a cut a hair outside its cell.
    return ScreenVertex{c.x, c.y, colour, std::clamp(c.u - shiftU, 0.0f, 1.0f), std::clamp(c.v - shiftV, 0.0f, 1.0f)};
}

Corner Between(const Corner& a, const Corner& b, float t)
{
    Corner c;
    c.x = a.x + (b.x - a.x) * t;
    c.y = a.y + (b.y - a.y) * t;
    c.u = a.u + (b.u - a.u) * t;
    c.v = a.v + (b.v - a.v) * t;
    for (int i = 0; i < 4; ++i)
        c.channel[i] = a.channel[i] + (b.channel[i] - a.channel[i]) * t;
    return c;
}

// Keeps the part of the polygon where sign * (coordinate - limit) >= 0,
// coordinate being u (onU) or v.
std::vector<Corner> Clip(const std::vector<Corner>& polygon, bool onU, float limit, float sign)
{
    // Corners keep their order, so the winding survives. An empty polygon skips the loop, and with
    // it the modulo by n.
    std::vector<Corner> kept;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Corner& a = polygon[i];
        const Corner& b = polygon[(i + 1) % n];
        const float da = sign * ((onU ? a.u : a.v) - limit);
        const float db = sign * ((onU ? b.u : b.v) - limit);
        if (da >= 0)
            kept.push_back(a);
        // The edge crosses the limit only when the signs differ, so da - db cannot be zero here.
        // From u 0.5 to 1.5 with limit 1 and sign 1, da is -0.5 and db 0.5, so t is 0.5 and the
        // new corner lies at u = 1.
        if ((da >= 0) != (db >= 0))
            kept.push_back(Between(a, b, da / (da - db)));
    }
    return kept;
}

void AppendClamped(const ScreenVertex (&triangle)[3], std::vector<ScreenVertex>& out)
{
    for (const ScreenVertex& s : triangle)
    {
        ScreenVertex c = s;
        // Clamping alone would let a NaN through, as its comparisons are all false; infinities
        // become 0 too.
        c.u = std::isfinite(c.u) ? std::clamp(c.u, 0.0f, 1.0f) : 0.0f;
        c.v = std::isfinite(c.v) ? std::clamp(c.v, 0.0f, 1.0f) : 0.0f;
        out.push_back(c);
    }
}

}  // namespace

void AppendWrapped(const ScreenVertex (&triangle)[3], std::vector<ScreenVertex>& out, int maxPieces)
{
    float uMin = triangle[0].u, uMax = uMin, vMin = triangle[0].v, vMax = vMin;
    for (const ScreenVertex& s : triangle)
    {
        if (!std::isfinite(s.u) || !std::isfinite(s.v))
        {
            AppendClamped(triangle, out);
            return;
        }
        uMin = std::min(uMin, s.u);
        uMax = std::max(uMax, s.u);
        vMin = std::min(vMin, s.v);
        vMax = std::max(vMax, s.v);
    }
    // Cells [i, i + 1] x [j, j + 1] that the triangle reaches; a triangle
    // ending on a whole number takes nothing of the cell beyond.
    const double uFirst = std::floor(double(uMin)), vFirst = std::floor(double(vMin));
    // For u from 0.25 to 2.0 this gives cells 0 and 1. The max matters when all u are 1.0: ceil -
    // 1 would give 0, below the first cell 1, and nothing would be drawn.
    const double uLast = std::max(uFirst, std::ceil(double(uMax)) - 1);
    const double vLast = std::max(vFirst, std::ceil(double(vMax)) - 1);
    // Counts the cells of the bounding rectangle, including those the triangle misses: 40 by 40 is
    // 1600, over the default limit.
    if ((uLast - uFirst + 1) * (vLast - vFirst + 1) > double(maxPieces))
    {
        AppendClamped(triangle, out);
        return;
    }
    const std::vector<Corner> whole = {FromScreen(triangle[0]), FromScreen(triangle[1]), FromScreen(triangle[2])};
    for (double i = uFirst; i <= uLast; ++i)
    {
        std::vector<Corner> column = Clip(Clip(whole, true, float(i), 1), true, float(i + 1), -1);
        if (column.size() < 3)
            continue;
        for (double j = vFirst; j <= vLast; ++j)
        {
            std::vector<Corner> piece = Clip(Clip(column, false, float(j), 1), false, float(j + 1), -1);
            // A clipped triangle stays convex, so a fan from corner 0 covers it: five corners make
            // three triangles, fewer than three make none.
            for (size_t k = 1; k + 1 < piece.size(); ++k)
            {
                out.push_back(ToScreen(piece[0], float(i), float(j)));
                out.push_back(ToScreen(piece[k], float(i), float(j)));
                out.push_back(ToScreen(piece[k + 1], float(i), float(j)));
            }
        }
    }
}

void AppendInsideStored(const ScreenVertex (&triangle)[3], float scaleU, float scaleV, std::vector<ScreenVertex>& out)
{
    ScreenVertex scaled[3] = {triangle[0], triangle[1], triangle[2]};
    bool inside = true;
    for (ScreenVertex& s : scaled)
    {
        // With scaleU 2, u = 0.75 becomes 1.5, past the stored part, while 0.5 lands on its edge
        // and still counts as inside.
        s.u *= scaleU;
        s.v *= scaleV;
        inside = inside && s.u <= 1 && s.v <= 1;
    }
    if (inside)
    {
        out.insert(out.end(), scaled, scaled + 3);
        return;
    }
    std::vector<Corner> piece = {FromScreen(scaled[0]), FromScreen(scaled[1]), FromScreen(scaled[2])};
    // Only the upper limits are cut, which relies on the incoming coordinates not being negative.
    piece = Clip(Clip(piece, true, 1, -1), false, 1, -1);
    for (size_t k = 1; k + 1 < piece.size(); ++k)
    {
        out.push_back(ToScreen(piece[0], 0, 0));
        out.push_back(ToScreen(piece[k], 0, 0));
        out.push_back(ToScreen(piece[k + 1], 0, 0));
    }
}

}  // namespace platform::d3d9
