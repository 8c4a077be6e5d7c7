/*
 * Tests CommonAnimation as loaded from .ianim files: frame timing, defaults, inheritance between
 * frames, drawing, and the lifetime of the resources it uses. SetUp writes two pictures of
 * different sizes with the image and transform image files that lead to them, and Load wraps a
 * body in an Animation element, writes it and loads it into a group. Loading therefore runs down a
 * chain from animation to transform image to image to texture. The expected sizes and pointers in
 * the tests come from that chain. Errors show up either as a QFString with an exact text or as a
 * line in the captured log.
 */
#include <gtest/gtest.h>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageAnimation.h"
#include "engine/graphics/TransformImage.h"
#include "tests/engine/graphics/GraphicsResourceFixture.h"

using graphicstest::Picture;

namespace {

// Adds the pictures and a small chain of named resources to the shared graphics fixture. "tall" is
// 48 by 64 and "big" is 100 by 100, so a size alone tells which picture was used.
class AnimationTest : public graphicstest::GraphicsResources
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the Put calls below rely on the fixture being ready.
        GraphicsResources::SetUp();
        Put("pic_tall.png", Picture(48, 64));
        Put("pic_big.png", Picture(100, 100));
        Put("tall.img", "<Image Texture_name=\"pic_tall\"/>");
        Put("big.img", "<Image Texture_name=\"pic_big\"/>");
        Put("ti_tall.timg", "<TransformImage Image_name=\"tall\"/>");
    }

    // An animation file of that body (the part inside "Animation").
    CommonAnimation* Load(const char* name, const std::string& attributes, const std::string& body,
                          const char* group = "Test")
    {
        // Each call within one test uses a new name, because loading a name that is already loaded
        // gives back the existing animation, as the group test below shows.
        Put(std::string(name) + ".ianim", "<Animation " + attributes + ">" + body + "</Animation>");
        // The cast gives null when the loaded object is not a CommonAnimation, so callers check
        // the pointer before they rely on it.
        return dynamic_cast<CommonAnimation*>(AnimationLoader::GI().LoadToGroup(name, group));
    }

    // Passes only if the call throws a QFString with exactly this text. An exception of another
    // type is not caught here and goes on to the test framework.
    static void ExpectThrows(const std::function<void()>& call, const std::string& message)
    {
        try
        {
            call();
            // ADD_FAILURE does not leave the function, so the caller's remaining checks still run.
            ADD_FAILURE() << "no error, expected " << message;
        }
        catch (const QFString& e)
        {
            EXPECT_EQ(e.str(), message);
        }
    }
};

// The three times differ, so a start, a duration and an end cannot be mistaken for one another:
// the ends add up to 0.1, 0.3 and 0.6.
const char* const kThreeFrames = "<Frames>"
                                 "<Frame time=\"0.1\" TransformImage_name=\"ti_tall\"/>"
                                 "<Frame time=\"0.2\" TransformImage_name=\"ti_tall\"/>"
                                 "<Frame time=\"0.3\" TransformImage_name=\"ti_tall\"/>"
                                 "</Frames>";

}  // namespace

TEST_F(AnimationTest, FrameTimesAreCumulative)
{
    CommonAnimation* a = Load("timed", "", kThreeFrames);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetType(), "ianim");
    EXPECT_EQ(a->GetFrameCount(), 3);
    EXPECT_EQ(a->GetLastFrame(), 2);
    EXPECT_DOUBLE_EQ(a->GetTotalTime(), 0.6);
    // A frame starts where the one before it ends: frame 1 runs from 0.1 to 0.3. Outside 0..2 the
    // time queries answer -1 and do not throw.
    const struct
    {
        int i;
        double start, duration, end;
        bool valid;
    } cases[] = {
        {-1, -1, -1, -1, false}, {0, 0, 0.1, 0.1, true}, {1, 0.1, 0.2, 0.3, true},
        {2, 0.3, 0.3, 0.6, true}, {3, -1, -1, -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.i);
        EXPECT_DOUBLE_EQ(a->GetFrameStart(c.i), c.start);
        EXPECT_DOUBLE_EQ(a->GetFrameDuration(c.i), c.duration);
        EXPECT_DOUBLE_EQ(a->GetFrameEnd(c.i), c.end);
        EXPECT_EQ(a->IsValidFrame(c.i), c.valid);
    }
    Graphics list;
    // The indices just below and just above the valid range. Unlike the time queries, the calls
    // that need a frame's content throw.
    for (int bad : {-1, 3})
    {
        const std::string message = "illegal frame ind = " + std::to_string(bad);
        ExpectThrows([&] { a->GetFrame(bad); }, message);
        ExpectThrows([&] { a->GetFrameImage(bad); }, message);
        ExpectThrows([&] { a->DrawFrame(bad, &list); }, message);
    }
}

