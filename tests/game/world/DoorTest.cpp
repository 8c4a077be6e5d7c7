/*
 * Checks doors from their XML text through loading, opening, hit testing, saving and drawing. The
 * helpers build a Door element with one ManInfo entry from two attribute tables, and the tests
 * drop or replace single attributes to see what changes. ReadDoor gives a free-standing door,
 * while LoadDoors and the manager's Load put doors into the shared DoorsManager, from which Get
 * fetches them. Drawing is judged by the quads and lines that land in a GraphicsLayer. The log
 * runs on through a test, so the loops note its error count before a load and compare what came
 * after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/resources/ResourceGroupManager.h"
#include "tests/game/world/DoorsFixture.h"

using doorstest::DoorsTest;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The expected numbers in the tests are worked out from these values: with the "Room" anchor of
// (100, 100) the door's point (200, 300) lies at level (300, 400). Changing an entry here shifts
// the hit, drawing and debug expectations further down.
const Attributes kDoorAttributes = {
    {"name", "d1"},         {"type", "wood"},          {"x", "200"},           {"y", "300"},
    {"loc", "Room"},        {"z", "2.5"},              {"mouse_x", "20"},      {"mouse_y", "-50"},
    {"dimention_x", "40"},  {"dimention_y", "100"},    {"to_loc", "Cellar"},   {"to_door", "d2"},
    {"anim_close", "open_anim"}, {"anim_lock", "lock_anim"}, {"is_rotate_man", "true"}, {"direction", "Right"},
};

// The positions are offsets from the door's point, not places in the location: in_pos (10, 5)
// gives (210, 305), out_pos (-12, 6) gives (188, 306).
const Attributes kManInfoAttributes = {
    {"name", "Kelmo"},       {"in_pos_x", "10"},       {"in_pos_y", "5"},        {"out_pos_x", "-12"},
    {"out_pos_y", "6"},      {"anim_in", "in_a"},      {"anim_out", "out_a"},    {"danger_zone_in", "2"},
    {"danger_zone_out", "3"},
};

// The attributes, less the one named skip, with replacements from changed.
std::string Element(const char* tag, const Attributes& attributes, const std::string& skip,
                    const std::map<std::string, std::string>& changed = {}, const std::string& body = "")
{
    std::string text = std::string("<") + tag;
    for (const auto& a : attributes)
    {
        // An empty skip matches no attribute, as they all have names, so the element comes out
        // complete.
        if (a.first == skip)
            continue;
        // Only attributes in the table are looked up, so a name that occurs in changed alone is
        // ignored and can't add an attribute.
        auto c = changed.find(a.first);
        text += " " + a.first + "=\"" + (c == changed.end() ? a.second : c->second) + "\"";
    }
    return text + ">" + body + "</" + tag + ">";
}

std::string DoorXml(const std::string& skip = "", const std::map<std::string, std::string>& changed = {},
                    const std::string& manInfoSkip = "")
{
    // The replacements and skip act on the Door element alone; the nested entry can lose an
    // attribute through manInfoSkip but keeps its table values otherwise.
    return Element("Door", kDoorAttributes, skip, changed, Element("ManInfo", kManInfoAttributes, manInfoSkip));
}

std::vector<DrawVertex> Vertices(const DrawItem& item) { return std::vector<DrawVertex>(item.vertices, item.vertices + item.count); }

void ExpectSameItems(const Graphics& got, const Graphics& want)
{
    // The fatal check leaves this helper when the counts differ, so the loop below can index both
    // lists with the same i.
    ASSERT_EQ(got.GetItemCount(), want.GetItemCount());
    for (size_t i = 0; i < got.GetItemCount(); ++i)
        for (int v = 0; v < got.GetItem(i).count; ++v)
        {
            SCOPED_TRACE(testing::Message() << "item " << i << " vertex " << v);
            EXPECT_FLOAT_EQ(got.GetItem(i).vertices[v].x, want.GetItem(i).vertices[v].x);
            EXPECT_FLOAT_EQ(got.GetItem(i).vertices[v].y, want.GetItem(i).vertices[v].y);
        }
}

// The untextured quads of that colour, each as its bounding rectangle.
std::vector<Rect2D> QuadsOfColor(const Graphics& list, uint32_t argb)
{
    std::vector<Rect2D> rects;
    for (size_t i = 0; i < list.GetItemCount(); ++i)
    {
        const DrawItem& item = list.GetItem(i);
        // Lines of the same colour are passed over by the count check, which lets a test find the
        // yellow square although the door's outline is yellow too.
        if (item.count != DrawItem::Quad || item.vertices[0].color != argb)
            continue;
        // Starting from the first vertex rather than from zero keeps the rectangle tight and makes
        // the result independent of the order of the corners.
        Rect2D r(item.vertices[0].x, item.vertices[0].y, item.vertices[0].x, item.vertices[0].y);
        for (const DrawVertex& v : Vertices(item))
        {
            r.x_s = std::min(r.x_s, v.x);
            r.y_s = std::min(r.y_s, v.y);
            r.x_e = std::max(r.x_e, v.x);
            r.y_e = std::max(r.y_e, v.y);
        }
        rects.push_back(r);
    }
    return rects;
}

// A debug colour as the layer stores it: made opaque, then multiplied by
// the layer's white.
uint32_t Shown(uint32_t rgb) { return MultiplyColors(rgb | 0xFF000000u, 0xFFFFFFFFu); }

void ExpectRect(const Rect2D& r, float xs, float ys, float xe, float ye)
{
    EXPECT_FLOAT_EQ(r.x_s, xs);
    EXPECT_FLOAT_EQ(r.y_s, ys);
    EXPECT_FLOAT_EQ(r.x_e, xe);
    EXPECT_FLOAT_EQ(r.y_e, ye);
}

// The error lines written since the log held `seen` of them.
std::vector<std::string> ErrorsSince(const testsupport::LogCapture& log, size_t seen)
{
    std::vector<std::string> errors = log.Errors();
    // The clamp keeps the erased range inside the vector if the log is shorter than seen. With
    // three errors and seen = 2, only the third is returned.
    errors.erase(errors.begin(), errors.begin() + static_cast<long>(std::min(seen, errors.size())));
    return errors;
}

}  // namespace

TEST_F(DoorsTest, ReadsEveryAttributeAndStartsLocked)
{
    auto door = ReadDoor(DoorXml());
    EXPECT_TRUE(log.Errors().empty()) << log.Text();
    EXPECT_NE(log.Text().find("   Load Door d1\n"), std::string::npos);

    EXPECT_EQ(door->GetName(), "d1");
    EXPECT_EQ(door->GetType(), "wood");
    EXPECT_EQ(door->position.GetPoint(), Point2DF(200, 300));
    EXPECT_EQ(door->position.location, "Room");
    EXPECT_FLOAT_EQ(door->z, 2.5f);
    EXPECT_EQ(door->GetMouseOffset(), Point2DF(20, -50));
    // The mouse point is the door's point plus the mouse offset: 200 + 20 and 300 - 50.
    EXPECT_EQ(door->GetMousePoint(), Point2DF(220, 250));
    EXPECT_EQ(door->GetDimention(), Point2DF(40, 100));
    EXPECT_EQ(door->GetToLocation(), "Cellar");
    EXPECT_EQ(door->GetToDoor(), "d2");
    EXPECT_EQ(door->GetAnimClose(), "open_anim");
    EXPECT_EQ(door->GetAnimLock(), "lock_anim");
    EXPECT_TRUE(door->IsRotateMan());
    EXPECT_EQ(door->GetDirection(), Door::Right);
    EXPECT_FALSE(door->IsBusy());

    // Per character, relative to the door's point; the lookup ignores case.
    EXPECT_EQ(door->GetInPoint("Kelmo"), Point2DF(210, 305));
    // Negative offsets count as well: 200 - 12 and 300 + 6.
    EXPECT_EQ(door->GetOutPoint("kelmo"), Point2DF(188, 306));
    EXPECT_EQ(door->GetAnimIn("Kelmo"), "in_a");
    EXPECT_EQ(door->GetAnimOut("Kelmo"), "out_a");
    EXPECT_EQ(door->GetDangerZoneIn("Kelmo"), 2);
    EXPECT_EQ(door->GetDangerZoneOut("Kelmo"), 3);

    // Locked: the lock animation from its first frame, repeated forever,
    // held by the level's cache group.
    EXPECT_FALSE(door->IsOpen());
    // Fatal, because the next checks dereference the animation.
    ASSERT_NE(door->GetPlayer()->GetAnimation(), nullptr);
    EXPECT_EQ(door->GetPlayer()->GetAnimation()->GetName(), "lock_anim");
    EXPECT_EQ(door->GetPlayer()->GetFrame(), 0);
    EXPECT_EQ(door->GetPlayer()->GetRepeatMode(), IUnidirectionalPlayer::RepeatForever);
    EXPECT_TRUE(door->GetPlayer()->IsPlaying());
    EXPECT_TRUE(AnimationLoader::GI().IsInGroup("lock_anim", "LevelCash"));
    // The pass player has nothing to show until a test starts an animation on it.
    EXPECT_EQ(door->GetPassPlayer()->GetAnimation(), nullptr);
}

TEST_F(DoorsTest, MissingAttributesAreLoggedAndKeepTheirDefaults)
{
    // Each row leaves out one attribute and states the error line and the value that remain. A
    // pair stands or falls together: without x, or without mouse_y or dimention_x, the whole point
    // falls back to (0, 0) although its other half is in the text.
    const struct
    {
        const char* skip;
        const char* error;  // "" for none
        std::function<void(Door&)> check;
    } cases[] = {
        {"name", "element->Attribute(name)", [](Door& d) { EXPECT_EQ(d.GetName(), "Unknown"); }},
        {"x", "!XmlUtils::LoadPoint(ellement,pos)", [](Door& d) { EXPECT_EQ(d.position.GetPoint(), Point2DF()); }},
        {"loc", "element->Attribute(loc)", [](Door& d) { EXPECT_EQ(d.position.location, ""); }},
        {"z", "element->Attribute(z)", [](Door& d) { EXPECT_EQ(d.z, 0.0f); }},
        {"mouse_y", "mouse_pos", [](Door& d) { EXPECT_EQ(d.GetMouseOffset(), Point2DF()); }},
        {"dimention_x", "dimention", [](Door& d) { EXPECT_EQ(d.GetDimention(), Point2DF()); }},
        {"to_loc", "element->Attribute(to_loc)", [](Door& d) { EXPECT_EQ(d.GetToLocation(), ""); }},
        {"to_door", "element->Attribute(to_door)", [](Door& d) { EXPECT_EQ(d.GetToDoor(), ""); }},
        {"anim_close", "element->Attribute(anim_close)", [](Door& d) { EXPECT_EQ(d.GetAnimClose(), ""); }},
        {"anim_lock", "element->Attribute(anim_lock)",
         [](Door& d) {
             // Without a lock animation the door takes over the value of anim_close, here
             // "open_anim", and the locked door plays that instead of nothing.
             EXPECT_EQ(d.GetAnimLock(), "open_anim");
             EXPECT_EQ(d.GetPlayer()->GetAnimation()->GetName(), "open_anim");
         }},
        {"is_rotate_man", "", [](Door& d) { EXPECT_FALSE(d.IsRotateMan()); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.skip);
        // Errors of the earlier rows are still in the log, so only the lines added after this
        // count belong to the row.
        const size_t seen = log.Errors().size();
        auto door = ReadDoor(DoorXml(c.skip));
        std::vector<std::string> expected;
        if (*c.error)
            expected.push_back(c.error);
        // Comparing the whole list also catches a second, unexpected error for the same attribute.
        EXPECT_EQ(ErrorsSince(log, seen), expected);
        c.check(*door);
    }

    // The type's line is a plain one, not an error.
    size_t seen = log.Errors().size();
    auto untyped = ReadDoor(DoorXml("type"));
    EXPECT_TRUE(ErrorsSince(log, seen).empty());
    // The newline in front pins the text to the start of a line, so a line with something before
    // it would not match.
    EXPECT_NE(log.Text().find("\ncannot find element->Attribute(type)\n"), std::string::npos) << log.Text();
    EXPECT_EQ(untyped->GetType(), "Unknown");

    // A value that is not a number counts as missing.
    seen = log.Errors().size();
    auto badDepth = ReadDoor(DoorXml("", {{"z", "deep"}}));
    EXPECT_EQ(ErrorsSince(log, seen), std::vector<std::string>{"element->Attribute(z)"});
    EXPECT_EQ(badDepth->z, 0.0f);
}

// The Door element stays complete here and one attribute of its ManInfo entry is left out, so that
// the single expected error must come from the entry.
TEST_F(DoorsTest, MissingManInfoAttributesAreLoggedAndKeepTheirDefaults)
{
    const struct
    {
        const char* skip;
        const char* error;
        std::function<void(Door&)> check;
    } cases[] = {
        {"name", "ellement->Attribute(name)",
         [](Door& d) {
             // An entry without a name is kept and filed under "NoName", so the lookup by the
             // character's name finds nothing.
             EXPECT_EQ(d.GetManInfo("Kelmo"), nullptr);
             EXPECT_NE(d.GetManInfo("NoName"), nullptr);
         }},
        {"in_pos_x", "in_pos", [](Door& d) { EXPECT_EQ(d.GetInPoint("Kelmo"), Point2DF(200, 300)); }},
        {"out_pos_y", "out_pos", [](Door& d) { EXPECT_EQ(d.GetOutPoint("Kelmo"), Point2DF(200, 300)); }},
        {"anim_in", "ellement->Attribute(anim_in)", [](Door& d) { EXPECT_EQ(d.GetAnimIn("Kelmo"), "None"); }},
        {"anim_out", "ellement->Attribute(anim_out)", [](Door& d) { EXPECT_EQ(d.GetAnimOut("Kelmo"), "None"); }},
        {"danger_zone_in", "ellement->Attribute(danger_zone_in)",
         [](Door& d) { EXPECT_EQ(d.GetDangerZoneIn("Kelmo"), 0); }},
        {"danger_zone_out", "ellement->Attribute(danger_zone_out)",
         [](Door& d) { EXPECT_EQ(d.GetDangerZoneOut("Kelmo"), 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.skip);
        const size_t seen = log.Errors().size();
        auto door = ReadDoor(DoorXml("", {}, c.skip));
        // The fallback for half a position is a zero offset, which puts the character on the
        // door's own point (200, 300), not at (205, 300) or the like.
        EXPECT_EQ(ErrorsSince(log, seen), std::vector<std::string>{c.error});
        c.check(*door);
    }
}

TEST_F(DoorsTest, LeftDoorsAreMirroredAlsoWithoutARecognisedDirection)
{
    // The name has to match in case: "left" is logged as unknown, and the door ends up as Left
    // just because that is the fallback. It is mirrored like a door that asked for it.
    const struct
    {
        const char* direction;  // null: no attribute
        int expected;
        const char* error;
    } cases[] = {
        {"Left", Door::Left, ""},
        {nullptr, Door::Left, "element->Attribute(direction)"},
        {"left", Door::Left, "unknown direction"},
        {"Right", Door::Right, ""},
        {"Up", Door::Up, ""},
        {"Down", Door::Down, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.direction ? c.direction : "(none)");
        const size_t seen = log.Errors().size();
        // A null direction removes the attribute; any other value replaces the "Right" of the
        // table.
        auto door = c.direction ? ReadDoor(DoorXml("", {{"direction", c.direction}})) : ReadDoor(DoorXml("direction"));
        EXPECT_EQ(door->GetDirection(), c.expected);
        std::vector<std::string> errors;
        if (*c.error)
            errors.push_back(c.error);
        EXPECT_EQ(ErrorsSince(log, seen), errors);
        // Mirroring turns the x offsets round and leaves y alone. For a left door the mouse offset
        // becomes (-20, -50), the in point 200 - 10 = 190 and the out point 200 + 12 = 212.
        const float sign = c.expected == Door::Left ? -1.0f : 1.0f;
        EXPECT_EQ(door->GetMouseOffset(), Point2DF(sign * 20, -50));
        EXPECT_EQ(door->GetInPoint("Kelmo"), Point2DF(200 + sign * 10, 305));
        EXPECT_EQ(door->GetOutPoint("Kelmo"), Point2DF(200 - sign * 12, 306));
    }
}

TEST_F(DoorsTest, DirectionNames)
{
    // Left and Right share one name, so the name alone can't tell which way a door faces; that
    // takes GetDirection.
    const std::pair<const char*, const char*> cases[] = {
        {"Up", "up"}, {"Down", "down"}, {"Left", "along"}, {"Right", "along"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadDoor(DoorXml("", {{"direction", c.first}}))->GetDirectionName(), c.second) << c.first;
}

TEST_F(DoorsTest, HitTestCoversTheRectangleOnlyInAnOpenLocation)
{
    // Door point (200, 300) in "Room" (anchor 100, 100): level (300, 400);
    // rectangle centre (320, 350), 40 by 100.
    auto door = ReadDoor(DoorXml());
    // Half the size on either side of the centre gives x from 300 to 340 and y from 300 to 400.
    // The edges belong to the rectangle, so both corners (300, 300) and (340, 400) hit, while a
    // step of 0.5 or 1 outside misses.
    const struct
    {
        Point2DF p;
        bool hit;
    } cases[] = {
        {{320, 350}, true}, {{340, 400}, true}, {{300, 300}, true}, {{341, 350}, false},
        {{320, 299.5f}, false}, {{320, 400.5f}, false}, {{299, 350}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(door->HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;

    // The very centre, which has just been a hit, must miss once the location is closed.
    LocationManager::GI().Get("Room")->SetOpenFlag(false);
    EXPECT_FALSE(door->HitTest(Point2DF(320, 350)));
}

TEST_F(DoorsTest, ADoorInAnUnknownLocationIsLoggedOnceAndNeverHit)
{
    // The unknown location doesn't keep the door out of the manager: it is logged on loading, and
    // the door can still be fetched by name.
    LoadDoors("<Doors>" + DoorXml("", {{"loc", "Nowhere"}}) + "</Doors>");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Door(d1)->unknown location Nowhere"});
    Door* door = Get("d1");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->HitTest(Point2DF(120, 250)));
    EXPECT_EQ(DoorsManager::GI().GetDoorAtPoint(Point2DF(120, 250)), nullptr);
    GraphicsLayer layer("test");
    door->Draw(layer);
    SetDebugDrawing(true);
    door->Draw(layer);
    // Neither the hit test, the manager's search nor the two draws may log again. A LocationPoint
    // logs on each failed lookup, so a door that asked its position for the location every frame
    // would flood the log.
    EXPECT_EQ(log.Errors().size(), 1u) << log.Text();
}

TEST_F(DoorsTest, EveryChangeOfTheOpenStateReplaysItsAnimation)
{
    auto door = ReadDoor(DoorXml());
    AnimPlayer* player = door->GetPlayer();
    // With frames of 0.1 s, 0.15 s falls in the second one. The player has to be off frame 0
    // first, or the restart checked below could not be seen.
    player->Update(0.15);
    ASSERT_EQ(player->GetFrame(), 1);

    Transform mirrored;
    // A mirrored transform is set so that its reset by SetOpen shows; the default would pass the
    // check for identity without one.
    mirrored.Mirror(1);
    door->SetPassTransform(mirrored);
    door->SetOpen(true);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(player->GetAnimation()->GetName(), "open_anim");
    EXPECT_EQ(player->GetFrame(), 0);
    EXPECT_EQ(player->GetRepeatMode(), IUnidirectionalPlayer::RepeatForever);
    EXPECT_EQ(door->GetPassTransform().matrix, Matrix2x2::Identity());

    // Opening an open door starts its animation again.
    player->Update(0.15);
    ASSERT_EQ(player->GetFrame(), 1);
    // The state doesn't change here, yet the animation must restart, so SetOpen can't leave early
    // when the door is already open.
    door->SetOpen(true);
    EXPECT_EQ(player->GetFrame(), 0);

    // Forever: the three frames of 0.1 s run round.
    for (int i = 0; i < 4; ++i)
        player->Update(0.1);
    // Four steps of 0.1 s go past the 0.3 s of the animation, where a player that runs once would
    // have finished.
    EXPECT_FALSE(player->IsFinished());

    door->SetOpen(false);
    EXPECT_EQ(player->GetAnimation()->GetName(), "lock_anim");
}

TEST_F(DoorsTest, ScriptSetOpenTracesAndOpens)
{
    auto door = ReadDoor(DoorXml());
    door->ScriptSetOpen(true);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(door->GetPlayer()->GetAnimation()->GetName(), "open_anim");
    door->ScriptSetOpen(false);
    EXPECT_FALSE(door->IsOpen());
    // The text is taken after both calls, and the flag is written as 1 or 0. The positions of the
    // two lines then show that the traces follow the order of the calls.
    const std::string text = log.Text();
    const size_t on = text.find("   FsD->ScriptSetOpen 1\n");
    const size_t off = text.find("   FsD->ScriptSetOpen 0\n");
    EXPECT_NE(on, std::string::npos) << text;
    EXPECT_NE(off, std::string::npos) << text;
    EXPECT_LT(on, off);
}

TEST_F(DoorsTest, CharactersWithoutAnEntryGetTheDefaults)
{
    auto door = ReadDoor(DoorXml());
    EXPECT_EQ(door->GetManInfo("Stranger"), nullptr);
    EXPECT_EQ(door->GetAnimIn("Stranger"), "None");
    EXPECT_EQ(door->GetAnimOut("Stranger"), "None");
    // (0, 0) in the door's location, not the door's point.
    EXPECT_EQ(door->GetInPoint("Stranger"), Point2DF(0, 0));
    EXPECT_EQ(door->GetOutPoint("Stranger"), Point2DF(0, 0));
    EXPECT_EQ(door->GetDangerZoneIn("Stranger"), 0);
    EXPECT_EQ(door->GetDangerZoneOut("Stranger"), 0);
    // The default in point is (0, 0) in "Room", so a stranger standing within 2 of the location's
    // origin counts as being at the door, wherever the door itself is.
    EXPECT_TRUE(door->IsAtInPoint("Stranger", LocationPoint(Point2DF(1, -1), "Room"), Point2DF(2, 2)));
    // A missing entry is no registry error.
    EXPECT_TRUE(log.Errors().empty()) << log.Text();
}

TEST_F(DoorsTest, IsAtInPointWantsTheSameLocationNameAndStrictDistances)
{
    auto door = ReadDoor(DoorXml());  // Kelmo's in point: (210, 305) in "Room"
    // A difference equal to the tolerance is too far: 212 - 210 = 2 passes against 3, but 213 -
    // 210 = 3 fails, and so does 302 against 305 on the y axis. The location name is compared with
    // its case, unlike the character's.
    const struct
    {
        Point2DF p;
        const char* location;
        bool at;
    } cases[] = {
        {{212, 307}, "Room", true},  {{213, 305}, "Room", false}, {{210, 302}, "Room", false},
        {{210, 305}, "room", false}, {{210, 305}, "Cellar", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(door->IsAtInPoint("Kelmo", LocationPoint(c.p, c.location), Point2DF(3, 3)), c.at)
            << c.p.x << "," << c.p.y << " " << c.location;
}

TEST_F(DoorsTest, DuplicateManInfoKeepsTheFirst)
{
    // The second entry has the same name and another anim_in, which shows which of the two
    // survived.
    const std::string second = Element("ManInfo", kManInfoAttributes, "", {{"anim_in", "other"}});
    // The XML comment between the entries must be stepped over without an error of its own and
    // without ending the reading.
    const std::string door = Element("Door", kDoorAttributes, "", {},
                                     Element("ManInfo", kManInfoAttributes, "") + "<!-- note -->" + second);
    auto d = ReadDoor(door);
    EXPECT_EQ(d->GetManInfos().Size(), 1u);
    EXPECT_EQ(d->GetAnimIn("Kelmo"), "in_a");
    // The message starts with the door's name, so the entries' registry must carry that name by
    // the time the second entry is added.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"d1->Add-> cannon add obj Kelmo"});
}

TEST_F(DoorsTest, CopiesOwnTheirEntries)
{
    auto door = ReadDoor(DoorXml());
    // The copy is built empty and then assigned, so that the assignment operator is tested and not
    // the copy constructor.
    Door copy;
    copy = *door;
    ASSERT_NE(copy.GetManInfo("Kelmo"), nullptr);
    // Different pointers mean that the entry itself was copied. Sharing it would let the changes
    // below reach the copy, and two doors would hold the same entry.
    EXPECT_NE(copy.GetManInfo("Kelmo"), door->GetManInfo("Kelmo"));
    door->GetManInfo("Kelmo")->in_pos = Point2DF(99, 99);
    door->GetManInfo("Kelmo")->anim_in = "changed";
    EXPECT_EQ(copy.GetInPoint("Kelmo"), Point2DF(210, 305));
    EXPECT_EQ(copy.GetAnimIn("Kelmo"), "in_a");

    // The entries are made only by reading or copying.
    EXPECT_EQ(testsupport::ThrownText([&] { copy.GetManInfos().Create("Kelmo2"); }), "cannot find create funk");
}

TEST_F(DoorsTest, RestoreBringsBackWhatTheDoorsHadWhenSaved)
{
    LoadDoors("<Doors>" + DoorXml() + DoorXml("", {{"name", "d2"}, {"loc", "Cellar"}}) + "</Doors>");
    Door* door = Get("d1");
    door->SetOpen(true);
    // The saved state is an open door 0.15 s into its animation, so a restore has to bring back
    // the player's time and not merely start the animation again.
    door->GetPlayer()->Update(0.15);
    DoorsManager::GI().SaveAll();

    door->SetOpen(false);
    // From here on every part checked in the loop is moved away from its saved value, as a part
    // left alone would pass even if the restore forgot it.
    door->SetBusy(true);
    door->GetPlayer()->Update(0.05);
    door->GetPassPlayer()->PlayAnimation("pass_anim", "LevelCash");
    Transform mirrored;
    mirrored.Mirror(1);
    door->SetPassTransform(mirrored);
    door->GetManInfo("Kelmo")->danger_zone_in = 7;
    // The second door was saved locked, so RestoreAll must reach it too and close it again.
    Get("d2")->SetOpen(true);

    // Two rounds show that a restore copies from the snapshot and doesn't use it up.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        DoorsManager::GI().RestoreAll();
        EXPECT_TRUE(door->IsOpen());
        EXPECT_FALSE(door->IsBusy());
        EXPECT_EQ(door->GetPlayer()->GetAnimation()->GetName(), "open_anim");
        EXPECT_EQ(door->GetPlayer()->GetFrame(), 1);
        EXPECT_DOUBLE_EQ(door->GetPlayer()->GetTime(), 0.15);
        EXPECT_EQ(door->GetPassPlayer()->GetAnimation(), nullptr);
        EXPECT_EQ(door->GetPassTransform().matrix, Matrix2x2::Identity());
        EXPECT_EQ(door->GetDangerZoneIn("Kelmo"), 2);
        EXPECT_FALSE(Get("d2")->IsOpen());
        EXPECT_TRUE(door->HasSnapshot());
        // Restored entries are deleted through the door's own factory, not
        // through the snapshot's.
        EXPECT_EQ(door->GetManInfos().GetRegistry().GetCreater(), &door->GetManInfos());
        // Changing the restored entry to 8 tests that it isn't the snapshot's own: if it were, the
        // second round would read 8 in place of 2.
        door->GetManInfo("Kelmo")->danger_zone_in = 8;
    }

    // A later save replaces the snapshot.
    door->SetBusy(true);
    // This save takes the door as it now is: busy, and with the danger zone of 8 left by the last
    // round.
    DoorsManager::GI().SaveAll();
    door->SetBusy(false);
    DoorsManager::GI().RestoreAll();
    EXPECT_TRUE(door->IsBusy());
    EXPECT_EQ(door->GetDangerZoneIn("Kelmo"), 8);
}

TEST_F(DoorsTest, DrawsBothPlayersAtTheLevelPointMirroredForLeftDoors)
{
    for (const char* direction : {"Right", "Left"})
    {
        SCOPED_TRACE(direction);
        auto door = ReadDoor(DoorXml("", {{"direction", direction}}));
        const bool left = std::string(direction) == "Left";
        door->GetPassPlayer()->PlayAnimation("pass_anim", "LevelCash");
        // The passage's own mirror (a door passed from the other side).
        Transform passage;
        // Right doors mirror only by the passage, while for left doors the door's mirror comes on
        // top of it.
        passage.Mirror(1);
        door->SetPassTransform(passage);

        GraphicsLayer got("got");
        door->Draw(got);

        // The expected transforms. A left door has its own picture mirrored, and its pass player
        // is turned twice, which cancels out. A right door shows its own picture plain and the
        // pass player mirrored once.
        Transform doorTransform;
        Transform passTransform;
        if (left)
            doorTransform.Mirror(1);
        else
            passTransform.Mirror(1);
        GraphicsLayer want("want");
        // Items are compared by index, so the door must be drawn before the passage. Both sit at
        // level (300, 400), the door by its centre and the passage by the middle of its bottom
        // edge.
        want.DrawAnimPlayer(door->GetPlayer(), Point2DF(300, 400), CENTER, doorTransform);
        want.DrawAnimPlayer(door->GetPassPlayer(), Point2DF(300, 400), BOTTOM_WCENTER, passTransform);
        ExpectSameItems(*got.GetGraphics(), *want.GetGraphics());
    }
}

TEST_F(DoorsTest, DebugDrawingShowsTheRectangleAndThePoints)
{
    auto door = ReadDoor(DoorXml());
    GraphicsLayer plain("plain");
    door->Draw(plain);
    // The pass player has no animation and adds no item, so the door's frame is the only one.
    EXPECT_EQ(plain.GetGraphics()->GetItemCount(), 1u);

    // The switch takes effect on the existing door, so drawing has to ask the settings each time
    // instead of keeping the value from loading.
    SetDebugDrawing(true);
    GraphicsLayer layer("debug");
    door->Draw(layer);
    const Graphics& list = *layer.GetGraphics();
    // Door frame, the rectangle's four lines, two squares, two per entry.
    ASSERT_EQ(list.GetItemCount(), 9u);
    for (size_t i = 1; i <= 4; ++i)
    {
        EXPECT_EQ(list.GetItem(i).count, DrawItem::Line);
        EXPECT_EQ(list.GetItem(i).vertices[0].color, Shown(0xFFFF00));
    }
    // The outline is that of the hit test: the first line starts at its top left corner (300,
    // 300), and the second ends at the opposite one (340, 400).
    EXPECT_FLOAT_EQ(list.GetItem(1).vertices[0].x, 300);
    EXPECT_FLOAT_EQ(list.GetItem(1).vertices[0].y, 300);
    EXPECT_FLOAT_EQ(list.GetItem(2).vertices[1].x, 340);
    EXPECT_FLOAT_EQ(list.GetItem(2).vertices[1].y, 400);

    auto yellow = QuadsOfColor(list, Shown(0xFFFF00));
    auto black = QuadsOfColor(list, Shown(0x000000));
    auto in = QuadsOfColor(list, Shown(0x0077FF));
    auto out = QuadsOfColor(list, Shown(0x7700FF));
    ASSERT_EQ(yellow.size(), 1u);
    ASSERT_EQ(black.size(), 1u);
    ASSERT_EQ(in.size(), 1u);
    ASSERT_EQ(out.size(), 1u);
    // The yellow square of side 10 marks the centre of the rectangle (320, 350), the black one the
    // door's point (300, 400). The entry squares have sides 5 and 7, so in and out stay
    // distinguishable by size as well.
    ExpectRect(yellow[0], 315, 345, 325, 355);
    ExpectRect(black[0], 295, 395, 305, 405);
    ExpectRect(in[0], 307.5f, 402.5f, 312.5f, 407.5f);   // (210, 305) + anchor
    ExpectRect(out[0], 284.5f, 402.5f, 291.5f, 409.5f);  // (188, 306) + anchor
}

TEST_F(DoorsTest, ManagerReadsTheSeasonsDoorsFile)
{
    // The file mixes in a foreign element and an XML comment, which must be skipped. Its third
    // door differs from the first in the case of its name and in its type, so the type tells which
    // one was kept.
    dir.Write("res/Season0/doors.xml", "<Doors><Other/>" + DoorXml() + "<!-- between -->" +
                                           DoorXml("", {{"name", "d2"}, {"loc", "Cellar"}}) +
                                           DoorXml("", {{"name", "D1"}, {"type", "second"}}) + "</Doors>");
    FileLoader::GI().ScanFolder("res");
    DoorsManager::GI().Load("doors");

    EXPECT_EQ(DoorsManager::GI().Size(), 2u);
    // The first of a name stays; the later one is logged and dropped.
    EXPECT_EQ(Get("d1")->GetType(), "wood");
    // The whole log is compared before the lookup of "nope" below, which adds an error of its own.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"DoorsManager->Add-> cannon add obj D1"});
    EXPECT_EQ(Get("D1"), Get("d1"));
    EXPECT_EQ(Get("d2")->position.location, "Cellar");

    EXPECT_EQ(Get("nope"), nullptr);
    EXPECT_TRUE(log.HasError("DoorsManager->Get-> cannot find obj name = nope"));

    // A rebuilt manager starts empty.
    DoorsManager::DeleteInstance();
    EXPECT_EQ(DoorsManager::GI().Size(), 0u);
}

TEST_F(DoorsTest, ABrokenDoorsFileGivesNoDoors)
{
    // In turn: markup that breaks off, an empty file, a wrong root element and a root without
    // doors.
    for (const char* text : {"<Doors><Door name=\"a\"", "", "<Other><Door name=\"a\"/></Other>", "<Doors/>"})
    {
        SCOPED_TRACE(text);
        // A fresh manager for each text, so that doors from an earlier round can't be counted.
        DoorsManager::DeleteInstance();
        dir.Write("res/Season0/doors.xml", text);
        FileLoader::GI().ScanFolder("res");
        EXPECT_EQ(testsupport::ThrownText([] { DoorsManager::GI().Load("doors"); }), "");
        EXPECT_EQ(DoorsManager::GI().Size(), 0u);
    }
    DoorsManager::DeleteInstance();
    // A file that doesn't exist is different from one with bad contents: here Load throws, and the
    // manager is still empty afterwards.
    EXPECT_NE(testsupport::ThrownText([] { DoorsManager::GI().Load("missing"); }), "");
    EXPECT_EQ(DoorsManager::GI().Size(), 0u);
}

TEST_F(DoorsTest, TheFirstHitDoorInNameOrderIsUnderThePoint)
{
    // Three doors over the same rectangle; "b" lies in the closed cellar.
    LoadDoors("<Doors>" + DoorXml("", {{"name", "c"}}) + DoorXml("", {{"name", "B"}, {"loc", "Cellar"}, {"y", "-200"}}) +
              DoorXml("", {{"name", "d"}}) + "</Doors>");
    // "c" and "d" have the same rectangle, 300 to 340 by 300 to 400, so the name decides between
    // them. The second point is outside it.
    EXPECT_EQ(DoorsManager::GI().GetDoorAtPoint(Point2DF(320, 350)), Get("c"));
    EXPECT_EQ(DoorsManager::GI().GetDoorAtPoint(Point2DF(500, 350)), nullptr);

    // A closed location keeps a door from being hit but not from being added here: all three go
    // in, sorted by name and not in the order of the text.
    DoorsManager::GI().AddToDrawList();
    const auto& drawn = DrawList::GI().GetObjects();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], Get("B"));
    EXPECT_EQ(drawn[1], Get("c"));
    EXPECT_EQ(drawn[2], Get("d"));
}
