/*
 * Turns the two characters' motions, the map markers and the shadow into files the game can load.
 * Jobs flattens them into one list of drawing jobs. For each job, Layout draws the distinct frames
 * and places their cropped boxes, Sheet copies those boxes onto one picture, and AnimationText
 * describes every frame by its box, so the picture and the text must come from the same layout.
 * WriteFigures runs this path on several threads and needs no lock of its own, because each job
 * owns its data and its result slots. WriteContactSheets bypasses jobs and draws the poses
 * directly for viewing.
 */
#include "tools/figures/Figures.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tools/figures/Motions.h"

namespace tools::figures {

// ---- The two characters. The speeds, turn offsets and door points here are
// those of their type files (data/res/Season0/Mans) and of the doors' passage
// points: change them together. ----

Body Pilko()
{
    Body b;
    Look& l = b.look;
    l.thigh = 42;
    l.shin = 40;
    l.ankle = 7;
    l.foot = 17;
    l.hipHalf = 8;
    l.spine = 48;
    l.neck = 7;
    l.head = 23;
    l.shoulderHalf = 16;
    l.upperArm = 29;
    l.forearm = 27;
    l.hand = 6;
    l.limb = 11;
    l.arm = 8.5;
    l.shoe = 10;
    l.hipW = 12;
    l.hipD = 10;
    l.bellyW = 13;
    l.bellyD = 10;
    l.chestW = 17;
    l.chestD = 11;
    l.skin = Colour::Rgb(250, 208, 172);
    l.hair = Colour::Rgb(232, 118, 34);
    l.shirt = Colour::Rgb(52, 168, 72);
    l.shirtStripe = Colour::Rgb(252, 214, 58);
    l.trousers = Colour::Rgb(48, 92, 188);
    l.shoes = Colour::Rgb(246, 246, 246);
    l.shoeSole = Colour::Rgb(214, 40, 40);
    l.cap = Colour::Rgb(222, 38, 38);
    l.outline = Colour::Rgb(24, 20, 30);
    l.stripes = true;
    l.freckles = true;
    b.face.smile = 0.6;
    b.width = 150;
    b.height = 212;
    // Gaits are filled by position in the order of Gait's fields, so a field inserted there shifts
    // every number here. Speed is step divided by time: walking covers 9 pixels in 0.09 s, or 100
    // pixels per second, running 18 in 0.055 s, about 327, and crouching 4 in 0.1 s, or 40.
    b.walk = {10, 0.09, 9, 0.6, 14, 2, 0, 3, 24, 15, 0};
    b.run = {8, 0.055, 18, 0.36, 26, 4, 6, 12, 45, 85, 0};
    b.crouch = {10, 0.1, 4, 0.68, 9, 1, 28, 26, 14, 70, -22};
    b.turnAcross = 30;
    b.turnToUpX = 14;
    b.turnToUpY = 10;
    b.turnFromUpX = 14;
    b.turnFromUpY = 10;
    b.turnUpDown = 10;
    return b;
}

// Fills the same fields as Pilko, and what it leaves out keeps Look's defaults, which is why the
// sleeves have to be switched off here while the stripes and freckles need no line. The gaits give
// 80 pixels per second walking (8 in 0.1 s), about 267 running and about 32 crouching.
Body Kelmo()
{
    Body b;
    Look& l = b.look;
    l.thigh = 48;
    l.shin = 46;
    l.ankle = 9;
    l.foot = 22;
    l.hipHalf = 14;
    l.spine = 66;
    l.neck = 5;
    l.head = 27;
    l.shoulderHalf = 29;
    l.upperArm = 35;
    l.forearm = 33;
    l.hand = 8.5;
    l.limb = 17;
    l.arm = 13;
    l.shoe = 13;
    l.hipW = 25;
    l.hipD = 19;
    l.bellyW = 36;
    l.bellyD = 31;
    l.bellyFwd = 13;
    l.chestW = 33;
    l.chestD = 23;
    l.skin = Colour::Rgb(236, 168, 138);
    l.hair = Colour::Rgb(70, 52, 40);
    l.shirt = Colour::Rgb(242, 242, 234);
    l.trousers = Colour::Rgb(112, 76, 44);
    l.shoes = Colour::Rgb(58, 40, 30);
    l.shoeSole = Colour::Rgb(26, 18, 14);
    l.brace = Colour::Rgb(204, 36, 36);
    l.outline = Colour::Rgb(24, 20, 30);
    l.sleeves = false;
    l.braces = true;
    l.moustache = true;
    l.browAnger = 0.75;
    l.hairStyle = Look::Hair::BaldWithFringe;
    b.face.smile = -0.7;
    b.width = 190;
    b.height = 248;
    b.walk = {10, 0.1, 8, 0.62, 12, 2.5, 0, 4, 18, 15, 0};
    b.run = {8, 0.06, 16, 0.38, 24, 4, 6, 12, 40, 80, 0};
    b.crouch = {10, 0.11, 3.5, 0.7, 8, 1, 30, 28, 12, 70, -22};
    b.turnAcross = 40;
    b.turnToUpX = 12;
    b.turnToUpY = 8;
    b.turnFromUpX = 16;
    b.turnFromUpY = 10;
    b.turnUpDown = 12;
    return b;
}

namespace {

// The name becomes the first part of the passages' resource names, and the kind selects how
// Passage moves the figure. Each entry adds six passages per character: three directions, in and
// out.
struct DoorType
{
    const char* name;
    DoorKind kind;
};

// The door types of the demo's doors.
const DoorType doorTypes[] = {{"wood", DoorKind::Door}};

// The side door's pictures, drawn by the world's generator: the leaf opening
// in three steps, plain for the way in and mirrored for the way out; each is
// leafWidth x leafHeight with the door's point at the middle of its bottom.
const char* const leafPicture = "Season0\\Image\\Doors\\wood_open_";
const char* const mirroredLeafPicture = "Season0\\Image\\Doors\\wood_open_mirrored_";
// These must equal the size of the leaf pictures. The height also goes to Passage, which keeps
// frames showing a leaf at least that high, so that AnimationText's vertical offset for the leaf
// does not become negative.
const int leafWidth = 200, leafHeight = 344;

// The name also serves as the character's folder and as part of the contact sheets' file names,
// and the hero flag decides which pair of reactions is made.
struct Character
{
    std::string name;
    Body body;
    bool hero;
};

std::vector<Character> Characters()
{
    return {{"Pilko", Pilko(), true}, {"Kelmo", Kelmo(), false}};
}

// Every animation of one character, named by its binding.
std::vector<Motion> CharacterMotions(const Character& c)
{
    // The order of the calls below is the order in which the animations are listed and written,
    // and it also decides which contact sheet a motion lands on. With one door type each character
    // gets 27 motions.
    const Body& b = c.body;
    std::vector<Motion> m;
    m.push_back(Stand(b, View::Down, "stand_front"));
    m.push_back(Stand(b, View::Along, "stand_along"));
    // The table points into the body of the character passed in and is used only within this call.
    // Crossed with the three views it gives nine names, from walk_up to crouch_along.
    const struct
    {
        const char* name;
        const Gait* gait;
    } gaits[] = {{"walk_", &b.walk}, {"run_", &b.run}, {"crouch_", &b.crouch}};
    const struct
    {
        const char* name;
        View view;
    } views[] = {{"up", View::Up}, {"down", View::Down}, {"along", View::Along}};
    for (const auto& g : gaits)
        for (const auto& v : views)
            m.push_back(Cycle(b, *g.gait, v.view, std::string(g.name) + v.name));
    m.push_back(WaitAtDoor(b, View::Down, "wait_door_front"));
    m.push_back(WaitAtDoor(b, View::Along, "wait_door_along"));
    m.push_back(TurnRightLeft(b));
    m.push_back(TurnLeftUp(b, false));
    m.push_back(TurnLeftUp(b, true));
    m.push_back(TurnUpDown(b));
    m.push_back(TurnUpLeft(b));
    // Directions are Passage's own numbers and are not consecutive: the side door is 3. The names
    // repeat the view suffixes, so the results read like wood_door_along_in.
    const struct
    {
        const char* name;
        int direction;
    } sides[] = {{"up", 0}, {"down", 1}, {"along", 3}};
    DoorGeometry geometry;
    geometry.leafHeight = leafHeight;
    for (const DoorType& t : doorTypes)
        for (const auto& s : sides)
            for (bool in : {true, false})
                m.push_back(Passage(b, t.kind, s.direction, in, geometry,
                                    std::string(t.name) + "_door_" + s.name + (in ? "_in" : "_out")));
    m.push_back(Unknown(b));
    if (c.hero)
    {
        m.push_back(Happy(b));
        m.push_back(Afraid(b));
    }
    else
    {
        m.push_back(ShowKulak(b));
        m.push_back(Beating(b));
    }
    // The figure is centred at half the width as a fraction, while the door's leaf is placed with
    // integer division. At a width of 151 these would give 75.5 and 75; rounding up to 152 makes
    // both 76.
    for (Motion& motion : m)
        motion.width += motion.width % 2;  // an even width keeps the anchor on a pixel
    return m;
}

// One animation to write: its resource name, its sheet's key and a way to
// draw frame i into a canvas of the frame size.
struct Job
{
    // Both are paths below the resource folder with forward slashes and no extension. The writer
    // appends the extension, and ToKey turns them into the form used inside the game's files.
    std::string name, texture;
    int width = 0, height = 0;
    // Holds one entry per frame and sets the frame count; cells must be as long, since
    // AnimationText indexes it with the same counter.
    std::vector<double> times;
    // The sheet cell of each frame (frames that look the same share one) and
    // a way to draw a cell's frame into a canvas of the frame size.
    std::vector<int> cells;
    // The index is a cell number, not a frame number. Layout calls it once per cell, possibly on a
    // worker thread, so whatever it captures must outlive the function that built the job.
    std::function<void(CairoCanvas&, int)> draw;
    // Per frame, a picture drawn under the figure (a door's leaf), or empty;
    // it is placed with its bottom middle on the anchor.
    std::vector<std::string> under;
    // Filled for the characters' jobs only. It is read just for frames with a picture under them,
    // so markers and the shadow can leave it empty.
    std::vector<bool> figure;  // the frame shows the figure at all