TEST_F(AnimationTest, FramesWithoutTimeTakeTheDefaultFrames)
{
    const std::string shown = " TransformImage_name=\"ti_tall\"";
    // A frame's time is its own if it is a number, else the default frame's, else 1. In "given",
    // the time "x" is not a number and ends up as 0.25, just like the frame with no time at all.
    const struct
    {
        const char* name;
        std::string body;
        std::vector<double> durations;
    } cases[] = {
        {"given",
         "<DefaultFrame time=\"0.25\"" + shown + "/><Frames><Frame time=\"0.5\"/><Frame/><Frame time=\"x\"/></Frames>",
         {0.5, 0.25, 0.25}},
        {"nodefault", "<Frames><Frame" + shown + "/><Frame time=\"2\"" + shown + "/></Frames>", {1.0, 2.0}},
        {"untimed", "<DefaultFrame" + shown + "/><Frames><Frame/></Frames>", {1.0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CommonAnimation* a = Load(c.name, "", c.body);
        ASSERT_EQ(a->GetFrameCount(), int(c.durations.size()));
        for (int i = 0; i < a->GetFrameCount(); ++i)
            EXPECT_DOUBLE_EQ(a->GetFrameDuration(i), c.durations[i]) << i;
    }
    // Falling back to a default time is normal input, so nothing is logged, not even for the time
    // "x".
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AnimationTest, NoFramesAndTheDimention)
{
    // The dimention comes from the attributes only when both are given, else from the first
    // frame's image, else it is (-1, -1). "halfsize" has x alone and no frames, so its 10 is
    // dropped.
    const struct
    {
        const char* name;
        const char* attributes;
        const char* body;
        int count;
        Point2DF dimention;
    } cases[] = {
        {"empty", "dimention_x=\"10\" dimention_y=\"5\"", "<Frames/>", 0, {10, 5}},
        {"missing", "", "", 0, {-1, -1}},
        {"halfsize", "dimention_x=\"10\"", "", 0, {-1, -1}},
        // From the first frame's image, not the larger ones after it.
        {"fromfirst", "",
         "<Frames><Frame TransformImage_name=\"ti_tall\"/><Frame><TransformImage Image_name=\"big\"/></Frame></Frames>",
         2, {48, 64}},
        {"given", "dimention_x=\"64\" dimention_y=\"64\"", "<Frames><Frame TransformImage_name=\"ti_tall\"/></Frames>",
         1, {64, 64}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CommonAnimation* a = Load(c.name, c.attributes, c.body);
        // An animation without frames still loads as itself; it is not replaced by the fallback.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetFrameCount(), c.count);
        // With no frames the last frame is -1, which is not a valid index.
        EXPECT_EQ(a->GetLastFrame(), c.count - 1);
        EXPECT_EQ(a->GetDimention(), c.dimention);
        if (c.count == 0)
        {
            EXPECT_DOUBLE_EQ(a->GetTotalTime(), 0);
        }
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AnimationTest, AFrameWithoutImageGivesTheFallback)
{
    // The frame has a time but no image, and there is no default frame to supply one, so the load
    // fails.
    CommonAnimation* a = Load("noimage", "", "<Frames><Frame time=\"1\"/></Frames>");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), "noimage");
    // The object found under the fallback's own name is the one returned, although it answers to
    // the requested name.
    EXPECT_EQ(AnimationLoader::GI().Find("engine_animation_guarantee"), a);
    EXPECT_DOUBLE_EQ(a->GetTotalTime(), 5);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Load->noimage->Frame 0Havent Image"});
    // The fallback is whole: it draws its frame.
    Graphics list;
    a->DrawFrame(0, &list);
    EXPECT_EQ(list.GetItemCount(), 1u);
    // The list takes its size from the animation drawn, here the fallback's 8 by 8.
    EXPECT_EQ(list.GetSize(), Point2DF(8, 8));
}

TEST_F(AnimationTest, FramesInheritFromAnInlineDefaultFrame)
{
    // Each frame overrides a different part of the default: nothing, the offset, the anchor and
    // image, or the image's size. Whatever a frame leaves out must come from the default, part by
    // part.
    CommonAnimation* a = Load("inherit", "",
                              "<DefaultFrame time=\"0.1\"><TransformImage ancher_point=\"CENTER\" offset_x=\"1\""
                              " offset_y=\"2\" a11=\"2\" a21=\"0\" a12=\"0\" a22=\"2\" Image_name=\"tall\"/>"
                              "</DefaultFrame><Frames>"
                              "<Frame/>"
                              "<Frame><TransformImage offset_x=\"7\" offset_y=\"0\"/></Frame>"
                              "<Frame><TransformImage ancher_point=\"TOP_LEFT\" Image_name=\"big\"/></Frame>"
                              "<Frame><TransformImage><Image dimention_x=\"16\" dimention_y=\"16\"/>"
                              "</TransformImage></Frame>"
                              "</Frames>");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetFrameCount(), 4);
    EXPECT_TRUE(log.Errors().empty());
    Image* tall = ImageLoader::GI().Find("tall");
    Image* big = ImageLoader::GI().Find("big");
    // Frame 0 is an empty element, so its image serves as the default's transform image in the
    // checks below.
    TransformImage* defaults = a->GetFrame(0).image;
    EXPECT_EQ(defaults->GetName(), "NoName");

    const struct
    {
        int frame;
        int anchor;
        Point2DF offset;
        Matrix2x2 matrix;
        Image* image;  // null: an image of its own
    } cases[] = {
        {0, CENTER, {1, 2}, {2, 0, 0, 2}, tall},
        {1, CENTER, {7, 0}, {2, 0, 0, 2}, tall},
        {2, TOP_LEFT, {1, 2}, {2, 0, 0, 2}, big},
        {3, CENTER, {1, 2}, {2, 0, 0, 2}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frame);
        EXPECT_DOUBLE_EQ(a->GetFrameDuration(c.frame), 0.1);
        // Held by value, so the checks run on a separate transform image; its inner image pointer
        // must still match the frame's.
        TransformImage copy = a->GetFrameImage(c.frame);
        EXPECT_EQ(copy.GetName(), "NoName");
        EXPECT_EQ(copy.GetType(), "timg");
        EXPECT_EQ(copy.GetAncherPoint(), c.anchor);
        EXPECT_EQ(copy.GetTransform().offset, c.offset);
        EXPECT_EQ(copy.GetTransform().matrix, c.matrix);
        // Frame 3 has an inline image that no name leads to, so the copy is compared with the
        // image the frame itself holds.
        EXPECT_EQ(copy.GetImage(), c.image ? c.image : a->GetFrame(c.frame).image->GetImage());
    }
    // The inline image inherits the texture of the default's image, not its size.
    auto* own = dynamic_cast<CommonImage*>(a->GetFrame(3).image->GetImage());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetTexture(), TextureLoader::GI().Find("pic_tall"));
    EXPECT_EQ(own->GetSize(), Point2DF(16, 16));
    // The animation's size follows frame 0, which shows "tall", whatever sizes the later frames
    // have.
    EXPECT_EQ(a->GetDimention(), Point2DF(48, 64));

    // Inline objects have no name of their own, yet the group counts them like named resources.
    EXPECT_EQ(Count(defaults), 1);
    EXPECT_EQ(Count(own), 1);

    // An inline default that no frame shows is kept by no loader: it is
    // counted with the animation so that it goes with it.
    CommonAnimation* unused = Load("unuseddefault", "",
                                   "<DefaultFrame><TransformImage Image_name=\"tall\"/></DefaultFrame>"
                                   "<Frames><Frame><TransformImage offset_x=\"3\" offset_y=\"0\"/></Frame></Frames>");
    // A set keeps one entry per resource, even when it is reached along several paths.
    std::set<Resource*> used;
    unused->CollectDependencies(used);
    // The frame's and the default's transform images, the image, the texture.
    EXPECT_EQ(used.size(), 4u);
}

