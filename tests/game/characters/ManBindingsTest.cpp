/*
 * Checks how a Man turns gait and facing into animation names, step sounds, speed and scale. A
 * gait name such as walk_along is the key into the animation and sound bindings, and the animation
 * found there is what mainPlayer shows. The tests set fields directly on men built by the fixture,
 * call one method and read back the player, the log, the corners drawn into a layer or the sound
 * handles' start numbers. SoundManager is shared by the whole process, so the sound test stops all
 * handles before and after its work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/media/SoundManager.h"
#include "game/characters/ManStates.h"
#include "game/characters/Pilko.h"
#include "tests/game/characters/ManTestSupport.h"
#include "tests/platform/WavBytes.h"

using Strings = std::vector<std::string>;

namespace {

class ManBindingsTest : public mantest::ManTest
{
protected:
    // The highest start number of any sound handle: it grows by one with
    // every sound started.
    static unsigned LatestSoundStart()
    {
        unsigned latest = 0;
        for (int h = 0; h < SoundManager::HandleCount; ++h)
            latest = std::max(latest, SoundManager::GI().GetStartNumber(h));
        return latest;
    }

    // The corners of the first item drawn into the layer.
    static std::vector<Point2DF> Corners(GraphicsLayer& layer)
    {
        std::vector<Point2DF> corners;
        // An empty layer gives one impossible corner, so Min and Max still have a first point to
        // read and the comparison fails instead of the program.
        if (layer.GetGraphics()->GetItemCount() == 0)
            return {Point2DF(-1, -1)};
        const DrawItem& item = layer.GetGraphics()->GetItem(0);
        // The item's kind is also its number of vertices, so it bounds the loop.
        for (int i = 0; i < item.GetKind(); ++i)
            corners.emplace_back(item.vertices[i].x, item.vertices[i].y);
        return corners;
    }
    static Point2DF Min(const std::vector<Point2DF>& points)
    {
        // Starts from a real point rather than from zero, which would win over corners that are
        // all positive; the list must therefore not be empty.
        Point2DF m = points[0];
        for (const Point2DF& p : points)
            m = Point2DF(std::min(m.x, p.x), std::min(m.y, p.y));
        return m;
    }
    static Point2DF Max(const std::vector<Point2DF>& points)
    {
        Point2DF m = points[0];
        for (const Point2DF& p : points)
            m = Point2DF(std::max(m.x, p.x), std::max(m.y, p.y));
        return m;
    }
};

}  // namespace

TEST_F(ManBindingsTest, AMissingBindingGivesUnknownAndAnErrorLine)
{
    Man* bob = MakeAt("Bob", "Hall", 100, 500);
    bob->soundBindings.emplace("walk_along", "step.wav");
    bob->soundFrames.emplace("walk_along", 3);
    MarkLog();
    EXPECT_EQ(bob->GetAnim("walk_along"), "a_walk");
    EXPECT_EQ(bob->GetAnim("crouch_down"), "Unknown");
    EXPECT_EQ(bob->GetSound("walk_along"), "step.wav");
    EXPECT_EQ(bob->GetSound("door"), "Unknown");
    EXPECT_EQ(bob->GetSoundInd("walk_along"), 3);
    EXPECT_EQ(bob->GetSoundInd("door"), -1);
    EXPECT_EQ(bob->FindSoundInd("door"), -1);  // quietly
    EXPECT_EQ(Errors(), (Strings{"Man(Bob)->GetAnim->Cannot find bind crouch_down",
                                 "Man(Bob)->GetSound->Cannot find bind door",
                                 "Man(Bob)->GetSoundInd->Cannot find bind door"}));
}

TEST_F(ManBindingsTest, GaitAndFacingNameTheBodyAnimation)
{
    Man bob("Bob");
    // Rows are gaits and columns facings. Left and right share along, since the body is mirrored
    // instead. An unknown facing leaves the bare prefix, as in walk_, and an unknown gait leaves
    // the bare facing, so both unknown give an empty name.
    const char* expected[4][5] = {
        {"walk_up", "walk_down", "walk_along", "walk_along", "walk_"},
        {"run_up", "run_down", "run_along", "run_along", "run_"},
        {"crouch_up", "crouch_down", "crouch_along", "crouch_along", "crouch_"},
        {"up", "down", "along", "along", ""},
    };
    const int directions[5] = {0, 1, 2, 3, 7};
    for (int type = 0; type < 4; ++type)
        for (int d = 0; d < 5; ++d)
        {
            // Row 3 uses 9, a gait with no prefix; rows 0 to 2 are the gait values themselves.
            bob.moveType = type == 3 ? 9 : type;
            EXPECT_EQ(bob.GetGaitAnimName(directions[d]).str(), expected[type][d]) << type << " " << d;
        }
}

TEST_F(ManBindingsTest, MoveTypeSetsTheSpeedAndRestartsTheGaitOnlyWhileWalking)
{
    Man* bob = MakeAt("Bob", "Hall", 100, 500);
    ASSERT_EQ(bob->GetStateName().str(), "Stand");
    ASSERT_EQ(Played(bob->mainPlayer)->GetName(), "a_stand_along");

    bob->SetMoveType(Man::Run);
    EXPECT_EQ(bob->speed, Point2DF(10, 10));
    EXPECT_EQ(bob->moveType, Man::Run);
    EXPECT_EQ(Played(bob->mainPlayer)->GetName(), "a_stand_along");  // standing: kept
    bob->SetMoveType(Man::Crouch);
    EXPECT_EQ(bob->speed, Point2DF(2, 2));
    // An unknown gait is stored, but the speed stays as the last known gait left it, here (2, 2)
    // from Crouch.
    bob->SetMoveType(7);
    EXPECT_EQ(bob->speed, Point2DF(2, 2));
    EXPECT_EQ(bob->moveType, 7);
    bob->SetMoveType(Man::Walk);
    EXPECT_EQ(bob->speed, Point2DF(5, 5));

    // Walking left: running restarts the gait animation, "run_along".
    bob->GoToPoint(LocationPoint(Point2DF(10, 500), "Hall"), Man::NoAction, false);
    // One update lets the stand see the new way and hand over to Move; before that SetMoveType
    // would leave the stand animation in place.
    Run(bob, 1);
    ASSERT_EQ(bob->GetStateName().str(), "Move");
    bob->SetMoveType(Man::Run);
    EXPECT_EQ(Played(bob->mainPlayer)->GetName(), "a_run");
    EXPECT_EQ(bob->mainPlayer.GetFrame(), 0);
    EXPECT_EQ(bob->mainPlayer.GetRepeatMode(), IUnidirectionalPlayer::RepeatForever);
}

TEST_F(ManBindingsTest, StandAnimationByFacing)
{
    Man* bob = MakeAt("Bob", "Hall", 100, 500);
    const std::pair<int, const char*> cases[] = {{0, "a_stand_front"}, {1, "a_stand_front"}, {2, "a_stand_along"},
                                                 {3, "a_stand_along"}};
    for (const auto& c : cases)
    {
        bob->SetStandAnim(c.first);
        ASSERT_NE(Played(bob->mainPlayer), nullptr);
        EXPECT_EQ(Played(bob->mainPlayer)->GetName(), c.second);
        EXPECT_EQ(bob->mainPlayer.GetRepeatMode(), IUnidirectionalPlayer::RepeatForever);
    }
    bob->SetMoveAnim(Man::Down);
    EXPECT_EQ(Played(bob->mainPlayer)->GetName(), "a_walk");
}

TEST_F(ManBindingsTest, DepthScaleFollowsTheDistanceFromTheFloorLine)
{
    Man* bob = MakeAt("Bob", "Hall", 100, 500);  // Hall's floor line is 500
    // The factor is 1 + (y - 500) / 400: 540 gives 1 + 40 / 400 = 1.1 and 400 gives 1 - 100 / 400
    // = 0.75.
    const std::pair<float, float> cases[] = {{500, 1.0f}, {540, 1.1f}, {400, 0.75f}};
    for (const auto& c : cases)
    {
        bob->position.y = c.first;
        EXPECT_FLOAT_EQ(bob->GetDepthScaleFactor(), c.second) << c.first;
        Transform t;
        bob->GetDepthScale(t);
        EXPECT_FLOAT_EQ(t.Apply(Point2DF(10, 20)).x, 10 * c.second);
        EXPECT_FLOAT_EQ(t.Apply(Point2DF(10, 20)).y, 20 * c.second);
    }
    // The body is mirrored when facing left only.
    bob->position.y = 540;
    // At y 540 the scale is 1.1, so (10, 20) becomes (11, 22); facing left then negates x to -11
    // and leaves y alone.
    bob->direction = Man::Left;
    EXPECT_FLOAT_EQ(bob->GetBodyTransform().Apply(Point2DF(10, 20)).x, -11);
    EXPECT_FLOAT_EQ(bob->GetBodyTransform().Apply(Point2DF(10, 20)).y, 22);
    bob->direction = Man::Right;
    EXPECT_FLOAT_EQ(bob->GetBodyTransform().Apply(Point2DF(10, 20)).x, 11);
}

TEST_F(ManBindingsTest, BodyStandsOnItsFeetAndTheMarkerFloatsAbove)
{
    Man* bob = MakeAt<Pilko>("Bob", "Hall", 100, 500);  // level point (1100, 500)
    bob->direction = Man::Right;
    // Sets a picture of known size by hand. At y 500 the scale is 1, so 16 by 8 standing on (1100,
    // 500) spans x 1092 to 1108 and y 492 to 500.
    bob->mainPlayer.PlayAnimation("a_walk", "LevelCash", IUnidirectionalPlayer::RepeatForever);  // 16 by 8
    GraphicsLayer layer("test", Point2DF(2000, 1000), 0, true, true);
    bob->DrawBody(layer);
    std::vector<Point2DF> body = Corners(layer);
    EXPECT_EQ(Min(body), Point2DF(1092, 492));
    EXPECT_EQ(Max(body), Point2DF(1108, 500));

    // A second layer, since Corners reads item 0 and in the first layer that is the body.
    GraphicsLayer markerLayer("test", Point2DF(2000, 1000), 0, true, true);
    bob->DrawMapPointer(markerLayer);  // 16 by 8, centred at (1100, 250)
    std::vector<Point2DF> marker = Corners(markerLayer);
    EXPECT_EQ(Min(marker), Point2DF(1092, 246));
    EXPECT_EQ(Max(marker), Point2DF(1108, 254));
}

TEST_F(ManBindingsTest, AStepSoundPlaysOncePerPassOverItsFrame)
{
    SoundManager& sound = SoundManager::GI();
    sound.Init();
    ASSERT_TRUE(sound.IsEnabled());
    sound.StopAll();
    dir.Write("res_/step.wav", testsupport::WavBytes(22050, 1, 500));
    Man* bob = MakeAt("Bob", "Hall", 100, 500);
    bob->soundBindings.emplace("walk_along", "step.wav");
    bob->soundFrames.emplace("walk_along", 3);
    bob->direction = Man::Right;
    bob->SetMoveAnim(Man::Right);  // 4 frames of 0.1 s
    std::vector<int> framesWithSound;
    for (int i = 0; i < 9; ++i)
    {
        // Starting at frame 0, nine updates of 0.1 s show frames 1, 2, 3, 0, 1, 2, 3, 0, 1, so
        // frame 3 comes up twice.
        bob->mainPlayer.Update(0.1);
        const unsigned before = LatestSoundStart();
        bob->PlayStepSound();
        // A higher start number than before means that this call started a sound.
        if (LatestSoundStart() != before)
            framesWithSound.push_back(bob->mainPlayer.GetFrame());
    }
    // Called on every frame here; the walk calls it only on changed ones.
    EXPECT_EQ(framesWithSound, (std::vector<int>{3, 3}));
    sound.StopAll();
}

TEST_F(ManBindingsTest, TheHeroReactsToAFailedUseOthersDoNot)
{
    PutType("Hero", "Pilko", mantest::PlainTypeFile());
    PutPlacement("Hero", "<Man loc=\"Hall\" x=\"100\" y=\"540\"/>");
    Pilko* hero = Make<Pilko>("Hero");
    Man* bob = MakeAt("Bob", "Hall", 100, 500);

    bob->ReactToFailedUse(false);
    EXPECT_EQ(bob->GetStateName().str(), "Stand");
    hero->ReactToFailedUse(true);
    EXPECT_EQ(hero->GetStateName().str(), "Stand");
    EXPECT_EQ(hero->direction, Man::Left);

    hero->ReactToFailedUse(false);
    EXPECT_EQ(hero->GetStateName().str(), "PlayAnim");
    EXPECT_EQ(hero->direction, Man::Down);
    EXPECT_EQ(hero->GetBackpack().GetChosenThingName(), "None");
    // One state on the stack: the reaction took the place of the stand and was not laid over it.
    ASSERT_EQ(hero->GetStack().size(), 1u);
    // The reaction plays once, then he stands again.
    Run(hero, 4);
    EXPECT_EQ(hero->GetStateName().str(), "Stand");
}
