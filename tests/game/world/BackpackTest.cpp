/*
 * Tests a backpack that keeps a list of thing names and shows five of them at a time in fixed
 * slots of the status bar. The fixture writes small animations and eight things, then builds a
 * fresh backpack for each test, which adds, removes, scrolls and selects, and calls Update to let
 * time pass. Results are read back in two ways: GetSlotThing tells which thing a slot shows, and
 * Draw fills a graphics layer whose recorded items are counted and matched by corner, size and
 * alpha. A list place is the slot number plus the first visible place, so the two differ once the
 * window has scrolled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/world/Backpack.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "tests/game/world/WorldTestSupport.h"

using Strings = std::vector<std::string>;

namespace {

// The picture and the choice frame start at the same slot corner, so their sizes must differ for
// QuadsAt to tell them apart.
const int PictureSize = 60;
const int ChoiceSize = 64;

// Eight things T0 .. T7, each with a backpack picture of 60 by 60; the
// status bar's choice frames (64 by 64), noise, flash and pause animations.
class BackpackTest : public worldtest::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        for (int i = 0; i < Backpack::SlotCount; ++i)
        {
            const std::string n = std::to_string(i);
            PutAnimation("Anim/StatusBar/Choice" + n + "/Choice", "1", ChoiceSize, ChoiceSize);
            PutAnimation("backpack_noise" + n, "0.5 0.5");
            PutAnimation("backpack_flash" + n, "0.1 0.1 0.1 0.1");
        }
        PutAnimation("Anim/StatusBar/Pause/Pause", "0.3");
        std::string list = "<Things>";
        for (int i = 0; i < 8; ++i)
        {
            const std::string name = "T" + std::to_string(i);
            PutAnimation("bp_" + name, "1", PictureSize, PictureSize);
            PutPlainThing(name, "Hall", 0, 0);
            list += "<Thing>" + name + "</Thing>";
        }
        LoadThings(list + "</Things>");
        // Pictures are set after LoadThings because Get can only find things that are already
        // registered.
        for (int i = 0; i < 8; ++i)
            Get(("T" + std::to_string(i)).c_str())->SetBackpackAnimation(("bp_T" + std::to_string(i)).c_str());
        backpack = std::make_unique<Backpack>();
        // Marked last, so that the error lists the tests compare hold nothing from the set-up.
        MarkLog();
    }

    void TearDown() override
    {
        // The backpack goes first, before the base fixture takes down the world it was built in.
        backpack.reset();
        WorldTest::TearDown();
    }

    // Adds T0 up to T(count - 1) in that order. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void Add(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(backpack->AddThing(("T" + std::to_string(i)).c_str()), 1);
    }

    // The names of the things shown in the five slots ("" for an empty one).
    Strings Slots() const
    {
        Strings shown;
        for (int i = 0; i < Backpack::SlotCount; ++i)
        {
            // A marker that is no slot's position: GetSlotThing has to overwrite it for a filled
            // slot and leave it alone for an empty one, which is checked on every call of Slots.
            Point2DF p(-1, -1);
            Thing* t = backpack->GetSlotThing(i, p);
            shown.push_back(t ? t->GetName().str() : "");
            EXPECT_EQ(p, t ? Backpack::GetSlotPosition(i) : Point2DF(-1, -1)) << i;
        }
        return shown;
    }

    // The quads drawn with their top-left corner at the point and that size.
    static std::vector<const DrawItem*> QuadsAt(const GraphicsLayer& layer, const Point2DF& p, int size)
    {
        // The pointers refer to the layer's own items, so they must be used before that layer is
        // cleared or destroyed.
        std::vector<const DrawItem*> found;
        Graphics* g = const_cast<GraphicsLayer&>(layer).GetGraphics();
        for (size_t i = 0; i < g->GetItemCount(); ++i)
        {
            const DrawItem& item = g->GetItem(i);
            // Vertices 0 and 2 are opposite corners. Exact float comparison works because
            // positions and sizes are small whole numbers, for example 360 + 60 = 420.
            if (item.GetKind() == DrawItem::Quad && item.vertices[0].x == p.x && item.vertices[0].y == p.y &&
                item.vertices[2].x == p.x + size && item.vertices[2].y == p.y + size)
                found.push_back(&item);
        }
        return found;
    }

    // The alpha of the picture drawn in the slot; -1 when none is drawn.
    int PictureAlpha(int slot)
    {
        // A fresh layer for every call keeps earlier drawing out of the search. Two matching quads
        // also give -1, so a picture drawn twice does not pass for a good one.
        GraphicsLayer layer("Test");
        backpack->Draw(layer);
        std::vector<const DrawItem*> quads = QuadsAt(layer, Backpack::GetSlotPosition(slot), PictureSize);
        return quads.size() == 1 ? static_cast<int>(quads[0]->vertices[0].color >> 24) : -1;
    }

    std::unique_ptr<Backpack> backpack;
};

}  // namespace

TEST_F(BackpackTest, StartsEmptyWithItsAnimationsAskedFromTheLevelGroup)
{
    EXPECT_EQ(backpack->GetChosenThingName(), "None");
    EXPECT_EQ(backpack->GetChosen(), -1);
    EXPECT_EQ(backpack->GetFirstVisible(), 0);
    EXPECT_EQ(Slots(), (Strings{"", "", "", "", ""}));
    const Point2DF positions[] = {{360, 675}, {421, 673}, {483, 674}, {542, 673}, {604, 673}};
    for (int i = 0; i < Backpack::SlotCount; ++i)
        EXPECT_EQ(Backpack::GetSlotPosition(i), positions[i]);
    ResourceGroup* cash = ResourceGroupManager::GI().GetGroup("LevelCash");
    // SetUp wrote these animations with forward slashes, but the group is asked for them with
    // backslashes.
    for (const char* name : {"Anim\\StatusBar\\Choice0\\Choice", "Anim\\StatusBar\\Choice4\\Choice", "backpack_noise0",
                             "backpack_noise4"})
        EXPECT_TRUE(cash->Has(name)) << name;
    backpack->Update(0.1);
    GraphicsLayer layer("Test");
    backpack->Draw(layer);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 0u);
}

TEST_F(BackpackTest, AddsKnownThingsOnlyAndFindsExactNames)
{
    // A refused name returns 0 and leaves two error lines, the registry's failed lookup first; the
    // list checked further down shows that it was not stored.
    EXPECT_EQ(backpack->AddThing("Nothing"), 0);
    EXPECT_EQ(Errors(), (Strings{"ThingsManager->Get-> cannot find obj name = Nothing", "illegal thing id"}));
    EXPECT_EQ(backpack->AddThing("T1"), 1);
    EXPECT_EQ(backpack->AddThing("t0"), 1);  // the registry knows it as T0
    EXPECT_EQ(backpack->AddThing("T1"), 1);
    // The list keeps the spelling it was given and keeps duplicates.
    EXPECT_EQ(backpack->GetThings(), (Strings{"T1", "t0", "T1"}));
    // Find answers yes or no, not how many: T1 is held twice and the result is still 1. It
    // compares case exactly, unlike the registry.
    EXPECT_EQ(backpack->Find("T1"), 1);
    EXPECT_EQ(backpack->Find("t1"), 0);
    EXPECT_EQ(backpack->Find("t0"), 1);
    EXPECT_EQ(Slots(), (Strings{"T1", "T0", "T1", "", ""}));

    // The choice takes the registered thing's own spelling.
    backpack->SelectSlot(1);
    EXPECT_EQ(backpack->GetChosenThingName(), "T0");
    EXPECT_EQ(backpack->GetChosen(), 1);
}

TEST_F(BackpackTest, WindowStaysInsideTheList)
{
    struct Case
    {
        int things;
        int right;  // arrow clicks, negative for the left arrow
        int firstVisible;
    };
    // The first visible place ends between 0 and things - 5, or at 0 for shorter lists. With 8
    // things the limit is 3, so 4 or 9 clicks stop there; with 6 it is 1.
    const Case cases[] = {
        {3, 2, 0}, {8, 3, 3}, {8, 4, 3}, {8, 9, 3}, {8, -2, 0}, {6, 1, 1}, {0, 1, 0}, {0, -1, 0},
    };
    for (const Case& c : cases)
    {
        backpack = std::make_unique<Backpack>();
        Add(c.things);
        for (int i = 0; i < std::abs(c.right); ++i)
            c.right > 0 ? backpack->ScrollRight() : backpack->ScrollLeft();
        // In range at once, before any update.
        EXPECT_EQ(backpack->GetFirstVisible(), c.firstVisible) << c.things << " " << c.right;
        backpack->Update(0.01);
        EXPECT_EQ(backpack->GetFirstVisible(), c.firstVisible) << c.things << " " << c.right;
    }

    backpack = std::make_unique<Backpack>();
    Add(3);
    backpack->ScrollRight();
    backpack->ScrollRight();
    backpack->Update(0.01);
    EXPECT_EQ(Slots(), (Strings{"T0", "T1", "T2", "", ""}));
    backpack->SelectSlot(3);  // empty: the click sound only
    // Slots outside 0 to 4 are accepted and choose nothing.
    backpack->SelectSlot(-1);
    backpack->SelectSlot(5);
    EXPECT_EQ(backpack->GetChosenThingName(), "None");
    Point2DF untouched(-1, -1);
    EXPECT_EQ(backpack->GetSlotThing(7, untouched), nullptr);
    EXPECT_EQ(untouched, Point2DF(-1, -1));

    backpack = std::make_unique<Backpack>();
    Add(8);
    for (int i = 0; i < 3; ++i)
        backpack->ScrollRight();
    EXPECT_EQ(Slots(), (Strings{"T3", "T4", "T5", "T6", "T7"}));
    // Taking things out pulls the window back within the list.
    EXPECT_EQ(backpack->RemoveThing("T7"), 1);
    // Seven things are left, so the last possible first place is 7 - 5 = 2, one less than before.
    EXPECT_EQ(backpack->GetFirstVisible(), 2);
    EXPECT_EQ(Slots(), (Strings{"T2", "T3", "T4", "T5", "T6"}));
}

TEST_F(BackpackTest, RemovingTakesEveryCopyAndClearsTheChoice)
{
    // The list becomes T0, T1, T0, so slot 1 is the single T1 between two copies.
    Add(2);
    ASSERT_EQ(backpack->AddThing("T0"), 1);
    backpack->SelectSlot(1);
    EXPECT_EQ(backpack->GetChosenThingName(), "T1");
    EXPECT_EQ(backpack->RemoveThing("T5"), 0);  // not held: the choice stays
    EXPECT_EQ(backpack->GetChosenThingName(), "T1");
    // Both copies of T0 go in one call, and the choice is dropped although the chosen T1 is still
    // held.
    EXPECT_EQ(backpack->RemoveThing("T0"), 1);  // any removal clears the choice
    EXPECT_EQ(backpack->GetChosenThingName(), "None");
    EXPECT_EQ(backpack->GetChosen(), -1);
    EXPECT_EQ(backpack->GetThings(), (Strings{"T1"}));
    EXPECT_EQ(backpack->RemoveThing("t1"), 0);
    EXPECT_EQ(backpack->RemoveThing("T1"), 1);
    EXPECT_TRUE(backpack->GetThings().empty());
}

TEST_F(BackpackTest, ChoiceFollowsItsThingWhenScrolled)
{
    Add(8);
    backpack->ScrollRight();
    backpack->ScrollRight();
    backpack->SelectSlot(0);
    EXPECT_EQ(backpack->GetChosenThingName(), "T2");
    // GetChosen gives the place in the list, not the slot: slot 0 plus first visible place 2.
    EXPECT_EQ(backpack->GetChosen(), 2);
    backpack->ScrollLeft();
    backpack->Update(0.01);

    GraphicsLayer layer("Test");
    backpack->Draw(layer);
    // Five pictures and the choice frame over the slot that shows T2.
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 6u);
    // After one step left the window starts at 1, so T2, at place 2, is shown in slot 2 - 1 = 1.
    EXPECT_EQ(QuadsAt(layer, Backpack::GetSlotPosition(1), ChoiceSize).size(), 1u);
    for (int i = 0; i < Backpack::SlotCount; ++i)
        EXPECT_EQ(QuadsAt(layer, Backpack::GetSlotPosition(i), PictureSize).size(), 1u) << i;

    // Out of view: no frame; the same slot again unchooses.
    backpack->ScrollRight();
    backpack->ScrollRight();
    // Three clicks from 1 stop at 3, the limit for eight things, so the slots show T3 to T7 and T2
    // is hidden.
    backpack->ScrollRight();
    layer.Clear();
    backpack->Draw(layer);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 5u);
    backpack->ScrollLeft();
    // The window starts at 2 again, so slot 0 is T2, which stayed chosen while out of view;
    // selecting it a second time clears the choice.
    backpack->SelectSlot(0);
    EXPECT_EQ(backpack->GetChosenThingName(), "None");
    // Adding does not move the choice.
    backpack->SelectSlot(1);
    Add(1);
    EXPECT_EQ(backpack->GetChosenThingName(), "T3");
}

TEST_F(BackpackTest, ANewThingInViewFadesInWhileItsFlashPlays)
{
    Add(2);
    // Five steps of 0.11 make 0.55 seconds, longer than the 0.4 seconds of a flash.
    for (int i = 0; i < 5; ++i)
        backpack->Update(0.11);  // the first two fade-ins are over
    ASSERT_EQ(backpack->AddThing("T2"), 1);
    // No time passes here, so the first alpha read belongs to the first frame of the flash.
    backpack->Update(0);
    std::vector<int> alphas;
    for (int frame = 0; frame < 5; ++frame)
    {
        alphas.push_back(PictureAlpha(2));
        EXPECT_EQ(PictureAlpha(0), 0xFE);
        // Slightly more than the 0.1 second frame, so each update moves the flash on by one frame
        // and the fifth reading falls after its end.
        backpack->Update(0.11);
    }
    // Expected values go through the same colour multiplication as the drawing, so its rounding is
    // included; a picture at rest reads 0xFE, not 0xFF.
    auto drawn = [](float alpha) { return static_cast<int>(MultiplyColors(0xFFFFFFFF, Color(alpha)[0]) >> 24); };
    // A quarter per frame of the flash; opaque again once it has ended.
    EXPECT_EQ(alphas, (std::vector<int>{drawn(0.25f), drawn(0.5f), drawn(0.75f), drawn(1.0f), 0xFE}));
}

TEST_F(BackpackTest, AThingOutsideTheWindowDoesNotFade)
{
    Add(5);
    for (int i = 0; i < 5; ++i)
        backpack->Update(0.11);
    ASSERT_EQ(backpack->AddThing("T5"), 1);  // lands at place 5
    backpack->ScrollRight();
    backpack->Update(0.01);
    EXPECT_EQ(Slots(), (Strings{"T1", "T2", "T3", "T4", "T5"}));
    // T5 is now in slot 4 only 0.01 seconds after coming into view. Had scrolling started a fade,
    // its alpha would be well below 0xFE.
    for (int i = 0; i < Backpack::SlotCount; ++i)
        EXPECT_EQ(PictureAlpha(i), 0xFE) << i;
}

TEST_F(BackpackTest, IdleCycleAltersPauseAndNoise)
{
    // A fixed seed makes whatever is drawn from std::rand repeat from run to run.
    std::srand(7);
    Add(1);
    // 40 seconds in all, room for many rounds of a 0.3 second pause and a 1 second noise.
    for (int i = 0; i < 400; ++i)
        backpack->Update(0.1);
    EXPECT_TRUE(ResourceGroupManager::GI().GetGroup("LevelCash")->Has("Anim\\StatusBar\\Pause\\Pause"));
    EXPECT_EQ(PictureAlpha(0), 0xFE);
}

TEST_F(BackpackTest, PicturesFollowTheThingsAndTheDebugOutline)
{
    Add(2);
    Get("T1")->SetBackpackAnimation("");  // no picture: the slot stays filled
    backpack->Update(0.01);
    GraphicsLayer layer("Test");
    backpack->Draw(layer);
    // Two things are held but only T0 has a picture to draw.
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 1u);
    Point2DF p;
    EXPECT_EQ(backpack->GetSlotThing(1, p), Get("T1"));

    // The picture is changed on the thing, not through the backpack, and shows up after the next
    // Update.
    Get("T1")->SetBackpackAnimation("bp_T3");
    SetDebugDrawing(true);
    backpack->Update(0.01);
    layer.Clear();
    backpack->Draw(layer);
    ASSERT_EQ(layer.GetGraphics()->GetItemCount(), 10u);  // per slot: the picture and four lines
    // Items 0 to 4 belong to slot 0 and item 5 is the picture of slot 1, so item 6 is the first
    // line of that slot's outline, its top edge.
    const DrawItem& line = layer.GetGraphics()->GetItem(6);
    const Point2DF s = Backpack::GetSlotPosition(1);
    EXPECT_EQ(line.GetKind(), DrawItem::Line);
    EXPECT_EQ(Point2DF(line.vertices[0].x, line.vertices[0].y), s);
    EXPECT_EQ(Point2DF(line.vertices[1].x, line.vertices[1].y), s + Point2DF(60, 0));
    // The mask drops the alpha byte, so only the outline's colour is compared.
    EXPECT_EQ(line.vertices[0].color & 0x00FFFFFF, MultiplyColors(0xFFFF8000, 0xFFFFFFFF) & 0x00FFFFFF);

    // A copy is a backpack of its own.
    Backpack copy = *backpack;
    // Choosing in the copy must leave the original without a choice.
    copy.SelectSlot(0);
    EXPECT_EQ(copy.GetChosenThingName(), "T0");
    EXPECT_EQ(backpack->GetChosenThingName(), "None");
}
