// Descriptions that refer to themselves, directly or through others: the
// load that would repeat fails with an error line and its fallback takes
// over, instead of recursing until the stack runs out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Animation.h"
#include "engine/graphics/CompositeImage.h"
#include "engine/graphics/TransformImage.h"
#include "tests/engine/graphics/GraphicsResourceFixture.h"

namespace {

class LoadCycleTest : public graphicstest::GraphicsResources
{
};

const char* const kCompositeOpen = "<CompositeImage dimention_x=\"8\" dimention_y=\"8\"><SubImages>";
const char* const kCompositeClose = "</SubImages></CompositeImage>";

}  // namespace

TEST_F(LoadCycleTest, ImagesThatShowThemselvesGetTheFallback)
{
    // Through a transform image of its own file, and through an inline one.
    Put("loop.cimg", std::string(kCompositeOpen) + "<SubImage TransformImage_name=\"loop_part\"/>" + kCompositeClose);
    Put("loop_part.timg", "<TransformImage Image_name=\"loop\"/>");
    Put("self.cimg", std::string(kCompositeOpen) + "<SubImage><TransformImage Image_name=\"self\"/></SubImage>" +
                         kCompositeClose);
    const struct
    {
        const char* name;
        const char* error;
    } cases[] = {
        {"loop", "Load->loop->refers to itself: loop->loop_part->loop"},
        {"self", "Load->self->refers to itself: self->self"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image* image = ImageLoader::GI().LoadToGroup(c.name, "Test");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image, ImageLoader::GI().LoadToGroup("engine_image_guarantee", "Test"));
        EXPECT_EQ(log.Errors().back(), c.error);
        // Asked again, it is the fallback held under its name: no new attempt.
        size_t errors = log.Errors().size();
        EXPECT_EQ(ImageLoader::GI().LoadToGroup(c.name, "Test"), image);
        EXPECT_EQ(log.Errors().size(), errors);
    }
    // Nothing made half way stays behind.
    EXPECT_EQ(TransformImageLoader::GI().Find("loop_part"), nullptr);
}

TEST_F(LoadCycleTest, ReferencesByFileAloneAreCaughtByTheirFiles)
{
    // Without names every load is "NoName": the repeated file tells the cycle.
    Put("files.cimg", std::string(kCompositeOpen) + "<SubImage TransformImage_file_name=\"files_part\"/>" +
                          kCompositeClose);
    Put("files_part.timg", "<TransformImage Image_file_name=\"files\"/>");
    auto* image = dynamic_cast<CompositeImage*>(ImageLoader::GI().LoadToGroup("files", "Test"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(log.HasError("Load->NoName->refers to itself: files_part->files->files_part")) << log.Text();
    // The part that closed the circle is the fallback.
    EXPECT_EQ(image->GetSubImages().size(), 1u);
    EXPECT_EQ(image->GetSubImages()[0], TransformImageLoader::GI().Find("engine_transform_image_guarantee"));
}

TEST_F(LoadCycleTest, AnAnimationWhoseFrameShowsItselfPlaysTheFallbackFrame)
{
    Put("anim.ianim", "<Animation><Frames><Frame time=\"1\" TransformImage_name=\"anim_frame\"/></Frames></Animation>");
    Put("anim_frame.timg", "<TransformImage Image_name=\"anim_pic\"/>");
    Put("anim_pic.cimg", std::string(kCompositeOpen) + "<SubImage TransformImage_name=\"anim_frame\"/>" +
                             kCompositeClose);
    Animation* animation = AnimationLoader::GI().LoadToGroup("anim", "Test");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetName(), "anim");
    EXPECT_EQ(log.Errors().back(), "Load->anim_frame->refers to itself: anim_frame->anim_pic->anim_frame");
    EXPECT_EQ(animation->GetFrameImage(0).GetImage(), ImageLoader::GI().Find("engine_image_guarantee"));
}

TEST_F(LoadCycleTest, ADescriptionListThatIsItsOwnImage)
{
    // One file: a description list whose entry is a composite read from the
    // same file, whose part, again from that file, shows the entry.
    Put("list.xml",
        "<Resources><Resource name=\"Loop\" file_name=\"list\" loader=\"cimg\"/></Resources>" +
            std::string(kCompositeOpen) +
            "<SubImage TransformImage_name=\"Loop\\part\" TransformImage_file_name=\"list\""
            " TransformImage_loader=\"timg\"/>" +
            kCompositeClose + "<TransformImage Image_name=\"Loop\"/>");
    ResourceRegistry::GI().ReadDescriptionFile("list");
    std::vector<ResourceCP> list;
    Group("Test")->ReadResourceList("list", list);
    Group("Test")->LoadAll(list, nullptr);
    EXPECT_EQ(Group("Test")->Find("Loop"), ImageLoader::GI().Find("engine_image_guarantee"));
    EXPECT_TRUE(log.HasError("Load->Loop->refers to itself: Loop->Loop\\part->Loop")) << log.Text();
}
