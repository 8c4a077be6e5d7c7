/*
 * Loads small locations XML files into the LocationManager and checks what the resulting Location
 * objects hold, contain, draw, log and restore. A test usually hands its XML to LoadEntries or
 * LoadFile, which write it to a temporary season folder, scan that folder and load the file into a
 * new manager; the test then reads the manager and the captured log. The manager, season number
 * and engine settings are reached through singletons, so the fixture sets them up before a test
 * and puts them back after it. Two coordinate frames meet here: a location's own positions and
 * screen points, which differ by the anchor position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/world/LevelNumbers.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "tests/support/TestSupport.h"

namespace {

// One full entry; the tests drop or change single attributes of it.
const char* const HallAttributes =
    "name=\"Hall\" anchor_pos_x=\"1000\" anchor_pos_y=\"20\" x=\"5\" y=\"6\" z=\"10.5\""
    " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"";

// Locations files of season 1 in a temp "res" folder, a fresh manager for
// every test.
class LocationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Write("res/Season1/other.xml", "<Other/>");
        // Must precede the scan and every settings load, since "res" and "EngineSettings.xml" are
        // relative paths.
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        FileLoader::GI().ScanFolder("res");
        LevelNumbers::GI().SetSeason(1);
        LocationManager::DeleteInstance();
    }

    // These singletons outlive the fixture, so a season or debug flag left set would reach the
    // next test. The members are still alive here, so the settings file that SetDebugDrawing
    // writes still lands in the temp folder.
    void TearDown() override
    {
        LocationManager::DeleteInstance();
        LevelNumbers::GI().SetSeason(0);
        SetDebugDrawing(false);
    }

    // Writes Season1\<name>.xml and loads it into a fresh manager.
    LocationManager& LoadFile(const std::string& xml, const std::string& name = "locations")
    {
        dir.Write("res/Season1/" + name + ".xml", xml);
        // The scan has to follow the write and come before Load, so that the loader has seen the
        // new file.
        FileLoader::GI().ScanFolder("res");
        // Without this, entries of an earlier call would still be in the registry and change sizes
        // and duplicate checks. References and Location pointers from an earlier call must not be
        // used after this one.
        LocationManager::DeleteInstance();
        LocationManager::GI().Load(name.c_str());
        return LocationManager::GI();
    }

    LocationManager& LoadEntries(const std::string& entries)
    {
        return LoadFile("<Locations>" + entries + "</Locations>");
    }

    // The flag is switched by way of a settings file, as the game reads it; a file without the
    // attribute stands for off.
    void SetDebugDrawing(bool on)
    {
        dir.Write("EngineSettings.xml", on ? "<Settings show_debug_info=\"true\"/>" : "<Settings/>");
        EngineSettings::GI().Load("EngineSettings.xml");
    }

    // Information lines are told from others by three leading spaces, which are cut off: "   Load
    // Location Hall" comes back as "Load Location Hall".
    std::vector<std::string> Infos() const
    {
        std::vector<std::string> infos;
        for (const std::string& line : log.Lines())
            if (line.rfind("   ", 0) == 0)
                infos.push_back(line.substr(3));
        return infos;
    }

    // The error lines written since the mark (a count of error lines).
    std::vector<std::string> ErrorsSince(size_t mark) const
    {
        // One local copy supplies both iterators, which must belong to the same vector. The mark
        // may not be larger than the present number of errors; an equal mark gives an empty list.
        std::vector<std::string> errors = log.Errors();
        return std::vector<std::string>(errors.begin() + static_cast<std::ptrdiff_t>(mark), errors.end());
    }

    // Keeps the manager's own iteration order, so a comparison with the result checks the order as
    // well as the names.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (auto& entry : LocationManager::GI())
            names.push_back(entry.second->GetName().str());
        return names;
    }

    testsupport::TempDir dir;
    // Declared after dir and so destroyed before it: the test has left the temp folder by the time
    // the folder goes.
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(LocationsTest, ReadsEveryAttributeFromTheSeasonFolder)
{
    LocationManager& manager = LoadEntries(std::string("<Location ") + HallAttributes + "/>");
    ASSERT_EQ(manager.Size(), 1u);
    Location* hall = manager.Get("Hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetAnchorPos(), Point2DF(1000, 20));
    EXPECT_EQ(hall->GetPos(), Point2DF(5, 6));
    EXPECT_FLOAT_EQ(hall->GetZ(), 10.5f);
    EXPECT_EQ(hall->GetDimention(), Point2DF(800, 600));
    // The end is position plus dimension, 5 + 800 and 6 + 600; the anchor plays no part.
    EXPECT_EQ(hall->GetEnd(), Point2DF(805, 606));
    EXPECT_EQ(hall->GetFloorHeight(), 400);
    EXPECT_EQ(hall->GetFloorOffsetY(), 500);
    EXPECT_FALSE(hall->IsOpen());
    EXPECT_EQ(hall->GetShowName(), "Hall");
    // Only the anchor is added, 1 + 1000 and 2 + 20, not the location's position; FromScreen is
    // the exact reverse.
    EXPECT_EQ(hall->ToScreen(Point2DF(1, 2)), Point2DF(1001, 22));
    EXPECT_EQ(hall->FromScreen(Point2DF(1001, 22)), Point2DF(1, 2));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Infos(), std::vector<std::string>{"Load Location Hall"});
    EXPECT_EQ(manager.GetName(), "LocationManager");
}

TEST_F(LocationsTest, MissingOrBadAttributesAreLoggedAndKeepTheirDefaults)
{
    struct Case
    {
        const char* drop;     // attribute removed from the full entry
        const char* replace;  // ... and written instead (may be empty)
        const char* error;
        std::function<void(const Location&)> check;
    };
    // Each row spoils one attribute and names the single error expected for it. An unreadable
    // number counts the same as a missing one, and the defaults are not all zero: floor_height
    // falls back to 100 and floor_offset_y to 50.
    const Case cases[] = {
        {"name=\"Hall\"", "", "ellement->Attribute(name)",
         [](const Location& l) {
             EXPECT_EQ(l.GetName(), "NoName");
             EXPECT_EQ(l.GetShowName(), "NoName");
         }},
        // A point needs both coordinates: one alone changes nothing.
        {"anchor_pos_y=\"20\"", "", "!XmlUtils::LoadPoint(ellement,anchor_pos)",
         [](const Location& l) { EXPECT_EQ(l.GetAnchorPos(), Point2DF(0, 0)); }},
        {"anchor_pos_x=\"1000\"", "anchor_pos_x=\"far\"", "!XmlUtils::LoadPoint(ellement,anchor_pos)",
         [](const Location& l) { EXPECT_EQ(l.GetAnchorPos(), Point2DF(0, 0)); }},
        {"x=\"5\"", "", "!XmlUtils::LoadPoint(ellement,pos)",
         [](const Location& l) { EXPECT_EQ(l.GetPos(), Point2DF(0, 0)); }},
        {"z=\"10.5\"", "", "ellement->Attribute(z)", [](const Location& l) { EXPECT_EQ(l.GetZ(), 0.f); }},
        {"z=\"10.5\"", "z=\"deep\"", "ellement->Attribute(z)", [](const Location& l) { EXPECT_EQ(l.GetZ(), 0.f); }},
        {"dimention_x=\"800\"", "", "dimention",
         [](const Location& l) { EXPECT_EQ(l.GetDimention(), Point2DF(0, 0)); }},
        {"floor_height=\"400\"", "", "ellement->Attribute(floor_height)",
         [](const Location& l) { EXPECT_EQ(l.GetFloorHeight(), 100); }},
        {"floor_height=\"400\"", "floor_height=\"low\"", "ellement->Attribute(floor_height)",
         [](const Location& l) { EXPECT_EQ(l.GetFloorHeight(), 100); }},
        {"floor_offset_y=\"500\"", "", "ellement->Attribute(floor_offset_y)",
         [](const Location& l) { EXPECT_EQ(l.GetFloorOffsetY(), 50); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.drop) + " -> " + c.replace);
        std::string attributes = HallAttributes;
        // The drop text must occur exactly as written in HallAttributes: if find gave npos,
        // replace would throw std::out_of_range. Only its first occurrence is changed.
        attributes.replace(attributes.find(c.drop), std::string(c.drop).size(), c.replace);
        // The log runs on through all the cases, so each one needs its own mark.
        size_t mark = log.Errors().size();
        LocationManager& manager = LoadEntries("<Location " + attributes + "/>");
        ASSERT_EQ(manager.Size(), 1u);
        // Comparing the whole list also proves that the other attributes, still intact, logged
        // nothing.
        EXPECT_EQ(ErrorsSince(mark), std::vector<std::string>{c.error});
        // Taken through begin() and not by name, because in the first case the entry is no longer
        // called "Hall".
        c.check(*manager.begin()->second);
    }
}

TEST_F(LocationsTest, MalformedFilesGiveNoLocationsAndNeverFail)
{
    // Besides broken text, these cover well-formed files with the wrong root, a root name that
    // stands only in a comment, and a root without any Location child.
    const char* const files[] = {
        "",
        "not xml at all",
        "<Locations><Location name=\"Hall\"",  // cut short: nothing is kept
        "<Other><Location name=\"Hall\"/></Other>",
        "<!--Locations--><Other/>",
        "<Locations/>",
        "<Locations><Room name=\"Hall\"/></Locations>",
    };
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        // An exception from the load would fail the test too, so this line checks both halves of
        // the test's name.
        EXPECT_EQ(LoadFile(file).Size(), 0u);
    }
}

TEST_F(LocationsTest, EntriesStartAtTheFirstLocationAndSkipComments)
{
    LoadEntries(
        "<Room name=\"Before\"/>text"
        "<Location name=\"b\"/>"
        "<!-- a comment -->"
        "<Location name=\"A\"/>"
        "<Other name=\"c\"/>");
    // Every element from the first Location on is an entry, in name order.
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "b", "c"}));
}

TEST_F(LocationsTest, ADuplicateNameKeepsTheFirstAndIsLogged)
{
    LocationManager& manager = LoadEntries(
        "<Location name=\"Hall\" z=\"1\"/>"
        "<Location name=\"HALL\" z=\"2\"/>");
    // Names that differ only in case are one key, so "HALL" is refused and the z of 1 from the
    // first entry stays.
    ASSERT_EQ(manager.Size(), 1u);
    EXPECT_EQ(manager.Get("hall")->GetZ(), 1.f);
    EXPECT_TRUE(log.HasError("LocationManager->Add-> cannon add obj HALL"));
}

TEST_F(LocationsTest, AMissingFileThrowsTheFileSourceError)
{
    // Creates the manager beforehand, so the text caught below can only come from Load.
    LocationManager::GI();
    EXPECT_EQ(testsupport::ThrownText([] { LocationManager::GI().Load("missing"); }),
              "FileLoader::Load-> cant open file Season1\\missing");
    EXPECT_EQ(LocationManager::GI().Size(), 0u);
}

TEST_F(LocationsTest, LookupIgnoresCaseAndSeparatorAndLogsAMiss)
{
    LocationManager& manager = LoadEntries("<Location name=\"Rooms\\Hall\"/>");
    Location* hall = manager.Get("Rooms\\Hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(manager.Get("rooms/HALL"), hall);
    // A point counts once, not per coordinate: anchor_pos, pos and dimention, then z, floor_height
    // and floor_offset_y. The two lookups above have already run, so the count also shows that a
    // hit logs nothing.
    EXPECT_EQ(log.Errors().size(), 6u);  // the six attributes the entry lacks

    EXPECT_EQ(manager.Get("Cellar"), nullptr);
    EXPECT_EQ(ErrorsSince(6), std::vector<std::string>{"LocationManager->Get-> cannot find obj name = Cellar"});
}

TEST_F(LocationsTest, RectangleAndFloorBandIncludeTheirBounds)
{
    // anchor (1000, 0), pos (0, 0), 800 x 600, floor band from y 400.
    Location* hall = LoadEntries(
                         "<Location name=\"Hall\" anchor_pos_x=\"1000\" anchor_pos_y=\"0\" x=\"0\" y=\"0\" z=\"0\""
                         " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>")
                         .Get("Hall");
    ASSERT_NE(hall, nullptr);
    struct Case
    {
        float x, y;
        bool inside, onFloor;
    };
    const float nan = std::nanf("");
    // The points are screen points. The right edge is 1000 + 0 + 800 = 1800 and still belongs to
    // the rectangle, while 1800.5 does not. The band starts at floor_height: y 400 is on the floor
    // although floor_offset_y is 500. A NaN coordinate fails every ordered comparison and so
    // counts as outside.
    const Case cases[] = {
        {1800, 600, true, true},    {1000, 0, true, false},   {1800.5f, 0, false, false},
        {999.5f, 300, false, false}, {1400, 600.5f, false, false}, {1400, -0.5f, false, false},
        {1400, 399, true, false},   {1400, 400, true, true},  {nan, 400, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(hall->ContainsPoint(Point2DF(c.x, c.y)), c.inside);
        EXPECT_EQ(hall->IsOnFloor(Point2DF(c.x, c.y)), c.onFloor);
    }
}

TEST_F(LocationsTest, TheFloorBandEndsAtTheRectanglesBottom)
{
    // pos (10, 50): the band's x runs 10..110 and its y from 80 to 50 + 100.
    Location* room = LoadEntries(
                         "<Location name=\"Room\" anchor_pos_x=\"0\" anchor_pos_y=\"0\" x=\"10\" y=\"50\" z=\"0\""
                         " dimention_x=\"100\" dimention_y=\"100\" floor_height=\"80\" floor_offset_y=\"90\"/>")
                         .Get("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->IsOnFloor(Point2DF(10, 150)));
    // The band's top is floor_height measured from the anchor, 0 + 80; the position's y of 50 is
    // not added to it, though it is to the bottom.
    EXPECT_TRUE(room->IsOnFloor(Point2DF(110, 80)));
    EXPECT_FALSE(room->IsOnFloor(Point2DF(9.5f, 100)));
    EXPECT_FALSE(room->IsOnFloor(Point2DF(110.5f, 100)));
    EXPECT_FALSE(room->IsOnFloor(Point2DF(50, 150.5f)));
}

TEST_F(LocationsTest, ThePointLookupTakesTheFirstNameEvenWhenClosed)
{
    const std::string rest =
        "anchor_pos_x=\"0\" anchor_pos_y=\"0\" x=\"0\" y=\"0\" z=\"0\" dimention_y=\"100\""
        " floor_height=\"0\" floor_offset_y=\"0\"";
    // Exact order would put "Basement" first; the registry's order does not.
    LocationManager& manager = LoadEntries("<Location name=\"Basement\" dimention_x=\"200\" " + rest +
                                           "/><Location name=\"attic\" dimention_x=\"100\" " + rest + "/>");
    // Opens the location that comes second in order, to show that an open one is not preferred
    // where both rectangles hold the point.
    manager.Get("Basement")->SetOpenFlag(true);
    EXPECT_EQ(manager.GetLocationAtPoint(Point2DF(50, 50)), manager.Get("attic"));
    // x 150 lies beyond the attic's width of 100 but within the basement's 200, so the search goes
    // on to the second entry.
    EXPECT_EQ(manager.GetLocationAtPoint(Point2DF(150, 50)), manager.Get("Basement"));
    EXPECT_EQ(manager.GetLocationAtPoint(Point2DF(250, 50)), nullptr);
}

TEST_F(LocationsTest, DepthAddsTheLocationsZAndTruncatesTowardZero)
{
    LocationManager& manager = LoadEntries(
        "<Location name=\"Deep\" z=\"10.5\"/><Location name=\"Flat\"/><Location name=\"Under\" z=\"-3.5\"/>");
    Location* deep = manager.Get("Deep");
    Location* flat = manager.Get("Flat");  // no z: plain y
    Location* under = manager.Get("Under");
    // 2 + 10.5 = 12.5 becomes 12.
    EXPECT_EQ(deep->GetDepth(2), 12);
    EXPECT_EQ(deep->GetDepth(-11), 0);  // -0.5
    EXPECT_EQ(flat->GetDepth(250), 250);
    // -3.5 becomes -3, where rounding down would give -4.
    EXPECT_EQ(under->GetDepth(0), -3);
    // The sum is truncated, not z beforehand: 5 - 3.5 = 1.5 gives 1, whereas 5 + (-3) would give
    // 2.
    EXPECT_EQ(under->GetDepth(5), 1);
}

TEST_F(LocationsTest, ScriptMethodsTraceAndChangeTheLocation)
{
    Location* hall = LoadEntries(std::string("<Location ") + HallAttributes + "/>").Get("Hall");
    ASSERT_NE(hall, nullptr);
    StringGroup* group = StringManager::GI().RecreateGroup("GameSeason");
    group->Add("hall_title", "The Great Hall");
    // Taken after loading, so only lines written by the calls below are looked at.
    size_t mark = log.Lines().size();

    EXPECT_EQ(hall->SetShowName("GameSeason", "hall_title"), 1);
    EXPECT_EQ(hall->GetShowName(), "The Great Hall");
    // A key the group lacks: what the string tables give for it.
    hall->SetShowName("GameSeason", "nothing");
    EXPECT_EQ(hall->GetShowName(), StringManager::GI().GetString("GameSeason", "nothing"));

    hall->SetOpen(true);
    EXPECT_TRUE(hall->IsOpen());
    hall->SetOpen(false);
    EXPECT_FALSE(hall->IsOpen());
    hall->SetOpenFlag(true);  // no trace
    EXPECT_TRUE(hall->IsOpen());

    std::vector<std::string> traces;
    std::vector<std::string> lines = log.Lines();
    for (size_t i = mark; i < lines.size(); ++i)
        if (lines[i].rfind("   FsL->", 0) == 0)
            traces.push_back(lines[i].substr(3));
    // The full comparison also proves that SetOpenFlag left no trace: it changes the same flag as
    // SetOpen, yet just the two SetOpen calls appear.
    EXPECT_EQ(traces, (std::vector<std::string>{"FsL->SetShowName GameSeason hall_title",
                                                "FsL->SetShowName GameSeason nothing", "FsL->ScriptSetOpen 1",
                                                "FsL->ScriptSetOpen 0"}));
}

TEST_F(LocationsTest, SnapshotsBringEveryMemberBack)
{
    LocationManager& manager = LoadEntries(std::string("<Location ") + HallAttributes + "/><Location name=\"Attic\"/>");
    Location* hall = manager.Get("Hall");
    Location* attic = manager.Get("Attic");
    hall->SetOpenFlag(true);
    manager.SaveAll();
    ASSERT_TRUE(hall->HasSnapshot());
    // The snapshot is a Location itself but carries no further one, so repeated saves do not build
    // a chain.
    EXPECT_FALSE(hall->GetSnapshot()->HasSnapshot());
    EXPECT_EQ(hall->GetSnapshot()->GetShowName(), "Hall");

    StringManager::GI().RecreateGroup("GameSeason")->Add("t", "Title");
    hall->SetOpen(false);
    hall->SetShowName("GameSeason", "t");
    attic->SetOpen(true);
    // The attic is opened again at the end of each pass, so the second restore has a change to
    // undo. It also leaves the attic open for the save after the loop.
    for (int i = 0; i < 2; ++i)  // restoring twice gives the same state
    {
        manager.RestoreAll();
        EXPECT_TRUE(hall->IsOpen());
        EXPECT_EQ(hall->GetShowName(), "Hall");
        EXPECT_EQ(hall->GetAnchorPos(), Point2DF(1000, 20));
        EXPECT_EQ(hall->GetFloorOffsetY(), 500);
        EXPECT_FALSE(attic->IsOpen());
        EXPECT_TRUE(hall->HasSnapshot());
        attic->SetOpen(true);
    }

    // A second save replaces the snapshot with the current state.
    manager.SaveAll();
    attic->SetOpen(false);
    manager.RestoreAll();
    // The first snapshot had the attic closed, so open can only come from the second save.
    EXPECT_TRUE(attic->IsOpen());
}

TEST_F(LocationsTest, DebugOutlineIsDrawnOnlyWithDebugInfo)
{
    // anchor (1000, 20), pos (5, 6), 800 x 600, floor 400, floor line 500.
    LocationManager& manager = LoadEntries(std::string("<Location ") + HallAttributes + "/>");
    GraphicsLayer layer("Debug");
    SetDebugDrawing(false);
    manager.DrawAll(&layer);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 0u);

    SetDebugDrawing(true);
    manager.DrawAll(&layer);
    manager.DrawAll(nullptr);  // no layer: nothing
    const Graphics* g = layer.GetGraphics();
    // Four sides and two floor lines from a single drawing: neither the call with debug off nor
    // the one without a layer added anything.
    ASSERT_EQ(g->GetItemCount(), 6u);
    // The colour an opaque blue line gets in a layer.
    GraphicsLayer reference("Reference");
    reference.DrawLine(Point2DF(), Point2DF(1, 1), 0xFF0000FF);
    // Read back from a line drawn the same way, so the test does not depend on how a layer stores
    // colours.
    const uint32_t blue = reference.GetGraphics()->GetItem(0).vertices[0].color;
    std::vector<std::vector<float>> lines;
    for (size_t i = 0; i < g->GetItemCount(); ++i)
    {
        const DrawItem& item = g->GetItem(i);
        EXPECT_EQ(item.GetKind(), DrawItem::Line);
        EXPECT_EQ(item.vertices[0].color, blue);
        EXPECT_EQ(item.vertices[1].color, blue);
        lines.push_back({item.vertices[0].x, item.vertices[0].y, item.vertices[1].x, item.vertices[1].y});
    }
    // The rectangle from (1005, 26) to (1805, 626), then the two floor lines.
    EXPECT_EQ(lines[0], (std::vector<float>{1005, 26, 1805, 26}));
    EXPECT_EQ(lines[2], (std::vector<float>{1805, 626, 1005, 626}));
    // The floor lines span the rectangle's width, but their y is the anchor's plus the floor
    // value, 20 + 400 and 20 + 500, without the position's 6.
    EXPECT_EQ(lines[4], (std::vector<float>{1005, 420, 1805, 420}));
    EXPECT_EQ(lines[5], (std::vector<float>{1005, 520, 1805, 520}));
}
