/*
 * Checks the generated character art against the data files and the engine that use it. The
 * Figures tests write the art once into a temp folder, parse its animation files into Frame values
 * and look at the pixels through Sheet. The type, location and placement files come from DATA_DIR
 * instead, so a name bound there but not generated fails here. The last suite generates the art
 * again in its own fixture's folder and loads it through AnimationLoader.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cairo.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/CompositeImage.h"
#include "engine/graphics/ImageAnimation.h"
#include "engine/graphics/TransformImage.h"
#include "tests/engine/graphics/GraphicsResourceFixture.h"
#include "tests/support/TestSupport.h"
#include "tools/figures/Figures.h"
#include "tools/world_art/WorldArt.h"

namespace fs = boost::filesystem;

namespace {

// The names serve as folder, file name and type file extension alike. The tests tell the roles
// apart by comparing with "Pilko", the hero; the other one is the neighbour.
const char* const characters[] = {"Pilko", "Kelmo"};

// Resource keys are written with backslashes, files on disk need slashes: "Anim\a" becomes
// "Anim/a". The argument is a copy, so the caller's key stays as it was.
std::string ToPath(std::string key)
{
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

// One frame of a generated animation: the sheet's key, the rectangle and
// where it lies in the frame.
struct Frame
{
    // Empty for a frame in which only the door shows; such a frame has no rectangle either.
    std::string texture;
    // Pixel bounds on the sheet; xe and ye lie one past the last column and row.
    int xs, xe, ys, ye;
    // Stays 0 when the file gives no offset.
    int x = 0, y = 0;
};

// The generated res folder, made once for the whole suite.
class Figures : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The paths in written are relative to this folder and carry their extension, which is how
        // the sheet check below joins them with texture keys.
        dir = std::make_unique<testsupport::TempDir>();
        written = tools::figures::WriteFigures(dir->Path());
    }
    static void TearDownTestSuite() { dir.reset(); }

    static std::string Res(const std::string& key) { return dir->Path() + "/" + ToPath(key); }

    // The frames of the animation file of a resource name; fails the test
    // when it is missing or malformed.
    static std::vector<Frame> Frames(const std::string& name)
    {
        std::vector<Frame> frames;
        TiXmlDocument doc;
        // A fatal assertion cannot be used in a function that returns a value, so the checks are
        // EXPECTs and the code goes on with null guards. A missing file therefore yields a failure
        // and an empty list, not a crash.
        EXPECT_TRUE(doc.LoadFile(Res(name) + ".ianim")) << name;
        const TiXmlElement* anim = doc.FirstChildElement("Animation");
        EXPECT_NE(anim, nullptr) << name;
        const TiXmlElement* list = anim ? anim->FirstChildElement("Frames") : nullptr;
        for (const TiXmlElement* f = list ? list->FirstChildElement("Frame") : nullptr; f; f = f->NextSiblingElement())
        {
            const TiXmlElement* image = f->FirstChildElement("TransformImage");
            image = image ? image->FirstChildElement("Image") : nullptr;
            EXPECT_NE(image, nullptr) << name;
            if (!image)
                continue;
            // A composite frame: the door's picture, then the figure's cell
            // (none while he is out of sight).
            if (const TiXmlElement* subs = image->FirstChildElement("SubImages"))
            {
                // Cleared first, so that it stays null unless a cell turns up. Only a cell cut
                // from a sheet has "x_s"; the door's picture is passed over, and the last
                // sub-image with the attribute wins.
                image = nullptr;
                for (const TiXmlElement* sub = subs->FirstChildElement("SubImage"); sub; sub = sub->NextSiblingElement())
                {
                    const TiXmlElement* e = sub->FirstChildElement("TransformImage");
                    e = e ? e->FirstChildElement("Image") : nullptr;
                    if (e && e->Attribute("x_s"))
                        image = e;
                }
                if (!image)
                {
                    // An empty frame holds the place, so the list's length remains the animation's
                    // real frame count. Sound indices are checked against that count later.
                    frames.push_back(Frame{"", 0, 0, 0, 0});
                    continue;
                }
            }
            // A missing texture name becomes "", because a std::string must not be made from a
            // null pointer.
            Frame fr{image->Attribute("Texture_name") ? image->Attribute("Texture_name") : "", 0, 0, 0, 0};
            EXPECT_EQ(image->QueryIntAttribute("x_s", &fr.xs), TIXML_SUCCESS);
            EXPECT_EQ(image->QueryIntAttribute("x_e", &fr.xe), TIXML_SUCCESS);
            EXPECT_EQ(image->QueryIntAttribute("y_s", &fr.ys), TIXML_SUCCESS);
            EXPECT_EQ(image->QueryIntAttribute("y_e", &fr.ye), TIXML_SUCCESS);
            // The offsets are optional, so their results are not checked, unlike the four bounds
            // above.
            image->QueryIntAttribute("offset_x", &fr.x);
            image->QueryIntAttribute("offset_y", &fr.y);
            frames.push_back(fr);
        }
        return frames;
    }

    // The frame size of the animation file of a resource name.
    static std::pair<int, int> FrameSize(const std::string& name)
    {
        TiXmlDocument doc;
        EXPECT_TRUE(doc.LoadFile(Res(name) + ".ianim")) << name;
        const TiXmlElement* anim = doc.FirstChildElement("Animation");
        // An animation without these attributes gives 0 by 0. LegsDiffer then finds no pixels and
        // returns 0, which fails the gait test.
        std::pair<int, int> size{0, 0};
        if (anim)
        {
            anim->QueryIntAttribute("dimention_x", &size.first);
            anim->QueryIntAttribute("dimention_y", &size.second);
        }
        return size;
    }

    static std::unique_ptr<testsupport::TempDir> dir;
    static std::vector<std::string> written;
};

std::unique_ptr<testsupport::TempDir> Figures::dir;
std::vector<std::string> Figures::written;

// A PNG decoded by cairo and owned until the object goes. Cairo returns an error surface rather
// than null when reading fails, so the destructor needs no check, but Ok must hold before At is
// called.
struct Sheet
{
    explicit Sheet(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Sheet() { cairo_surface_destroy(surface); }
    bool Ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }
    uint32_t At(int x, int y) const
    {
        // The stride is in bytes, so the row is found on the byte pointer and the column on 32-bit
        // pixels: with a stride of 40, (3, 2) lies at byte 80 + 12 = 92. Coordinates are not
        // checked here.
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
    }
    cairo_surface_t* surface;
};

// A frame's pixel at (x, y) of the frame; clear outside its rectangle.
uint32_t FramePixel(const Sheet& sheet, const Frame& f, int x, int y)
{
    // Moves from frame to sheet coordinates. With xs 100, xe 140 and offset 12, frame column 20 is
    // sheet column 108; columns 5 (93) and 52 (140) fall outside and read as clear, so a
    // neighbouring cell never leaks in.
    const int sx = f.xs + x - f.x, sy = f.ys + y - f.y;
    return sx >= f.xs && sx < f.xe && sy >= f.ys && sy < f.ye ? sheet.At(sx, sy) : 0;
}

// The share of pixels in the lower part of two frames (the legs), both
// height tall from the top of the frame, that differ.
double LegsDiffer(const Sheet& sheet, const Frame& a, const Frame& b, int width, int height)
{
    int differ = 0, total = 0;
    // Starts at 55 per cent of the height, row 110 of 200, which leaves the body's upper part out.
    for (int y = height * 55 / 100; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint32_t pa = FramePixel(sheet, a, x, y), pb = FramePixel(sheet, b, x, y);
            // Pixels clear in both frames are not counted, otherwise a wide empty background would
            // push the share down. With nothing drawn in either frame the total stays 0 and the
            // result is 0, not a division by zero.
            if ((pa >> 24) > 0 || (pb >> 24) > 0)
            {
                ++total;
                differ += pa != pb;
            }
        }
    return total ? static_cast<double>(differ) / total : 0;
}

// The binding names every character's type file must hold, and the ones of
// each role.
std::vector<std::string> CommonBindings()
{
    // Ten names stand here and the loops add nine gaits and six door passages, 25 in all. The
    // names of a single role are added by the test.
    std::vector<std::string> names = {"stand_front",     "stand_along",     "wait_door_front",      "wait_door_along",
                                      "turn_right_left", "turn_left_up",    "turn_left_up_special", "turn_up_down",
                                      "turn_up_left",    "unknown"};
    for (const char* gait : {"walk_", "run_", "crouch_"})
        for (const char* view : {"up", "down", "along"})
            names.push_back(std::string(gait) + view);
    for (const char* side : {"up", "down", "along"})
        for (const char* way : {"_in", "_out"})
            names.push_back(std::string("wood_door_") + side + way);
    return names;
}

// The animation binding a sound binding belongs to: the same name, or a
// door passage's name before its "_forward" / "_back" (and "_1").
std::string AnimationOfSound(std::string name)
{
    // Takes off at most one suffix: "wood_door_up_in_forward_1" gives "wood_door_up_in", while
    // "walk_up" comes back unchanged.
    for (const char* suffix : {"_forward_1", "_back_1", "_forward", "_back"})
    {
        std::string s = suffix;
        // The size test comes first, as a name shorter than the suffix would make the start
        // position wrap around.
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
            return name.substr(0, name.size() - s.size());
    }
    return name;
}

// The animations are read first, because the sounds are then checked against the frame counts
// gathered from them.
TEST_F(Figures, TypeFilesBindEveryNameToADrawnAnimationWithItsSoundFrames)
{
    for (const char* who : characters)
    {
        SCOPED_TRACE(who);
        TiXmlDocument doc;
        // The character's name is also the extension, as in "Pilko.Pilko".
        std::string file = std::string(DATA_DIR "/res/Season0/Mans/") + who + "." + who;
        ASSERT_TRUE(doc.LoadFile(file)) << file;
        const TiXmlElement* man = doc.FirstChildElement("Man");
        ASSERT_NE(man, nullptr);
        // Seven values with two axes, so fourteen attributes must be present and numeric; their
        // sizes are not judged.
        for (const char* point : {"walk_speed", "run_speed", "crouching_speed", "up_down_dpos", "left_right_dpos",
                                  "front_along_dpos", "along_front_dpos"})
            for (const char* axis : {"_x", "_y"})
            {
                double v;
                EXPECT_EQ(man->QueryDoubleAttribute(std::string(point) + axis, &v), TIXML_SUCCESS) << point << axis;
            }
        ASSERT_NE(man->Attribute("use_rotation"), nullptr);
        EXPECT_STREQ(man->Attribute("use_rotation"), "true");

        std::map<std::string, int> frameCounts;  // binding -> frames
        const TiXmlElement* anims = man->FirstChildElement("Animations");
        ASSERT_NE(anims, nullptr);
        for (const TiXmlElement* a = anims->FirstChildElement("Animation"); a; a = a->NextSiblingElement())
        {
            const char* name = a->Attribute("name");
            const char* res = a->Attribute("res_name");
            ASSERT_TRUE(name && res);
            // Must run before the count is stored below, since that store creates the entry.
            EXPECT_EQ(frameCounts.count(name), 0u) << "bound twice: " << name;
            std::vector<Frame> frames = Frames(res);
            frameCounts[name] = static_cast<int>(frames.size());
            EXPECT_FALSE(frames.empty()) << name;
            // Frames of one binding often share a sheet, so a sheet is decoded on its first use
            // and kept until the binding is done.
            std::map<std::string, std::unique_ptr<Sheet>> sheets;
            for (const Frame& f : frames)
            {
                if (f.texture.empty())
                    continue;  // only the door shows
                std::unique_ptr<Sheet>& sheet = sheets[f.texture];
                if (!sheet)
                    sheet = std::make_unique<Sheet>(Res(f.texture) + ".png");
                ASSERT_TRUE(sheet->Ok()) << "no sheet for " << name << ": " << f.texture;
                // The end bounds are exclusive, so they may equal the sheet's width and height.
                EXPECT_TRUE(f.xs >= 0 && f.xe <= sheet->Width() && f.ys >= 0 && f.ye <= sheet->Height()) << name;
            }
        }
        std::vector<std::string> expected = CommonBindings();
        if (std::string(who) == "Pilko")
            expected.insert(expected.end(), {"happy", "afraid"});
        else
            expected.insert(expected.end(), {"show_kulak", "beating"});
        for (const std::string& name : expected)
            EXPECT_EQ(frameCounts.count(name), 1u) << "not bound: " << name;

        const TiXmlElement* sounds = man->FirstChildElement("Sounds");
        ASSERT_NE(sounds, nullptr);
        std::set<std::string> bound;
        for (const TiXmlElement* s = sounds->FirstChildElement("Sound"); s; s = s->NextSiblingElement())
        {
            const char* name = s->Attribute("name");
            const char* res = s->Attribute("res_name");
            // Stays -1 when the attribute is missing, which the range check below refuses as well.
            int ind = -1;
            ASSERT_TRUE(name && res);
            bound.insert(name);
            EXPECT_EQ(s->QueryIntAttribute("ind", &ind), TIXML_SUCCESS) << name;
            EXPECT_EQ(std::string(res).rfind("Sound\\", 0), 0u) << res;
            std::string anim = AnimationOfSound(name);
            // Stops here for an unknown name, because the lookup below would quietly insert it
            // with 0 frames. For an animation of 12 frames, ind may be 0 to 11.
            ASSERT_EQ(frameCounts.count(anim), 1u) << "a sound of no animation: " << name;
            // A sound on a frame the animation never shows would never play.
            EXPECT_TRUE(ind >= 0 && ind < frameCounts[anim]) << name << " on frame " << ind;
        }
        // A set holds the names, so a gait may bind several step sounds, on different frames for
        // instance; at least one is required.
        for (const char* gait : {"walk_", "run_", "crouch_"})
            for (const char* view : {"up", "down", "along"})
                EXPECT_EQ(bound.count(std::string(gait) + view), 1u) << "no step sound for " << gait << view;
        // Three sides, two ways, two directions and two variants make 24 names, such as
        // "wood_door_up_in_forward_1".
        for (const char* side : {"up", "down", "along"})
            for (const char* way : {"_in", "_out"})
                for (const char* dir : {"_forward", "_back"})
                    for (const char* one : {"", "_1"})
                        EXPECT_EQ(bound.count(std::string("wood_door_") + side + way + dir + one), 1u)
                            << side << way << dir << one;
    }
}

// The gait cycles have at least six frames, and the legs move between them,
// in every facing.
TEST_F(Figures, GaitCyclesMoveTheLegsInEveryFacing)
{
    for (const char* who : characters)
        for (const char* gait : {"walk_", "run_", "crouch_"})
            for (const char* view : {"up", "down", "along"})
            {
                std::string name = std::string("Season0\\Mans\\") + who + "\\" + gait + view;
                SCOPED_TRACE(name);
                std::vector<Frame> frames = Frames(name);
                // Six frames also guarantee that the second frame compared below is not the first:
                // 6 / 4 is 1, 12 / 4 is 3.
                ASSERT_GE(frames.size(), 6u);
                // Both compared frames are read from the first frame's sheet, so a gait cycle has
                // to lie on one sheet.
                Sheet sheet(Res(frames[0].texture) + ".png");
                ASSERT_TRUE(sheet.Ok());
                // A quarter of a cycle apart, a good part of the legs' pixels change.
                const std::pair<int, int> size = FrameSize(name);
                EXPECT_GT(LegsDiffer(sheet, frames[0], frames[frames.size() / 4], size.first, size.second), 0.2);
            }
}

// Looks in both directions: the named resources must have a readable sheet, and no generated sheet
// may be left without an animation.
TEST_F(Figures, MarkersAndShadowAreDrawn)
{
    for (const char* name : {"Anim\\ManMapPointer\\Pilko\\Anim", "Anim\\ManMapPointer\\Kelmo\\Anim",
                             "Anim\\ManMapPointer\\CommonMan\\Anim", "man_shadow"})
    {
        SCOPED_TRACE(name);
        std::vector<Frame> frames = Frames(name);
        ASSERT_FALSE(frames.empty());
        EXPECT_TRUE(Sheet(Res(frames[0].texture) + ".png").Ok());
    }
    // Every sheet written is named by some animation written.
    std::set<std::string> textures;
    // The animations are gone through completely before the sheets are checked, since a sheet may
    // be listed ahead of the animation that names it.
    for (const std::string& path : written)
    {
        if (fs::path(path).extension() != ".ianim")
            continue;
        // Cuts the six characters of ".ianim", because Frames adds the extension itself. The
        // texture keys are then turned into paths like those in written.
        for (const Frame& f : Frames(path.substr(0, path.size() - 6)))
            if (!f.texture.empty())
                textures.insert(ToPath(f.texture) + ".png");
    }
    for (const std::string& path : written)
    {
        if (fs::path(path).extension() != ".png")
            continue;
        EXPECT_EQ(textures.count(path), 1u) << "no animation shows " << path;
    }
}

// The placement files stand each character on the floor of a location of the
// season's locations file; the neighbour's route goes through two rooms.
TEST(FiguresPlacement, CharactersStandOnTheFloorsOfTheLevelsRooms)
{
    struct Room
    {
        // The floor is the strip from top to bottom, with y growing downwards: top is the file's
        // floor_height and bottom the room's full height.
        double width, top, bottom;
    };
    std::map<std::string, Room> rooms;
    TiXmlDocument locations;
    ASSERT_TRUE(locations.LoadFile(DATA_DIR "/res/Season0/locations.xml"));
    const TiXmlElement* list = locations.FirstChildElement("Locations");
    ASSERT_NE(list, nullptr);
    for (const TiXmlElement* l = list->FirstChildElement("Location"); l; l = l->NextSiblingElement())
    {
        Room r{0, 0, 0};
        l->QueryDoubleAttribute("dimention_x", &r.width);
        l->QueryDoubleAttribute("floor_height", &r.top);
        l->QueryDoubleAttribute("dimention_y", &r.bottom);
        rooms[l->Attribute("name")] = r;
    }
    // Gives the location's name when the element stands on its floor, and "" for an unknown
    // location, a missing coordinate or a place off the floor. With width 800, floor height 400
    // and room height 600, (800, 400) passes and (800, 399) does not.
    auto onFloor = [&](const TiXmlElement* e) {
        const char* loc = e->Attribute("loc");
        double x = -1, y = -1;
        if (!loc || !rooms.count(loc) || e->QueryDoubleAttribute("x", &x) != TIXML_SUCCESS ||
            e->QueryDoubleAttribute("y", &y) != TIXML_SUCCESS)
            return std::string();
        const Room& r = rooms[loc];
        return x >= 0 && x <= r.width && y >= r.top && y <= r.bottom ? std::string(loc) : std::string();
    };
    for (const char* who : characters)
    {
        SCOPED_TRACE(who);
        TiXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(std::string(DATA_DIR "/res/Season0/Levels/Level0/Mans/") + who + ".xml"));
        const TiXmlElement* man = doc.FirstChildElement("Man");
        ASSERT_NE(man, nullptr);
        EXPECT_FALSE(onFloor(man).empty());
        const TiXmlElement* way = man->FirstChildElement("Way");
        if (std::string(who) == "Pilko")
        {
            EXPECT_EQ(way, nullptr) << "the hero goes where he is sent";
            continue;
        }
        ASSERT_NE(way, nullptr);
        // Counts different rooms, not points: a route through A, B and A has three points and two
        // rooms, while three points in A alone fail.
        std::set<std::string> visited;
        int points = 0;
        for (const TiXmlElement* p = way->FirstChildElement("Point"); p; p = p->NextSiblingElement(), ++points)
        {
            std::string loc = onFloor(p);
            EXPECT_FALSE(loc.empty()) << "point " << points;
            visited.insert(loc);
        }
        EXPECT_GE(points, 2);
        EXPECT_GE(visited.size(), 2u);
    }
}

// The engine reads every generated animation as it will in the game: by its
// name, the file's extension choosing the loader, the door's pictures under
// the figure drawn by the world's generator; none falls back.
class FiguresInTheEngine : public graphicstest::GraphicsResources
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as it prepares dir. Both generators then write before
        // the scan, so that the figures and the door pictures are there when the loader looks
        // names up.
        GraphicsResources::SetUp();
        tools::figures::WriteFigures(dir.Path() + "/res");
        tools::world_art::WriteWorldArt(dir.Path() + "/res");
        FileLoader::GI().ScanFolder("res");
    }
};

TEST_F(FiguresInTheEngine, EveryAnimationLoadsByNameWithAllItsFrames)
{
    int composites = 0;
    for (const tools::figures::AnimationInfo& info : tools::figures::ListAnimations())
    {
        SCOPED_TRACE(info.name);
        // Null when the load gives nothing as well as when the animation is of another type; the
        // assertion stops the test on either.
        auto* anim = dynamic_cast<CommonAnimation*>(AnimationLoader::GI().LoadToGroup(info.name.c_str(), "Test"));
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->GetFrameCount(), info.frames);
        Point2DF size = anim->GetDimention();
        for (int i = 0; i < anim->GetFrameCount(); ++i)
        {
            TransformImage frame = anim->GetFrameImage(i);
            ASSERT_NE(frame.GetImage(), nullptr);
            // A frame's cut of its sheet lies inside the frame; a composite
            // (a door's leaf under him) fills it.
            Point2DF at(0, 0);
            // In a frame of 120 by 200, a cut of 60 by 170 at offset (30, 20) ends at (90, 190)
            // and fits. Any other image must have exactly the frame's size, so its offset can stay
            // 0.
            if (const auto* cut = dynamic_cast<const CommonImage*>(frame.GetImage()))
                at = cut->GetOffset();
            else
                EXPECT_EQ(frame.GetImage()->GetSize(), size);
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + frame.GetImage()->GetSize().x <= size.x &&
                        at.y + frame.GetImage()->GetSize().y <= size.y)
                << "frame " << i;
            composites += dynamic_cast<CompositeImage*>(frame.GetImage()) != nullptr;
        }
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Text();
    // The loop accepts plain cuts too, so without this count the test would still pass if no
    // passage had its door picture.
    EXPECT_GT(composites, 0) << "no door leaf under any passage";
}

}  // namespace