TEST_F(AnimationTest, DrawFrameSizesTheListAndPlacesTheFrame)
{
    Put("ti_centre.timg", "<TransformImage ancher_point=\"CENTER\" Image_name=\"tall\"/>");
    CommonAnimation* a = Load("centred", "dimention_x=\"64\" dimention_y=\"80\"",
                              "<Frames><Frame TransformImage_name=\"ti_tall\"/>"
                              "<Frame TransformImage_name=\"ti_centre\"/></Frames>");
    // With the anchor CENTER the 48 by 64 picture moves by half its size, so its corners lie at
    // (-24, -32) and (24, 32). The first and third vertices are opposite corners and so fix the
    // whole rectangle.
    const struct
    {
        int frame;
        Point2DF first, third;
    } cases[] = {
        {0, {0, 0}, {48, 64}},
        {1, {-24, -32}, {24, 32}},
    };
    for (const auto& c : cases)
    {
        Graphics list;
        a->DrawFrame(c.frame, &list);
        // The list has the animation's 64 by 80, not the picture's 48 by 64, and the frame is not
        // centred within that size.
        EXPECT_EQ(list.GetSize(), Point2DF(64, 80));
        ASSERT_EQ(list.GetItemCount(), 1u);
        const DrawItem& quad = list.GetItem(0);
        EXPECT_EQ(quad.texture, TextureLoader::GI().Find("pic_tall"));
        EXPECT_EQ(Point2DF(quad.vertices[0].x, quad.vertices[0].y), c.first) << c.frame;
        EXPECT_EQ(Point2DF(quad.vertices[2].x, quad.vertices[2].y), c.third) << c.frame;
    }
}

