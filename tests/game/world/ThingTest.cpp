/*
 * Checks how a Thing is read from its XML, hit, drawn, changed by its methods and put back by
 * Restore, with ThingsManager as the owner of the things. Each test writes the thing files first,
 * then calls LoadThings with a level list, and fetches the results by name through Get. The
 * expected numbers rest on two locations: "Hall" is open, lies 1000 to the right in level points
 * and adds 10.5 to the depth, while "Attic" is closed and has no offset. Log texts are compared
 * too, so the order of calls inside a test matters, and MarkLog sets the start of the part that
 * Errors and Infos return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "engine/media/SoundManager.h"
#include "game/world/DrawList.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "tests/game/world/WorldTestSupport.h"
#include "tests/platform/WavBytes.h"

using testsupport::ThrownText;
using Strings = std::vector<std::string>;

namespace {

class ThingTest : public worldtest::WorldTest
{
};

// The corners of a quad or the ends of a line as level points.
std::vector<Point2DF> Corners(const DrawItem& item)
{
    std::vector<Point2DF> corners;
    // The kind doubles as the number of vertices, so a quad gives four points and a line two.
    for (int i = 0; i < item.GetKind(); ++i)
        corners.emplace_back(item.vertices[i].x, item.vertices[i].y);
    return corners;
}

// Alpha is ignored. Red may lie anywhere from 0xF0 to 0xFF, but a single step of green or blue
// makes the colour fail.
bool IsPureRed(uint32_t argb) { return (argb & 0x00FF0000) >= 0x00F00000 && (argb & 0x0000FFFF) == 0; }

// Judges an item by its first vertex alone. The pointers lead into the layer's own items, so use
// them before the layer is cleared or drawn to again.
std::vector<const DrawItem*> RedItems(GraphicsLayer& layer)
{
    std::vector<const DrawItem*> red;
    for (size_t i = 0; i < layer.GetGraphics()->GetItemCount(); ++i)
        if (IsPureRed(layer.GetGraphics()->GetItem(i).vertices[0].color))
            red.push_back(&layer.GetGraphics()->GetItem(i));
    return red;
}

}  // namespace

TEST_F(ThingTest, ReadsEveryPartOfItsFile)
{
    // The texts must be in the group before the load, because show_name and info in the file are
    // keys into it.
    StringManager::GI().GetGroup("GameLevel")->Add("box_name", "Old box");
    StringManager::GI().GetGroup("GameLevel")->Add("box_info", "Full of junk");
    PutThing("Box",
             "<Thing loc=\"Hall\" z=\"2.9\" x=\"100\" y=\"200\" dimention_x=\"40\" dimention_y=\"30\""
             " show_name=\"box_name\" info=\"box_info\">"
             "<Things><Other name=\"Before\"/><Thing name=\"Cup\"/><Thing name=\"Cup\"/><Bowl name=\"Spoon\"/>"
             "<Thing/></Things>"
             "<ManInfos>"
             "<ManInfo man_name=\"Bob\" script_name=\"Bob_box\" cursor_type=\"hide\" dest_x=\"90\" dest_y=\"260\""
             " distanse_x=\"5\" distanse_y=\"6\"/>"
             "<ManInfo man_name=\"Bob\" script_name=\"second\" cursor_type=\"take\" dest_x=\"1\" dest_y=\"1\"/>"
             "<Note man_name=\"Ann\" script_name=\"Ann_box\" cursor_type=\"take\" dest_x=\"110\" dest_y=\"250\"/>"
             "<ManInfo/>"
             "</ManInfos></Thing>");
    LoadThings("<Things><Thing>Box</Thing></Things>");

    Thing* box = Get("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(HasInfo("Load thing from file Box"));
    EXPECT_EQ(box->GetPosition().location, "Hall");
    EXPECT_EQ(box->GetPosition().GetPoint(), Point2DF(100, 200));
    EXPECT_FLOAT_EQ(box->z, 2.9f);
    EXPECT_EQ(box->GetDepth(), 12);  // trunc(10.5 + trunc(2.9))
    EXPECT_EQ(box->GetDimention(), Point2DF(40, 30));
    EXPECT_EQ(box->GetShowName(), "Old box");
    EXPECT_EQ(box->GetInfo(), "Full of junk");
    EXPECT_TRUE(box->IsActive());
    // "Other" is skipped since it stands before the first "Thing" node; after that the node's name
    // no longer matters, so "Bowl" adds its "Spoon". The nameless node adds nothing. Neither Cup
    // nor Spoon is loaded here, so names from a file are taken without asking the registry.
    EXPECT_EQ(box->GetContents(), (Strings{"Cup", "Cup", "Spoon"}));
    // -1 stands for no sound started yet.
    EXPECT_EQ(box->GetSoundHandle(), -1);
    // Loading ends with a snapshot, the state that Restore later goes back to.
    EXPECT_TRUE(box->HasSnapshot());

    // The first record of a character stays; a record without attributes
    // keeps every default under the name "NoName".
    const Thing::ManInfoMap& records = box->GetManInfos();
    // Bob, Ann and "NoName": the second Bob is dropped, and the "Note" node counts like a
    // "ManInfo".
    ASSERT_EQ(records.size(), 3u);
    const ManInfo& bob = records.at("Bob");
    EXPECT_EQ(bob.GetName(), "Bob");
    EXPECT_EQ(bob.GetScriptName(), "Bob_box");
    EXPECT_EQ(bob.GetCursorType(), "hide");
    EXPECT_EQ(bob.GetDest(), Point2DF(90, 260));
    EXPECT_EQ(bob.GetDistanse(), Point2DF(5, 6));
    EXPECT_EQ(records.at("Ann").GetScriptName(), "Ann_box");
    const ManInfo& unnamed = records.at("NoName");
    EXPECT_EQ(unnamed.GetScriptName(), "NoScript");
    EXPECT_EQ(unnamed.GetCursorType(), "Unknown");
    EXPECT_EQ(unnamed.GetDest(), Point2DF(0, 0));
    // The first error comes from the nameless node in the contents, the other four from the empty
    // ManInfo. Several records lack distanse_x and distanse_y, yet the exact list has no entry for
    // that: this pair may be absent without a message.
    EXPECT_EQ(Errors(), (Strings{"ellement->Attribute(name)", "ellement->Attribute(man_name)",
                                     "ellement->Attribute(script_name)", "ellement->Attribute(cursor_type)",
                                     "dest_pos"}));
}

TEST_F(ThingTest, MissingAttributesAreLoggedAndKeepTheirDefaults)
{
    PutThing("Bare", "<Thing loc=\"Hall\"/>");
    LoadThings("<Things><Thing>Bare</Thing></Things>");
    Thing* bare = Get("Bare");
    ASSERT_NE(bare, nullptr);
    // Coordinates are reported as pairs: a missing x and y give one "pos", a missing size one
    // "dimention". The order is the order of reading, and the comparison is exact.
    EXPECT_EQ(Errors(), (Strings{"ellement->Attribute(z)", "pos", "dimention", "ellement->Attribute(show_name)",
                                     "ellement->Attribute(info)"}));
    EXPECT_EQ(bare->z, 0);
    EXPECT_EQ(bare->GetPosition().GetPoint(), Point2DF(0, 0));
    EXPECT_EQ(bare->GetDimention(), Point2DF(10, 10));
    EXPECT_EQ(bare->GetShowName(), "Bare");  // the thing's own name
    EXPECT_EQ(bare->GetInfo(), "");
    EXPECT_TRUE(bare->GetContents().empty());
    EXPECT_TRUE(bare->GetManInfos().empty());
}

// One list mixes entries that load with one of each failure: a file that is absent, an unknown
// location, no location at all and a name already taken. A failing entry must not stop those after
// it, which the last one, Cup, proves.
TEST_F(ThingTest, LevelListLoadsEveryEntryAndLogsTheOnesThatFail)
{
    PutPlainThing("Box", "Hall", 0, 0);
    PutPlainThing("Cup", "Attic", 0, 0);
    PutPlainThing("Ghost", "Nowhere", 0, 0);
    PutThing("Lost", "<Thing x=\"1\" y=\"1\"/>");
    // Entries before the first "Thing" node do not count; after it every
    // node does, whatever its name or kind.
    LoadThings("<Things><Other>Cup</Other><Thing>Box</Thing><!-- note --><Thing>Ghost</Thing><Thing>Missing</Thing>"
               "<Thing>Lost</Thing><Thing>box</Thing><Item>Cup</Item></Things>");

    NamedObjManager<Thing>& things = ThingsManager::GI().GetThings();
    // Box and Cup. The Cup in "Other" did not count; the one in "Item" at the end did.
    ASSERT_EQ(things.Size(), 2u);
    EXPECT_NE(Get("Box"), nullptr);
    EXPECT_EQ(Get("BOX"), Get("Box"));  // names compare without regard to case
    EXPECT_NE(Get("Cup"), nullptr);
    // Seven messages for seven nodes from the first "Thing" on. The XML comment is one of them and
    // has no name to give, hence the message that ends after "file ".
    EXPECT_EQ(Infos(), (Strings{"Load thing from file Box", "Load thing from file ", "Load thing from file Ghost",
                                "Load thing from file Missing", "Load thing from file Lost",
                                "Load thing from file box", "Load thing from file Cup"}));
    // With an empty name the path is just this folder, which is why the first error below ends in
    // it.
    const std::string folder = "Season0\\Levels\\Level0\\Things\\";
    // All elements of a braced list in a range-for must have one type, so the plain literals are
    // wrapped in std::string to match the concatenated ones.
    for (const std::string& e : {"ThingsManager->Create-> FileLoader::Load-> cant open file " + folder,
                                 std::string("LocationManager->Get-> cannot find obj name = Nowhere"),
                                 std::string("ThingsManager->Create->Ghost illegal location = Nowhere"),
                                 "ThingsManager->Create->Missing FileLoader::Load-> cant open file " + folder + "Missing",
                                 std::string("ellement->Attribute(loc)"),
                                 std::string("ThingsManager->Create->Lost illegal location = "),
                                 std::string("ThingsManager->Create->box object with name box already created")})
        EXPECT_TRUE(HasError(e)) << e;

    // A failed lookup returns null and is also logged, which the next check relies on.
    EXPECT_EQ(Get("Ghost"), nullptr);
    EXPECT_TRUE(HasError("ThingsManager->Get-> cannot find obj name = Ghost"));
    // A null list and a list without a "Thing" node both add nothing, so the size stays at 2.
    ThingsManager::GI().LoadThings(nullptr);
    LoadThings("<Things><Other>Box</Other></Things>");
    EXPECT_EQ(things.Size(), 2u);
}

TEST_F(ThingTest, AFileWithoutAThingElementLeavesAThingThatIsNeverHitOrDrawn)
{
    // Well-formed, but with the wrong root element. The next file breaks off inside its tag. Both
    // end in the same message and the same empty thing.
    PutThing("Odd", "<Box loc=\"Hall\" x=\"5\" y=\"5\"/>");
    PutThing("Broken", "<Thing loc=\"Hall\" x=\"5\"");
    LoadThings("<Things><Thing>Odd</Thing><Thing>Broken</Thing></Things>");
    for (const char* name : {"Odd", "Broken"})
    {
        Thing* thing = Get(name);
        // The thing is registered all the same, so code that gets one by name can meet an empty
        // location.
        ASSERT_NE(thing, nullptr) << name;
        EXPECT_EQ(thing->GetPosition().location, "") << name;
        EXPECT_FALSE(thing->HitTest(Point2DF(0, 0))) << name;
        EXPECT_TRUE(HasError(std::string(name) + "->cannot find Thing element in Season0\\Levels\\Level0\\Things\\" +
                                 name));
    }
    EXPECT_EQ(ThingsManager::GI().GetThingAtPoint(Point2DF(0, 0)), nullptr);
    // A thing with an empty location is left out of the draw list.
    ThingsManager::GI().AddToDrawList();
    EXPECT_TRUE(DrawList::GI().IsEmpty());
    GraphicsLayer layer("Test");
    // Even the debug marks must stay away, so the zero below is not merely due to the thing having
    // no animation.
    SetDebugDrawing(true);
    Get("Odd")->Draw(layer);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 0u);
    // The empty location name must be caught before it is looked up; a lookup would have logged
    // this error.
    EXPECT_FALSE(HasError("LocationManager->Get-> cannot find obj name = "));
}

// The rectangle is centred on the thing's position plus its location's offset, and it counts only
// while the thing is active and the location open.
TEST_F(ThingTest, HitRectangleIncludesItsEdges)
{
    PutPlainThing("Box", "Hall", 100, 200, 0, "dimention_x=\"40\" dimention_y=\"30\"");
    PutPlainThing("Dot", "Hall", 300, 300);  // no size: 10 by 10
    PutPlainThing("Cup", "Attic", 100, 200);
    LoadThings("<Things><Thing>Box</Thing><Thing>Dot</Thing><Thing>Cup</Thing></Things>");
    struct Case
    {
        const char* thing;
        Point2DF p;  // level point
        bool hit;
    };
    // Box is centred at 100 + 1000 = 1100, 200 with half sizes 20 and 15, so it spans 1080 to 1120
    // and 185 to 215. Dot spans 1295 to 1305 in both the x range and, at 295 to 305, the y range.
    // The point 100, 200 misses Box because it lacks the offset of Hall.
    const Case cases[] = {
        {"Box", {1100, 200}, true},  {"Box", {1080, 185}, true},     {"Box", {1120, 215}, true},
        {"Box", {1079.9f, 200}, false}, {"Box", {1100, 215.1f}, false}, {"Box", {100, 200}, false},
        {"Dot", {1305, 295}, true},  {"Dot", {1305.5f, 300}, false},
        {"Cup", {100, 200}, false},  // closed location
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.thing)->HitTest(c.p), c.hit) << c.thing << " " << c.p.x << "," << c.p.y;

    // The same point missed Cup above, so the closed location alone had kept it from being hit.
    LocationManager::GI().Get("Attic")->SetOpenFlag(true);
    EXPECT_TRUE(Get("Cup")->HitTest(Point2DF(100, 200)));
    Get("Box")->SetActiv(false);
    EXPECT_FALSE(Get("Box")->HitTest(Point2DF(1100, 200)));
}

TEST_F(ThingTest, ThingUnderAPointIsTheDeepestThenFirstByName)
{
    // Equal depth 10: "apple" sorts before "Banana" without regard to case
    // (byte order would put "Banana" first).
    PutPlainThing("Banana", "Hall", 100, 100, 0);
    // z is truncated before the location's depth is added: trunc(10.5 + trunc(0.5)) = 10, the same
    // as Banana. Adding first would give 11 and hide the tie.
    PutPlainThing("apple", "Hall", 102, 100, 0.5f);
    // trunc(10.5 - 3) = 7, behind the other two.
    PutPlainThing("Cherry", "Hall", 104, 100, -3);
    LoadThings("<Things><Thing>Banana</Thing><Thing>apple</Thing><Thing>Cherry</Thing></Things>");
    ThingsManager& things = ThingsManager::GI();
    // Inside all three 10 by 10 rectangles, which span x 1095 to 1105, 1097 to 1107 and 1099 to
    // 1109, so depth and name decide.
    const Point2DF p(1102, 100);
    EXPECT_EQ(things.GetThingAtPoint(p), Get("apple"));
    // Depth is worked out from z when asked for: 10.5 + 5 gives 15, with no reload or sorting call
    // in between.
    Get("Cherry")->z = 5;  // now the deepest
    EXPECT_EQ(things.GetThingAtPoint(p), Get("Cherry"));
    // Inactive things are passed over, so the search falls through to the next one instead of
    // returning null.
    Get("Cherry")->SetActiv(false);
    Get("apple")->SetActiv(false);
    EXPECT_EQ(things.GetThingAtPoint(p), Get("Banana"));
    EXPECT_EQ(things.GetThingAtPoint(Point2DF(0, 0)), nullptr);
}

TEST_F(ThingTest, DrawsItsFrameCentredAndTheDebugMarksOnTop)
{
    PutAnimation("box_idle", "0.1 0.1");
    PutPlainThing("Box", "Hall", 100, 200, 0, "dimention_x=\"40\" dimention_y=\"30\"");
    LoadThings("<Things><Thing>Box</Thing></Things>");
    Thing* box = Get("Box");
    box->SetAnimationLoop("box_idle");
    // The thing's file has no records, so GetManInfo creates one for Bob here; the debug drawing
    // below needs it.
    box->GetManInfo("Bob")->SetDestPos(Point2DF(90, 260));

    GraphicsLayer layer("Test");
    box->Draw(layer);
    // One item: the record for Bob draws nothing while debug drawing is off. The frame is 16 by 8
    // around 1100, 200, independent of the 40 by 30 hit size.
    ASSERT_EQ(layer.GetGraphics()->GetItemCount(), 1u);
    EXPECT_EQ(Corners(layer.GetGraphics()->GetItem(0)),
              (std::vector<Point2DF>{{1092, 196}, {1108, 196}, {1108, 204}, {1092, 204}}));

    // Inactive: no frame, but the debug marks still show: the hit rectangle,
    // then per record a 5 by 5 square at the destination and a line to it.
    layer.Clear();
    box->SetActiv(false);
    box->Draw(layer);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 0u);
    SetDebugDrawing(true);
    box->Draw(layer);
    std::vector<const DrawItem*> red = RedItems(layer);
    // Four lines for the hit rectangle, one square and one line make 6. All are red, so no frame
    // is among them.
    ASSERT_EQ(layer.GetGraphics()->GetItemCount(), 6u);
    ASSERT_EQ(red.size(), 6u);
    // The top edge: 1100 - 20 to 1100 + 20 at y 200 - 15.
    EXPECT_EQ(Corners(*red[0]), (std::vector<Point2DF>{{1080, 185}, {1120, 185}}));
    // The destination 90, 260 is shifted by Hall's 1000 as well, and the square reaches 2.5 to
    // each side of 1090, 260.
    EXPECT_EQ(Corners(*red[4]), (std::vector<Point2DF>{{1087.5f, 257.5f}, {1092.5f, 257.5f}, {1092.5f, 262.5f},
                                                        {1087.5f, 262.5f}}));
    EXPECT_EQ(Corners(*red[5]), (std::vector<Point2DF>{{1100, 200}, {1090, 260}}));
}

TEST_F(ThingTest, DrawListTakesEveryPlacedThingInDepthOrder)
{
    // Without an animation a thing adds no item, and the count of drawn items below would be 0.
    PutAnimation("a", "1");
    PutPlainThing("Front", "Hall", 0, 0, 30);
    PutPlainThing("Back", "Attic", 0, 0, 2);
    PutPlainThing("Middle", "Hall", 0, 0, 5);
    LoadThings("<Things><Thing>Front</Thing><Thing>Back</Thing><Thing>Middle</Thing></Things>");
    for (const char* name : {"Front", "Back", "Middle"})
        Get(name)->SetAnimationLoop("a");
    // Back stands in the closed Attic and is still added: being closed stops hits, not drawing.
    ThingsManager::GI().AddToDrawList();
    ASSERT_EQ(DrawList::GI().Size(), 3u);
    // Appended in name order.
    EXPECT_EQ(DrawList::GI().GetObjects()[0], Get("Back"));
    // Name order is Back, Front, Middle, which differs from both the load order and the depth
    // order. Sorting is left to DrawObjectsByDepth.
    EXPECT_EQ(DrawList::GI().GetObjects()[2], Get("Middle"));

    GraphicsLayer layer("Test");
    DrawList::GI().DrawObjectsByDepth(layer);
    ASSERT_EQ(layer.GetGraphics()->GetItemCount(), 3u);
    // Back (depth 2) at x 0, Middle (15) and Front (40) at x 1000.
    EXPECT_EQ(layer.GetGraphics()->GetItem(0).vertices[0].x, -8);
    EXPECT_EQ(Get("Middle")->GetDepth(), 15);
    EXPECT_EQ(Get("Front")->GetDepth(), 40);
    // Drawing empties the list, so things must be added again before the next drawing.
    EXPECT_TRUE(DrawList::GI().IsEmpty());
}

TEST_F(ThingTest, ContentsMethodsTraceAndKeepDuplicates)
{
    PutPlainThing("Box", "Hall", 0, 0);
    PutPlainThing("Cup", "Hall", 0, 0);
    LoadThings("<Things><Thing>Box</Thing><Thing>Cup</Thing></Things>");
    // Sets the load messages aside, so the exact lists at the end hold just what the calls below
    // write.
    MarkLog();
    Thing* box = Get("Box");
    EXPECT_EQ(box->AddThing("Cup"), 1);
    EXPECT_EQ(box->AddThing("Cup"), 1);
    EXPECT_EQ(box->AddThing("cup"), 1);  // the registry finds it; the contents keep the spelling
    // A name the registry does not know is refused with 0 and leaves the contents as they were.
    EXPECT_EQ(box->AddThing("Spoon"), 0);
    EXPECT_EQ(box->GetContents(), (Strings{"Cup", "Cup", "cup"}));
    EXPECT_EQ(box->FindThing("CUP"), 0);  // contents compare exactly
    // Removes one match, not all of them: the second "Cup" stays.
    EXPECT_EQ(box->DelThing("Cup"), 1);
    EXPECT_EQ(box->GetContents(), (Strings{"Cup", "cup"}));
    EXPECT_EQ(box->DelThing("Spoon"), 0);
    // The 1 reports success and is not a count, as two entries were left.
    EXPECT_EQ(box->DelAllThings(), 1);
    EXPECT_TRUE(box->GetContents().empty());
    EXPECT_EQ(Errors(), (Strings{"ThingsManager->Get-> cannot find obj name = Spoon", "illegal thing name"}));
    // DelThing looks the name up through FindThing, so each of its traces is followed by one of
    // FindThing. Refused calls are traced too.
    EXPECT_EQ(Infos(), (Strings{"FsT->AddThing Cup",
                                "FsT->AddThing Cup", "FsT->AddThing cup", "FsT->AddThing Spoon", "FsT->FindThing CUP",
                                "FsT->DelThing Cup", "FsT->FindThing Cup", "FsT->DelThing Spoon",
                                "FsT->FindThing Spoon", "FsT->DelAllThings "}));
}

TEST_F(ThingTest, TextAnimationAndActiveMethodsTrace)
{
    StringManager::GI().GetOrCreateGroup("Game")->Add("k", "Text of k");
    PutAnimation("open", "0.1 0.1");
    PutPlainThing("Box", "Hall", 0, 0);
    LoadThings("<Things><Thing>Box</Thing></Things>");
    MarkLog();
    Thing* box = Get("Box");
    // Group and key are resolved to the text at once; the getters below return the text, not the
    // key.
    EXPECT_EQ(box->SetInfo("Game", "k"), 1);
    EXPECT_EQ(box->SetShowName("Game", "k"), 1);
    EXPECT_EQ(box->SetBackpackAnimation("bp_box"), 1);
    box->SetActiv(false);
    EXPECT_FALSE(box->GetActiv());
    EXPECT_EQ(box->GetInfo(), "Text of k");
    EXPECT_EQ(box->GetShowName(), "Text of k");
    EXPECT_EQ(box->GetBackpackAnimation(), "bp_box");

    // Once, then looping; the animation runs on while the thing is inactive.
    EXPECT_EQ(box->SetAnimation("open"), 1);
    EXPECT_EQ(box->GetPlayer().GetRepeatMode(), IUnidirectionalPlayer::RepeatOnce);
    // Frames last 0.1 each: at 0.15 the second one, index 1, shows. The next step reaches 0.25,
    // past the total of 0.2, and ends the run.
    box->Update(0.15);
    EXPECT_EQ(box->GetPlayer().GetFrame(), 1);
    box->Update(0.1);
    EXPECT_TRUE(box->GetPlayer().IsFinished());
    EXPECT_EQ(box->SetAnimationLoop("open"), 1);
    EXPECT_EQ(box->GetPlayer().GetRepeatMode(), IUnidirectionalPlayer::RepeatForever);
    EXPECT_EQ(Played(box->GetPlayer())->GetName(), "open");
    // Setting an animation by name leaves it in this resource group.
    EXPECT_TRUE(ResourceGroupManager::GI().GetGroup("LevelCash")->Has("open"));

    // The list is exact, so it also shows that Update and getters such as GetInfo leave no trace,
    // while GetActiv does.
    EXPECT_EQ(Infos(), (Strings{"FsT->SetInfo Game k", "FsT->SetShowName Game k",
                                "FsT->SetBackpackAnimation bp_box", "FsT->SetActiv 0", "FsT->GetActiv",
                                "FsT->SetAnimation open", "FsT->SetAnimationLoop open"}));
}

TEST_F(ThingTest, RecordsForCharactersAndTheirQueries)
{
    PutThing("Box", "<Thing loc=\"Hall\"><ManInfos>"
                    "<ManInfo man_name=\"Bob\" script_name=\"Bob_box\" cursor_type=\"take\" dest_x=\"90\" dest_y=\"260\"/>"
                    "</ManInfos></Thing>");
    // The same destination as in Box, so that both things qualify when GetThingForManAt has to
    // pick one.
    PutThing("Cup", "<Thing loc=\"Hall\"><ManInfos>"
                    "<ManInfo man_name=\"Bob\" script_name=\"Bob_cup\" cursor_type=\"apply\" dest_x=\"90\" dest_y=\"260\"/>"
                    "</ManInfos></Thing>");
    LoadThings("<Things><Thing>Cup</Thing><Thing>Box</Thing></Things>");
    MarkLog();
    Thing* box = Get("Box");
    std::vector<QFString> looked;
    // The lambda below captures nothing, so it cannot reach the local vector directly; a static
    // pointer carries it across.
    static std::vector<QFString>* lookups = nullptr;
    lookups = &looked;
    Thing::SetCharacterLookup([](const QFString& man) { lookups->push_back(man); });

    EXPECT_EQ(box->GetManInfo("Bob"), box->FindManInfo("Bob"));
    // A name differing only in case is another character: a new record.
    ManInfo* other = box->GetManInfo("bob");
    // The hook belongs to the class and outlives this test, whereas the vector it writes to does
    // not, so it has to be removed here.
    Thing::SetCharacterLookup(nullptr);
    ASSERT_NE(other, nullptr);
    // Bob already had a record and caused no call: the hook runs when a new record is created.
    EXPECT_EQ(looked, (std::vector<QFString>{"bob"}));
    EXPECT_EQ(box->GetManInfos().size(), 2u);
    EXPECT_EQ(other->GetName(), "bob");
    EXPECT_EQ(other->GetScriptName(), "NoScript");
    EXPECT_EQ(other->GetCursorType(), "Unknown");
    // The pointer leads to the record inside the thing, so changes made through it show up in the
    // thing's own queries below.
    other->SetDestPos(Point2DF(1.5f, 2));
    other->SetScript("bob_script");
    other->SetCursorType("hide");
    EXPECT_EQ(box->GetScriptName("bob"), "bob_script");
    EXPECT_EQ(box->GetCursorType("bob"), "hide");

    EXPECT_EQ(box->GetScriptName("Bob"), "Bob_box");
    // For a character without a record each query answers in its own way: an empty script with an
    // error, the cursor "normal" without one, null from FindManInfo and an exception from
    // GetDestination. None of them adds a record. "normal" also differs from "Unknown", the cursor
    // of a fresh record.
    EXPECT_EQ(box->GetScriptName("Ann"), "");
    EXPECT_EQ(box->GetCursorType("Bob"), "take");
    EXPECT_EQ(box->GetCursorType("Ann"), "normal");
    EXPECT_EQ(box->FindManInfo("Ann"), nullptr);
    EXPECT_EQ(box->GetDestination("Bob"), LocationPoint(Point2DF(90, 260), "Hall"));
    EXPECT_EQ(ThrownText([&] { box->GetDestination("Ann"); }), "Box->cannot find man_info");
    EXPECT_EQ(Errors(), (Strings{"Box->Cannot find script man_name = Ann"}));

    // Off Bob's destination 90, 260 by 2 in x and 1 in y. A tolerance of 3 admits it; an x
    // tolerance of 2 does not, since 2 is not less than 2.
    const LocationPoint near(Point2DF(92, 259), "Hall");
    EXPECT_TRUE(box->IsManAtDestination("Bob", near, Point2DF(3, 3)));
    EXPECT_FALSE(box->IsManAtDestination("Bob", near, Point2DF(2, 3)));  // strictly within
    EXPECT_FALSE(box->IsManAtDestination("Bob", LocationPoint(Point2DF(92, 259), "hall"), Point2DF(3, 3)));
    // No record means false here, not the exception that GetDestination throws.
    EXPECT_FALSE(box->IsManAtDestination("Ann", near, Point2DF(3, 3)));
    // The first in name order of the things whose destination is near.
    EXPECT_EQ(ThingsManager::GI().GetThingForManAt("Bob", near, Point2DF(3, 3)), box);
    EXPECT_EQ(ThingsManager::GI().GetThingForManAt("Ann", near, Point2DF(3, 3)), nullptr);

    // Other calls trace as well, so the loop looks for single messages and does not compare the
    // whole list.
    const Strings infos = Infos();
    for (const char* trace : {"FsT->ScriptGetManInfo Bob", "FsT->ScriptGetManInfo bob", "FsT->SetDestPos1.500000 2.000000",
                              "FsT->SetScriptbob_script", "FsT->SetCursorTypehide"})
        EXPECT_NE(std::find(infos.begin(), infos.end(), trace), infos.end()) << trace;
}

// Alters each kind of state a thing has, then expects the values from the file again.
TEST_F(ThingTest, RestartBringsBackTheStateRightAfterLoading)
{
    PutAnimation("idle", "0.1 0.1");
    PutAnimation("open", "0.3");
    PutThing("Box", "<Thing loc=\"Hall\" x=\"10\" y=\"20\" z=\"3\"><Things><Thing name=\"Cup\"/></Things><ManInfos>"
                    "<ManInfo man_name=\"Bob\" script_name=\"s\" cursor_type=\"take\" dest_x=\"1\" dest_y=\"2\"/>"
                    "</ManInfos></Thing>");
    PutPlainThing("Cup", "Hall", 0, 0);
    LoadThings("<Things><Thing>Box</Thing><Thing>Cup</Thing></Things>");
    Thing* box = Get("Box");

    box->SetAnimationLoop("open");
    box->SetActiv(false);
    box->SetInfo("GameLevel", "none");
    box->SetBackpackAnimation("bp");
    box->AddThing("Cup");
    box->GetManInfo("Bob")->SetScript("changed");
    // Creates a record, so Restore has to remove one as well as reset Bob's.
    box->GetManInfo("Ann");
    box->z = 7;

    // Things are restored in place: the pointer taken before stays good and is used below.
    ThingsManager::GI().RestoreAll();
    // The first pass checks RestoreAll. Its end deactivates the thing and calls Restore on it
    // alone, and the second pass checks that, which shows the snapshot is not used up by the first
    // restore.
    for (int twice = 0; twice < 2; ++twice)
    {
        // No animation was set when the snapshot was taken, so none plays now.
        EXPECT_EQ(box->GetPlayer().GetAnimation(), nullptr);
        EXPECT_TRUE(box->IsActive());
        EXPECT_EQ(box->GetInfo(), "");
        EXPECT_EQ(box->GetBackpackAnimation(), "");
        EXPECT_EQ(box->GetContents(), (Strings{"Cup"}));
        ASSERT_EQ(box->GetManInfos().size(), 1u);
        EXPECT_EQ(box->GetScriptName("Bob"), "s");
        EXPECT_EQ(box->z, 3);
        EXPECT_EQ(box->GetPosition(), LocationPoint(Point2DF(10, 20), "Hall"));
        EXPECT_TRUE(box->HasSnapshot());
        box->SetActiv(false);
        box->Restore();
    }
}

TEST_F(ThingTest, ThingsAreDeletedWithTheirManager)
{
    PutPlainThing("Box", "Hall", 0, 0);
    LoadThings("<Things><Thing>Box</Thing></Things>");
    ASSERT_NE(Get("Box"), nullptr);
    ThingsManager::DeleteInstance();
    // Has to come before the next GI call, which creates a new instance.
    EXPECT_FALSE(ThingsManager::HasInstance());
    EXPECT_EQ(ThingsManager::GI().GetName(), "ThingsManager");
    EXPECT_TRUE(ThingsManager::GI().GetThings().IsEmpty());
    EXPECT_EQ(ThingsManager::GI().GetThings().GetGetMode(), NamedObjManager<Thing>::LogIt);
    // The new manager has set itself as the creator of its registry's objects again, so loading
    // would work as before.
    EXPECT_EQ(ThingsManager::GI().GetThings().GetCreater(), &ThingsManager::GI());
    EXPECT_EQ(ThrownText([] { ThingsManager::GI().Copy(nullptr); }), "cannot find copy funk");
}

TEST_F(ThingTest, ANewSoundCutsOffTheOldOneOnlyWhileTheHandleStillCarriesIt)
{
    SoundManager& sound = SoundManager::GI();
    sound.Init();
    ASSERT_TRUE(sound.IsEnabled()) << AIL_last_error();
    // The sound manager is shared by the whole process; sounds left from elsewhere would upset the
    // check of all handles below.
    sound.StopAll();
    dir.Write("res_/Sound/loop.wav", testsupport::WavBytes(22050, 1, 5000));
    dir.Write("res_/Sound/hit.wav", testsupport::WavBytes(22050, 1, 5000));
    dir.Write("res_/Music/tune.wav", testsupport::WavBytes(22050, 2, 5000));
    sound.Load("res_\\Music\\tune.wav");
    PutPlainThing("Box", "Hall", 100, 200);
    LoadThings("<Things><Thing>Box</Thing></Things>");
    MarkLog();
    Thing* box = Get("Box");
    box->SetActiv(false);  // sounds play all the same
    // Translates the manager's handle number into the library's sample before asking for its
    // status.
    auto status = [&](int handle) { return AIL_sample_status(sound.GetHandle(handle)); };

    EXPECT_EQ(box->SetSoundLoop("Sound\\loop.wav"), 1);
    const int loop = box->GetSoundHandle();
    ASSERT_NE(loop, -1);
    // In the Miles library a loop count of 0 means repeat without end, and 1, checked further
    // down, means play once.
    EXPECT_EQ(AIL_sample_loop_count(sound.GetHandle(loop)), 0);
    // The one-shot stops the loop (and may take over its freed handle).
    EXPECT_EQ(box->SetSound("Sound\\hit.wav"), 1);
    const int hit = box->GetSoundHandle();
    ASSERT_NE(hit, -1);
    EXPECT_EQ(AIL_sample_loop_count(sound.GetHandle(hit)), 1);
    // Whichever handle the new sound received, all others must be done; this holds whether or not
    // the loop's handle was reused.
    for (int h = 0; h < SoundManager::HandleCount; ++h)
        EXPECT_TRUE(h == hit || status(h) == AIL_SAMPLE_DONE) << h;

    // The thing's sound ends and the music takes its handle: the thing's
    // next sound leaves the music playing.
    sound.StopSound(hit);
    // The case depends on the music landing on this very handle, so anything else ends the test.
    // The thing still remembers the number as its own.
    ASSERT_EQ(sound.PlayMusic("res_\\Music\\tune.wav"), hit);
    EXPECT_EQ(box->SetSound("Sound\\hit.wav"), 1);
    // Had the thing stopped the remembered handle unchecked, the music would be cut off and its
    // handle free again.
    EXPECT_NE(box->GetSoundHandle(), hit);
    EXPECT_EQ(status(hit), AIL_SAMPLE_PLAYING);
    EXPECT_EQ(sound.GetMusicHandle(), hit);

    // The number at the end of each start_sound trace is 1 for a loop and 0 for a single run.
    EXPECT_EQ(Infos(), (Strings{"FsT->SetActiv 0", "FsT->start_sound Sound\\loop.wav 1",
                                "FsT->start_sound Sound\\hit.wav 0", "FsT->start_sound Sound\\hit.wav 0"}));
    sound.StopAll();
}
