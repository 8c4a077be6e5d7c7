/*
 * Tests the value types that drawing is built from: anchor offsets, transforms, colours, draw
 * items and the Graphics list that collects them. No files or loaders are needed, since each test
 * builds its values directly and compares exact results. The last test joins the pieces, as an
 * item passes through a tint, a transform and an offset on its way into the list.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Transform.h"

namespace {

Point2DF At(const DrawItem& item, int i) { return Point2DF(item.vertices[i].x, item.vertices[i].y); }

}  // namespace

// The offset moves a block so that its named point lands on the drawing position. For a block of
// 100 by 50, CENTER gives (-50, -25).
TEST(AncherPoint, OffsetsOfABlock)
{
    const Point2DF size(100, 50);
    struct Case
    {
        const char* name;
        Point2DF offset;
    };
    const Case cases[] = {
        {"TOP_RIGHT", {-100, 0}},      {"TOP_LEFT", {0, 0}},         {"TOP_WCENTER", {-50, 0}},
        {"BOTTOM_RIGHT", {-100, -50}}, {"BOTTOM_LEFT", {0, -50}},    {"BOTTOM_WCENTER", {-50, -50}},
        {"HCENTER_RIGHT", {-100, -25}}, {"HCENTER_LEFT", {0, -25}},  {"CENTER", {-50, -25}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AncherPointOffset(size, AncherPointFromName(c.name)), c.offset) << c.name;
    EXPECT_EQ(AncherPointOffset(size, 0), Point2DF(0, 0));

    // A block drawn at (400, 300) with BOTTOM_WCENTER covers x 350..450, y 250..300.
    Point2DF corner = Point2DF(400, 300) + AncherPointOffset(size, BOTTOM_WCENTER);
    EXPECT_EQ(corner, Point2DF(350, 250));
    EXPECT_EQ(corner + size, Point2DF(450, 300));
}

TEST(AncherPoint, BadNamesAndValues)
{
    // Names must match in full and in case; a mere beginning such as "TOP" is refused too.
    for (const char* bad : {"center", "Center", "", "TOP"})
    {
        try
        {
            AncherPointFromName(bad);
            ADD_FAILURE() << bad;
        }
        catch (const QFString& e)
        {
            EXPECT_EQ(e, "Illegal ancher point name");
        }
    }
    for (int bad : {10, -1})
    {
        try
        {
            AncherPointOffset(Point2DF(1, 1), bad);
            ADD_FAILURE() << bad;
        }
        catch (const QFString& e)
        {
            EXPECT_EQ(e, "Illegal ancher point");
        }
    }
}

TEST(Transform, MirrorScaleAndComposition)
{
    Transform t;
    // Mirror(1) negates x, so (10, 5) becomes (-10, 5), and the scale by 2 makes it (-20, 10).
    t.Mirror(1);
    t.Scale(Point2DF(2, 2));
    EXPECT_EQ(t.Apply(Point2DF(10, 5)), Point2DF(-20, 10));

    Transform same;
    // For a transform, 3 leaves points as they are, while the DrawItem constructor further down
    // throws on that value.
    same.Mirror(3);
    EXPECT_EQ(same.Apply(Point2DF(10, 5)), Point2DF(10, 5));

    // Multiply by a transform: this one first, then the other (its offset too).
    Transform first(Point2DF(1, 0));
    // The order shows in the result: x goes from 1 to 2 to 6 this way, but would go from 1 to 3 to
    // 4 the other way round.
    Transform second(Point2DF(0, 10));
    second.Scale(Point2DF(3, 3));
    Transform both = first;
    both.Multiply(second);
    EXPECT_EQ(both.Apply(Point2DF(1, 1)), second.Apply(first.Apply(Point2DF(1, 1))));
}

TEST(Transform, LoadFallsBackPerPart)
{
    TiXmlDocument doc;
    // The offset is complete but a22 is missing, so the two parts take different paths: the offset
    // is read and the matrix is not.
    doc.Parse("<e offset_x=\"5\" offset_y=\"6\" a11=\"2\" a21=\"0\" a12=\"0\"/>");
    Transform fallback(Point2DF(-1, -1));
    fallback.Scale(Point2DF(7, 7));
    Transform t;
    t.Load(doc.RootElement(), &fallback);
    EXPECT_EQ(t.offset, Point2DF(5, 6));
    EXPECT_EQ(t.matrix, fallback.matrix);  // only three matrix entries: the default's

    // With no fallback given, an incomplete matrix leaves the transform's present one in place.
    Transform kept;
    kept.Scale(Point2DF(4, 4));
    kept.Load(doc.RootElement(), nullptr);
    EXPECT_EQ(kept.matrix, Matrix2x2(Point2DF(4, 4)));
}

TEST(Color, ProductAndAlpha)
{
    // The results match the high byte of each channel's product: 0x80 times 0xFF is 32640, and a
    // shift right by 8 gives 127, or 0x7F. So 0xFF is not neutral: multiplied by itself it gives
    // 0xFE.
    EXPECT_EQ(MultiplyColors(0x80808080, 0xFFFFFFFF), 0x7F7F7F7Fu);
    EXPECT_EQ(MultiplyColors(0xFF00FF00, 0xFFFFFFFF), 0xFE00FE00u);
    EXPECT_EQ(MultiplyColors(0xFFFFFFFF, 0x00000000), 0u);
    // The number sets the alpha in the top byte and leaves the rest at 0xFF: 0.5 of 255 is cut to
    // 127. Values outside 0..1 are clamped.
    Color half(0.5f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(half[i], 0x7FFFFFFFu);
    EXPECT_EQ(Color(2.0f)[0], 0xFFFFFFFFu);
    EXPECT_EQ(Color(-1.0f)[0], 0x00FFFFFFu);
}

TEST(DrawItem, TexturedQuadMirrors)
{
    const Rect2D uv(0, 0, 0.5f, 0.25f);
    const Rect2D rect(10, 20, 30, 40);
    struct Case
    {
        int mirror;
        float u[4];
        float v[4];
    };
    // Mirroring swaps texture coordinates and leaves the corners in place: 1 swaps u between left
    // and right, 2 swaps v between top and bottom.
    const Case cases[] = {
        {0, {0, 0.5f, 0.5f, 0}, {0, 0, 0.25f, 0.25f}},
        {1, {0.5f, 0, 0, 0.5f}, {0, 0, 0.25f, 0.25f}},
        {2, {0, 0.5f, 0.5f, 0}, {0.25f, 0.25f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        DrawItem item(nullptr, uv, rect, c.mirror, Color(1, 2, 3, 4));
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(item.vertices[i].u, c.u[i]) << c.mirror << " " << i;
            EXPECT_EQ(item.vertices[i].v, c.v[i]) << c.mirror << " " << i;
            EXPECT_EQ(item.vertices[i].color, static_cast<uint32_t>(i + 1));
        }
        EXPECT_EQ(At(item, 0), Point2DF(10, 20));
        EXPECT_EQ(At(item, 1), Point2DF(30, 20));
        EXPECT_EQ(At(item, 2), Point2DF(30, 40));
        EXPECT_EQ(At(item, 3), Point2DF(10, 40));
    }
    try
    {
        DrawItem bad(nullptr, uv, rect, 3, Color());
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Illegal abs_mirror_param");
    }
    // The two points add up to (30, 40), the same far corner as the rectangle form above.
    DrawItem bySize(nullptr, uv, 0, Point2DF(20, 20), Point2DF(10, 20), Color());
    EXPECT_EQ(At(bySize, 2), Point2DF(30, 40));
}

TEST(DrawItem, PlainQuadCornerColoursAndLines)
{
    // The colours do not follow the vertex order: the second goes to vertex 2 and the third to
    // vertex 1.
    DrawItem quad(Rect2D(0, 0, 1, 1), 10, 11, 12, 13);
    EXPECT_EQ(quad.GetKind(), DrawItem::Quad);
    EXPECT_EQ(quad.vertices[0].color, 10u);
    EXPECT_EQ(quad.vertices[1].color, 12u);
    EXPECT_EQ(quad.vertices[2].color, 11u);
    EXPECT_EQ(quad.vertices[3].color, 13u);

    DrawItem line(Point2DF(1, 2), 5, Point2DF(3, 4), 6);
    EXPECT_EQ(line.GetKind(), DrawItem::Line);
    EXPECT_EQ(At(line, 1), Point2DF(3, 4));
}

TEST(DrawItem, WindingFixedOnlyWhenMirrored)
{
    DrawItem plain(nullptr, Rect2D(0, 0, 1, 1), Rect2D(0, 0, 10, 10), 0, Color());
    DrawItem mirrored = plain;
    Transform flip;
    flip.Mirror(1);
    mirrored.Transform(flip);
    // Both corners are saved first because FixWinding swaps them. The flip turned corner 2 from
    // (10, 10) into (-10, 10), which reversed the order round the quad.
    Point2DF v0 = At(mirrored, 0), v2 = At(mirrored, 2);
    mirrored.FixWinding();
    EXPECT_EQ(At(mirrored, 0), v2);
    EXPECT_EQ(At(mirrored, 2), v0);

    DrawItem kept = plain;
    kept.FixWinding();
    EXPECT_EQ(At(kept, 0), Point2DF(0, 0));
    EXPECT_EQ(At(kept, 2), Point2DF(10, 10));
}

TEST(Graphics, AddItemColoursThenTransformsThenMoves)
{
    Graphics list(Point2DF(64, 32));
    DrawItem item(nullptr, Rect2D(0, 0, 1, 1), Rect2D(0, 0, 10, 10), 0, Color());
    Transform scale;
    scale.Scale(Point2DF(2, 2));
    Color tint;
    // The tint halves only the alpha. Through the colour product, 0x80 becomes 0x7F and each 0xFF
    // becomes 0xFE.
    tint.SetAll(0x80FFFFFF);
    list.AddItem(item, Point2DF(5, 5), scale, tint);
    ASSERT_EQ(list.GetItemCount(), 1u);
    const DrawItem& added = list.GetItem(0);
    // 10 times 2 plus 5 is 25; adding the offset first would have given 30.
    EXPECT_EQ(At(added, 2), Point2DF(25, 25));  // scaled before the offset
    EXPECT_EQ(added.vertices[0].color, 0x7FFEFEFEu);
    EXPECT_EQ(At(item, 2), Point2DF(10, 10));  // the original is untouched

    // Starting a frame drops the items but keeps the list's size, so added is not used after this.
    EXPECT_TRUE(list.StartFrame());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetSize(), Point2DF(64, 32));
}