    // Relies on cells being numbered from 0 without holes: the cells 0, 0, 1, 2 give 3. Layout
    // draws exactly this many.
    int CellCount() const { return cells.empty() ? 0 : *std::max_element(cells.begin(), cells.end()) + 1; }
};

// Resource keys use backslashes while the paths on disk keep forward slashes:
// Image/ManShadow/man_shadow becomes Image\ManShadow\man_shadow.
std::string ToKey(const std::string& path)
{
    std::string k = path;
    std::replace(k.begin(), k.end(), '/', '\\');
    return k;
}

// The mini-map marker: a pin of the character's colours that pulses.
Job Marker(const std::string& character, const Colour& fill, const Colour& ring)
{
    Job j;
    j.name = "Anim/ManMapPointer/" + character + "/Anim";
    j.texture = "Image/ManMapPointer/" + character;
    j.width = 120;
    j.height = 120;
    j.times = {0.18, 0.18, 0.18, 0.18};
    j.cells = {0, 1, 2, 3};
    j.draw = [fill, ring](CairoCanvas& c, int i) {
        // Over the four frames k is 0.86, 1, 0.86 and 0.72, so the last frame leads smoothly back
        // to the first. At k = 1 the dark disc spans 2 to 94 vertically and the pin's tip reaches
        // 114, which still fits the 120 pixel frame.
        double k = 0.86 + 0.14 * std::sin(i * 3.14159265 / 2);
        double cx = 60, cy = 48;
        Colour dark = Colour::Rgb(24, 20, 30);
        // The pin goes first so that the discs cover its upper edge, and the discs go from largest
        // to smallest, each leaving a rim of the one below.
        c.FillPolygon({{cx - 22 * k, cy + 20 * k}, {cx + 22 * k, cy + 20 * k}, {cx, cy + 66 * k}}, ring, dark, 5);
        c.FillCircle(cx, cy, 42 * k + 4, dark);
        c.FillCircle(cx, cy, 42 * k, ring);
        c.FillCircle(cx, cy, 30 * k, fill);
        c.FillCircle(cx - 9 * k, cy - 10 * k, 8 * k, fill.Shade(1.5));
    };
    return j;
}

Job Shadow()
{
    Job j;
    j.name = "man_shadow";
    j.texture = "Image/ManShadow/man_shadow";
    j.width = 120;
    j.height = 32;
    j.times = {1.0};
    j.cells = {0};
    j.draw = [](CairoCanvas& c, int) {
        c.RadialGradient(60, 16, 0, 58, {{0, Colour{0, 0, 0, 0.45}}, {1, Colour{0, 0, 0, 0}}});
        // Only the path is built under the flattened scale. Cairo's restore brings back the matrix
        // but keeps the current path, so the fill that follows gets an ellipse 58 pixels by about
        // 15 in half axes, which fits the 120 by 32 frame.
        cairo_save(c.Cr());
        cairo_translate(c.Cr(), 60, 16);
        cairo_scale(c.Cr(), 1, 0.26);
        cairo_arc(c.Cr(), 0, 0, 58, 0, 2 * 3.14159265);
        cairo_restore(c.Cr());
        c.Fill();
    };
    return j;
}

// Both ListAnimations and WriteFigures start from this list, which keeps their order the same. The
// poses are computed here, but nothing is drawn until a job's draw is called.
std::vector<Job> Jobs()
{
    std::vector<Job> jobs;
    for (const Character& c : Characters())
    {
        std::string folder = "Season0/Mans/" + c.name + "/";
        double margin = FootMargin(c.body.look);
        for (Motion& m : CharacterMotions(c))
        {
            Job j;
            j.name = folder + m.name;
            j.texture = folder + "Image/" + m.name;
            j.width = m.width;
            j.height = m.height;
            j.times = m.times;
            // A leaf value of 0 becomes an empty string, meaning no picture, and 1 to 3 pick the
            // picture with that number at its end. Motions without a door leave the list empty,
            // which AnimationText accepts.
            for (size_t i = 0; i < m.door.size(); ++i)
                j.under.push_back(m.door[i] == 0 ? std::string()
                                                 : std::string(m.doorMirrored ? mirroredLeafPicture : leafPicture) +
                                                       std::to_string(m.door[i]));
            for (const Pose& p : m.poses)
                j.figure.push_back(p.alpha > 0);
            // Frames in which he is out of sight share one empty cell.
            auto poses = std::make_shared<std::vector<Pose>>();
            // Index of the shared hidden cell, or -1 until the first hidden frame has been met.
            // Frames with alpha 0, 0, 1, 1 give the cells 0, 0, 1, 2 and three stored poses;
            // visible frames are not compared with each other.
            int empty = -1;
            for (Pose& p : m.poses)
            {
                if (p.alpha <= 0 && empty >= 0)
                {
                    j.cells.push_back(empty);
                    continue;
                }
                if (p.alpha <= 0)
                    empty = static_cast<int>(poses->size());
                // The cell number is the pose's index in the stored list, so it has to be taken
                // before the pose is appended. The pose is moved out, so the motion's own poses
                // must not be used after this loop.
                j.cells.push_back(static_cast<int>(poses->size()));
                poses->push_back(std::move(p));
            }
            // The character belongs to a temporary list that is gone when the job is drawn, so the
            // look is copied into the function. The poses are held by a shared pointer, which
            // keeps them alive and spares a deep copy whenever the function is copied.
            Look look = c.body.look;
            j.draw = [poses, look, margin](CairoCanvas& canvas, int i) {
                DrawFigure(canvas, canvas.Width() / 2.0, canvas.Height() - margin, look, (*poses)[i]);
            };
            jobs.push_back(std::move(j));
        }
    }
    // The colours repeat the looks' values by hand: Pilko's shirt and stripe, then Kelmo's braces
    // and shirt. A change to those clothes has to be made here too.
    jobs.push_back(Marker("Pilko", Colour::Rgb(52, 168, 72), Colour::Rgb(252, 214, 58)));
    jobs.push_back(Marker("Kelmo", Colour::Rgb(204, 36, 36), Colour::Rgb(242, 242, 234)));
    // Every character class has its marker, also the one no demo level uses.
    jobs.push_back(Marker("CommonMan", Colour::Rgb(64, 112, 196), Colour::Rgb(214, 220, 232)));
    jobs.push_back(Shadow());
    return jobs;
}

// Each cell's frame is cut to what it shows, with one clear pixel around it
// (filtering at its edge then blends with clear pixels, as in the whole
// frame), and the cuts lie in rows on one sheet, tallest first, a clear gap
// of two pixels between them, at most this wide. An animation frame places
// its cut where it lay in the frame, so the game draws the same pixels.
const int maxSheetWidth = 2048;
const int gap = 2;

// One cell's cut: its place in the frame and on the sheet.
struct Cut
{
    // The defaults describe a single pixel at the frame's corner, which is what DrawnBox returns
    // for a frame with nothing drawn, so that even an empty cell has an area on the sheet.
    int x = 0, y = 0, width = 1, height = 1;
    int sheetX = 0, sheetY = 0;
};

// The full frames are kept after measuring because Sheet copies its pixels from them. Both lists
// are indexed by cell number, whatever order the cuts take on the sheet.
struct SheetLayout
{
    std::vector<CairoCanvas> frames;  // per cell, of the frame's size
    std::vector<Cut> cuts;            // per cell
    int width = 1, height = 1;
};

// The drawn pixels' box with a clear pixel around it, within the frame; a
// clear frame keeps one clear pixel.
Cut DrawnBox(CairoCanvas& frame)
{
    // Cairo may hold back drawing, so the surface has to be flushed before its memory is read
    // directly.
    cairo_surface_flush(frame.Surface());
    const unsigned char* data = cairo_image_surface_get_data(frame.Surface());
    const int stride = cairo_image_surface_get_stride(frame.Surface());
    // The box starts inside out, so the first drawn pixel sets all four edges, and x1 still being
    // -1 afterwards means that none was found.
    int x0 = frame.Width(), y0 = frame.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < frame.Height(); ++y)
    {
        // Rows are found through the stride, which can be larger than the width times four. The
        // shift below takes the top byte of each 32-bit pixel, which is alpha in cairo's ARGB32
        // format, so even a faintly drawn pixel counts.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < frame.Width(); ++x)
            if (row[x] >> 24)
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    Cut cut;
    if (x1 < 0)
        return cut;
    // The far edges are exclusive, hence the 2. Pixels drawn from column 10 to 20 of a 150 wide
    // frame give x = 9 and width 22 - 9 = 13, the eleven drawn columns and one on either side. At
    // the frame's border the margin is cut off.
    cut.x = std::max(0, x0 - 1);
    cut.y = std::max(0, y0 - 1);
    cut.width = std::min(frame.Width(), x1 + 2) - cut.x;
    cut.height = std::min(frame.Height(), y1 + 2) - cut.y;
    return cut;
}

SheetLayout Layout(const Job& j)
{
    SheetLayout layout;
    const int n = j.CellCount();
    for (int i = 0; i < n; ++i)
    {
        layout.frames.emplace_back(j.width, j.height);
        j.draw(layout.frames.back(), i);
        layout.cuts.push_back(DrawnBox(layout.frames.back()));
    }
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<size_t>(i)] = i;
    // Similar heights end up in the same row, which wastes less space. A stable sort keeps cuts of
    // equal height in cell order, so the same input gives the same sheet.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return layout.cuts[static_cast<size_t>(a)].height > layout.cuts[static_cast<size_t>(b)].height;
    });
    int x = 0, y = 0, rowHeight = 0;
    layout.width = 1;
    for (int i : order)
    {
        Cut& cut = layout.cuts[static_cast<size_t>(i)];
        // With cuts 150 wide, each takes 152 with its gap: the thirteenth ends at 1974, and the
        // fourteenth would end at 2126, so it opens a new row. The test for x > 0 gives a cut
        // wider than the limit a row of its own instead of first leaving an empty one.
        if (x > 0 && x + cut.width > maxSheetWidth)
        {
            y += rowHeight + gap;
            x = 0;
            rowHeight = 0;
        }
        cut.sheetX = x;
        cut.sheetY = y;
        x += cut.width + gap;
        rowHeight = std::max(rowHeight, cut.height);
        // Measured to the cut's own edge, so the gap after the last cut of a row does not widen
        // the sheet.
        layout.width = std::max(layout.width, cut.sheetX + cut.width);
    }
    layout.height = std::max(1, y + rowHeight);
    return layout;
}

