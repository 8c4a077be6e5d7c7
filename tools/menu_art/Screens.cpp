// The menus' pictures: the main menu's street with its items, the level
// choice's note pad, the buttons and the panels of the screens over the
// level.
#include <cmath>
#include <stdexcept>

#include "tools/menu_art/Drawings.h"
#include "tools/menu_art/Scenery.h"

namespace tools::menu_art::drawings
{
namespace
{

using namespace scenery;
using namespace scenery::palette;

// The items' places; the layout's windows stand there.
const ItemPlace Items[] = {
    {"Mouse", 40, 150, 230, 150},   {"NotePad", 392, 30, 240, 200}, {"Sound", 420, 270, 190, 140},
    {"Authors", 520, 520, 160, 190}, {"Quit", 60, 560, 230, 170},
};

// The light of a lit item: colours brighter and warmer.
Colour Lit(const Colour& colour, bool lit) { return lit ? colour.Mix(Glow, 0.15).Shade(1.15) : colour; }

// Painted words with a dark edge, centred at (x, y) on the baseline.
void Label(CairoCanvas& c, double x, double y, const std::string& text, double size, const Colour& colour,
           const Colour& edge = Outline)
{
    // The four offset copies come first and the coloured words last, so 1.5 pixels of the edge
    // colour show on each side. Painting the coloured words earlier would bury them.
    for (auto [dx, dy] : {std::pair{-1.5, 0.0}, std::pair{1.5, 0.0}, std::pair{0.0, -1.5}, std::pair{0.0, 1.5}})
        c.Text(x + dx, y + dy, text, size, edge, true, 0.5);
    c.Text(x, y, text, size, colour, true, 0.5);
}

// Puts four small stars near the corners of the box (x, y, w, h). Their places are fractions of
// the box, so they follow its size, while their radius stays 8: for a 220 x 156 box the first lies
// at (11, 15.6) from its corner.
void Sparkles(CairoCanvas& c, double x, double y, double w, double h)
{
    for (auto [fx, fy] : {std::pair{0.05, 0.1}, std::pair{0.95, 0.15}, std::pair{0.9, 0.9}, std::pair{0.08, 0.85}})
        Star(c, x + w * fx, y + h * fy, 8, Glow);
}

// The note pad on its board (240 x 200): the level choice.
void NotePadItem(CairoCanvas& c, double ox, double oy, bool lit)
{
    // The halo goes down before the board, which then covers its middle and leaves the glow
    // showing round the rim. The other items follow the same order.
    if (lit)
        Halo(c, ox + 12, oy + 12, 216, 150, 14, Glow, 16);
    c.FillRoundedRect(ox + 10, oy + 10, 220, 156, 12, Lit(Wood, lit), Outline, 2.5);
    c.FillRoundedRect(ox + 20, oy + 20, 200, 136, 8, Lit(Colour::Rgb(196, 150, 96), lit));
    // The pad: paper with its spiral, lines and the words.
    c.Save();
    // Moving the origin to the pad's centre before turning makes the pad tilt about its own
    // middle, by about 3 degrees anticlockwise. Until the Restore below, coordinates count from
    // that centre and tilt with the paper.
    cairo_translate(c.Cr(), ox + 120, oy + 90);
    cairo_rotate(c.Cr(), -0.05);
    c.FillRoundedRect(-78, -58, 156, 122, 6, Lit(Paper, lit), Outline, 2);
    // Gives six lines, at -24, -8, 8, 24, 40 and 56; the paper's lower edge is at -58 + 122 = 64.
    for (double ly = -24; ly < 60; ly += 16)
        c.Line(-70, ly, 70, ly, 1, PaperLine);
    c.Line(-54, -44, -54, 60, 1.2, Colour::Rgb(230, 120, 120));
    // Twelve rings, spaced evenly from -66 to 66 and centred on the paper's top edge, so half of
    // each stands above it.
    for (double rx = -66; rx <= 66; rx += 12)
    {
        c.Source(Colour::Rgb(120, 120, 130));
        c.EllipsePath(rx, -58, 3.5, 6);
        c.Stroke(2);
    }
    Label(c, 6, -8, "PLAY!", 34, Lit(Red, lit));
    c.Text(6, 26, "choose a prank", 15, Ink, true, 0.5);
    c.Restore();
    // The pin comes after the Restore: it is placed in the item's upright coordinates and lies on
    // top of the pad.
    c.FillCircle(ox + 120, oy + 30, 6, Red);
    if (lit)
        Sparkles(c, ox + 10, oy + 10, 220, 156);
}

// The garden gate (230 x 170): quit.
void QuitItem(CairoCanvas& c, double ox, double oy, bool lit)
{
    if (lit)
        Halo(c, ox + 14, oy + 14, 202, 150, 10, Glow, 14);
    const Colour white = Lit(Colour::Rgb(250, 248, 240), lit);
    for (double px : {ox + 16, ox + 196})
    {
        c.FillRect(px, oy + 14, 18, 154, Lit(Colour::Rgb(236, 230, 214), lit));
        c.Source(Outline);
        c.RectPath(px, oy + 14, 18, 154);
        c.Stroke(2);
        c.FillCircle(px + 9, oy + 12, 11, white);
        c.Source(Outline);
        c.EllipsePath(px + 9, oy + 12, 11, 11);
        c.Stroke(2);
    }
    // The gate's planks under a curved top, its braces.
    for (double px = ox + 40; px < ox + 190; px += 19)
    {
        // The planks' tops follow a parabola. t is the distance of the plank's middle from the
        // gate's middle, ox + 115, in units of 80 pixels. The first plank, at ox + 40, has t =
        // -0.85 and its tip at about oy + 55.9; the one at ox + 116 has t = 0.1 and its tip at
        // about oy + 40.2, so the gate is highest in the middle.
        const double t = (px + 7 - (ox + 115)) / 80.0;
        const double top = oy + 40 + 22 * t * t;
        c.FillPolygon({{px, oy + 160}, {px, top + 6}, {px + 7, top}, {px + 14, top + 6}, {px + 14, oy + 160}}, white,
                      Outline, 1.5);
    }
    // The braces follow the planks so that they run across them; the sign in turn covers the upper
    // brace.
    c.FillRect(ox + 36, oy + 80, 160, 9, white);
    c.FillRect(ox + 36, oy + 138, 160, 9, white);
    // The sign hanging on it.
    c.FillRoundedRect(ox + 62, oy + 88, 106, 44, 8, Lit(Colour::Rgb(200, 70, 50), lit), Outline, 2);
    Label(c, ox + 115, oy + 120, "QUIT", 24, Paper);
    if (lit)
        Sparkles(c, ox + 14, oy + 14, 202, 150);
}

// The radio on the garden table (190 x 140): the volumes.
void SoundItem(CairoCanvas& c, double ox, double oy, bool lit)
{
    if (lit)
        Halo(c, ox + 14, oy + 30, 162, 100, 20, Glow, 14);
    // The aerial's foot, at oy + 36, lies below the case's top edge at oy + 30. Drawing the aerial
    // first lets the case hide that foot.
    c.Line(ox + 130, oy + 36, ox + 164, oy + 4, 3, Colour::Rgb(120, 120, 130));
    c.FillCircle(ox + 164, oy + 4, 4, Red);
    c.FillRoundedRect(ox + 14, oy + 30, 162, 100, 22, Lit(Colour::Rgb(222, 96, 58), lit), Outline, 2.5);
    c.FillRoundedRect(ox + 22, oy + 38, 146, 12, 6, Lit(Colour::Rgb(246, 160, 110), lit));
    // The speaker's grille, the dial and two knobs.
    c.FillCircle(ox + 62, oy + 84, 34, Lit(Colour::Rgb(250, 228, 180), lit));
    c.Source(Outline);
    c.EllipsePath(ox + 62, oy + 84, 34, 34);
    c.Stroke(2);
    // Rings of radius 9, 18 and 27, all inside the grille's 34.
    for (int ring = 1; ring <= 3; ++ring)
    {
        c.Source(Colour::Rgb(150, 100, 70));
        c.EllipsePath(ox + 62, oy + 84, ring * 9, ring * 9);
        c.Stroke(1.5);
    }
    c.FillRoundedRect(ox + 106, oy + 58, 58, 26, 5, Lit(Colour::Rgb(250, 236, 170), lit), Outline, 1.5);
    // Six marks, 9 pixels apart, from ox + 112 to ox + 157, within the dial's window (ox + 106 to
    // ox + 164). The needle is drawn after them.
    for (int tick = 0; tick < 6; ++tick)
        c.Line(ox + 112 + tick * 9, oy + 66, ox + 112 + tick * 9, oy + 76, 1, Ink);
    c.Line(ox + 134, oy + 60, ox + 134, oy + 82, 2, Red);
    c.FillCircle(ox + 118, oy + 104, 9, Colour::Rgb(90, 60, 50));
    c.FillCircle(ox + 150, oy + 104, 9, Colour::Rgb(90, 60, 50));
    c.Text(ox + 96, oy + 28, "SOUND", 14, Lit(Ink, lit), true, 0.5);
    if (lit)
        Sparkles(c, ox + 10, oy + 30, 170, 100);
}

// The sign hanging from the branch (230 x 150): the mouse.
void MouseItem(CairoCanvas& c, double ox, double oy, bool lit)
{
    // The ropes end at oy + 40, two pixels below the board's upper edge, and are drawn before it
    // so that their ends disappear behind it.
    c.Line(ox + 40, oy, ox + 50, oy + 40, 2.5, Colour::Rgb(200, 170, 110));
    c.Line(ox + 190, oy, ox + 180, oy + 40, 2.5, Colour::Rgb(200, 170, 110));
    if (lit)
        Halo(c, ox + 20, oy + 38, 190, 96, 12, Glow, 14);
    c.FillRoundedRect(ox + 20, oy + 38, 190, 96, 12, Lit(Wood, lit), Outline, 2.5);
    for (double ly = oy + 60; ly < oy + 130; ly += 22)
        c.Line(ox + 24, ly, ox + 206, ly, 1.2, WoodDark.WithAlpha(0.5));
    // A computer mouse with its cable, and the word.
    c.FillEllipse(ox + 62, oy + 88, 22, 30, Lit(Colour::Rgb(240, 240, 236), lit), Outline, 2);
    c.Line(ox + 40, oy + 80, ox + 84, oy + 80, 1.5, Outline);
    c.Line(ox + 62, oy + 58, ox + 62, oy + 80, 1.5, Outline);
    c.Line(ox + 62, oy + 58, ox + 70, oy + 46, 2, Outline);
    Label(c, ox + 145, oy + 96, "MOUSE", 22, Lit(Paper, lit));
    c.Text(ox + 145, oy + 118, "fast      slow", 11, Paper, true, 0.5);
    if (lit)
        Sparkles(c, ox + 20, oy + 38, 190, 96);
}

// The mailbox on its post (160 x 190): the credits.
void AuthorsItem(CairoCanvas& c, double ox, double oy, bool lit)
{
    // The post is drawn first: the box covers its top four pixels and the plate with the word
    // crosses it further down.
    c.FillRect(ox + 70, oy + 96, 20, 94, Lit(Wood, lit));
    c.Source(Outline);
    c.RectPath(ox + 70, oy + 96, 20, 94);
    c.Stroke(2);
    if (lit)
        Halo(c, ox + 18, oy + 30, 124, 70, 30, Glow, 14);
    // The box with its round top, door and raised flag.
    c.Save();
    // Drops whatever path the context may still hold; otherwise it would be filled and outlined
    // together with the box.
    cairo_new_path(c.Cr());
    cairo_move_to(c.Cr(), ox + 18, oy + 100);
    cairo_line_to(c.Cr(), ox + 18, oy + 62);
    // With y growing downwards, the angles from pi to 2 pi run over the top, from left to right.
    // The radius of 62 about ox + 80 makes the arc start at ox + 18 and end at ox + 142, exactly
    // where the straight sides stand.
    cairo_arc(c.Cr(), ox + 80, oy + 62, 62, M_PI, 2 * M_PI);
    cairo_line_to(c.Cr(), ox + 142, oy + 100);
    cairo_close_path(c.Cr());
    c.Source(Lit(Colour::Rgb(60, 110, 200), lit));
    c.FillAndOutline(Outline, 2.5);
    c.Restore();
    c.FillRoundedRect(ox + 30, oy + 52, 50, 44, 8, Lit(Colour::Rgb(80, 140, 226), lit), Outline, 1.5);
    c.FillRect(ox + 140, oy + 30, 6, 50, Colour::Rgb(160, 160, 170));
    c.FillPolygon({{ox + 146, oy + 30}, {ox + 158, oy + 36}, {ox + 146, oy + 44}}, Red, Outline, 1);
    // A letter sticking out, the plate with the word.
    c.FillPolygon({{ox + 92, oy + 60}, {ox + 130, oy + 52}, {ox + 134, oy + 74}, {ox + 96, oy + 80}}, Paper, Outline, 1.5);
    c.FillRoundedRect(ox + 6, oy + 130, 148, 34, 8, Lit(Paper, lit), Outline, 2);
    c.Text(ox + 80, oy + 154, "CREDITS", 18, Lit(Ink, lit), true, 0.5);
    if (lit)
        Sparkles(c, ox + 10, oy + 24, 140, 140);
}

// Picks the painter by the item's name, with (ox, oy) as the picture's top left corner. The
// painters work at fixed sizes and never see the size of a sheet's part, so the layout has to
// reserve the room noted at each of them. An unknown name throws rather than leaving a gap in the
// sheet.
void DrawItem(CairoCanvas& c, const std::string& name, double ox, double oy, bool lit)
{
    if (name == "NotePad")
        NotePadItem(c, ox, oy, lit);
    else if (name == "Quit")
        QuitItem(c, ox, oy, lit);
    else if (name == "Sound")
        SoundItem(c, ox, oy, lit);
    else if (name == "Mouse")
        MouseItem(c, ox, oy, lit);
    else if (name == "Authors")
        AuthorsItem(c, ox, oy, lit);
    else
        throw std::runtime_error("no item " + name);
}

// A painted plank button: 0 normal, 1 hover, 2 pushed, 3 disabled.
void Button(CairoCanvas& c, double x, double y, double w, double h, int look)
{
    const Colour base = look == 1   ? Colour::Rgb(246, 150, 60)
                        : look == 2 ? Colour::Rgb(186, 78, 36)
                        : look == 3 ? Colour::Rgb(150, 136, 120)
                                    : Colour::Rgb(222, 104, 44);
    // A pushed button sinks by two pixels and, below, loses its shadow, so it seems to lie flat.
    const double push = look == 2 ? 2 : 0;
    if (look != 2)
        c.FillRoundedRect(x + 3, y + 5, w - 6, h - 6, 16, Colour{0, 0, 0, 0.3});
    // The plank is smaller than w x h to leave room for the push, the outline and the shadow.
    // Pushed, its lower edge is at y + h - 4; the shadow of the other looks ends at y + h - 1.
    // Nothing reaches into the neighbouring part of the sheet.
    c.RoundedRectPath(x + 2, y + 2 + push, w - 6, h - 8, 16);
    c.LinearGradient(0, y, 0, y + h, {{0, base.Shade(1.2)}, {0.5, base}, {1, base.Shade(0.78)}});
    c.FillAndOutline(Outline, 2.5);
    c.FillRoundedRect(x + 14, y + 8 + push, w - 34, 8, 4, Colour{1, 1, 1, look == 3 ? 0.12 : 0.28});
    // The plank's middle is y + 2 + (h - 8) / 2 = y + h / 2 - 2, which is where the two nails sit;
    // they move with the push.
    c.FillCircle(x + 14, y + h / 2 - 2 + push, 3, base.Shade(0.6));
    c.FillCircle(x + w - 18, y + h / 2 - 2 + push, 3, base.Shade(0.6));
}

// The wooden frame of a small blackboard whose inside (x, y, w, h) the
// level's description fills.
void BoardFrame(CairoCanvas& c, double x, double y, double w, double h)
{
    // The frame reaches 10 pixels beyond the inside and the dark board 2 pixels, so a strip of 8
    // pixels of wood remains visible around it.
    c.FillRoundedRect(x - 10, y - 10, w + 20, h + 20, 8, Wood, Outline, 2.5);
    c.FillRect(x - 2, y - 2, w + 4, h + 4, Colour::Rgb(30, 40, 34));
}

// Lays a 60 x 20 strip with its middle at (x, y). The translation has to come before the rotation,
// or the strip would swing round the canvas's origin instead of its own middle; angle is in
// radians.
void Tape(CairoCanvas& c, double x, double y, double angle)
{
    c.Save();
    cairo_translate(c.Cr(), x, y);
    cairo_rotate(c.Cr(), angle);
    c.FillRect(-30, -10, 60, 20, Colour::Rgb(250, 240, 180, 190));
    c.Restore();
}

// A sheet of paper card with a border, for the panels.
void Card(CairoCanvas& c, double x, double y, double w, double h, const Colour& paper)
{
    // Shadow and paper both stay inside w x h: the paper ends at x + w - 8 and y + h - 8, the
    // shadow at x + w - 4 and y + h - 2. The thin border below lies 10 pixels inside the paper's
    // edge on all sides.
    c.FillRoundedRect(x + 6, y + 8, w - 10, h - 10, 18, Colour{0, 0, 0, 0.35});
    c.RoundedRectPath(x + 2, y + 2, w - 10, h - 10, 18);
    c.LinearGradient(0, y, 0, y + h, {{0, paper.Shade(1.05)}, {1, paper.Shade(0.92)}});
    c.FillAndOutline(Outline, 3);
    c.Source(WoodDark.WithAlpha(0.5));
    c.RoundedRectPath(x + 12, y + 12, w - 30, h - 30, 12);
    c.Stroke(1.5);
}

void Confetti(CairoCanvas& c, double x, double y, double w, double h, uint32_t seed)
{
    art::Random random(seed);
    const Colour colours[] = {Red, Gold, Colour::Rgb(60, 160, 220), Colour::Rgb(90, 190, 80)};
    for (int i = 0; i < 40; ++i)
    {
        const double px = x + random.Uniform(0, w), py = y + random.Uniform(0, h);
        c.Save();
        cairo_translate(c.Cr(), px, py);
        cairo_rotate(c.Cr(), random.Uniform(0, M_PI));
        c.FillRect(-4, -2, 8, 4, colours[i % 4]);
        c.Restore();
    }
}

// Looks a picture up in the layout; the first match counts. The result refers into set and is
// valid as long as set is. A missing name throws with both names, so a mismatch between layout and
// drawing stops the run.
const SheetImage& Part(const Imageset& set, const std::string& name)
{
    for (const SheetImage& image : set.images)
        if (image.name == name)
            return image;
    throw std::runtime_error("no picture " + name + " in " + set.name);
}

}  // namespace

// Compares the names' text, not their addresses. The result refers into the constant table above,
// so callers may keep it; an unknown name throws.
const ItemPlace& Item(const std::string& name)
{
    for (const ItemPlace& item : Items)
        if (name == item.name)
            return item;
    throw std::runtime_error("no item " + name);
}

// Painted from back to front, each piece covering what was drawn before it, so the order of the
// calls is the order of depth. The note pad, the radio and the gate are painted in here unlit; the
// mouse sign and the mailbox are left out, as the item sheet holds their plain look too.
CairoCanvas MainMenuBackground()
{
    CairoCanvas c(1024, 768);
    // Sky and lawn share this line, and both houses stand on it: 330 + 110 and 250 + 190 are both
    // 440. Moving it means moving the houses as well.
    const double horizon = 440;
    Sky(c, horizon);
    Sun(c, 985, 180, 34);
    Cloud(c, 220, 60, 1.0);
    Cloud(c, 640, 150, 0.8);
    Cloud(c, 860, 190, 0.6, 0.85);
    // Houses far down the street, then the neighbour's.
    House(c, 250, 330, 120, 110, Colour::Rgb(240, 220, 160), Colour::Rgb(120, 110, 160));
    House(c, 735, 250, 270, 190, Colour::Rgb(250, 236, 196), Roof);
    Window(c, 924, 288, 54, 61);
    // The clip cuts the neighbour's head off at the window's edges. Without the Restore after it,
    // everything painted later would be confined to the window.
    c.Save();
    c.RectPath(924, 288, 54, 61);
    cairo_clip(c.Cr());
    NeighbourHead(c, 951, 330, 0.75, NeighbourMood::Grumpy);
    c.Restore();
    Lawn(c, horizon);
    // The hedges come after the lawn and reach across the horizon (410 to 456 and 418 to 458),
    // hiding the seam there.
    Hedge(c, 180, 410, 200, 46);
    Hedge(c, 560, 418, 170, 40);
    // The title in the sky.
    Label(c, 830, 64, "PRANK STREET", 38, Gold, Outline);
    c.Text(830, 94, "mischief next door", 18, Colour::Rgb(255, 250, 230), true, 0.5);
    // The tree whose branch carries the mouse sign.
    Tree(c, 120, 470, 1.55);
    // A wide dark stroke under a narrower light one leaves an edge of two pixels on either side;
    // the ball of leaves covers the branch's end.
    c.Line(110, 230, 300, 150, 12, Colour::Rgb(130, 84, 46));
    c.Line(110, 230, 300, 150, 8, Colour::Rgb(150, 100, 56));
    c.FillCircle(300, 150, 14, Leaf);
    // The mouse slider's strip under the sign.
    c.FillRoundedRect(44, 304, 224, 36, 10, Wood, Outline, 2);
    c.FillRoundedRect(52, 314, 208, 16, 6, Colour::Rgb(90, 60, 36));
    // The note pad's board on its posts, the radio's table.
    for (double px : {430.0, 592.0})
    {
        // The posts start at y 150, behind the board, which reaches down to 196 and is painted
        // over them next.
        c.FillRect(px, 150, 16, 330, Colour::Rgb(130, 84, 46));
        c.Source(Outline);
        c.RectPath(px, 150, 16, 330);
        c.Stroke(2);
    }
    NotePadItem(c, Item("NotePad").x, Item("NotePad").y, false);
    // The table top starts at y 402, just under the radio's case, whose lower edge is at 270 + 130
    // = 400. Moving the radio's place means moving the table too.
    c.FillRect(410, 402, 210, 14, Colour::Rgb(250, 248, 240));
    c.Source(Outline);
    c.RectPath(410, 402, 210, 14);
    c.Stroke(2);
    for (double lx : {428.0, 594.0})
        c.FillRect(lx, 416, 10, 90, Colour::Rgb(220, 216, 206));
    SoundItem(c, Item("Sound").x, Item("Sound").y, false);
    // The volume board: two slider tracks, their lamps' sockets and names.
    c.FillRect(732, 640, 16, 60, Colour::Rgb(130, 84, 46));
    c.FillRoundedRect(648, 318, 188, 336, 16, Wood, Outline, 2.5);
    c.FillRoundedRect(658, 328, 168, 316, 10, Colour::Rgb(196, 150, 96));
    // One column per volume, at x 690 and 790; the two names below are centred on the same values.
    for (double sx : {690.0, 790.0})
    {
        c.FillCircle(sx, 354, 26, WoodDark);
        c.FillCircle(sx, 354, 21, Colour::Rgb(60, 40, 26));
        c.FillRoundedRect(sx - 16, 380, 32, 242, 10, Colour::Rgb(90, 60, 36));
        // Ten marks, from 396 to 594, beside a track that runs from 380 to 622.
        for (double ty = 396; ty < 616; ty += 22)
            c.Line(sx + 14, ty, sx + 22, ty, 2, WoodDark);
    }
    c.Text(690, 640, "SOUNDS", 13, Paper, true, 0.5);
    c.Text(790, 640, "MUSIC", 13, Paper, true, 0.5);
    // The front garden: the path, the fence by the gate, flowers, the hero.
    c.FillPolygon({{120, 768}, {170, 700}, {230, 700}, {300, 768}}, Colour::Rgb(226, 200, 150));
    // The two pieces leave a gap from x 70 to 284 for the gate, whose posts take up 76 to 274.
    Fence(c, 0, 70, 712, 70);
    Fence(c, 284, 360, 712, 70);
    QuitItem(c, Item("Quit").x, Item("Quit").y, false);
    // The fixed seed keeps the flowers' arrangement from changing between runs; the colours simply
    // take turns.
    art::Random random(3);
    const Colour petals[] = {Red, Gold, Colour::Rgb(240, 120, 200), Colour::Rgb(250, 250, 250)};
    for (int i = 0; i < 18; ++i)
        Flower(c, random.Uniform(380, 1010), random.Uniform(690, 745), petals[i % 4]);
    // The shadow goes under the hero's feet, so it has to be painted before him.
    c.FillEllipse(430, 742, 48, 10, Colour{0, 0, 0, 0.2});
    Hero(c, 430, 738, 0.95, HeroPose::Grin);
    return c;
}

CairoCanvas LevelChoiceBackground()
{
    CairoCanvas c(1024, 768);
    // The garden table's planks.
    c.Clear(Colour::Rgb(176, 118, 66));
    for (double py = 0; py < 768; py += 64)
    {
        // Alternates two shades. py / 64 is the plank's number, and floor(py / 128) * 2 is that
        // number rounded down to an even one, so they agree for even planks: 128 gives 2 and 2,
        // shade 1.0; 192 gives 3 and 2, shade 0.94. Dividing by powers of two is exact here, which
        // makes the comparison of doubles reliable.
        c.FillRect(0, py, 1024, 62, Colour::Rgb(186, 126, 72).Shade(py / 64 == std::floor(py / 128) * 2 ? 1.0 : 0.94));
        c.Line(0, py + 62, 1024, py + 62, 2, Colour::Rgb(110, 70, 36));
    }
    art::Random grain(11);
    for (int i = 0; i < 120; ++i)
    {
        const double gx = grain.Uniform(0, 1024), gy = grain.Uniform(0, 768);
        // A streak that starts near the right edge may run past it; cairo cuts it off at the
        // canvas.
        c.Line(gx, gy, gx + grain.Uniform(30, 120), gy, 1, Colour::Rgb(150, 96, 50, 120));
    }
    // The open pad: two pages, their lines and margins, the spiral.
    for (double px : {20.0, 518.0})
    {
        c.FillRoundedRect(px + 6, 30, 486, 634, 10, Colour{0, 0, 0, 0.3});
        c.FillRoundedRect(px, 22, 486, 634, 10, Paper, Outline, 2);
        for (double ly = 110; ly < 650; ly += 28)
            c.Line(px + 8, ly, px + 478, ly, 1, PaperLine);
        c.Line(px + 16, 30, px + 16, 650, 1.5, Colour::Rgb(230, 120, 120));
    }
    // The pages end at 506 and begin again at 518. Rings 12 pixels wide to either side of 512
    // bridge that gap and bite 6 pixels into each page.
    for (double ry = 44; ry < 650; ry += 30)
    {
        c.Source(Colour::Rgb(110, 110, 120));
        c.EllipsePath(512, ry, 12, 6);
        c.Stroke(3);
    }
    Label(c, 263, 82, "Choose a prank", 32, Red, Outline);
    c.Text(150, 132, "Season 1", 20, Ink, true, 0.5);
    c.Text(385, 132, "Season 2", 20, Ink, true, 0.5);
    // The underlines are centred under the season names, 90 to 210 about 150 and 325 to 445 about
    // 385, so they move together with the words.
    c.Line(90, 138, 210, 138, 2, Ink);
    c.Line(325, 138, 445, 138, 2, Ink);
    // Doodles in the margins: stars and a sketch of the neighbour.
    Star(c, 470, 610, 14, Gold);
    Star(c, 40, 610, 10, Gold, 0.3);
    NeighbourHead(c, 200, 612, 0.55, NeighbourMood::Grumpy);
    c.Text(236, 622, "beware!", 18, Red, true);
    BoardFrame(c, 540, 392, 440, 160);
    // The photo of the chosen level, taped on the right page.
    c.FillRect(552, 62, 424, 324, Colour{0, 0, 0, 0.25});
    // The white card leaves a rim of 14 pixels round a centred 400 x 300 level picture. Its lower
    // edge, 384, overlaps the blackboard's frame, which starts at 382, so the card is painted
    // after the board.
    c.FillRect(546, 56, 428, 328, Colour::Rgb(252, 252, 248));
    c.Source(Outline);
    c.RectPath(546, 56, 428, 328);
    c.Stroke(1.5);
    Tape(c, 560, 60, -0.5);
    Tape(c, 962, 60, 0.5);
    // On the table: a pencil and a slingshot.
    c.Save();
    // The origin is where the pencil's shaft meets its point: the shaft and the rubber run to the
    // right, the point to the left, and all of them turn together.
    cairo_translate(c.Cr(), 560, 712);
    cairo_rotate(c.Cr(), -0.12);
    c.FillRect(0, -8, 150, 16, Colour::Rgb(250, 200, 50));
    c.FillRect(150, -8, 16, 16, Colour::Rgb(240, 150, 160));
    c.FillPolygon({{0, -8}, {-24, 0}, {0, 8}}, Colour::Rgb(240, 210, 170), Outline, 1);
    c.FillPolygon({{-16, -3}, {-24, 0}, {-16, 3}}, Outline);
    c.Restore();
    c.Line(706, 752, 716, 700, 9, Colour::Rgb(130, 84, 46));
    c.Line(716, 700, 700, 672, 7, Colour::Rgb(130, 84, 46));
    c.Line(716, 700, 736, 674, 7, Colour::Rgb(130, 84, 46));
    c.Line(700, 672, 736, 674, 2, Colour::Rgb(120, 60, 40));
    return c;
}

// Fills the sheet at the places that layout gives, so the picture and the imageset made from the
// same layout agree.
CairoCanvas ItemSheet(const Imageset& layout)
{
    CairoCanvas c(layout.width, layout.height);
    // These three have just a lit picture here, because their plain look is part of the main
    // menu's background.
    for (const char* name : {"NotePad", "Quit", "Sound"})
    {
        const SheetImage& part = Part(layout, std::string(name) + "Light");
        DrawItem(c, name, part.x, part.y, true);
    }
    // These two need both looks on the sheet, since the background does not show them.
    for (const char* name : {"Mouse", "Authors"})
    {
        const SheetImage& common = Part(layout, std::string(name) + "Common");
        DrawItem(c, name, common.x, common.y, false);
        const SheetImage& light = Part(layout, std::string(name) + "Light");
        DrawItem(c, name, light.x, light.y, true);
    }
    const SheetImage& lamp = Part(layout, "Lamp");
    // The bright centre at (20, 18) lies up and left of the disc's middle at (24, 24), like a
    // highlight. The last stop has alpha 0, so the light thins out towards its radius of 22.
    c.RadialGradient(lamp.x + 20, lamp.y + 18, 2, 22,
                     {{0, Colour{1, 1, 0.9, 1}}, {0.4, Colour{1, 0.85, 0.3, 1}}, {1, Colour{1, 0.55, 0.1, 0}}});
    c.EllipsePath(lamp.x + 24, lamp.y + 24, 23, 23);
    c.Fill();
    const SheetImage& tick = Part(layout, "Tick");
    cairo_set_line_cap(c.Cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.Cr(), CAIRO_LINE_JOIN_ROUND);
    // Two passes over the same path: 7 pixels dark, then 4 pixels green, which leaves a dark edge
    // of 1.5 pixels. The path is laid anew for each pass, as stroking uses it up.
    for (const auto& [colour, width] : {std::pair{Outline, 7.0}, std::pair{Colour::Rgb(60, 180, 60), 4.0}})
    {
        cairo_move_to(c.Cr(), tick.x + 4.0, tick.y + 15.0);
        cairo_line_to(c.Cr(), tick.x + 11.0, tick.y + 23.0);
        cairo_line_to(c.Cr(), tick.x + 24.0, tick.y + 5.0);
        c.Stroke(colour, width);
    }
    // The cap is a lasting setting of the context; this returns to cairo's default so that later
    // lines do not get round ends.
    cairo_set_line_cap(c.Cr(), CAIRO_LINE_CAP_BUTT);
    // Counts along with the names below, so their order has to match the look numbers of Button.
    int look = 0;
    for (const char* name : {"Button", "ButtonHover", "ButtonPushed", "ButtonDisabled"})
    {
        const SheetImage& part = Part(layout, name);
        Button(c, part.x, part.y, part.width, part.height, look++);
    }
    return c;
}

// The cards take their size from layout, but most of what lies on them sits at fixed offsets from
// the part's corner. Changing a panel's size there calls for checking these offsets too.
CairoCanvas PanelSheet(const Imageset& layout)
{
    CairoCanvas c(layout.width, layout.height);
    {
        // The game menu: a note taped over the level, the level's photo.
        const SheetImage& p = Part(layout, "GameMenu");
        Card(c, p.x, p.y, p.width, p.height, Paper);
        Tape(c, p.x + 320, p.y + 10, 0.05);
        Label(c, p.x + 316, p.y + 54, "Paused", 30, Gold);
        c.FillRect(p.x + 18, p.y + 70, 332, 252, Colour::Rgb(252, 252, 248));
        c.Source(Outline);
        c.RectPath(p.x + 18, p.y + 70, 332, 252);
        c.Stroke(1.5);
        // The frame's outer edge, 10 pixels left of the inside, is at p.x + 350, exactly where the
        // photo's card ends (18 + 332).
        BoardFrame(c, p.x + 360, p.y + 76, 256, 240);
        c.Line(p.x + 30, p.y + 370, p.x + 600, p.y + 370, 1.5, WoodDark.WithAlpha(0.5));
    }
    {
        // The question: a card pinned on, a question mark in its corner.
        const SheetImage& p = Part(layout, "Question");
        Card(c, p.x, p.y, p.width, p.height, Colour::Rgb(255, 236, 190));
        // The pin follows the card's width, whereas the question mark below keeps its fixed
        // offset.
        c.FillCircle(p.x + p.width / 2 - 4, p.y + 14, 7, Red);
        Label(c, p.x + 338, p.y + 60, "?", 40, Colour::Rgb(250, 170, 60));
    }
    {
        // The won level: the hero cheers amid confetti.
        const SheetImage& p = Part(layout, "Win");
        Card(c, p.x, p.y, p.width, p.height, Colour::Rgb(255, 240, 170));
        // The confetti keeps clear of the card's edges and is painted before the stars and the
        // hero, so it stays behind them.
        Confetti(c, p.x + 20, p.y + 20, p.width - 50, p.height - 60, 5);
        // Five stars in a zigzag, at heights 40 and 54 in turn, each turned 0.2 radians further
        // than the last.
        for (int i = 0; i < 5; ++i)
            Star(c, p.x + 40 + i * 24, p.y + 40 + (i % 2) * 14, 10, Gold, i * 0.2);
        Hero(c, p.x + 92, p.y + 300, 1.0, HeroPose::Cheer);
    }
    {
        // The lost level: the neighbour has caught on and is furious.
        const SheetImage& p = Part(layout, "Lose");
        Card(c, p.x, p.y, p.width, p.height, Colour::Rgb(214, 222, 236));
        c.FillRect(p.x + 40, p.y + 50, 110, 10, Colour{0, 0, 0, 0});
        // The feet stand at 244; at 0.82 of 240 pixels he is about 197 high, so his head ends near
        // p.y + 47, inside the card.
        Neighbour(c, p.x + 94, p.y + 244, 0.82, NeighbourMood::Furious);
    }
    return c;
}

}  // namespace tools::menu_art::drawings
