/*
 * Checks how animations get from a file on disk to a user: the loader picks a creater by the
 * file's type key, the creater builds the animation, and a named group then holds it. Small
 * .testanim files stand for real animations, and DurationsCreater turns them into
 * RecordingAnimation objects with known frame times. The loader, registry and groups are
 * program-wide singletons, so the fixture sets them up before each test and empties them
 * afterwards. The tests cover the key lookup, the fallback animation with and without the
 * guarantee, and AnimPlayer taking animations through a group.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sstream>

#include "engine/files/FileLoader.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "tests/engine/graphics/RecordingAnimation.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// Makes a RecordingAnimation from <TestAnim durations="0.1 0.2"/>.
class DurationsCreater : public Creater<Animation, ResourceCP>
{
public:
    Animation* Create(const ResourceCP& description) override
    {
        const TiXmlElement* e = description.GetElement("TestAnim");
        if (!e)
            throw QFString("no TestAnim element");
        std::vector<double> durations;
        // Attribute gives null when the attribute is absent, and a string cannot be built from
        // null, so a missing list is read as an empty one.
        std::istringstream in(e->Attribute("durations") ? e->Attribute("durations") : "");
        // Reading stops at the end or at the first token that is not a number; "0.1 0.1 0.1" gives
        // three frames.
        for (double d; in >> d;)
            durations.push_back(d);
        return new RecordingAnimation(description, durations);
    }
};

// Registered in the program-wide loader, so it must live as long.
DurationsCreater& TestCreater()
{
    static DurationsCreater creater;
    return creater;
}

// Would make animations of one frame; never asked, its key being taken.
class OneFrameCreater : public Creater<Animation, ResourceCP>
{
public:
    Animation* Create(const ResourceCP& description) override
    {
        return new RecordingAnimation(description, {1.0});
    }
};

class AnimationLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Write("res/walk.testanim", "<TestAnim durations=\"0.1 0.1 0.1\"/>");
        dir.Write("res/run.testanim", "<TestAnim durations=\"0.2 0.2\"/>");
        dir.Write("res/engine_animation_guarantee.testanim", "<TestAnim durations=\"5\"/>");
        // The registry finds its loader without regard to case; the
        // creaters are keyed exactly.
        dir.Write("res/shout.TESTANIM", "<TestAnim durations=\"0.1\"/>");
        // "res" below is a relative path, so the current directory has to change before ScanFolder
        // runs.
        here = std::make_unique<ScopedCurrentDir>(dir.Path());
        FileLoader::GI().ScanFolder("res");
        ResourceRegistry::GI().Clear();
        ResourceRegistry::GI().SetUseGuarantee(true);
        ResourceRegistry::GI().RegisterLoader("testanim", &AnimationLoader::GI());
        AnimationLoader::GI().RegisterCreater("testanim", &TestCreater());
        ResourceGroupManager::GI().SetAutoCreate(true);
    }

    void TearDown() override
    {
        // The groups outlive each test, so whatever was loaded is let go here. The result is
        // dereferenced at once, even in tests that never loaded the fallback.
        for (const char* g : {"Level", "Guarante"})
            Group(g)->UnloadAll();
        ResourceRegistry::GI().Clear();
    }

    static ResourceGroup* Group(const char* name) { return ResourceGroupManager::GI().GetGroup(name); }

    TempDir dir;
    // Declared after dir and so destroyed before it: the directory change ends while the folder
    // still exists.
    std::unique_ptr<ScopedCurrentDir> here;
    LogCapture log;
};

}  // namespace

TEST_F(AnimationLoaderTest, CreaterFoundByExactTypeKey)
{
    OneFrameCreater late;
    // The first registration for a key stays: walk has three frames below, where this creater
    // would have given it one.
    AnimationLoader::GI().RegisterCreater("testanim", &late);
    AnimationLoader::GI().RegisterCreater("TESTANIM", nullptr);

    Animation* walk = AnimationLoader::GI().LoadToGroup("walk", "Level");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetFrameCount(), 3);
    EXPECT_EQ(walk->GetName(), "walk");
    EXPECT_EQ(walk->GetType(), "testanim");
    EXPECT_DOUBLE_EQ(walk->GetTotalTime(), 0.3);
    EXPECT_TRUE(Group("Level")->Has("walk"));
    EXPECT_TRUE(log.Errors().empty());

    // No creater for "TESTANIM": nothing made, and the fallback stands in.
    Animation* shout = AnimationLoader::GI().LoadToGroup("shout", "Level");
    ASSERT_NE(shout, nullptr);
    EXPECT_EQ(shout->GetName(), "shout");
    // The length of 5 belongs to the fallback's file; shout's own file says 0.1.
    EXPECT_DOUBLE_EQ(shout->GetTotalTime(), 5);
    EXPECT_EQ(AnimationLoader::GI().Find("engine_animation_guarantee"), shout);
    EXPECT_TRUE(Group("Guarante")->Has("engine_animation_guarantee"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Load->shout->Resource not created item == NULL"});
}

TEST_F(AnimationLoaderTest, WithoutGuaranteeAMissingCreaterIsAnError)
{
    // SetUp turns the guarantee on again, so this does not carry over to the fixture's next test.
    ResourceRegistry::GI().SetUseGuarantee(false);
    try
    {
        AnimationLoader::GI().LoadToGroup("shout", "Level");
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Load->shout->Resource not created item == NULL");
    }
    EXPECT_FALSE(Group("Level")->Has("shout"));
}

TEST_F(AnimationLoaderTest, PlayersTakeTheirAnimationsThroughAGroup)
{
    AnimPlayer player;
    player.SetAnimation("walk", "Level");
    Animation* walk = player.GetAnimation();
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetName(), "walk");
    EXPECT_EQ(player.GetFrameCount(), 3);
    // The count is 1 for the group's hold; the player adds none of its own.
    EXPECT_EQ(ResourceGroupManager::GI().GetUseCount(walk), 1);

    // The bidirectional form sets the mode and direction and rewinds.
    AnimPlayer other;
    other.PlayAnimation("walk", "Level", IUnidirectionalPlayer::RepeatForever, -1);
    EXPECT_EQ(other.GetAnimation(), walk);
    EXPECT_EQ(ResourceGroupManager::GI().GetUseCount(walk), 1);
    EXPECT_EQ(other.GetRepeatMode(), IUnidirectionalPlayer::RepeatForever);
    // Direction -1 starts at the far end, which is frame 2 of three.
    EXPECT_EQ(other.GetFrame(), 2);
    EXPECT_TRUE(other.IsPlaying());

    // Going back 0.15 uses up the 0.1 of frame 2 and 0.05 of frame 1. Changing to the animation
    // already playing keeps that position.
    other.Update(0.15);
    other.ChangeAnimation("walk", "Level");
    EXPECT_EQ(other.GetFrame(), 1);
    other.ChangeAnimation("run", "Level");
    EXPECT_EQ(other.GetAnimation()->GetName(), "run");
    EXPECT_EQ(other.GetRepeatMode(), IUnidirectionalPlayer::RepeatForever);
    EXPECT_TRUE(Group("Level")->Has("run"));
}