std::string AnimationText(const Job& j, const SheetLayout& layout)
{
    std::string texture = ToKey(j.texture);
    std::string w = std::to_string(j.width), h = std::to_string(j.height);
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Animation dimention_x=\"" + w +
                       "\" dimention_y=\"" + h + "\">\n  <Frames>\n";
    for (size_t i = 0; i < j.times.size(); ++i)
    {
        // Several frames may refer to one cut; they then repeat the same sheet rectangle, each
        // with its own time.
        const Cut& cut = layout.cuts[static_cast<size_t>(j.cells[i])];
        char time[32];
        std::snprintf(time, sizeof time, "%g", j.times[i]);
        // The end coordinates are exclusive: a cut 60 wide at 152 is written as 152 to 212. The
        // offsets put the cropped piece back where it lay in the full frame, whose size stands in
        // the header.
        std::string figure = "<Image Texture_name=\"" + texture + "\" x_s=\"" + std::to_string(cut.sheetX) +
                             "\" x_e=\"" + std::to_string(cut.sheetX + cut.width) + "\" y_s=\"" +
                             std::to_string(cut.sheetY) + "\" y_e=\"" + std::to_string(cut.sheetY + cut.height) +
                             "\" dimention_x=\"" + std::to_string(cut.width) + "\" dimention_y=\"" +
                             std::to_string(cut.height) + "\" offset_x=\"" + std::to_string(cut.x) +
                             "\" offset_y=\"" + std::to_string(cut.y) + "\"/>";
        std::string under = i < j.under.size() ? j.under[i] : std::string();
        if (under.empty())
        {
            text += "    <Frame time=\"" + std::string(time) + "\"><TransformImage>" + figure + "</TransformImage></Frame>\n";
            continue;
        }
        // The door's picture under the figure, in one composite picture.
        std::string ux = std::to_string(j.width / 2 - leafWidth / 2), uy = std::to_string(j.height - leafHeight);
        // The offsets set the leaf's bottom middle on the bottom centre of the frame, not on the
        // feet line, which lies a margin higher. A frame of 260 by 360 gives 130 - 100 = 30 and
        // 360 - 344 = 16.
        text += "    <Frame time=\"" + std::string(time) + "\">\n      <TransformImage Image_loader=\"cimg\">" +
                "<Image dimention_x=\"" + w + "\" dimention_y=\"" + h + "\"><SubImages>\n" +
                "        <SubImage><TransformImage offset_x=\"" + ux + "\" offset_y=\"" + uy +
                "\"><Image Texture_name=\"" + under + "\"/></TransformImage></SubImage>\n";
        // While the figure is hidden the frame still has to show the leaf, so only the figure's
        // part is left out. The leaf is listed first to lie beneath him.
        if (j.figure[i])
            text += "        <SubImage><TransformImage>" + figure + "</TransformImage></SubImage>\n";
        text += "      </SubImages></Image></TransformImage>\n    </Frame>\n";
    }
    text += "  </Frames>\n</Animation>\n";
    return text;
}

