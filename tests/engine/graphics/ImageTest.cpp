/*
 * Loads images, transform images and composite images from small XML descriptions and compares the
 * quads they draw with rectangles worked out by hand. A description leads to a texture or to
 * further images, and Draw turns the result into items of a Graphics list, whose bounds the
 * helpers measure. Use counts show how a loaded resource holds on to those it is built from, and
 * the error log shows whether a fallback took its place. The last test needs no files and checks
 * which loader answers to each type key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/CompositeImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Transform.h"
#include "engine/graphics/TransformImage.h"
#include "tests/engine/graphics/GraphicsResourceFixture.h"

using graphicstest::Picture;

namespace {

// The rectangle a quad covers.
Rect2D Bounds(const DrawItem& item)
{
    // Starts as the single point of vertex 0 and grows to take in the others, so the result is the
    // same whichever corner a mirror or matrix put first.
    Rect2D r(item.vertices[0].x, item.vertices[0].y, item.vertices[0].x, item.vertices[0].y);
    // The value of GetKind serves as the number of vertices, so the loop fits the item's kind.
    for (int i = 1; i < item.GetKind(); ++i)
    {
        r.x_s = std::min(r.x_s, item.vertices[i].x);
        r.y_s = std::min(r.y_s, item.vertices[i].y);
        r.x_e = std::max(r.x_e, item.vertices[i].x);
        r.y_e = std::max(r.y_e, item.vertices[i].y);
    }
    return r;
}

void ExpectRect(const Rect2D& actual, const Rect2D& expected)
{
    // EXPECT_FLOAT_EQ allows a difference of 4 units in the last place, enough for rounding in the
    // transforms but not for a misplaced edge.
    EXPECT_FLOAT_EQ(actual.x_s, expected.x_s);
    EXPECT_FLOAT_EQ(actual.y_s, expected.y_s);
    EXPECT_FLOAT_EQ(actual.x_e, expected.x_e);
    EXPECT_FLOAT_EQ(actual.y_e, expected.y_e);
}

class ImageTest : public graphicstest::GraphicsResources
{
protected:
    void SetUp() override
    {
        GraphicsResources::SetUp();
        Put("t64.png", Picture(64, 64));
        // Neither side is a power of two, unlike t64, so size and uv range differ for this
        // picture.
        Put("t100.png", Picture(100, 60));
    }

    static CommonImage* Common(const char* name)
    {
        // ImageLoader also makes composite images; for one of those the cast gives null and the
        // caller's assertion stops the test.
        return dynamic_cast<CommonImage*>(ImageLoader::GI().LoadToGroup(name, "Test"));
    }
};

}  // namespace

TEST_F(ImageTest, ImageElementsCutTheirTextures)
{
    Put("whole.img", "<Image Texture_name=\"t64\"/>");
    Put("corner.img", "<Image Texture_name=\"t64\" x_s=\"0\" x_e=\"32\" y_s=\"0\" y_e=\"32\"/>");
    Put("three.img", "<Image Texture_name=\"t64\" x_s=\"0\" x_e=\"32\" y_s=\"0\"/>");
    Put("sized.img", "<Image Texture_name=\"t64\" x_s=\"16\" x_e=\"48\" y_s=\"8\" y_e=\"24\""
                     " dimention_x=\"10\" dimention_y=\"20\" offset_x=\"3\" offset_y=\"4\"/>");
    Put("wide.img", "<Image Texture_name=\"t100\"/>");
    // The "./" makes the path start at the folder of the description, so this finds Sub/pic.png.
    // The image itself is later asked for as "Sub\\filed", with a backslash and no extension.
    Put("Sub/filed.img", "<Image Texture_file_name=\"./pic\"/>");
    Put("Sub/pic.png", Picture(16, 8));
    const struct
    {
        const char* name;
        Point2DF size;
        // The uv values are the source rectangle divided by the texture's power-of-two size. For
        // "sized" that is 16 / 64 = 0.25, 8 / 64 = 0.125, 48 / 64 = 0.75 and 24 / 64 = 0.375; for
        // "wide" 100 / 128 and 60 / 64. The drawn size is separate: "sized" shows a 32 x 16 cut as
        // 10 x 20.
        Rect2D source, uv;
        Point2DF offset;
    } cases[] = {
        {"whole", {64, 64}, {0, 0, 64, 64}, {0, 0, 1, 1}, {0, 0}},
        // The 32 x 32 corner stretched to the texture's size.
        {"corner", {64, 64}, {0, 0, 32, 32}, {0, 0, 0.5f, 0.5f}, {0, 0}},
        // Three sides are no rectangle: the whole texture.
        {"three", {64, 64}, {0, 0, 64, 64}, {0, 0, 1, 1}, {0, 0}},
        {"sized", {10, 20}, {16, 8, 48, 24}, {0.25f, 0.125f, 0.75f, 0.375f}, {3, 4}},
        // Against the power-of-two size 128 x 64.
        {"wide", {100, 60}, {0, 0, 100, 60}, {0, 0, 0.78125f, 0.9375f}, {0, 0}},
        {"Sub\\filed", {16, 8}, {0, 0, 16, 8}, {0, 0, 1, 1}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CommonImage* image = Common(c.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetName(), c.name);
        EXPECT_EQ(image->GetType(), "img");
        ASSERT_NE(image->GetTexture(), nullptr);
        EXPECT_EQ(image->GetSize(), c.size);
        ExpectRect(image->GetSourceRect(), c.source);
        ExpectRect(image->GetUV(), c.uv);
        EXPECT_EQ(image->GetOffset(), c.offset);
    }
    // Each image counts its texture.
    EXPECT_EQ(Count(TextureLoader::GI().Find("t64")), 4);
    // "wide" is the one user of t100, while whole, corner, three and sized make up the 4 for t64.
    EXPECT_EQ(Count(TextureLoader::GI().Find("t100")), 1);
    // The file named relative to the image's folder is no named resource.
    EXPECT_EQ(Common("Sub\\filed")->GetTexture()->GetName(), "NoName");
    // A fallback image could pass the cast and the null check too, so the empty log is what proves
    // that the descriptions themselves were loaded.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ImageTest, DrawAnchorsBeforeTheTransformAndOffsetsAfter)
{
    // No Direct3D texture is needed, since drawing into a list uses just the sizes and the
    // pointer. The object is declared before the images that point to it and so outlives them.
    Texture texture(nullptr, 40, 20, D3DFMT_A8R8G8B8);
    CommonImage image(&texture);
    EXPECT_EQ(image.GetType(), "img");
    EXPECT_EQ(image.GetSize(), Point2DF(40, 20));
    // 40 x 20 is measured against 64 x 32, which gives 0.625 both ways.
    ExpectRect(image.GetUV(), Rect2D(0, 0, 0.625f, 0.625f));

    Transform doubled;
    doubled.Scale(Point2DF(2, 2));
    const struct
    {
        int anchor;
        Point2DF offset;
        Transform transform;
        // Centred and doubled, the 40 x 20 quad spans -20 to 20, then -40 to 40, so x runs from 60
        // to 140. The offset of 5 then gives 65 to 145; scaled as well, it would have given 70 to
        // 150.
        Rect2D covers;
    } cases[] = {
        {TOP_LEFT, {0, 0}, Transform(), {100, 100, 140, 120}},
        {CENTER, {0, 0}, Transform(), {80, 90, 120, 110}},
        {CENTER, {5, 0}, Transform(), {85, 90, 125, 110}},
        {BOTTOM_RIGHT, {0, 0}, Transform(), {60, 80, 100, 100}},
        // Scaled about the anchor point; the offset is not scaled.
        {CENTER, {0, 0}, doubled, {60, 80, 140, 120}},
        {CENTER, {5, 0}, doubled, {65, 80, 145, 120}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "anchor " << c.anchor << " offset " << c.offset.x);
        CommonImage placed(&texture, Rect2D(0, 0, 40, 20), c.offset, Point2DF(40, 20));
        Graphics list;
        placed.Draw(Point2DF(100, 100), c.anchor, 0, c.transform, &list);
        ASSERT_EQ(list.GetItemCount(), 1u);
        EXPECT_EQ(list.GetItem(0).texture, &texture);
        ExpectRect(Bounds(list.GetItem(0)), c.covers);
    }

    // The mirror lays the uv rectangle on the corners; the colour tints them.
    Graphics list;
    image.Draw(Point2DF(), TOP_LEFT, 1, Transform(), Color(0xFF804020, 0, 0, 0), &list);
    const DrawVertex& first = list.GetItem(0).vertices[0];
    // Mirror 1 swaps left and right: the first vertex takes u from the right edge, 40 / 64 =
    // 0.625, while v stays at the top.
    EXPECT_FLOAT_EQ(first.u, 0.625f);
    EXPECT_FLOAT_EQ(first.v, 0);
    // Only corner 0 of the Color is other than zero, so this also shows that vertex 0 gets the
    // corner 0 tint.
    EXPECT_EQ(first.color, MultiplyColors(0xFF804020, 0xFFFFFFFF));
}

TEST_F(ImageTest, TransformImagesPlaceTheirImage)
{
    Put("whole.img", "<Image Texture_name=\"t64\"/>");
    Put("plain.timg", "<TransformImage Image_name=\"whole\"/>");
    Put("turned.timg", "<TransformImage ancher_point=\"CENTER\" offset_x=\"1\" offset_y=\"2\""
                       " a11=\"2\" a21=\"0\" a12=\"0\" a22=\"2\" Image_name=\"whole\"/>");
    Put("inline.timg",
        "<TransformImage><Image Texture_name=\"t64\" dimention_x=\"8\" dimention_y=\"8\"/></TransformImage>");
    const struct
    {
        const char* name;
        int anchor;
        // "turned" doubles the 64 x 64 image about its centre, so it reaches 64 to each side of
        // (100, 100), from 36 to 164. The offset (1, 2) is added unscaled and gives 37, 38, 165,
        // 166. "plain" names no anchor and gets TOP_LEFT.
        Rect2D covers;  // drawn at (100, 100)
    } cases[] = {
        {"plain", TOP_LEFT, {100, 100, 164, 164}},
        {"turned", CENTER, {37, 38, 165, 166}},
        {"inline", TOP_LEFT, {100, 100, 108, 108}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TransformImage* t = TransformImageLoader::GI().LoadToGroup(c.name, "Test");
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->GetImage(), nullptr);
        EXPECT_EQ(t->GetType(), "timg");
        EXPECT_EQ(t->GetAncherPoint(), c.anchor);
        Graphics list;
        t->Draw(Point2DF(100, 100), &list);
        ASSERT_EQ(list.GetItemCount(), 1u);
        ExpectRect(Bounds(list.GetItem(0)), c.covers);
    }
    // Images and textures are counted with each transform image that uses them.
    EXPECT_EQ(Count(ImageLoader::GI().Find("whole")), 2);
    // Two of the three come through "whole", once for each transform image using it, and the third
    // from the image written inside "inline".
    EXPECT_EQ(Count(TextureLoader::GI().Find("t64")), 3);
    TransformImage* inlined = TransformImageLoader::GI().Find("inline");
    EXPECT_EQ(inlined->GetImage()->GetName(), "NoName");
    // An image written inside another element has the name NoName, but the loader cannot find it
    // under that name.
    EXPECT_EQ(ImageLoader::GI().Find("NoName"), nullptr);

    // A copy takes image, anchor and transform, but no name.
    TransformImage copy(*TransformImageLoader::GI().Find("turned"));
    EXPECT_EQ(copy.GetName(), "NoName");
    EXPECT_EQ(copy.GetType(), "timg");
    EXPECT_EQ(copy.GetAncherPoint(), CENTER);
    // The copy points to the same image object; the picture is not duplicated.
    EXPECT_EQ(copy.GetImage(), ImageLoader::GI().Find("whole"));
    EXPECT_EQ(copy.GetTransform().offset, Point2DF(1, 2));
    EXPECT_EQ(copy.GetTransform().matrix, Matrix2x2(2, 0, 0, 2));
}

TEST_F(ImageTest, CompositeImagesAreFixedPictures)
{
    // Shows the whole 64 x 64 texture as a 32 x 32 quad, so two of them side by side fill the 64 x
    // 32 composite.
    Put("half.img", "<Image Texture_name=\"t64\" dimention_x=\"32\" dimention_y=\"32\"/>");
    Put("left.timg", "<TransformImage Image_name=\"half\"/>");
    Put("pair.cimg", "<CompositeImage dimention_x=\"64\" dimention_y=\"32\"><SubImages>"
                     "<SubImage TransformImage_name=\"left\"/>"
                     "<SubImage><TransformImage offset_x=\"32\" offset_y=\"0\" Image_name=\"half\"/></SubImage>"
                     "</SubImages></CompositeImage>");
    auto* pair = dynamic_cast<CompositeImage*>(ImageLoader::GI().LoadToGroup("pair", "Test"));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetType(), "cimg");
    EXPECT_EQ(pair->GetSize(), Point2DF(64, 32));
    ASSERT_EQ(pair->GetSubImages().size(), 2u);
    EXPECT_EQ(pair->GetSubImages()[0], TransformImageLoader::GI().Find("left"));
    // The list is filled by loading: both items are there before Draw is called for the first
    // time.
    EXPECT_EQ(pair->GetDrawList().GetItemCount(), 2u);

    Transform doubled;
    doubled.Scale(Point2DF(2, 2));
    const struct
    {
        int anchor;
        Transform transform;
        Point2DF at;
        // The transform applies to the finished picture, so the offset between the parts scales
        // too: doubled, the second quad starts at 32 * 2 = 64 and ends at 128.
        Rect2D first, second;
    } cases[] = {
        {TOP_LEFT, Transform(), {100, 50}, {100, 50, 132, 82}, {132, 50, 164, 82}},
        // The own list has no size to anchor by: placed as with TOP_LEFT.
        {CENTER, Transform(), {100, 50}, {100, 50, 132, 82}, {132, 50, 164, 82}},
        {BOTTOM_RIGHT, doubled, {0, 0}, {0, 0, 64, 64}, {64, 0, 128, 64}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.anchor);
        Graphics list;
        pair->Draw(c.at, c.anchor, 0, c.transform, &list);
        ASSERT_EQ(list.GetItemCount(), 2u);
        ExpectRect(Bounds(list.GetItem(0)), c.first);
        ExpectRect(Bounds(list.GetItem(1)), c.second);
    }

    // Sub-images, their image and its texture are counted once with it.
    Image* half = ImageLoader::GI().Find("half");
    Texture* t64 = TextureLoader::GI().Find("t64");
    // The casts give the list one element type, which the loop needs. Although both sub-images use
    // half, its count is 1, whereas "whole" above counted 2 for two transform images loaded
    // separately.
    for (Resource* r : {static_cast<Resource*>(pair->GetSubImages()[0]), static_cast<Resource*>(pair->GetSubImages()[1]),
                        static_cast<Resource*>(half), static_cast<Resource*>(t64)})
        EXPECT_EQ(Count(r), 1) << r->GetName().str();
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ImageTest, BrokenDescriptionsGetTheFallback)
{
    // Each description lacks or misstates one thing: the texture, the root element, the second
    // dimension, the content of a sub-image, the anchor name, the image.
    Put("notex.img", "<Image x_s=\"0\" x_e=\"1\" y_s=\"0\" y_e=\"1\"/>");
    Put("noroot.img", "<Picture Texture_name=\"t64\"/>");
    Put("nodim.cimg", "<CompositeImage dimention_x=\"64\"/>");
    Put("emptysub.cimg", "<CompositeImage dimention_x=\"1\" dimention_y=\"1\"><SubImages><SubImage/></SubImages>"
                         "</CompositeImage>");
    Put("badanchor.timg", "<TransformImage ancher_point=\"MIDDLE\" Image_name=\"engine_image_guarantee\"/>");
    Put("noimage.timg", "<TransformImage ancher_point=\"CENTER\"/>");
    using Load = std::function<Resource*(const char*)>;
    // Both loaders are wrapped as functions returning Resource*, so one table can hold rows for
    // either. They are named variables because the rows keep references to them, which must stay
    // valid through the loop.
    const Load image = [](const char* n) { return ImageLoader::GI().LoadToGroup(n, "Test"); };
    const Load transform = [](const char* n) { return TransformImageLoader::GI().LoadToGroup(n, "Test"); };
    const struct
    {
        const char* name;
        const Load& load;
        const char* fallback;
        const char* error;
    } cases[] = {
        {"notex", image, "engine_image_guarantee", "cannot find resourse in node"},
        {"noroot", image, "engine_image_guarantee", "cannot find Image element"},
        {"nodim", image, "engine_image_guarantee", "cannot find dimention"},
        {"emptysub", image, "engine_image_guarantee", "cannot find resourse in node"},
        {"badanchor", transform, "engine_transform_image_guarantee", "Illegal ancher point name"},
        {"noimage", transform, "engine_transform_image_guarantee", "cannot find resourse in node"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Resource* r = c.load(c.name);
        ASSERT_NE(r, nullptr);
        // The fallback answers to the name that was asked for, so a caller cannot tell a failed
        // load by the name.
        EXPECT_EQ(r->GetName(), c.name);
        // Asking for the fallback by its own name gives the same object, so failed loads share it
        // and get no copy.
        EXPECT_EQ(c.load(c.fallback), r);
        // The message joins the asked name and the cause, as in "Load->nodim->cannot find
        // dimention". It must still be the last one, so loading the fallback has added no error.
        EXPECT_EQ(log.Errors().back(), std::string("Load->") + c.name + "->" + c.error);
    }
}

TEST(GraphicsLoaders, RegisteredByTypeKey)
{
    // The registry is shared by the whole process. Clearing it first makes sure that the entries
    // found below come from RegisterGraphicsLoaders and not from an earlier test.
    ResourceRegistry::GI().Clear();
    RegisterGraphicsLoaders();
    const struct
    {
        const char* key;
        // Several keys may lead to one loader: img and cimg share ImageLoader, and the four
        // picture formats share TextureLoader.
        LoaderI* loader;
    } cases[] = {
        {"ianim", &AnimationLoader::GI()}, {"timg", &TransformImageLoader::GI()}, {"img", &ImageLoader::GI()},
        {"cimg", &ImageLoader::GI()},      {"dds", &TextureLoader::GI()},         {"bmp", &TextureLoader::GI()},
        {"png", &TextureLoader::GI()},     {"JPG", &TextureLoader::GI()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceRegistry::GI().FindLoader(c.key), c.loader) << c.key;
    ResourceRegistry::GI().Clear();
}
