/*
 * Feeds screen triangles to AppendWrapped and checks the list it appends, three vertices to a
 * piece. For ordinary coordinates the pieces must lie inside the texture, keep the triangle's area
 * and colour, and show at sampled points what the uncut triangle would show with repeat wrapping.
 * For huge, infinite or NaN coordinates one triangle must come back with its corners in place.
 * Cross and UvAt do the geometry for both sides of the comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/d3d9/TextureWrap.h"

using platform::d3d9::AppendWrapped;
using platform::d3d9::ScreenVertex;

namespace {

// Twice the signed area of abc; the sign tells the winding. Corners (10,10), (90,10), (90,50) give
// 80 * 40 - 0 * 80 = 3200.
float Cross(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The texture coordinates of point (x, y) in a triangle, or false outside.
bool UvAt(const ScreenVertex* t, float x, float y, float& u, float& v)
{
    const ScreenVertex p{x, y, 0, 0, 0};
    const float area = Cross(t[0], t[1], t[2]);
    // A piece without area would make the weights below divide by zero.
    if (area == 0)
        return false;
    // Barycentric weights: dividing by the signed area makes them positive inside for either
    // winding.
    const float w0 = Cross(t[1], t[2], p) / area, w1 = Cross(t[2], t[0], p) / area, w2 = Cross(t[0], t[1], p) / area;
    // A little slack, so that a point on a cut between two pieces is not lost to rounding in both.
    const float edge = -1e-4f;
    if (w0 < edge || w1 < edge || w2 < edge)
        return false;
    u = w0 * t[0].u + w1 * t[1].u + w2 * t[2].u;
    v = w0 * t[0].v + w1 * t[1].v + w2 * t[2].v;
    return true;
}

float Wrap(float c) { return c - std::floor(c); }

}  // namespace

TEST(TextureWrap, PiecesShowTheWrappedTextureAndCoverTheTriangle)
{
    const struct
    {
        const char* name;
        float u[3], v[3];
        size_t pieces;  // at least, in triangles
    } cases[] = {
        {"inside", {0, 1, 1}, {0, 0, 1}, 1},
        {"twice along u", {0, 2, 2}, {0, 0, 1}, 2},
        {"below zero both ways", {-1.5f, 0.5f, 0.5f}, {-0.25f, -0.25f, 1.75f}, 4},
        {"far from the texture", {1000.25f, 1001.75f, 1001.75f}, {-7.5f, -7.5f, -6.5f}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ScreenVertex triangle[3] = {{10, 10, 0xFF112233, c.u[0], c.v[0]},
                                          {90, 10, 0xFF112233, c.u[1], c.v[1]},
                                          {90, 50, 0xFF112233, c.u[2], c.v[2]}};
        std::vector<ScreenVertex> out;
        AppendWrapped(triangle, out);
        // Fatal on failure, because the loops below read out[i + 1] and out[i + 2].
        ASSERT_EQ(out.size() % 3, 0u);
        EXPECT_GE(out.size() / 3, c.pieces);
        float area = 0;
        for (size_t i = 0; i < out.size(); i += 3)
            area += std::fabs(Cross(out[i], out[i + 1], out[i + 2]));
        // Both sides are doubled areas, so they compare directly. Overlapping pieces would make
        // the sum too large, gaps too small.
        EXPECT_NEAR(area, std::fabs(Cross(triangle[0], triangle[1], triangle[2])), 0.01f);
        for (const ScreenVertex& s : out)
        {
            EXPECT_TRUE(platform::d3d9::InsideTexture(s)) << s.u << "," << s.v;
            EXPECT_EQ(s.diffuse, 0xFF112233u);
        }
        // Inside every piece, the coordinates are the triangle's own, wrapped.
        for (float x = 12; x < 90; x += 7.3f)
            for (float y = 11; y < 50; y += 3.1f)
            {
                float u, v, pu, pv;
                if (!UvAt(triangle, x, y, u, v))
                    continue;
                bool found = false;
                for (size_t i = 0; i < out.size() && !found; i += 3)
                    found = UvAt(&out[i], x, y, pu, pv);
                ASSERT_TRUE(found) << x << "," << y;
                // At a cut, 0 and 1 show the same texel column.
                EXPECT_NEAR(std::fmod(pu - Wrap(u) + 1.5f, 1.0f) - 0.5f, 0, 1e-3f) << x << "," << y;
                // Distance around the circle: the 1.5 keeps fmod's argument positive. With pv = 1
                // and a wrapped v of 0, fmod(2.5, 1) - 0.5 is 0, so the two edges count as equal.
                EXPECT_NEAR(std::fmod(pv - Wrap(v) + 1.5f, 1.0f) - 0.5f, 0, 1e-3f) << x << "," << y;
            }
    }
}

TEST(TextureWrap, CoordinatesTooFarOrNoNumbersAreClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        float u[3];
    } cases[] = {
        {"across many cells", {0, 50000, 50000}},
        {"not a number", {nan, 0.5f, 2}},
        {"infinite", {0, std::numeric_limits<float>::infinity(), 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ScreenVertex triangle[3] = {
            {0, 0, 0xFFFFFFFF, c.u[0], 0}, {8, 0, 0xFFFFFFFF, c.u[1], 0}, {8, 8, 0xFFFFFFFF, c.u[2], 3}};
        std::vector<ScreenVertex> out;
        AppendWrapped(triangle, out);
        // One triangle, uncut: cutting at whole numbers from 0 to 50000 would give tens of
        // thousands of pieces.
        ASSERT_EQ(out.size(), 3u);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_TRUE(platform::d3d9::InsideTexture(out[k]));
            EXPECT_EQ(out[k].x, triangle[k].x);
            EXPECT_EQ(out[k].y, triangle[k].y);
        }
    }
}