CairoCanvas Sheet(SheetLayout& layout)
{
    CairoCanvas sheet(layout.width, layout.height);
    for (size_t i = 0; i < layout.cuts.size(); ++i)
    {
        const Cut& cut = layout.cuts[i];
        cairo_save(sheet.Cr());
        // The whole frame is painted, shifted so that the cut lands on its place: with cut.x 40
        // and sheetX 152 the frame's origin goes to 112. The clip keeps the rest of the frame from
        // painting over neighbouring cuts, and the restore removes it before the next one.
        cairo_rectangle(sheet.Cr(), cut.sheetX, cut.sheetY, cut.width, cut.height);
        cairo_clip(sheet.Cr());
        cairo_set_source_surface(sheet.Cr(), layout.frames[i].Surface(), cut.sheetX - cut.x, cut.sheetY - cut.y);
        cairo_paint(sheet.Cr());
        cairo_restore(sheet.Cr());
    }
    return sheet;
}

void WriteText(const std::string& path, const std::string& text)
{
    boost::filesystem::create_directories(boost::filesystem::path(path).parent_path());
    // Binary mode keeps the line ends as they are in the text on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Runs work(i) for i in 0..count-1 on a few threads; the first failure is
// rethrown.
void Parallel(size_t count, const std::function<void(size_t)>& work)
{
    // The post-increment hands each index to exactly one thread. Threads take a new index as they
    // finish, so long and short jobs even out, and each stops at its first index past the end.
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    // The hardware count may be reported as 0, which still has to give one thread; 16 is held to
    // 4.
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++)
            {
                // An exception leaving a thread's function would end the program, so it is caught
                // here and only its message is kept. The other indices still run, so files of
                // other jobs may be written although the call fails in the end.
                try
                {
                    work(i);
                }
                catch (const std::exception& e)
                {
                    std::lock_guard<std::mutex> lock(failureLock);
                    if (failure.empty())
                        failure = e.what();
                }
            }
        });
    // After the joins no worker is left, so the message can be read without the lock. The caller
    // gets a std::runtime_error whatever the original type was.
    for (std::thread& t : pool)
        t.join();
    if (!failure.empty())
        throw std::runtime_error(failure);
}

}  // namespace

