/*
 * Checks the pieces that placed and drawn things share: points tied to a location, the depth used
 * for sorting, the draw list and the snapshots of Restored. Points find their location by name in
 * the shared LocationManager, which WorldPieces fills from text before each of its tests. Markers
 * stand in for drawn things and write their ids into a vector, so the drawing order can be read
 * afterwards. For Restored, a count of living objects shows whether snapshots are created and
 * deleted in step.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "game/world/DrawList.h"
#include "game/world/DrawObject.h"
#include "game/world/LocationManager.h"
#include "game/world/LocationPoint.h"
#include "game/world/Restored.h"
#include "tests/support/TestSupport.h"

namespace {

// Locations "Hall" (anchor 1000, 0; z 10.5) and "Attic" (anchor 0, 300;
// z 0), read from text.
class WorldPieces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is shared by the whole program, so locations left by another test have to go
        // first.
        LocationManager::DeleteInstance();
        TiXmlDocument document;
        document.Parse(
            "<Locations>"
            "<Location name=\"Hall\" anchor_pos_x=\"1000\" anchor_pos_y=\"0\" x=\"0\" y=\"0\" z=\"10.5\""
            " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
            "<Location name=\"Attic\" anchor_pos_x=\"0\" anchor_pos_y=\"300\" x=\"0\" y=\"0\" z=\"0\""
            " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
            "</Locations>");
        LocationManager::GI().LoadLocations(document.FirstChildElement("Locations"));
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-filled manager.
        ASSERT_EQ(LocationManager::GI().Size(), 2u);
    }

    void TearDown() override
    {
        // The markers are locals of the test body and already gone, so no pointer to them may stay
        // in the shared list.
        DrawList::GI().Clear();
        LocationManager::DeleteInstance();
    }
};

// Records the order in which it is drawn.
class Marker : public DrawObject
{
public:
    Marker(const char* id, const char* location, float ownZ, std::vector<std::string>* drawn)
        : id(id), drawn(drawn)
    {
        position = LocationPoint(Point2DF(1, 2), location);
        z = ownZ;
    }
    void Draw(GraphicsLayer&) override
    {
        // The id is noted before the throw, so a failing draw is recorded as well. The vector
        // belongs to the test and must outlive the marker.
        drawn->push_back(id);
        if (throws)
            throw QFString("broken");
    }

    std::string id;
    std::vector<std::string>* drawn;
    bool throws = false;
};

}  // namespace

TEST(LocationPoint, CopiesKeepTheirOwnReferences)
{
    LocationPoint a(Point2DF(3, 4), "Hall");
    EXPECT_EQ(a.xRef, &a.x);
    EXPECT_EQ(a.yRef, &a.y);
    LocationPoint b(a);
    // A memberwise copy would leave b.xRef pointing at a.x, and writing through it would move the
    // wrong point.
    EXPECT_EQ(b.xRef, &b.x);
    EXPECT_EQ(b.yRef, &b.y);
    LocationPoint c;
    EXPECT_EQ(c.location, "");
    c = a;
    EXPECT_EQ(c.yRef, &c.y);
    *c.yRef = 9;
    EXPECT_EQ(c.y, 9.f);
    EXPECT_EQ(a.y, 4.f);
    EXPECT_EQ(c.location, "Hall");
}

TEST(LocationPoint, ComparisonsAreExactAndCaseSensitive)
{
    LocationPoint p(Point2DF(10, 20), "Hall");
    EXPECT_TRUE(p.IsSamePosition(Point2DF(10, 20)));
    EXPECT_FALSE(p.IsSamePosition(Point2DF(10, 20.001f)));
    EXPECT_TRUE(p == LocationPoint(Point2DF(10, 20), "Hall"));
    EXPECT_FALSE(p == LocationPoint(Point2DF(10, 20), "hall"));
    EXPECT_FALSE(p == LocationPoint(Point2DF(10, 21), "Hall"));

    // Strict on both axes: a zero tolerance is never near.
    EXPECT_FALSE(p.IsNear(10, 20, 0, 0));
    // The differences 2 and 1 are below 2.5 and 1.5. In the next two lines one axis only equals
    // its tolerance, and that is enough to fail.
    EXPECT_TRUE(p.IsNear(12, 19, 2.5f, 1.5f));
    EXPECT_FALSE(p.IsNear(12, 20, 2, 5));
    EXPECT_FALSE(p.IsNear(10, 15, 5, 5));
    EXPECT_TRUE(p.IsNearInLocation(LocationPoint(Point2DF(11, 21), "Hall"), Point2DF(2, 2)));
    EXPECT_FALSE(p.IsNearInLocation(LocationPoint(Point2DF(11, 21), "HALL"), Point2DF(2, 2)));
}

TEST_F(WorldPieces, PointsFindTheirLocationAndToleratePointsWithoutOne)
{
    LocationPoint p(Point2DF(10, 20), "hall");  // the registry ignores case
    EXPECT_EQ(p.GetLocation(), LocationManager::GI().Get("Hall"));
    EXPECT_EQ(p.ToScreen(), Point2DF(1010, 20));
    EXPECT_EQ(LocationPoint(Point2DF(1, 1), "Attic").ToScreen(), Point2DF(1, 301));

    testsupport::LogCapture log;
    LocationPoint lost(Point2DF(10, 20), "Cellar");
    EXPECT_EQ(lost.GetLocation(), nullptr);
    // Without a location the result is (0, 0), not the point's own (10, 20). GetLocation and
    // ToScreen each look the name up, which explains the two equal errors.
    EXPECT_EQ(lost.ToScreen(), Point2DF(0, 0));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"LocationManager->Get-> cannot find obj name = Cellar",
                                                      "LocationManager->Get-> cannot find obj name = Cellar"}));
}

TEST_F(WorldPieces, DepthTruncatesTheOwnKeyThenTheSum)
{
    struct Case
    {
        const char* location;
        float z;
        int depth;
    };
    const Case cases[] = {
        {"Hall", 2.9f, 12},    // 10.5 + 2 = 12.5
        {"Hall", -0.5f, 10},   // the own key counts as 0
        {"Attic", -0.5f, 0},
        {"Attic", -1.5f, -1},
        {"Attic", 250.7f, 250},
        {"Cellar", 7.9f, 7},   // no location: the own key alone
    };
    std::vector<std::string> drawn;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.location) + " " + std::to_string(c.z));
        Marker m("m", c.location, c.z, &drawn);
        // Truncating just the sum would give 10.5 + 2.9 = 13.4, so 13 instead of 12. Truncation
        // goes towards zero: -1.5 becomes -1, where rounding down would give -2.
        EXPECT_EQ(m.GetDepth(), c.depth);
        EXPECT_EQ(m.GetPosition(), LocationPoint(Point2DF(1, 2), c.location));
    }
}

TEST_F(WorldPieces, TheListDrawsBackToFrontAndEmptiesItself)
{
    std::vector<std::string> drawn;
    Marker front("front", "Attic", 300, &drawn);
    Marker hall("hall", "Hall", 5, &drawn);  // 15
    Marker back("back", "Attic", 1, &drawn);
    Marker standing("standing", "Attic", 100, &drawn);
    Marker hiding("hiding", "Attic", 99, &drawn);  // one less while in a box

    DrawList& list = DrawList::GI();
    EXPECT_EQ(&list, &DrawList::GI());
    for (DrawObject* o : std::vector<DrawObject*>{&front, &hall, &back, &standing, &hiding})
        list.Add(o);
    // A null pointer is ignored, so the size stays at the five real objects.
    list.Add(nullptr);
    EXPECT_EQ(list.Size(), 5u);

    GraphicsLayer layer("Scene");
    list.DrawObjectsByDepth(layer);
    // The depths are 1, 15, 99, 100 and 300; none of the neighbours were added in that order.
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "hall", "hiding", "standing", "front"}));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(WorldPieces, AFailingDrawStillEmptiesTheList)
{
    std::vector<std::string> drawn;
    Marker broken("broken", "Attic", 1, &drawn);
    broken.throws = true;
    // The broken marker has the smaller depth and is drawn first although it was added second, so
    // this one is still waiting when the exception leaves the loop.
    Marker other("other", "Attic", 2, &drawn);
    DrawList::GI().Add(&other);
    DrawList::GI().Add(&broken);
    GraphicsLayer layer("Scene");
    EXPECT_EQ(testsupport::ThrownText([&] { DrawList::GI().DrawObjectsByDepth(layer); }), "broken");
    EXPECT_TRUE(DrawList::GI().IsEmpty());
}

namespace {

struct Saved : Restored<Saved>
{
    Saved() { ++alive; }
    // Copying creates an object and has to count it, and the base is copied explicitly so that its
    // own rule about snapshots applies. Assignment creates none, so the default will do.
    Saved(const Saved& other) : Restored<Saved>(other), value(other.value) { ++alive; }
    Saved& operator=(const Saved&) = default;
    ~Saved() override { --alive; }

    int value = 0;
    static inline int alive = 0;
};

}  // namespace

TEST(Restored, SaveRestoreAndOwnership)
{
    {
        Saved object;
        object.Restore();  // before any save: nothing
        EXPECT_FALSE(object.HasSnapshot());

        object.value = 1;
        object.Save();
        ASSERT_TRUE(object.HasSnapshot());
        EXPECT_EQ(object.GetSnapshot()->value, 1);
        // A snapshot holds no snapshot itself, otherwise each save would lengthen a chain. The
        // object and its one snapshot make the count of 2.
        EXPECT_FALSE(object.GetSnapshot()->HasSnapshot());
        EXPECT_EQ(Saved::alive, 2);

        const Saved* first = object.GetSnapshot();
        object.value = 2;
        object.Restore();
        EXPECT_EQ(object.value, 1);
        object.value = 3;
        object.Restore();
        EXPECT_EQ(object.value, 1);
        // The same pointer after two restores shows that the snapshot stays in place and is only
        // read.
        EXPECT_EQ(object.GetSnapshot(), first);

        object.value = 4;
        object.Save();  // replaces: still one snapshot alive
        EXPECT_EQ(Saved::alive, 2);
        object.value = 5;
        object.Restore();
        EXPECT_EQ(object.value, 4);

        // Copies never share the snapshot: each object deletes only its own.
        Saved copy(object);
        EXPECT_FALSE(copy.HasSnapshot());
        Saved other;
        other.Save();
        const Saved* otherSnapshot = other.GetSnapshot();
        other = object;
        EXPECT_EQ(other.value, 4);
        EXPECT_EQ(other.GetSnapshot(), otherSnapshot);
    }
    // The inner block has destroyed all objects by now. A leaked snapshot would leave the count
    // above zero, one deleted twice would push it below.
    EXPECT_EQ(Saved::alive, 0);
}
