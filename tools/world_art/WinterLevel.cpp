// The first level of the second season, the neighbour's winter house: the
// cellar, the entrance hall and the attic, and their things. Furniture that a
// thing stands or hangs on is drawn where that thing's file puts it.
#include <cmath>

#include "tools/world_art/RoomKit.h"

namespace tools::world_art
{
namespace
{

using namespace layout;
using namespace kit;

// Rooms and the carried snowball add "Rooms/" and "Backpack/" to this; the things hand it on as it
// is.
const char* const ImageFolder = "Season1/Levels/Level0/Image/";
const Colour Ink = Rgb(40, 30, 30);

// ---- The rooms ----

void WinterSky(CairoCanvas& c, double y0, double y1, unsigned seed)
{
    c.LinearGradient(0, y0, 0, y1, {{0, Rgb(150, 170, 200)}, {1, Rgb(225, 232, 242)}});
    // Paint covers the whole clip region, not just y0 to y1, so a caller has to clip to its window
    // first or the sky wipes out the room. The flakes are likewise strewn over the full room width
    // and show only where the clip lets them.
    cairo_paint(c.Cr());
    art::Random random(seed);
    for (int i = 0; i < 60; ++i)
        c.FillCircle(random.Uniform(0, RoomWidth), random.Uniform(y0, y1), random.Uniform(1, 2.5),
                     Rgb(255, 255, 255, 220));
}

// Snow piled on a sill or a frame's bottom edge.
void SnowOn(CairoCanvas& c, double x, double y, double w)
{
    // The heap overhangs the edge by 4 on both sides and sits 2 below y to cover the seam. Its
    // first control point is higher than the second, so the snow piles up on the left.
    cairo_move_to(c.Cr(), x - 4, y + 2);
    cairo_curve_to(c.Cr(), x + w * 0.2, y - 12, x + w * 0.6, y - 6, x + w + 4, y + 2);
    cairo_close_path(c.Cr());
    c.Source(Rgb(250, 252, 255));
    c.Fill();
}

// Paints from back to front: walls, floor, beams, then the furniture, with the lights' glow over
// what they shine on.
CairoCanvas Cellar()
{
    CairoCanvas c(RoomWidth, RoomHeight);
    Walls(c, Rgb(150, 140, 125),
          [](CairoCanvas& c)
          {
              // Rough stone blocks.
              art::Random random(101);
              // Each row starts at a random distance of up to 40 left of the wall, so the joints
              // of neighbouring rows don't line up. Step and stone width are drawn separately, so
              // stones may overlap or leave the wall's own colour showing between them.
              for (double y = 0; y < BackBottom; y += 40)
                  for (double x = BackLeft - random.Uniform(0, 40); x < BackRight; x += random.Uniform(50, 80))
                      c.FillRoundedRect(x + 2, y + 2, random.Uniform(44, 74), 36, 8,
                                        Rgb(150, 140, 125).Shade(random.Uniform(0.8, 1.1)));
          });
    // Stones on the side walls too, darker.
    for (bool left : {true, false})
    {
        // A cairo clip can only shrink until the state is restored. Without this pair the right
        // wall's clip would be cut with the left one's, and no stones would appear there.
        c.Save();
        left ? LeftWallPath(c) : RightWallPath(c);
        cairo_clip(c.Cr());
        art::Random random(left ? 103 : 105);
        // The strip of stones is BackLeft wide on both sides, which takes the side walls to be
        // equally wide. The clip trims the straight rows to the slanting wall.
        double x0 = left ? 0 : BackRight;
        for (double y = 0; y < FrontY; y += 44)
            for (double x = x0; x < x0 + BackLeft; x += 36)
                c.FillRoundedRect(x + 2, y + random.Uniform(0, 6), 32, 38, 7, Rgb(110, 102, 92).Shade(random.Uniform(0.8, 1.1)));
        c.Restore();
    }
    StoneFloor(c, Rgb(120, 115, 105), Rgb(70, 65, 60), 107);

    // Ceiling beams.
    for (double y : {0.0, 40.0})
        c.FillRect(0, y, RoomWidth, 22, Rgb(90, 60, 35));
    c.FillRect(0, 62, RoomWidth, 6, Rgb(60, 40, 25));

    // The coal chute at the top left with a little daylight and snow, and the
    // coal heap under it.
    c.FillPolygon({{140, 70}, {250, 70}, {250, 130}, {140, 130}}, Rgb(40, 35, 30));
    c.Save();
    // The opening lies 10 inside the dark frame at the sides, and clipping to it keeps WinterSky
    // from painting over the cellar. The clip is gone again before SnowOn, whose heap hangs over
    // the opening's edge.
    c.RectPath(150, 76, 90, 46);
    cairo_clip(c.Cr());
    WinterSky(c, 76, 122, 109);
    c.Restore();
    SnowOn(c, 150, 122, 90);
    c.FillPolygon({{180, 130}, {210, 130}, {320, 380}, {290, 380}}, Rgb(70, 60, 55), Rgb(40, 35, 30), 1.5);
    art::Random random(111);
    for (int i = 0; i < 90; ++i)
    {
        // Half a sine wave shapes the heap: its top is at y 446 for x 250 and 430, and at 386 in
        // the middle, x 340. Each lump lands at a random height between that top and the floor
        // line.
        double x = random.Uniform(250, 430), top = 446 - 60 * std::sin((x - 250) / 180 * M_PI);
        c.FillCircle(x, random.Uniform(top, 446), random.Uniform(5, 9), Rgb(30, 30, 35).Shade(random.Uniform(0.7, 1.6)));
    }

    // Shelves of jars by the note's wall.
    c.FillRect(130, 250, 170, 8, Rgb(110, 75, 40));
    const Colour jars[] = {Rgb(200, 60, 50), Rgb(230, 170, 40), Rgb(90, 150, 60), Rgb(150, 60, 120)};
    // Five jars share four colours, so the remainder gives the last one the first colour again.
    // They stand from y 214 to 250, exactly on the shelf's top.
    for (int i = 0; i < 5; ++i)
    {
        c.FillRoundedRect(138 + i * 32, 214, 24, 36, 5, jars[i % 4].WithAlpha(0.85), Rgb(80, 80, 80), 1);
        c.FillRect(138 + i * 32, 210, 24, 6, Rgb(200, 200, 200));
    }

    // The boiler with its glowing hatch (the neighbour stokes it).
    paint::FloorShadow(c, 690, 446, 80, 10);
    c.FillRoundedRect(620, 250, 140, 194, 16, Rgb(90, 90, 95), Rgb(40, 40, 45), 2);
    c.FillRect(670, 90, 40, 160, Rgb(80, 80, 85));
    c.FillRect(664, 86, 52, 10, Rgb(60, 60, 65));
    c.FillRoundedRect(650, 340, 80, 60, 8, Rgb(50, 50, 55));
    // The fire's gradient is centred at (690, 372) near the middle of the hatch, and the rounded
    // path limits where it shows. The grate bars come afterwards, so they stand dark against it.
    c.RadialGradient(690, 372, 4, 40, {{0, Rgb(255, 230, 120)}, {0.6, Rgb(240, 110, 30)}, {1, Rgb(120, 30, 10)}});
    c.RoundedRectPath(656, 348, 68, 46, 6);
    c.Fill();
    for (double x = 664; x < 720; x += 12)
        c.Line(x, 348, x, 394, 3, Rgb(50, 50, 55));
    c.FillEllipse(740, 290, 12, 12, Rgb(240, 240, 230), Rgb(40, 40, 45), 2);
    c.Line(740, 290, 746, 282, 2, Rgb(200, 30, 30));
    // Colours built with braces take channels from 0 to 1, unlike Rgb with its 0 to 255. This is a
    // faint orange, laid over the finished boiler so that its surroundings are tinted too.
    Glow(c, 690, 380, 220, Colour{1, 0.6, 0.2, 0.3});

    // A bare bulb.
    c.Line(480, 68, 480, 120, 2, Rgb(40, 40, 40));
    c.FillCircle(480, 128, 10, Rgb(255, 245, 190));
    Glow(c, 480, 140, 300, Colour{1, 0.95, 0.7, 0.25});
    // Comes last in all three rooms; whatever is painted after it would lie over the cut edges.
    CutEdges(c, Rgb(60, 55, 50));
    return c;
}

// The wall's pattern is painted first, then floor and door, then what stands in front of them, and
// the lamp's light over everything.
CairoCanvas Entrance()
{
    CairoCanvas c(RoomWidth, RoomHeight);
    Walls(c, Rgb(200, 215, 230),
          [](CairoCanvas& c)
          {
              // Wooden panelling below, a frieze of snowflakes above.
              Colour wood = Rgb(150, 100, 60);
              c.FillRect(BackLeft, 280, BackRight - BackLeft, 140, wood);
              paint::WoodGrain(c, BackLeft, 280, BackRight - BackLeft, 140, wood, 113);
              c.FillRect(BackLeft, 276, BackRight - BackLeft, 8, wood.Shade(1.2));
              // Three lines through one centre, 60 degrees apart, make a flake with six arms. The
              // row sits at y 50, well above the panelling that starts near 276.
              for (double x = BackLeft + 30; x < BackRight; x += 60)
                  for (int arm = 0; arm < 3; ++arm)
                  {
                      double a = arm * M_PI / 3;
                      c.Line(x - 9 * std::cos(a), 50 - 9 * std::sin(a), x + 9 * std::cos(a), 50 + 9 * std::sin(a), 2,
                             Rgb(120, 150, 200));
                  }
          });
    BoardFloor(c, Rgb(140, 95, 60), 115);
    Skirting(c, Rgb(100, 65, 40));

    // The front door in the back wall with a snowy window in it, a doormat
    // under the boots.
    c.FillRect(426, 150, 172, 272, Rgb(110, 70, 40));
    c.FillRect(436, 160, 152, 262, Rgb(150, 95, 55));
    paint::WoodGrain(c, 436, 160, 152, 262, Rgb(150, 95, 55), 117);
    c.Save();
    // Clipping uses up the path, and a stroke inside the clip would lose its outer half. That is
    // why the same rounded shape is laid again after Restore to draw the window's frame. Both
    // calls need the same numbers.
    c.RoundedRectPath(470, 180, 84, 80, 30);
    cairo_clip(c.Cr());
    WinterSky(c, 180, 260, 119);
    c.FillEllipse(512, 270, 70, 24, Rgb(250, 252, 255));
    c.Restore();
    c.Source(Rgb(90, 55, 30));
    c.RoundedRectPath(470, 180, 84, 80, 30);
    c.Stroke(5);
    c.FillCircle(570, 320, 7, Rgb(230, 190, 80));
    c.FillEllipse(420, 600, 90, 22, Rgb(120, 60, 50));
    c.FillEllipse(420, 600, 80, 17, Rgb(160, 90, 60));
    c.FillEllipse(512, 424, 76, 6, Rgb(250, 252, 255, 200));

    // The coat rack with its pegs (the hat hangs on one, at y 222).
    paint::FloorShadow(c, 240, 446, 40, 6);
    c.FillRect(234, 160, 12, 284, Rgb(100, 65, 35));
    c.FillEllipse(240, 442, 34, 8, Rgb(90, 55, 30));
    // The pegs rise from the post at y 200 to their tips at (206, 186) and (274, 186). The red
    // scarf, from x 266 to 280, hangs over the right tip.
    for (int side = -1; side <= 1; side += 2)
        c.Line(240, 200, 240 + side * 34, 186, 5, Rgb(100, 65, 35));
    c.FillCircle(240, 156, 9, Rgb(120, 80, 45));
    // A long scarf over a peg.
    c.FillRect(266, 190, 14, 130, Rgb(200, 40, 40));
    for (double y = 200; y < 320; y += 20)
        c.FillRect(266, y, 14, 8, Rgb(250, 250, 250));
    c.FillRect(210, 194, 10, 90, Rgb(60, 90, 160));

    // A bench with a snow shovel leaning on the wall.
    c.FillRect(630, 370, 70, 8, Rgb(120, 80, 45));
    c.FillRect(636, 378, 8, 66, Rgb(100, 65, 35));
    c.FillRect(686, 378, 8, 66, Rgb(100, 65, 35));
    // Painted after the bench, so the shovel stands in front of it. The blade in turn covers the
    // handle's lower end at (640, 360).
    c.Line(660, 200, 640, 360, 5, Rgb(140, 100, 60));
    c.FillPolygon({{620, 350}, {664, 356}, {656, 410}, {612, 404}}, Rgb(200, 60, 50), Rgb(120, 30, 30), 1.5);

    // A lamp.
    c.Line(512, 0, 512, 60, 2, Rgb(60, 55, 50));
    c.FillPolygon({{492, 60}, {532, 60}, {548, 92}, {476, 92}}, Rgb(240, 210, 140), Rgb(150, 120, 60), 1.5);
    Glow(c, 512, 110, 280, Colour{1, 0.95, 0.7, 0.3});
    CutEdges(c);
    return c;
}

// The walls are drawn as if they were full height; the roof slopes are laid over their upper
// corners afterwards. The windows follow, because they have to show on top of roof and wall.
CairoCanvas Attic()
{
    CairoCanvas c(RoomWidth, RoomHeight);
    Walls(c, Rgb(170, 130, 90),
          [](CairoCanvas& c)
          {
              // Board walls.
              art::Random random(121);
              // Boards are 33 wide at steps of 34, so a thin line of the wall's colour separates
              // them. Adding x to the grain's number gives neighbouring boards different grain.
              for (double x = BackLeft; x < BackRight; x += 34)
              {
                  Colour board = Rgb(170, 130, 90).Shade(random.Uniform(0.85, 1.05));
                  c.FillRect(x, 0, 33, BackBottom, board);
                  paint::WoodGrain(c, x, 0, 33, BackBottom, board, 123 + unsigned(x));
              }
          });
    BoardFloor(c, Rgb(150, 110, 75), 125);

    // The roof slopes down on both sides over the walls.
    c.FillPolygon({{0, 0}, {420, 0}, {0, 330}}, Rgb(100, 70, 45));
    c.FillPolygon({{RoomWidth, 0}, {600, 0}, {RoomWidth, 330}}, Rgb(95, 66, 42));
    // Four rafters, at t 0.15, 0.37, 0.59 and 0.81, run parallel to the slope's lower edge. The
    // first goes from (63, 0) to (0, 49.5); the beams drawn after the loop mark the edge itself.
    for (double t = 0.15; t < 1; t += 0.22)
    {
        c.Line(420 * t, 0, 0, 330 * t, 10, Rgb(80, 52, 32));
        c.Line(RoomWidth - 420 * t, 0, RoomWidth, 330 * t, 10, Rgb(76, 50, 30));
    }
    c.Line(0, 330, 420, 0, 14, Rgb(70, 45, 28));
    c.Line(RoomWidth, 330, 600, 0, 14, Rgb(70, 45, 28));
    c.FillRect(0, 0, RoomWidth, 16, Rgb(70, 45, 28));

    // The roof window, open, with snow blowing in above the snow heap.
    Window(c, 240, 60, 120, 110, Rgb(120, 90, 60),
           [&c]
           {
               // The sky paints everything inside the clip, so this view depends on being drawn
               // with the clip set to the window's opening. The snow bank is centred at y 178,
               // below the opening's end at 170, so just its top shows.
               WinterSky(c, 60, 170, 127);
               c.FillEllipse(300, 178, 90, 20, Rgb(250, 252, 255));
           });
    SnowOn(c, 228, 190, 144);
    art::Random flakes(129);
    for (int i = 0; i < 30; ++i)
        c.FillCircle(flakes.Uniform(250, 360), flakes.Uniform(200, 400), flakes.Uniform(1.5, 3), Rgb(255, 255, 255, 230));

    // The round gable window the telescope points at.
    c.FillCircle(810, 170, 58, Rgb(110, 80, 50));
    c.Save();
    // The clip circle is 10 smaller than the disc painted before it, which leaves a ring as the
    // frame. The cross bars are drawn after Restore and span the opening from edge to edge, 810
    // and 170 plus and minus 48.
    cairo_arc(c.Cr(), 810, 170, 48, 0, 2 * M_PI);
    cairo_clip(c.Cr());
    c.LinearGradient(0, 122, 0, 218, {{0, Rgb(40, 50, 100)}, {1, Rgb(110, 120, 170)}});
    cairo_paint(c.Cr());
    c.FillCircle(790, 150, 12, Rgb(250, 245, 210));
    // The stars are scattered without a random generator: the remainder folds multiples of 23 into
    // 0 to 50, so the first four sit at y 130, 153, 176 and 149.
    for (int i = 0; i < 8; ++i)
        c.FillCircle(770 + i * 11, 130 + std::fmod(i * 23.0, 50), 1.5, Rgb(255, 255, 230));
    c.FillEllipse(810, 220, 60, 16, Rgb(240, 245, 255));
    c.Restore();
    c.Line(762, 170, 858, 170, 5, Rgb(110, 80, 50));
    c.Line(810, 122, 810, 218, 5, Rgb(110, 80, 50));

    // An old trunk and boxes of decorations on the left, cobwebs.
    paint::FloorShadow(c, 170, 450, 60, 8);
    c.FillRoundedRect(110, 370, 130, 76, 8, Rgb(120, 60, 40), Rgb(60, 30, 20), 2);
    c.FillRect(110, 390, 130, 8, Rgb(170, 150, 90));
    c.FillRect(166, 396, 16, 20, Rgb(200, 170, 80));
    OutlinedRect(c, 480, 380, 70, 60, Rgb(200, 160, 105), Rgb(120, 90, 55), 1.5);
    c.FillCircle(500, 378, 9, Rgb(220, 40, 40));
    c.FillCircle(522, 374, 9, Rgb(240, 200, 40));
    c.Source(Rgb(230, 230, 230, 150));
    // Quarter circles round (110, 0), from pointing right to pointing down, with radii 14, 28, 42
    // and 56. Each is stroked by itself, otherwise cairo would join them with straight lines.
    for (double r = 14; r < 60; r += 14)
    {
        cairo_arc(c.Cr(), 110, 0, r, 0, M_PI / 2);
        c.Stroke(1);
    }
    Glow(c, 300, 250, 260, Colour{0.9, 0.95, 1, 0.2});
    CutEdges(c);
    return c;
}

// ---- The things ----

void Note(CairoCanvas& c)
{
    // The note's shadow: the same size as the sheet, shifted by 4 both ways and mostly
    // transparent.
    c.FillRect(8, 10, 56, 76, Rgb(0, 0, 0, 50));
    OutlinedRect(c, 4, 6, 56, 76, Rgb(250, 245, 220), Rgb(170, 160, 130), 1);
    for (double y = 22; y < 78; y += 9)
        c.Line(10, y, 52, y, 1.2, Rgb(70, 80, 150));
    c.Text(32, 18, "TO DO", 9, Rgb(180, 30, 30), true, 0.5);
    c.FillCircle(32, 8, 4, Rgb(200, 40, 40));
}

// The sack is closed first, then tied and lettered; the dust comes near the end so that it lies
// over the neck. Its puffs are centred between y 4 and 22, above the tie at 32.
void Soot(CairoCanvas& c)
{
    paint::FloorShadow(c, 35, 74, 30, 5);
    // A light sack tied at the neck, marked, with black dust puffing out: it
    // stands out on the dark cellar floor and in a dark backpack slot.
    cairo_move_to(c.Cr(), 20, 30);
    cairo_curve_to(c.Cr(), 0, 50, 4, 76, 35, 76);
    cairo_curve_to(c.Cr(), 66, 76, 70, 50, 50, 30);
    cairo_close_path(c.Cr());
    c.Source(Rgb(226, 204, 160));
    c.FillAndOutline(Rgb(70, 55, 35), 2);
    c.FillEllipse(35, 26, 16, 6, Rgb(205, 182, 138), Rgb(70, 55, 35), 1.5);
    c.Line(22, 32, 48, 32, 3, Rgb(150, 60, 40));
    c.Text(35, 62, "SOOT", 12, Rgb(25, 25, 25), true, 0.5);
    art::Random random(131);
    for (int i = 0; i < 20; ++i)
        c.FillCircle(35 + random.Uniform(-14, 14), random.Uniform(4, 22), random.Uniform(2, 5), Rgb(20, 20, 20, 210));
    c.FillEllipse(42, 44, 9, 5, Rgb(30, 30, 30, 140));
}

void Flour(CairoCanvas& c)
{
    paint::FloorShadow(c, 45, 104, 40, 6);
    cairo_move_to(c.Cr(), 12, 30);
    cairo_curve_to(c.Cr(), 4, 60, 6, 102, 45, 104);
    cairo_curve_to(c.Cr(), 84, 102, 86, 60, 78, 30);
    cairo_close_path(c.Cr());
    c.Source(Rgb(235, 225, 200));
    c.FillAndOutline(Rgb(150, 130, 100), 1.5);
    // The mouth spans x 12 to 78, the same as the sack's upper corners, and hides the straight
    // edge that closes the path. The scoop is drawn later so that it seems to stick in the flour.
    c.FillEllipse(45, 30, 33, 9, Rgb(250, 250, 250), Rgb(150, 130, 100), 1.2);
    c.Text(45, 74, "FLOUR", 12, Rgb(60, 90, 160), true, 0.5);
    // The scoop stuck in it.
    c.Line(52, 28, 72, 4, 4, Rgb(150, 150, 160));
    c.FillEllipse(50, 30, 10, 5, Rgb(190, 190, 200), Rgb(100, 100, 110), 1);
}

// InState binds the flag for the two barrel pictures. The cap has to come before the barrel and
// the eye after it: the first is partly covered by the rim, while the second must lie over the
// staves.
void BarrelBody(CairoCanvas& c, bool hidden)
{
    const Colour wood = Rgb(140, 90, 50);
    paint::FloorShadow(c, 65, 184, 62, 7);
    if (hidden)
    {
        // The hero's cap shows over the rim.
        c.FillEllipse(70, 16, 22, 12, Rgb(210, 40, 40));
        c.FillRect(70, 18, 26, 5, Rgb(170, 30, 30));
    }
    c.LinearGradient(8, 0, 122, 0, {{0, wood.Shade(0.7)}, {0.4, wood.Shade(1.15)}, {1, wood.Shade(0.7)}});
    cairo_move_to(c.Cr(), 16, 20);
    cairo_curve_to(c.Cr(), 0, 80, 0, 130, 16, 184);
    cairo_line_to(c.Cr(), 114, 184);
    cairo_curve_to(c.Cr(), 130, 130, 130, 80, 114, 20);
    cairo_close_path(c.Cr());
    c.FillAndOutline(wood.Shade(0.5), 2);
    // The staves spread slightly towards the bottom, by a twentieth of their distance from the
    // middle at x 65. The one starting at x 30 ends at 28.25.
    for (double x = 30; x < 110; x += 16)
        c.Line(x, 22, x + (x - 65) * 0.05, 182, 1.2, wood.Shade(0.6));
    for (double y : {40.0, 100.0, 164.0})
        c.Line(4, y, 126, y, 6, Rgb(90, 90, 95));
    c.FillEllipse(65, 20, 49, 10, wood.Shade(0.9), wood.Shade(0.5), 1.5);
    c.FillEllipse(65, 20, 40, 7, Rgb(180, 190, 120));
    if (hidden)
    {
        c.FillEllipse(124, 120, 5, 4, Rgb(255, 255, 255));
        c.FillCircle(124, 121, 2, Ink);
    }
}

// The x is the left edge of the shaft; the foot reaches from x - 4 to x + 40. Snow goes on last so
// that it covers the dark opening.
void OneBoot(CairoCanvas& c, double x, bool snow)
{
    const Colour felt = Rgb(110, 110, 120);
    c.FillRoundedRect(x, 10, 30, 50, 8, felt, felt.Shade(0.6), 1.5);
    c.FillRoundedRect(x - 4, 48, 44, 16, 8, felt.Shade(0.9), felt.Shade(0.6), 1.5);
    c.FillEllipse(x + 15, 10, 15, 5, felt.Shade(0.5));
    c.FillRect(x + 2, 50, 26, 3, Rgb(200, 60, 50));
    if (snow)
    {
        c.FillEllipse(x + 15, 8, 16, 8, Rgb(250, 252, 255), Rgb(180, 190, 210), 1);
        c.FillCircle(x + 9, 3, 4, Rgb(250, 252, 255));
    }
}

// Just the right boot is filled with snow. The feet span x 10 to 54 and 52 to 96, so the boots
// touch and still fit the 100 wide picture.
void BootsBody(CairoCanvas& c, bool snow)
{
    paint::FloorShadow(c, 50, 66, 46, 6);
    OneBoot(c, 14, false);
    OneBoot(c, 56, snow);
}

// The plain and the floury hat share this drawing and the generator's constant seed, so they
// differ by the flour alone.
void HatBody(CairoCanvas& c, bool flour)
{
    const Colour fur = Rgb(120, 80, 50);
    c.FillEllipse(45, 26, 34, 20, fur, fur.Shade(0.6), 1.5);
    art::Random random(133);
    for (int i = 0; i < 60; ++i)
    {
        // Tufts fall in an ellipse of 30 by 17, which leaves room for their own radius inside the
        // hat's 34 by 20. The uniform r makes them denser in the middle.
        double a = random.Uniform(0, 2 * M_PI), r = random.Uniform(0, 1);
        c.FillCircle(45 + 30 * r * std::cos(a), 26 + 17 * r * std::sin(a), 1.5, fur.Shade(random.Uniform(0.7, 1.3)));
    }
    // Ear flaps tied up, and the peg it hangs on.
    c.FillEllipse(14, 36, 10, 14, fur.Shade(0.9), fur.Shade(0.6), 1.2);
    c.FillEllipse(76, 36, 10, 14, fur.Shade(0.9), fur.Shade(0.6), 1.2);
    c.Line(14, 48, 76, 48, 1.5, Rgb(60, 40, 30));
    // The flour takes its random numbers after the fur loop has finished. Drawing it earlier would
    // shift the sequence and give the floury hat different fur from the plain one.
    if (flour)
    {
        c.FillEllipse(45, 14, 22, 8, Rgb(250, 250, 245));
        for (int i = 0; i < 30; ++i)
            c.FillCircle(random.Uniform(20, 70), random.Uniform(8, 40), random.Uniform(1, 2.5), Rgb(255, 255, 250));
    }
}

// Body first, then the doors one by one, then knobs and snowflakes. When hidden is set, the right
// door's panels, knob and flake are left out, and an open leaf stands in their place.
void CupboardBody(CairoCanvas& c, bool hidden)
{
    const Colour green = Rgb(90, 130, 120);
    paint::FloorShadow(c, 75, 244, 72, 6);
    OutlinedRect(c, 8, 14, 134, 228, green, green.Shade(0.55), 2);
    c.FillRect(2, 4, 146, 14, green.Shade(1.15));
    c.FillRect(12, 238, 16, 8, green.Shade(0.5));
    c.FillRect(122, 238, 16, 8, green.Shade(0.5));
    for (int side = 0; side < 2; ++side)
    {
        double x = side == 0 ? 14 : 77;
        if (hidden && side == 1)
        {
            // The right door ajar: coats inside and eyes among them.
            c.FillRect(77, 22, 59, 212, Rgb(30, 25, 20));
            c.FillRect(80, 30, 22, 150, Rgb(120, 60, 40));
            c.FillRect(104, 30, 26, 160, Rgb(60, 70, 110));
            // The order matters: darkness, coats, eyes, then the leaf over them. The leaf's outer
            // edge is taller than its inner one, which makes it seem to come towards the room.
            PeepingEyes(c, 104, 110, 12, 4, 0);
            c.FillPolygon({{118, 22}, {150, 14}, {150, 242}, {118, 234}}, green.Shade(1.1), green.Shade(0.55), 1.5);
            continue;
        }
        c.Source(green.Shade(0.6));
        c.RectPath(x, 22, 59, 212);
        c.Stroke(1.5);
        c.FillRect(x + 10, 36, 39, 80, green.Shade(0.92));
        c.FillRect(x + 10, 134, 39, 86, green.Shade(0.92));
    }
    c.FillCircle(68, 130, 4, Rgb(230, 190, 80));
    if (!hidden)
        c.FillCircle(82, 130, 4, Rgb(230, 190, 80));
    // A snowflake painted on each door.
    for (double x : {43.5, 106.5})
    {
        // The open door has no flat front for its flake. The two centres, 43.5 and 106.5, are the
        // middles of the doors (14 + 59 / 2 and 77 + 59 / 2).
        if (hidden && x > 100)
            continue;
        for (int arm = 0; arm < 3; ++arm)
        {
            double a = arm * M_PI / 3;
            c.Line(x - 10 * std::cos(a), 76 - 10 * std::sin(a), x + 10 * std::cos(a), 76 + 10 * std::sin(a), 2,
                   Rgb(240, 245, 255));
        }
    }
}

// The heap is the same in each frame; the five flakes drop by 6 per frame, and the remainder of 22
// brings them back to the top. The third flake is at y 18 in frame 0, then 24 wraps to 2, then 8.
template <int Frame>
void Snow(CairoCanvas& c)
{
    cairo_move_to(c.Cr(), 4, 54);
    cairo_curve_to(c.Cr(), 20, 20, 50, 10, 70, 14);
    cairo_curve_to(c.Cr(), 96, 18, 120, 36, 126, 54);
    cairo_close_path(c.Cr());
    c.LinearGradient(0, 10, 0, 54, {{0, Rgb(255, 255, 255)}, {1, Rgb(200, 215, 235)}});
    c.FillAndOutline(Rgb(170, 185, 210), 1.2);
    c.FillEllipse(50, 30, 20, 5, Rgb(255, 255, 255, 200));
    // A few falling flakes, moving frame by frame.
    for (int i = 0; i < 5; ++i)
        c.FillCircle(20 + i * 22, std::fmod(4 + i * 7 + Frame * 6, 22), 2, Rgb(255, 255, 255));
}

// A snowball with a cold blue shadow and a dark rim, so that it reads as a
// ball in a dark backpack slot.
void Snowball(CairoCanvas& c)
{
    // The gradient's centre lies up and to the left of the ball's centre at (30, 30), so the light
    // seems to come from there and the far rim turns blue.
    c.RadialGradient(24, 22, 2, 30, {{0, Rgb(255, 255, 255)}, {0.6, Rgb(215, 228, 245)}, {1, Rgb(120, 150, 200)}});
    c.EllipsePath(30, 30, 23, 23);
    c.FillAndOutline(Rgb(40, 70, 120), 2.5);
    c.FillCircle(21, 21, 5, Rgb(255, 255, 255));
    for (auto [x, y] : {std::pair{40.0, 18.0}, std::pair{36.0, 40.0}, std::pair{20.0, 36.0}})
        c.FillCircle(x, y, 1.8, Rgb(90, 130, 190));
}

// The clean and the sooty telescope share this drawing. Stand and tube meet near (62, 110), and
// the tube is drawn later, over the tripod's head.
void TelescopeBody(CairoCanvas& c, bool sooty)
{
    const Colour brass = Rgb(200, 160, 70), dark = Rgb(110, 80, 30);
    paint::FloorShadow(c, 62, 204, 46, 6);
    // The tripod.
    c.Line(62, 110, 20, 204, 5, Rgb(100, 70, 40));
    c.Line(62, 110, 104, 204, 5, Rgb(100, 70, 40));
    c.Line(62, 110, 66, 204, 5, Rgb(90, 60, 35));
    c.FillCircle(62, 110, 8, dark);
    // The tube, pointing up to the right at the gable window.
    c.Save();
    // Moving first and turning second makes the tube turn about (62, 100); in the other order that
    // point itself would be turned away. The angle is about 31.5 degrees, and being negative it
    // lifts the right end.
    cairo_translate(c.Cr(), 62, 100);
    cairo_rotate(c.Cr(), -0.55);
    c.LinearGradient(0, -14, 0, 14, {{0, brass.Shade(1.3)}, {0.5, brass}, {1, brass.Shade(0.6)}});
    c.RectPath(-46, -10, 100, 20);
    c.FillAndOutline(dark, 1.5);
    OutlinedRect(c, 54, -14, 18, 28, brass.Shade(0.9), dark, 1.5);
    OutlinedRect(c, -60, -6, 16, 12, brass.Shade(0.8), dark, 1.2);
    c.FillRect(-8, -11, 4, 22, dark);
    // The eyepiece; soot smeared round it.
    c.FillEllipse(-62, 0, 4, 7, Rgb(30, 30, 30));
    // The smears use the tube's own turned coordinates, so they have to be drawn before Restore to
    // stay on the eyepiece at the left end.
    if (sooty)
    {
        c.FillEllipse(-60, 0, 12, 13, Rgb(20, 20, 20, 220));
        c.FillEllipse(-52, 4, 7, 5, Rgb(20, 20, 20, 180));
    }
    c.Restore();
}

}  // namespace

// Gathers the level's pictures in order: the three rooms, the things with their states, and the
// carried snowball. The rooms are listed as functions, so listing them doesn't draw them.
std::vector<Picture> WinterLevelPictures()
{
    std::string folder = ImageFolder;
    std::vector<Picture> pictures = {
        {folder + "Rooms/cellar.png", Cellar},
        {folder + "Rooms/entrance.png", Entrance},
        {folder + "Rooms/attic.png", Attic},
    };
    // The loop variable is a non-const reference so that each entry can be moved out of the
    // temporary list, which lives until the loop ends. Rows without a fifth value take its
    // default; soot and flour set it.
    for (Picture& picture : ThingLookPictures(folder, {
                                                          {"note", 70, 90, Note},
                                                          {"soot", 70, 80, Soot, true},
                                                          {"flour", 90, 110, Flour, true},
                                                          {"barrel", 130, 190, InState<BarrelBody, false>},
                                                          {"barrel_hidden", 130, 190, InState<BarrelBody, true>},
                                                          {"boots", 100, 72, InState<BootsBody, false>},
                                                          {"boots_snow", 100, 72, InState<BootsBody, true>},
                                                          {"hat", 90, 56, InState<HatBody, false>},
                                                          {"hat_flour", 90, 56, InState<HatBody, true>},
                                                          {"cupboard", 150, 248, InState<CupboardBody, false>},
                                                          {"cupboard_hidden", 150, 248, InState<CupboardBody, true>},
                                                          {"snow_0", 130, 56, Snow<0>},
                                                          {"snow_1", 130, 56, Snow<1>},
                                                          {"snow_2", 130, 56, Snow<2>},
                                                          {"telescope", 120, 210, InState<TelescopeBody, false>},
                                                          {"telescope_sooty", 120, 210, InState<TelescopeBody, true>},
                                                      }))
        pictures.push_back(std::move(picture));
    // What the hero carries from the heap of snow: a snowball.
    pictures.push_back({folder + "Backpack/snow.png", []
                        {
                            CairoCanvas c(60, 60);
                            // A soft pale halo behind the ball, fading from alpha 0.45 near the
                            // centre to nothing at radius 28. Cairo extends the last stop
                            // outwards, so the corners stay transparent though the whole canvas is
                            // painted.
                            c.RadialGradient(30, 30, 4, 28, {{0, Colour{1, 1, 0.9, 0.45}}, {1, Colour{1, 1, 0.9, 0}}});
                            cairo_paint(c.Cr());
                            Snowball(c);
                            return c;
                        }});
    return pictures;
}

}  // namespace tools::world_art
