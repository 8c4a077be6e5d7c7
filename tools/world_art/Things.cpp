// The things of the demo level, each drawn in a picture of its own size
// (the thing is drawn centred on its position), a few of them also in the
// state a trick leaves them in, and the takeable ones as backpack pictures.
#include <cmath>

#include "tools/world_art/RoomKit.h"
#include "tools/world_art/WorldArt.h"

namespace tools::world_art
{
namespace
{

using art::Points;

// ThingPictures joins this straight to a look's name and ".png", so the closing slash has to stay.
const char* const ImageFolder = "Season0/Levels/Level0/Image/Things/";
const char* const BackpackFolder = "Season0/Levels/Level0/Image/Backpack/";

// Shorthand for the colours below, with channels from 0 to 255. Leaving out the alpha gives 255,
// an opaque colour; smaller values such as 120 let the paint underneath show through.
Colour Rgb(int r, int g, int b, int a = 255)
{
    return Colour::Rgb(r, g, b, a);
}
const Colour Ink = Rgb(40, 30, 30);

// Draws in units from 0 to w and 0 to h, which have to match the fridge's row in Looks, because
// the canvas is made from that row. At scale 0.733 the 150 by 300 drawing comes out as 110 by 220
// pixels.
void Fridge(CairoCanvas& c)
{
    const double w = 150, h = 300;
    paint::FloorShadow(c, w / 2, h - 8, 72, 8);
    // The gradient becomes the current paint, the path is laid next, and FillAndOutline fills it
    // with that paint and then draws the edge in its own colour. Paint and path are separate in
    // cairo, so other drawings here can set them in the reverse order.
    c.LinearGradient(8, 0, w - 8, 0, {{0, Rgb(205, 215, 220)}, {0.35, Rgb(250, 252, 252)}, {1, Rgb(200, 208, 214)}});
    c.RoundedRectPath(8, 4, w - 16, h - 16, 14);
    c.FillAndOutline(Rgb(120, 130, 140), 2);
    c.Line(10, 96, w - 10, 96, 2.5, Rgb(140, 150, 160));
    // Handles.
    c.FillRoundedRect(w - 34, 40, 9, 44, 4, Rgb(170, 180, 190), Rgb(110, 120, 130), 1);
    c.FillRoundedRect(w - 34, 112, 9, 80, 4, Rgb(170, 180, 190), Rgb(110, 120, 130), 1);
    // Feet and magnets with a note.
    c.FillRect(20, h - 12, 16, 8, Rgb(90, 90, 95));
    c.FillRect(w - 36, h - 12, 16, 8, Rgb(90, 90, 95));
    c.FillRect(36, 130, 44, 52, Rgb(255, 250, 200));
    for (double y = 142; y < 176; y += 8)
        c.Line(42, y, 74, y, 1, Rgb(150, 150, 200));
    c.FillCircle(58, 132, 5, Rgb(220, 60, 60));
    c.FillCircle(44, 60, 7, Rgb(60, 160, 220));
    c.FillCircle(70, 52, 6, Rgb(250, 200, 40));
}

// The candles' flames lean by sway (-1, 0 or 1).
void CakeBody(CairoCanvas& c, int sway = 0)
{
    // Plate.
    c.FillEllipse(55, 84, 52, 10, Rgb(245, 245, 250), Rgb(160, 160, 180), 1.5);
    // Sponge.
    c.LinearGradient(14, 0, 96, 0, {{0, Rgb(200, 140, 90)}, {0.4, Rgb(240, 190, 130)}, {1, Rgb(190, 130, 80)}});
    // The flat top at y 40 runs from x 14 to 96, the same span as the icing ellipse painted later
    // (centre 55, radius 41), so the icing closes the sponge like a lid. The curved bottom makes
    // it look round.
    cairo_move_to(c.Cr(), 14, 40);
    cairo_line_to(c.Cr(), 14, 78);
    cairo_curve_to(c.Cr(), 30, 88, 80, 88, 96, 78);
    cairo_line_to(c.Cr(), 96, 40);
    cairo_close_path(c.Cr());
    c.FillAndOutline(Rgb(140, 90, 50), 1.5);
    c.Line(15, 60, 95, 60, 4, Rgb(230, 80, 110));
    // Pink icing with drips.
    c.FillEllipse(55, 40, 41, 11, Rgb(250, 170, 200), Rgb(200, 110, 150), 1.5);
    c.Source(Rgb(250, 170, 200));
    // The remainder gives the drips uneven but repeatable lengths: x 22, 38, 60 and 80 give 15,
    // 17, 18 and 17. The icing colour set above stays current for the whole loop.
    for (double x : {22.0, 38.0, 60.0, 80.0})
    {
        c.RoundedRectPath(x, 42, 8, 14 + std::fmod(x, 7), 4);
        c.Fill();
    }
    // Candles and a cherry.
    for (double x : {42.0, 55.0, 68.0})
    {
        c.FillRect(x - 3, 16, 6, 22, x == 55 ? Rgb(120, 180, 250) : Rgb(250, 250, 250));
        // The middle flame leans against its neighbours: with sway 1 the outer two move 1.5 to the
        // right and the middle one 1.5 to the left. Sway 0 leaves them upright.
        double lean = sway * (x == 55 ? -1.5 : 1.5);
        // A swaying flame grows upwards only. Its centre rises by 1 while its radius grows by 1,
        // so the bottom stays at y 16, the candle's top (10 + 6 and 9 + 7), and the tip goes from
        // 4 to 2.
        c.FillEllipse(x + lean, 10 - std::abs(sway), 3.5, 6 + std::abs(sway), Rgb(255, 190, 40));
        c.FillEllipse(x + lean / 2, 11, 1.5, 3, Rgb(255, 250, 200));
    }
    c.FillCircle(30, 36, 6, Rgb(200, 20, 40));
    c.FillCircle(28, 34, 2, Rgb(255, 180, 180));
}

// Look::draw is a plain function pointer taking just the canvas, so the sway has to be a template
// argument. Looks uses 0, 1 and -1 for the three frames.
template <int Sway>
void Cake(CairoCanvas& c)
{
    CakeBody(c, Sway);
}

// Draws the still cake and strews pepper over it, so specks may also land on the cherry. The
// generator is local with a constant seed, which keeps the pattern independent of the other
// pictures.
void CakePeppered(CairoCanvas& c)
{
    CakeBody(c);
    art::Random random(3);
    for (int i = 0; i < 70; ++i)
    {
        // The angle and the share of the radius place a speck in an ellipse of 38 by 9, just
        // inside the icing's 41 by 11. Because r is uniform, the specks crowd towards the middle.
        double a = random.Uniform(0, 2 * M_PI), r = random.Uniform(0, 1);
        c.FillCircle(55 + 38 * r * std::cos(a), 40 + 9 * r * std::sin(a), random.Uniform(0.8, 1.6), Rgb(30, 30, 30));
    }
}

// Layers go from back to front: glass, pepper, cap, label, shine. The cap reaches down to y 20 and
// so covers the glass's top edge at 18; the shine comes last to lie over the label as well.
void Pepper(CairoCanvas& c)
{
    // A glass shaker with black pepper and a steel cap.
    c.FillRoundedRect(6, 18, 28, 42, 8, Rgb(220, 235, 240, 200), Rgb(120, 140, 150), 1.5);
    c.FillRoundedRect(9, 30, 22, 27, 6, Rgb(50, 45, 40));
    art::Random random(9);
    for (int i = 0; i < 20; ++i)
        c.FillCircle(random.Uniform(11, 29), random.Uniform(32, 55), 0.9, Rgb(120, 110, 100));
    c.FillRoundedRect(7, 6, 26, 14, 5, Rgb(190, 195, 200), Rgb(100, 105, 110), 1.5);
    for (double x : {14.0, 20.0, 26.0})
        c.FillCircle(x, 11, 1.4, Rgb(60, 60, 60));
    c.FillRect(8, 38, 24, 10, Rgb(250, 250, 240));
    c.Text(20, 46.5, "P", 9, Rgb(200, 30, 30), true, 0.5);
    c.Line(11, 22, 11, 52, 2, Rgb(255, 255, 255, 120));
}

void Bucket(CairoCanvas& c)
{
    paint::FloorShadow(c, 48, 92, 44, 7);
    // Handle behind.
    c.Source(Rgb(110, 115, 120));
    // Cairo's angles grow clockwise on a canvas whose y points down, so going from 189 to 351
    // degrees passes over the top and leaves the arc open below.
    cairo_arc(c.Cr(), 48, 34, 38, M_PI * 1.05, M_PI * 1.95);
    c.Stroke(3);
    // Body.
    c.LinearGradient(10, 0, 86, 0, {{0, Rgb(130, 140, 150)}, {0.3, Rgb(215, 222, 228)}, {1, Rgb(120, 128, 138)}});
    cairo_move_to(c.Cr(), 8, 30);
    cairo_line_to(c.Cr(), 20, 88);
    cairo_curve_to(c.Cr(), 35, 96, 61, 96, 76, 88);
    cairo_line_to(c.Cr(), 88, 30);
    cairo_close_path(c.Cr());
    c.FillAndOutline(Rgb(80, 85, 90), 1.5);
    // The hoops shorten with the tapering sides, which move in by 12 over a height of 58, about
    // 0.2 per unit. At y 50 the hoop runs from 16 to 80, at y 72 from 20.4 to 75.6.
    for (double y : {50.0, 72.0})
        c.Line(12 + (y - 30) * 0.2, y, 84 - (y - 30) * 0.2, y, 1.5, Rgb(100, 105, 112));
    // Water.
    c.FillEllipse(48, 30, 40, 9, Rgb(150, 155, 160), Rgb(80, 85, 90), 1.5);
    c.FillEllipse(48, 31, 36, 7, Rgb(70, 140, 220));
    c.FillEllipse(40, 30, 12, 2, Rgb(200, 230, 255, 200));
    // Handle's ends.
    c.FillCircle(10, 36, 3, Rgb(80, 85, 90));
    c.FillCircle(86, 36, 3, Rgb(80, 85, 90));
}

void Key(CairoCanvas& c)
{
    const Colour gold = Rgb(235, 190, 60), dark = Rgb(140, 100, 20);
    c.Source(gold);
    c.EllipsePath(22, 16, 12, 12);
    c.EllipsePath(22, 16, 6, 6);
    // Under the even-odd rule the inner ellipse is a hole in the outer one, so the key's ring
    // stays see-through. With the winding rule the hole could be filled with gold.
    cairo_set_fill_rule(c.Cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.FillAndOutline(dark, 1.5);
    // The fill rule is part of the canvas state and would otherwise stay in force for whatever is
    // filled afterwards.
    cairo_set_fill_rule(c.Cr(), CAIRO_FILL_RULE_WINDING);
    c.FillRect(19, 27, 6, 38, gold);
    c.Source(dark);
    c.RectPath(19, 27, 6, 38);
    c.Stroke(1.2);
    // The bit starts at x 25, the shaft's right edge (19 + 6), and the step back to x 29 between y
    // 55 and 58 cuts the gap between its two teeth.
    c.FillPolygon({{25, 50}, {34, 50}, {34, 55}, {29, 55}, {29, 58}, {34, 58}, {34, 64}, {25, 64}}, gold, dark, 1.2);
    c.Line(21, 30, 21, 60, 1.2, Rgb(255, 240, 180));
}

// The telephone without its receiver. Resting, ringing and glued pictures share it and add the
// receiver afterwards, so that the receiver lies on top and can move by itself.
void TelephoneBody(CairoCanvas& c)
{
    const Colour red = Rgb(200, 40, 40), dark = Rgb(110, 20, 20);
    // Base.
    cairo_move_to(c.Cr(), 14, 72);
    cairo_line_to(c.Cr(), 24, 34);
    cairo_line_to(c.Cr(), 76, 34);
    cairo_line_to(c.Cr(), 86, 72);
    cairo_close_path(c.Cr());
    c.LinearGradient(14, 0, 86, 0, {{0, red.Shade(0.8)}, {0.4, red.Shade(1.2)}, {1, red.Shade(0.75)}});
    c.FillAndOutline(dark, 1.5);
    // Dial.
    c.FillCircle(50, 54, 15, Rgb(245, 240, 230));
    for (int i = 0; i < 10; ++i)
    {
        // Ten holes have nine gaps of 30 degrees between them, 270 in all. They start at the upper
        // right, run round the bottom and end at the upper left, leaving a quarter of the dial
        // free at the top.
        double a = -M_PI * 0.25 + i * M_PI * 1.5 / 9;
        c.FillCircle(50 + 10 * std::cos(a), 54 + 10 * std::sin(a), 2.2, Rgb(60, 50, 50));
    }
    c.FillCircle(50, 54, 4, red);
    // Cord.
    c.Source(Rgb(60, 20, 20));
    cairo_move_to(c.Cr(), 84, 62);
    for (int i = 0; i < 6; ++i)
        cairo_rel_curve_to(c.Cr(), 2, 3, 4, 3, 2, 6);
    c.Stroke(2);
}

// The offset dy is added to the y of every part, so handle, ear pieces and cradle block move as
// one. Negative values lift it: -5 raises the handle's top from 12 to 7.
void Receiver(CairoCanvas& c, double dy)
{
    const Colour red = Rgb(200, 40, 40), dark = Rgb(110, 20, 20);
    c.FillRect(36, 30 + dy, 28, 8, dark);
    c.FillRoundedRect(12, 12 + dy, 76, 16, 8, red.Shade(1.1), dark, 1.5);
    c.FillEllipse(16, 24 + dy, 12, 9, red, dark, 1.5);
    c.FillEllipse(84, 24 + dy, 12, 9, red, dark, 1.5);
}

void Telephone(CairoCanvas& c)
{
    TelephoneBody(c);
    Receiver(c, 0);
}

// Ringing: the receiver jumps on its cradle, with a few shake lines.
template <int Frame>
void TelephoneRinging(CairoCanvas& c)
{
    TelephoneBody(c);
    Receiver(c, Frame == 0 ? -5 : -1);
    Colour lines = Rgb(60, 40, 40);
    // The shake lines rise with the receiver in frame 0. The inner right one then runs from (94,
    // 10) to (99, 6); in frame 1 it is 4 lower.
    double lift = Frame == 0 ? 4 : 0;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 2; ++i)
        {
            double x = 50 + side * (44 + 4 * i);
            c.Line(x, 14 + 6 * i - lift, x + side * 5, 10 + 6 * i - lift, 1.5, lines);
        }
}

void TelephoneGlued(CairoCanvas& c)
{
    Telephone(c);
    // Glue blobs running down over the receiver.
    Colour glue = Rgb(250, 250, 235, 230);
    for (double x : {22.0, 50.0, 78.0})
    {
        c.FillEllipse(x, 28, 9, 5, glue, Rgb(200, 200, 180), 1);
        // Another remainder for uneven lengths: the runs at x 22, 50 and 78 are 20, 21 and 22
        // long.
        c.FillRoundedRect(x - 3, 28, 6, 16 + std::fmod(x, 9), 3, glue);
    }
}

// The flowers are painted first because their stems all begin at (40, 80), below the neck's edge
// at y 72; the vase then covers the stem ends.
void Vase(CairoCanvas& c)
{
    paint::FloorShadow(c, 40, 154, 26, 5);
    // Flowers.
    art::Random random(17);
    // One colour for each of the five flowers, looked up by the loop's index. A longer loop needs
    // more entries, or it reads past the end.
    const Colour blossoms[] = {Rgb(230, 50, 70), Rgb(250, 200, 40), Rgb(240, 120, 180), Rgb(250, 250, 250),
                               Rgb(230, 50, 70)};
    for (int i = 0; i < 5; ++i)
    {
        // Blossom centres stay between x 11 and 69. With petals reaching 10.5 out (6 + 4.5) the
        // bunch spans at most 0.5 to 79.5 and just fits the 80 wide picture.
        double ex = 14 + i * 13 + random.Uniform(-3, 3), ey = 14 + random.Uniform(0, 24);
        c.Line(40, 80, ex, ey, 2.5, Rgb(60, 130, 50));
        c.FillEllipse((40 + ex) / 2 + 5, (80 + ey) / 2, 7, 3, Rgb(80, 150, 60));
        for (int p = 0; p < 5; ++p)
        {
            double a = p * 2 * M_PI / 5;
            c.FillCircle(ex + 6 * std::cos(a), ey + 6 * std::sin(a), 4.5, blossoms[i]);
        }
        c.FillCircle(ex, ey, 3, Rgb(250, 220, 90));
    }
    // The vase: a blue bulb with a narrow neck.
    c.LinearGradient(10, 0, 70, 0, {{0, Rgb(30, 60, 140)}, {0.35, Rgb(90, 140, 220)}, {1, Rgb(25, 50, 120)}});
    cairo_move_to(c.Cr(), 28, 72);
    cairo_line_to(c.Cr(), 52, 72);
    cairo_curve_to(c.Cr(), 50, 90, 74, 104, 70, 130);
    cairo_curve_to(c.Cr(), 68, 146, 56, 154, 40, 154);
    cairo_curve_to(c.Cr(), 24, 154, 12, 146, 10, 130);
    cairo_curve_to(c.Cr(), 6, 104, 30, 90, 28, 72);
    cairo_close_path(c.Cr());
    c.FillAndOutline(Rgb(20, 35, 80), 1.5);
    c.FillEllipse(40, 72, 13, 4, Rgb(60, 100, 180), Rgb(20, 35, 80), 1.2);
    c.Line(20, 112, 60, 112, 3, Rgb(250, 220, 120));
    c.Line(17, 124, 63, 124, 2, Rgb(250, 220, 120));
    c.Line(22, 100, 19, 132, 3, Rgb(255, 255, 255, 90));
}

void Glue(CairoCanvas& c)
{
    // A squeezed tube standing on its cap.
    cairo_move_to(c.Cr(), 6, 8);
    cairo_line_to(c.Cr(), 28, 8);
    cairo_line_to(c.Cr(), 25, 50);
    cairo_line_to(c.Cr(), 9, 50);
    cairo_close_path(c.Cr());
    c.LinearGradient(6, 0, 28, 0, {{0, Rgb(210, 210, 215)}, {0.4, Rgb(255, 255, 255)}, {1, Rgb(190, 190, 200)}});
    c.FillAndOutline(Rgb(110, 110, 120), 1.2);
    c.FillRect(5, 5, 24, 5, Rgb(180, 180, 190));
    for (double x = 7; x < 28; x += 3)
        c.Line(x, 5, x, 10, 0.8, Rgb(120, 120, 130));
    c.FillRect(9, 20, 16, 18, Rgb(250, 210, 40));
    c.Save();
    // Moving the origin and turning by -90 degrees makes the word read upwards along the tube.
    // Restore drops both again, so the cap below is drawn upright.
    cairo_translate(c.Cr(), 19.5, 36);
    cairo_rotate(c.Cr(), -M_PI / 2);
    c.Text(0, 0, "GLUE", 7, Rgb(200, 30, 30), true);
    c.Restore();
    c.FillRect(12, 50, 10, 4, Rgb(200, 200, 205));
    c.FillRoundedRect(10, 54, 14, 14, 3, Rgb(220, 40, 40), Rgb(120, 20, 20), 1.2);
}

// The dry and the wet bed share this drawing, built from the back forwards: headboard, frame,
// mattress, blanket, pillow. Changing the order would, for example, let the blanket cover the
// pillow.
void BedBody(CairoCanvas& c)
{
    const Colour wood = Rgb(140, 85, 45);
    paint::FloorShadow(c, 165, 200, 160, 12);
    // Headboard.
    c.FillRoundedRect(14, 0, 302, 120, 30, wood, wood.Shade(0.55), 2);
    paint::WoodGrain(c, 24, 10, 282, 100, wood, 31, false);
    c.FillRoundedRect(34, 18, 262, 80, 20, wood.Shade(1.12), wood.Shade(0.6), 1.5);
    // Legs and frame.
    c.FillRect(18, 150, 16, 56, wood.Shade(0.7));
    c.FillRect(296, 150, 16, 56, wood.Shade(0.7));
    c.FillRect(14, 150, 302, 30, wood.Shade(0.9));
    // Mattress and blanket.
    c.FillRoundedRect(20, 92, 290, 64, 12, Rgb(245, 245, 250), Rgb(170, 170, 190), 1.5);
    c.LinearGradient(0, 110, 0, 184, {{0, Rgb(90, 130, 210)}, {1, Rgb(50, 80, 160)}});
    cairo_move_to(c.Cr(), 96, 108);
    cairo_curve_to(c.Cr(), 180, 100, 260, 104, 312, 110);
    cairo_line_to(c.Cr(), 318, 182);
    cairo_line_to(c.Cr(), 88, 182);
    cairo_close_path(c.Cr());
    c.FillAndOutline(Rgb(35, 55, 120), 1.5);
    c.Line(96, 118, 312, 120, 6, Rgb(240, 240, 255));
    for (double x = 130; x < 310; x += 46)
        c.FillCircle(x, 150, 6, Rgb(250, 220, 100));
    // Pillow.
    c.FillRoundedRect(28, 84, 76, 40, 16, Rgb(255, 255, 255), Rgb(170, 170, 190), 1.5);
    c.Line(40, 104, 90, 104, 1, Rgb(200, 200, 215));
}

void Bed(CairoCanvas& c)
{
    BedBody(c);
}

void BedWet(CairoCanvas& c)
{
    BedBody(c);
    // Dark wet patches and drips down the blanket.
    c.Save();
    // The wet colours are translucent, so the blanket and its dots stay visible through the
    // patches.
    c.FillEllipse(190, 140, 70, 20, Rgb(20, 40, 100, 150));
    c.FillEllipse(90, 106, 26, 10, Rgb(120, 140, 170, 160));
    for (double x : {150.0, 200.0, 240.0})
    {
        c.FillRoundedRect(x, 150, 8, 36, 4, Rgb(120, 180, 250, 200));
        c.FillCircle(x + 4, 194, 5, Rgb(120, 180, 250, 200));
    }
    c.FillEllipse(200, 204, 60, 5, Rgb(100, 160, 240, 150));
    c.Restore();
}

// Draws both states. Looks binds the flag through kit::InState, since its function pointer has no
// room for a second parameter.
void WardrobeBody(CairoCanvas& c, bool ajar)
{
    const Colour wood = Rgb(125, 75, 40);
    paint::FloorShadow(c, 105, 332, 100, 10);
    c.FillRect(10, 20, 190, 304, wood);
    paint::WoodGrain(c, 10, 20, 190, 304, wood, 41);
    // Cornice and feet.
    c.FillRect(2, 6, 206, 18, wood.Shade(1.15));
    c.FillRect(0, 0, 210, 8, wood.Shade(0.8));
    c.FillRect(14, 322, 20, 14, wood.Shade(0.6));
    c.FillRect(176, 322, 20, 14, wood.Shade(0.6));
    c.Source(wood.Shade(0.55));
    c.RectPath(10, 20, 190, 304);
    c.Stroke(2);
    // Two doors with panels.
    for (int side = 0; side < 2; ++side)
    {
        double x = side == 0 ? 18 : 107;
        if (ajar && side == 1)
        {
            // The right door stands a little open: dark inside, eyes peeping.
            c.FillRect(107, 30, 86, 284, Rgb(25, 15, 10));
            // The eyes go on top of the darkness and before the open leaf, which then hides
            // whatever of the inside it overlaps. The continue below skips the closed door for
            // this side.
            kit::PeepingEyes(c, 124, 150, 14, 5, 1);
            c.FillPolygon({{135, 30}, {205, 22}, {205, 322}, {135, 314}}, wood.Shade(1.1), wood.Shade(0.55), 1.5);
            c.FillPolygon({{147, 54}, {195, 48}, {195, 150}, {147, 154}}, wood.Shade(0.95));
            c.FillPolygon({{147, 186}, {195, 184}, {195, 290}, {147, 292}}, wood.Shade(0.95));
            continue;
        }
        c.FillRect(x, 30, 85, 284, wood.Shade(1.05));
        c.Source(wood.Shade(0.6));
        c.RectPath(x, 30, 85, 284);
        c.Stroke(1.5);
        c.FillRect(x + 12, 48, 61, 110, wood.Shade(0.92));
        c.FillRect(x + 12, 182, 61, 114, wood.Shade(0.92));
        c.Source(wood.Shade(1.3));
        c.RectPath(x + 12, 48, 61, 110);
        c.RectPath(x + 12, 182, 61, 114);
        c.Stroke(1);
    }
    c.FillCircle(96, 170, 4, Rgb(230, 190, 80));
    // The open leaf has swung away from the place of the right knob, so that knob is left out.
    if (!ajar)
        c.FillCircle(114, 170, 4, Rgb(230, 190, 80));
    c.FillEllipse(105, 190, 2, 4, Ink);
}

// The hall's high-backed sofa, drawn from the room's point (360, 200) on:
// its back hides the hero standing behind it, all but his shoes under the
// seat, and the top of his red cap peeps over it.
void SofaBody(CairoCanvas& c, bool hidden)
{
    c.Save();
    // Shifts the room's point (360, 200) to the picture's corner, so the numbers below can stay
    // room coordinates. The 320 by 246 picture therefore shows the room from x 360 to 680 and y
    // 200 to 446.
    cairo_translate(c.Cr(), -360, -200);
    const Colour cloth = Rgb(180, 60, 60);
    paint::FloorShadow(c, 520, 440, 140, 12);
    if (hidden)
    {
        // Has to come before the sofa's back: the cap spans y 212 to 236 and the back begins at
        // 222, so about the upper 10 units stay in sight.
        c.FillEllipse(526, 224, 20, 12, Rgb(222, 38, 38), Rgb(120, 20, 20), 1.5);
        c.FillCircle(526, 212, 3, Rgb(250, 250, 250));
    }
    c.FillRoundedRect(390, 222, 260, 148, 30, cloth.Shade(0.85), cloth.Shade(0.5), 2);
    // Buttons in the back's padding.
    for (double y : {252.0, 290.0})
        for (double x = 430; x < 620; x += 40)
            c.FillCircle(x + (y == 290 ? 20 : 0), y, 2.5, cloth.Shade(0.55));
    c.FillRoundedRect(400, 340, 240, 70, 12, cloth, cloth.Shade(0.5), 2);
    c.Line(520, 344, 520, 404, 2, cloth.Shade(0.6));
    c.FillRoundedRect(372, 320, 40, 100, 16, cloth.Shade(0.95), cloth.Shade(0.5), 2);
    c.FillRoundedRect(628, 320, 40, 100, 16, cloth.Shade(0.95), cloth.Shade(0.5), 2);
    c.FillRect(390, 420, 10, 22, Rgb(70, 45, 30));
    c.FillRect(640, 420, 10, 22, Rgb(70, 45, 30));
    c.FillRoundedRect(420, 296, 56, 46, 12, Rgb(240, 210, 120), Rgb(160, 130, 60), 1.5);
    c.Restore();
}

// The kitchen's pantry: a narrow door in the back wall with jars painted on
// its sign; hidden, it stands ajar over shelves of jars and a pair of eyes.
void PantryBody(CairoCanvas& c, bool ajar)
{
    const Colour wood = Rgb(150, 100, 55);
    // The frame, and the threshold stone a little narrower than it.
    c.FillRect(0, 0, 80, 196, wood.Shade(0.7));
    c.FillRect(3, 196, 74, 8, Rgb(150, 140, 125));
    if (ajar)
    {
        c.FillRect(6, 6, 68, 190, Rgb(30, 20, 14));
        // The jars are 14 high and stand on their shelf, for example from y 76 to 90 on the middle
        // one. The eyes below, at y 70, look out above those.
        for (double y : {40.0, 90.0, 140.0})
        {
            c.FillRect(30, y, 44, 4, wood.Shade(0.5));
            for (double x : {36.0, 52.0, 66.0})
                c.FillRoundedRect(x - 5, y - 14, 10, 14, 3, x == 52 ? Rgb(200, 60, 60) : Rgb(230, 150, 40));
        }
        kit::PeepingEyes(c, 40, 70, 14, 5, 1);
        // The leaf swung out towards the room.
        c.FillPolygon({{6, 6}, {26, 0}, {26, 204}, {6, 196}}, wood.Shade(1.1), wood.Shade(0.5), 1.5);
        // The open state is complete here. Going on would paint the closed door, its sign and its
        // knob over the inside.
        return;
    }
    c.FillRect(6, 6, 68, 190, wood);
    paint::WoodGrain(c, 6, 6, 68, 190, wood, 53);
    c.Source(wood.Shade(0.55));
    c.RectPath(6, 6, 68, 190);
    c.Stroke(1.5);
    c.FillRect(16, 110, 48, 74, wood.Shade(0.9));
    c.Source(wood.Shade(1.25));
    c.RectPath(16, 110, 48, 74);
    c.Stroke(1);
    // The sign: three jars on a shelf.
    c.FillRoundedRect(16, 30, 48, 40, 6, Rgb(250, 240, 210), wood.Shade(0.5), 1.5);
    c.Line(20, 62, 60, 62, 2, wood.Shade(0.5));
    for (double x : {26.0, 40.0, 54.0})
    {
        c.FillRoundedRect(x - 5, 44, 10, 17, 3, x == 40 ? Rgb(200, 60, 60) : Rgb(230, 150, 40));
        c.FillRect(x - 5, 42, 10, 4, Rgb(240, 240, 240));
    }
    c.FillCircle(64, 104, 4, Rgb(230, 190, 80));
}

// One row of the picture table: a drawing with its own units, and how ThingPictures turns it into
// files.
struct Look
{
    const char* name;
    int width, height;  // of the drawing; the picture is scaled from it
    void (*draw)(CairoCanvas&);
    bool backpack;     // also a picture for the backpack
    double scale = 1;  // fits the big furniture to the characters' size
};

// The states of one thing share size and scale. Things are drawn centred, so a differing size
// would make the thing jump when its state changes. Names become file names and must be unique.
const Look Looks[] = {
    {"fridge", 150, 300, Fridge, false, 0.733},
    {"cake_0", 110, 96, Cake<0>, false},
    {"cake_1", 110, 96, Cake<1>, false},
    {"cake_2", 110, 96, Cake<-1>, false},
    {"cake_peppered", 110, 96, CakePeppered, false},
    {"pepper", 40, 64, Pepper, true},
    {"bucket", 96, 100, Bucket, true},
    {"key", 44, 72, Key, true},
    {"telephone", 100, 78, Telephone, false},
    {"telephone_ring_0", 100, 78, TelephoneRinging<0>, false},
    {"telephone_ring_1", 100, 78, TelephoneRinging<1>, false},
    {"telephone_glued", 100, 78, TelephoneGlued, false},
    {"vase", 80, 160, Vase, false},
    {"glue", 34, 70, Glue, true},
    {"bed", 330, 210, Bed, false, 0.85},
    {"bed_wet", 330, 210, BedWet, false, 0.85},
    {"wardrobe", 210, 340, kit::InState<WardrobeBody, false>, false, 0.75},
    {"wardrobe_hidden", 210, 340, kit::InState<WardrobeBody, true>, false, 0.75},
    {"sofa", 320, 246, kit::InState<SofaBody, false>, false},
    {"sofa_hidden", 320, 246, kit::InState<SofaBody, true>, false},
    {"pantry", 80, 204, kit::InState<PantryBody, false>, false},
    {"pantry_hidden", 80, 204, kit::InState<PantryBody, true>, false},
};

}  // namespace

// Collects file paths with functions that draw on demand; nothing is drawn here. A backpack entry
// follows directly after its thing, giving 26 pictures from 22 rows, four of them marked for the
// backpack.
std::vector<Picture> ThingPictures()
{
    std::vector<Picture> pictures;
    for (const Look& look : Looks)
    {
        // Capturing the row by reference is valid because Looks has static lifetime; the functions
        // run after this loop has ended. With a local table they would refer to destroyed rows.
        pictures.push_back({std::string(ImageFolder) + look.name + ".png", [&look]
                            {
                                CairoCanvas c(static_cast<int>(std::lround(look.width * look.scale)),
                                              static_cast<int>(std::lround(look.height * look.scale)));
                                // Scaling the canvas before drawing lets each drawing keep its own
                                // units, while the size above is already in rounded pixels.
                                cairo_scale(c.Cr(), look.scale, look.scale);
                                look.draw(c);
                                return c;
                            }});
        // The backpack picture gets the unscaled size and no scale. The marked rows all have scale
        // 1.
        if (look.backpack)
            pictures.push_back({std::string(BackpackFolder) + look.name + ".png",
                                [&look] { return kit::BackpackPicture(look.width, look.height, look.draw); }});
    }
    return pictures;
}

}  // namespace tools::world_art