std::vector<AnimationInfo> ListAnimations()
{
    std::vector<AnimationInfo> list;
    // The frame count comes from the times, not the cells, so hidden frames sharing a cell are
    // each counted.
    for (const Job& j : Jobs())
        list.push_back({ToKey(j.name), ToKey(j.texture), static_cast<int>(j.times.size())});
    return list;
}

std::vector<std::string> WriteFigures(const std::string& resFolder)
{
    std::vector<Job> jobs = Jobs();
    // Sized in advance so that each thread writes only its own two slots and the vector never
    // grows under them. Job 3 fills slots 6 and 7, which keeps the list in job order whichever job
    // finishes first.
    std::vector<std::string> written(jobs.size() * 2);
    Parallel(jobs.size(), [&](size_t i) {
        const Job& j = jobs[i];
        std::string png = j.texture + ".png", anim = j.name + ".ianim";
        SheetLayout layout = Layout(j);
        CairoCanvas sheet = Sheet(layout);
        if (!sheet.SavePng(resFolder + "/" + png))
            throw std::runtime_error("cannot write " + resFolder + "/" + png);
        WriteText(resFolder + "/" + anim, AnimationText(j, layout));
        written[2 * i] = png;
        written[2 * i + 1] = anim;
    });
    return written;
}

std::vector<std::string> WriteContactSheets(const std::string& folder)
{
    std::vector<std::string> written;
    for (const Character& c : Characters())
    {
        // These motions still have all their poses, so hidden frames appear as blank tiles. Door
        // leaves are not drawn here, and passages show the figure alone.
        std::vector<Motion> motions = CharacterMotions(c);
        double margin = FootMargin(c.body.look);
        const size_t perSheet = 12;
        const double scale = 0.6;
        // With 27 motions this makes three sheets per character, of 12, 12 and 3 motions, numbered
        // from 1 in the file names.
        for (size_t first = 0; first < motions.size(); first += perSheet)
        {
            size_t last = std::min(motions.size(), first + perSheet);
            int width = 0, height = 0;
            for (size_t k = first; k < last; ++k)
            {
                const Motion& m = motions[k];
                // Up to 16 frames stand in a row, after a 170 pixel column for the labels: ten
                // frames 150 wide need 900 + 170 = 1070. The widest motion sets the sheet's width.
                width = std::max(width, static_cast<int>(std::min<size_t>(m.poses.size(), 16) * m.width * scale) + 170);
                // Adding 15 before dividing rounds the number of rows up: 16 frames take one row,
                // 17 take two. The 8 separates the motions.
                height += static_cast<int>(m.height * scale) * static_cast<int>((m.poses.size() + 15) / 16) + 8;
            }
            CairoCanvas sheet(width, height);
            sheet.Clear(Colour::Rgb(206, 200, 186));
            double y = 0;
            for (size_t k = first; k < last; ++k)
            {
                const Motion& m = motions[k];
                sheet.Text(6, y + 20, m.name, 14, Colour::Rgb(20, 20, 20), true);
                sheet.Text(6, y + 38, std::to_string(m.poses.size()) + " frames", 12, Colour::Rgb(60, 60, 60));
                for (size_t i = 0; i < m.poses.size(); ++i)
                {
                    CairoCanvas frame(m.width, m.height);
                    frame.Clear(Colour::Rgb(226, 222, 210));
                    DrawFigure(frame, m.width / 2.0, m.height - margin, c.body.look, m.poses[i]);
                    cairo_surface_flush(frame.Surface());
                    // The remainder gives the column and the integer quotient the row, so frame 17
                    // is the second tile of the second row.
                    double fx = 170 + (i % 16) * m.width * scale, fy = y + (i / 16) * m.height * scale;
                    cairo_save(sheet.Cr());
                    cairo_translate(sheet.Cr(), fx, fy);
                    cairo_scale(sheet.Cr(), scale, scale);
                    cairo_set_source_surface(sheet.Cr(), frame.Surface(), 0, 0);
                    cairo_paint(sheet.Cr());
                    // The anchor: the feet stand here in the game.
                    cairo_set_source_rgb(sheet.Cr(), 1, 0, 1);
                    cairo_rectangle(sheet.Cr(), m.width / 2.0 - 3, m.height - 3, 6, 3);
                    cairo_fill(sheet.Cr());
                    cairo_restore(sheet.Cr());
                }
                y += m.height * scale * ((m.poses.size() + 15) / 16) + 8;
            }
            std::string path = folder + "/contact_" + c.name + "_" + std::to_string(first / perSheet + 1) + ".png";
            if (!sheet.SavePng(path))
                throw std::runtime_error("cannot write " + path);
            // These paths include the folder, unlike those WriteFigures returns.
            written.push_back(path);
        }
    }
    return written;
}

}  // namespace tools::figures