TEST_F(AnimationTest, GroupsCountEverythingAnAnimationUses)
{
    const std::string body = "<Frames>"
                             "<Frame TransformImage_name=\"ti_tall\"/>"
                             "<Frame><TransformImage Image_name=\"tall\"/></Frame>"
                             "<Frame TransformImage_name=\"ti_tall\"/>"
                             "<Frame><TransformImage><Image Texture_name=\"pic_big\"/></TransformImage></Frame>"
                             "</Frames>";
    CommonAnimation* a = Load("walk", "", body);
    ASSERT_NE(a, nullptr);
    // A second group asking for the same name gets the same object and adds its own hold on it.
    EXPECT_EQ(AnimationLoader::GI().LoadToGroup("walk", "Other"), a);

    std::set<Resource*> used;
    a->CollectDependencies(used);
    // ti_tall, the inline transform images of frames 1 and 3, the image tall
    // and frame 3's inline image, the textures tall and big.
    EXPECT_EQ(used.size(), 7u);
    EXPECT_EQ(used.count(TransformImageLoader::GI().Find("ti_tall")), 1u);
    EXPECT_EQ(used.count(ImageLoader::GI().Find("tall")), 1u);
    EXPECT_EQ(used.count(TextureLoader::GI().Find("pic_big")), 1u);
    // Two groups hold the animation, so each resource counts 2. ti_tall is shown by two frames and
    // still counts once per group.
    for (Resource* r : used)
        EXPECT_EQ(Count(r), 2) << r->GetName().str();

    // One group lets go: all alive; the second: all destroyed.
    Group("Test")->UnloadAll();
    EXPECT_EQ(Count(a), 1);
    EXPECT_NE(TextureLoader::GI().Find("pic_tall"), nullptr);
    // From here on the pointers in used, and a itself, must not be followed, so the checks look
    // the resources up by name.
    Group("Other")->UnloadAll();
    EXPECT_EQ(AnimationLoader::GI().Find("walk"), nullptr);
    EXPECT_EQ(TransformImageLoader::GI().Find("ti_tall"), nullptr);
    EXPECT_EQ(ImageLoader::GI().Find("tall"), nullptr);
    EXPECT_EQ(TextureLoader::GI().Find("pic_tall"), nullptr);
    EXPECT_EQ(TextureLoader::GI().Find("pic_big"), nullptr);
}
