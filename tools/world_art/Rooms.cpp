// The rooms of the demo level: the three pieces of the level's background.
#include <cmath>

#include "tools/world_art/Layout.h"
#include "tools/world_art/Perspective.h"
#include "tools/world_art/RoomKit.h"
#include "tools/world_art/WorldArt.h"

namespace tools::world_art
{
namespace
{

using namespace layout;
using art::Points;

const char* const ImageFolder = "Season0/Levels/Level0/Image/Rooms/";

// Floor boards running into the room, with staggered joints.
void BoardFloor(CairoCanvas& c, const Colour& wood, unsigned seed)
{
    // kit::BoardFloor draws the same boards and differs in the shadow alone: here it falls to 0.08
    // at 40% of the way forward, there to 0.0875 at 45%. The clip must be set before Boards, which
    // paints all of it.
    art::Random random(seed);
    c.Save();
    ClipToFloor(c);
    kit::Boards(c, wood, random);
    // Light from the window side, darker at the back.
    c.LinearGradient(0, BackBottom, 0, RoomHeight,
                     {{0, Colour{0, 0, 0, 0.35}}, {0.4, Colour{0, 0, 0, 0.08}}, {1, Colour{0, 0, 0, 0.0}}});
    cairo_paint(c.Cr());
    c.Restore();
}

// Square floor tiles in a checker.
void TileFloor(CairoCanvas& c, const Colour& a, const Colour& b)
{
    c.Save();
    ClipToFloor(c);
    const double step = 90;
    // A row is 1.6 floor rows deep and ends where the next begins, so no gap opens between them.
    // The loop stops at the first row past the front edge.
    for (int n = 0; n < 14; ++n)
    {
        double y0 = FloorRowY(n * 1.6), y1 = FloorRowY((n + 1) * 1.6);
        if (y0 > RoomHeight)
            break;
        int column = 0;
        // Fourteen tiles of 90 lie left of the picture, so a seam meets the front edge at x = 0.
        // Towards the back, tiles from this margin come into view.
        for (double front = -1260; front < RoomWidth + 1260; front += step, ++column)
        {
            // Counting the columns afresh in each row makes the colours swap: row 0 starts with 0
            // + 0, even, so b; row 1 with 0 + 1, odd, so a.
            const Colour& colour = ((column + n) % 2) ? a : b;
            c.FillPolygon({{DepthLineX(front, y0), y0},
                           {DepthLineX(front + step, y0), y0},
                           {DepthLineX(front + step, y1), y1},
                           {DepthLineX(front, y1), y1}},
                          colour, a.Shade(0.55), 0.8);
        }
    }
    c.LinearGradient(0, BackBottom, 0, RoomHeight,
                     {{0, Colour{0, 0, 0, 0.3}}, {0.5, Colour{0, 0, 0, 0.05}}, {1, Colour{0, 0, 0, 0}}});
    cairo_paint(c.Cr());
    c.Restore();
}

// One room's wall colours and pattern. The rooms fill it by position, and as paint and skirting
// have the same type, swapping them would still compile.
struct WallLook
{
    Colour paint;
    Colour skirting;
    // Draws the back wall's pattern (clipped to the back wall).
    std::function<void(CairoCanvas&)> pattern;
};

// Walls, skirting, cornice and the thick edge of the wall between rooms.
void Shell(CairoCanvas& c, const WallLook& look)
{
    // The walls go first, as the cornice and skirting are laid over them. The room's pattern runs
    // inside this call.
    kit::Walls(c, look.paint, look.pattern);

    // Cornice along the top.
    c.FillRect(BackLeft, 0, BackRight - BackLeft, 20, Colour::Rgb(245, 240, 228));
    c.FillRect(BackLeft, 20, BackRight - BackLeft, 4, Colour::Rgb(190, 182, 168));
    // The cornice is 24 pixels deep on the back wall and 36 at the picture's edge, which makes it
    // come towards the viewer.
    c.FillPolygon({{0, 0}, {BackLeft, 0}, {BackLeft, 24}, {0, 36}}, Colour::Rgb(220, 214, 200));
    c.FillPolygon({{RoomWidth, 0}, {BackRight, 0}, {BackRight, 24}, {RoomWidth, 36}}, Colour::Rgb(210, 204, 190));

    kit::Skirting(c, look.skirting);
    // The cut wall between this room and the next one.
    kit::CutEdges(c);
}

// A window with its frame, sky, panes and sill; curtains are the room's own.
void Window(CairoCanvas& c, double x, double y, double w, double h, const Colour& frame)
{
    c.FillRect(x - 10, y - 10, w + 20, h + 20, frame.Shade(0.8));
    c.LinearGradient(
        0, y, 0, y + h,
        {{0, Colour::Rgb(110, 170, 235)}, {0.7, Colour::Rgb(190, 225, 250)}, {1, Colour::Rgb(160, 200, 150)}});
    c.RectPath(x, y, w, h);
    c.Fill();
    // Clouds and a hedge outside.
    c.Save();
    // The opening is laid out a second time, now as a clip: the hedge circles have radius 20 and
    // are centred 6 pixels above its lower edge, so they would otherwise spill over the frame.
    c.RectPath(x, y, w, h);
    cairo_clip(c.Cr());
    Colour cloud = Colour::Rgb(255, 255, 255, 220);
    c.FillEllipse(x + w * 0.3, y + h * 0.25, 26, 10, cloud);
    c.FillEllipse(x + w * 0.38, y + h * 0.22, 18, 12, cloud);
    c.FillEllipse(x + w * 0.75, y + h * 0.4, 22, 8, cloud);
    for (double bx = x - 10; bx < x + w + 20; bx += 28)
        c.FillCircle(bx, y + h - 6, 20, Colour::Rgb(70, 130, 60));
    c.Restore();
    kit::WindowBars(c, x, y, w, h, frame);
    // Glint.
    c.Line(x + 14, y + h * 0.4, x + 34, y + 14, 3, Colour{1, 1, 1, 0.5});
    // Sill.
    c.FillRect(x - 18, y + h + 8, w + 36, 10, frame.Shade(1.1));
    c.FillRect(x - 18, y + h + 18, w + 36, 4, frame.Shade(0.7));
}

// A ceiling lamp hanging on its cord, with the light it throws.
void PendantLamp(CairoCanvas& c, double x, double cordEnd, const Colour& shade)
{
    c.Save();
    // The glow reaches 260 pixels and tints what is already there, so the rooms hang their lamp
    // last.
    c.RadialGradient(x, cordEnd + 30, 10, 260, {{0, Colour{1, 0.95, 0.75, 0.35}}, {1, Colour{1, 0.95, 0.75, 0}}});
    cairo_paint(c.Cr());
    c.Restore();
    c.Line(x, 0, x, cordEnd, 2, Colour::Rgb(60, 55, 50));
    c.FillCircle(x, cordEnd + 28, 9, Colour::Rgb(255, 250, 215));
    // Dark, light, dark across the shade makes it look round. It is laid over the bulb, whose
    // bottom is at cordEnd + 37 while the middle of the shade's curve ends at cordEnd + 34.5, so a
    // thin rim of the bulb stays visible.
    c.LinearGradient(x - 40, 0, x + 40, 0, {{0, shade.Shade(0.7)}, {0.5, shade.Shade(1.15)}, {1, shade.Shade(0.7)}});
    cairo_move_to(c.Cr(), x - 14, cordEnd);
    cairo_line_to(c.Cr(), x + 14, cordEnd);
    cairo_line_to(c.Cr(), x + 42, cordEnd + 30);
    cairo_curve_to(c.Cr(), x + 20, cordEnd + 36, x - 20, cordEnd + 36, x - 42, cordEnd + 30);
    cairo_close_path(c.Cr());
    c.FillAndOutline(shade.Shade(0.5), 1.5);
}

// A framed picture on the wall.
void WallPicture(CairoCanvas& c, double x, double y, double w, double h, const std::function<void()>& scene)
{
    c.FillRect(x - 4, y + 6, w + 8, h + 8, Colour{0, 0, 0, 0.18});
    c.FillRect(x - 10, y - 10, w + 20, h + 20, Colour::Rgb(150, 105, 45));
    c.FillRect(x - 6, y - 6, w + 12, h + 12, Colour::Rgb(205, 160, 80));
    c.Save();
    c.RectPath(x, y, w, h);
    cairo_clip(c.Cr());
    // The scene draws in room coordinates and isn't moved or scaled, so a picture hung elsewhere
    // needs its scene's numbers changed too. A cairo_paint in it fills just the opening.
    scene();
    c.Restore();
}

// A simple table against the wall: its top at topY, its legs to floorY.
void Table(CairoCanvas& c, double x0, double x1, double topY, double floorY, const Colour& wood)
{
    paint::FloorShadow(c, (x0 + x1) / 2, floorY, (x1 - x0) / 2 + 10, 10);
    for (double lx : {x0 + 10, x1 - 24})
    {
        c.FillRect(lx, topY + 10, 14, floorY - topY - 10, wood.Shade(0.7));
        // Ends 8 pixels above the floor line, so it reads as a leg standing further back.
        c.FillRect(lx + 4, topY + 10, 16, floorY - topY - 18, wood.Shade(0.55));
    }
    c.FillPolygon({{x0 + 8, topY - 14}, {x1 - 8, topY - 14}, {x1, topY}, {x0, topY}}, wood.Shade(1.1));
    c.FillRect(x0, topY, x1 - x0, 10, wood.Shade(0.8));
}

Colour Paint(int r, int g, int b, int a = 255)
{
    return Colour::Rgb(r, g, b, a);
}

CairoCanvas Kitchen()
{
    CairoCanvas c(RoomWidth, RoomHeight);
    // The pattern runs inside Shell, on the canvas handed to it; its parameter hides the outer c.
    // The tile rows start at y = 196, 216 and so on up to 296, and the stripe then covers the top
    // of the last one.
    WallLook look{Paint(246, 226, 160), Paint(190, 150, 90),
                  [](CairoCanvas& c)
                  {
                      // Tiles behind the counter and round the window.
                      for (double y = 196; y < 300; y += 20)
                          for (double x = 700; x < BackRight; x += 20)
                              c.FillRect(
                                  x + 1, y + 1, 18, 18,
                                  ((int(x / 20) + int(y / 20)) % 2) ? Paint(240, 248, 252) : Paint(150, 195, 225));
                      // A thin painted stripe.
                      c.FillRect(BackLeft, 296, BackRight - BackLeft, 6, Paint(214, 120, 70));
                  }};
    Shell(c, look);
    // The floor can follow the walls because TileFloor clips itself to the floor. The furniture
    // stands on it and so comes after it.
    TileFloor(c, Paint(238, 234, 222), Paint(70, 80, 100));

    // Window with short checked curtains over the table.
    Window(c, 480, 80, 180, 170, Paint(250, 250, 245));
    for (int side = 0; side < 2; ++side)
    {
        // The curtains are 72 wide, so each reaches 6 pixels into the window's opening, which runs
        // from x = 480 to 660.
        double cx = side == 0 ? 450 : 690;
        c.Save();
        c.RectPath(cx - 36, 62, 72, 130);
        // The last row of squares starts at 182 and would end at 194; the clip cuts it at 192,
        // where the hem is drawn.
        cairo_clip(c.Cr());
        for (double y = 62; y < 192; y += 12)
            for (double x = cx - 36; x < cx + 36; x += 12)
                c.FillRect(x, y, 12, 12, ((int(x / 12) + int(y / 12)) % 2) ? Paint(220, 60, 60) : Paint(250, 240, 240));
        c.Restore();
        c.Line(cx - 36, 192, cx + 36, 192, 3, Paint(160, 40, 40));
    }
    c.FillRect(400, 56, 340, 8, Paint(140, 100, 60));

    // Table with a cloth (the cake stands on it).
    Table(c, 460, 700, 350, 446, Paint(170, 115, 60));
    c.FillPolygon({{462, 336}, {698, 336}, {712, 352}, {708, 392}, {452, 392}, {448, 352}}, Paint(250, 250, 250));
    for (double x = 462; x < 700; x += 24)
        c.Line(x, 352, x - 4, 392, 6, Paint(120, 170, 230, 140));
    // Two chairs.
    for (double cx : {425.0, 735.0})
    {
        Colour wood = Paint(150, 95, 50);
        c.FillRect(cx - 22, 300, 8, 150, wood.Shade(0.8));
        c.FillRect(cx + 14, 300, 8, 150, wood.Shade(0.8));
        c.FillRect(cx - 22, 300, 44, 8, wood);
        c.FillRect(cx - 22, 330, 44, 6, wood);
        c.FillRect(cx - 26, 376, 52, 10, wood.Shade(1.1));
        c.FillRect(cx - 22, 386, 6, 60, wood.Shade(0.7));
        c.FillRect(cx + 16, 386, 6, 60, wood.Shade(0.7));
    }

    // Counter with a cooker, cupboards above.
    Colour unit = Paint(120, 165, 130);
    c.FillRect(760, 320, 150, 104, unit);
    // The worktop overhangs the unit by 4 pixels at each end and hides its upper edge.
    c.FillRect(756, 312, 158, 12, Paint(225, 225, 220));
    c.FillRect(770, 334, 60, 80, unit.Shade(1.1));
    c.FillRect(840, 334, 60, 80, unit.Shade(1.1));
    c.FillRect(820, 368, 4, 14, Paint(200, 200, 200));
    c.FillRect(846, 368, 4, 14, Paint(200, 200, 200));
    // Kettle on the hob.
    c.FillEllipse(880, 296, 20, 18, Paint(200, 60, 50), Paint(120, 30, 30), 1.5);
    c.Line(896, 290, 910, 280, 4, Paint(200, 60, 50));
    c.FillRect(874, 274, 12, 6, Paint(60, 40, 40));
    // Upper cupboards.
    c.FillRect(756, 70, 158, 110, unit.Shade(0.95));
    c.Source(unit.Shade(0.6));
    c.RectPath(760, 74, 72, 102);
    c.RectPath(838, 74, 72, 102);
    c.Stroke(2);
    c.FillRect(822, 150, 4, 16, Paint(230, 230, 230));
    c.FillRect(844, 150, 4, 16, Paint(230, 230, 230));

    // A wall clock, and the hook the key hangs on.
    const double clockX = 330, clockY = 100;
    c.FillCircle(clockX, clockY, 30, Paint(60, 60, 70));
    c.FillCircle(clockX, clockY, 25, Paint(252, 252, 245));
    for (int i = 0; i < 12; ++i)
    {
        // The angle runs clockwise from twelve, and y grows downwards, hence sin for x and minus
        // cos for y: i = 3 gives a quarter turn and a mark right of the centre, from x = 350 to
        // 353.
        double a = i * M_PI / 6;
        c.Line(clockX + 20 * std::sin(a), clockY - 20 * std::cos(a), clockX + 23 * std::sin(a),
               clockY - 23 * std::cos(a), 2, Paint(60, 60, 70));
    }
    c.Line(clockX, clockY, clockX, clockY - 18, 3, Paint(30, 30, 30));
    // Points about 115 degrees clockwise from twelve, just short of four.
    c.Line(clockX, clockY, clockX + 13, clockY + 6, 2.5, Paint(30, 30, 30));
    c.FillRect(373, 200, 24, 8, Paint(120, 90, 50));
    c.Line(385, 208, 385, 218, 3, Paint(90, 90, 90));

    // The shade spans x = 538 to 622, in front of the window, which therefore has to be there
    // already.
    PendantLamp(c, 580, 60, Paint(230, 90, 60));
    return c;
}

CairoCanvas Hall()
{
    CairoCanvas c(RoomWidth, RoomHeight);
    WallLook look{Paint(170, 205, 175), Paint(120, 80, 50),
                  [](CairoCanvas& c)
                  {
                      // Striped wallpaper with small flowers.
                      for (double x = BackLeft; x < BackRight; x += 40)
                      {
                          // Stripes of 16 every 40 pixels leave 24 between them, and x + 28 puts
                          // the flowers in the middle. Every other column is set 30 lower, half
                          // the distance between flowers.
                          c.FillRect(x, 0, 16, BackBottom, Paint(150, 188, 158));
                          for (double y = 40; y < 300; y += 60)
                              c.FillCircle(x + 28, y + (int(x / 40) % 2) * 30, 3, Paint(230, 200, 120));
                      }
                      // Wooden wainscot.
                      Colour wood = Paint(140, 95, 55);
                      c.FillRect(BackLeft, 300, BackRight - BackLeft, 104, wood);
                      paint::WoodGrain(c, BackLeft, 300, BackRight - BackLeft, 104, wood, 7);
                      // Panels are 76 wide every 92. The last can run up to 16 pixels past
                      // BackRight, where the back wall's clip cuts it.
                      for (double x = BackLeft + 12; x < BackRight - 60; x += 92)
                      {
                          c.Source(wood.Shade(0.7));
                          c.RectPath(x, 316, 76, 72);
                          c.Stroke(3);
                      }
                      c.FillRect(BackLeft, 296, BackRight - BackLeft, 8, wood.Shade(1.2));
                  }};
    Shell(c, look);
    BoardFloor(c, Paint(190, 140, 85), 11);

    // A rug in the middle of the floor.
    c.FillEllipse(512, 545, 280, 58, Paint(150, 40, 50));
    c.FillEllipse(512, 545, 250, 46, Paint(190, 70, 60));
    c.Source(Paint(240, 200, 120));
    c.EllipsePath(512, 545, 220, 38);
    c.Stroke(4);
    c.FillEllipse(512, 545, 70, 14, Paint(240, 200, 120));

    // A landscape picture above the sofa (a thing of the level: the hero hides
    // behind it).
    WallPicture(c, 440, 110, 160, 100,
                [&c]
                {
                    // The opening is x 440 to 600 and y 110 to 210. The gradient spans that
                    // height, and the hills are centred below it, so only their tops show.
                    c.LinearGradient(0, 110, 0, 210, {{0, Paint(120, 180, 240)}, {1, Paint(230, 240, 250)}});
                    cairo_paint(c.Cr());
                    c.FillCircle(560, 135, 12, Paint(255, 220, 90));
                    c.FillEllipse(470, 215, 90, 40, Paint(80, 150, 70));
                    c.FillEllipse(580, 220, 100, 45, Paint(60, 120, 60));
                });

    // Small table for the telephone.
    Table(c, 248, 352, 352, 446, Paint(110, 70, 40));
    c.FillRect(262, 372, 76, 8, Paint(90, 55, 30));

    // Shelf with books (the glue lies on it).
    c.FillRect(690, 248, 150, 10, Paint(120, 80, 45));
    c.FillPolygon({{700, 258}, {716, 258}, {700, 276}}, Paint(90, 60, 35));
    c.FillPolygon({{814, 258}, {830, 258}, {830, 276}}, Paint(90, 60, 35));
    const Colour books[] = {Paint(60, 90, 160), Paint(190, 150, 60), Paint(150, 50, 60), Paint(70, 130, 80)};
    double bx = 696;
    // Each book is 14 wide with 2 pixels between; the four end at x = 758 and leave the right part
    // of the shelf free. Heights alternate between 44 and 52, measured up from the shelf at 248.
    // The count must match the array.
    for (int i = 0; i < 4; ++i)
    {
        double h = 44 + (i % 2) * 8;
        c.FillRect(bx, 248 - h, 14, h, books[i]);
        c.FillRect(bx + 3, 248 - h + 8, 8, 3, Paint(240, 230, 200));
        bx += 16;
    }

    // A plant in the corner.
    paint::FloorShadow(c, 170, 450, 36, 8);
    c.FillPolygon({{146, 400}, {194, 400}, {186, 450}, {154, 450}}, Paint(190, 100, 60), Paint(120, 60, 30), 1.5);
    art::Random random(5);
    for (int i = 0; i < 9; ++i)
    {
        // With y growing downwards, minus a quarter turn points straight up, and the leaves spread
        // about 63 degrees to either side. Straight up with a length of 80 puts the leaf at (170,
        // 320).
        double a = -M_PI / 2 + random.Uniform(-1.1, 1.1);
        double len = random.Uniform(60, 110);
        double ex = 170 + len * std::cos(a), ey = 400 + len * std::sin(a);
        c.Line(170, 400, ex, ey, 3, Paint(60, 120, 50));
        c.FillEllipse(ex, ey, 14, 7, Paint(70, 150, 60));
    }

    PendantLamp(c, 512, 40, Paint(240, 220, 150));
    return c;
}

CairoCanvas Bedroom()
{
    CairoCanvas c(RoomWidth, RoomHeight);
    WallLook look{Paint(190, 190, 230), Paint(235, 235, 240),
                  [](CairoCanvas& c)
                  {
                      // Painted wall with a border of small diamonds.
                      c.FillRect(BackLeft, 250, BackRight - BackLeft, 14, Paint(150, 150, 200));
                      for (double x = BackLeft + 8; x < BackRight; x += 22)
                          c.FillPolygon({{x, 257}, {x + 6, 251}, {x + 12, 257}, {x + 6, 263}}, Paint(240, 230, 170));
                      c.FillRect(BackLeft, 264, BackRight - BackLeft, 140, Paint(170, 170, 215));
                  }};
    Shell(c, look);
    BoardFloor(c, Paint(150, 100, 70), 23);

    // Carpet by the bed.
    c.FillRoundedRect(240, 470, 380, 90, 20, Paint(90, 120, 170));
    c.Source(Paint(230, 230, 250));
    // The line is inset 12 pixels at the sides but 8 at the back and front, as the carpet lies
    // flat and is seen foreshortened.
    c.RoundedRectPath(252, 478, 356, 74, 16);
    c.Stroke(3);

    // Window with long curtains.
    Window(c, 170, 90, 130, 170, Paint(245, 245, 250));
    for (double cx : {150.0, 320.0})
    {
        // The gradient is tied to this curtain's x, so it is set again for each one. Its changes
        // of light and dark make the folds.
        c.LinearGradient(cx - 30, 0, cx + 30, 0,
                         {{0, Paint(200, 90, 120)},
                          {0.3, Paint(235, 130, 160)},
                          {0.6, Paint(200, 90, 120)},
                          {1, Paint(235, 130, 160)}});
        cairo_move_to(c.Cr(), cx - 30, 60);
        cairo_line_to(c.Cr(), cx + 30, 60);
        cairo_curve_to(c.Cr(), cx + 24, 200, cx + 36, 330, cx + 30, 400);
        cairo_line_to(c.Cr(), cx - 30, 400);
        cairo_curve_to(c.Cr(), cx - 36, 330, cx - 24, 200, cx - 30, 60);
        c.Fill();
    }
    // The rod covers the top 2 pixels of the curtains, which start at y = 60.
    c.FillRect(100, 54, 270, 8, Paint(150, 110, 70));

    // A picture above the bed: the moon over the sea.
    WallPicture(c, 330, 110, 110, 80,
                [&c]
                {
                    c.Source(Paint(30, 40, 90));
                    cairo_paint(c.Cr());
                    c.FillCircle(410, 130, 10, Paint(250, 245, 200));
                    c.FillRect(330, 165, 110, 25, Paint(40, 80, 140));
                    // Eight dashes of 7 pixels; the last starts at 433 and ends at 440, the edge
                    // of the opening.
                    for (double x = 335; x < 440; x += 14)
                        c.Line(x, 172, x + 7, 172, 2, Paint(200, 210, 240));
                });

    // Bedside table with a lamp.
    paint::FloorShadow(c, 590, 446, 40, 8);
    c.FillRect(556, 360, 68, 84, Paint(150, 100, 60));
    c.FillRect(552, 352, 76, 10, Paint(175, 120, 75));
    c.FillRect(564, 374, 52, 26, Paint(130, 85, 50));
    c.FillRect(564, 408, 52, 26, Paint(130, 85, 50));
    c.FillCircle(590, 387, 3, Paint(230, 200, 120));
    c.FillCircle(590, 421, 3, Paint(230, 200, 120));
    c.Save();
    // The light goes down before the stand and shade, which then stand out against it.
    c.RadialGradient(590, 300, 5, 120, {{0, Colour{1, 0.95, 0.7, 0.45}}, {1, Colour{1, 0.95, 0.7, 0}}});
    cairo_paint(c.Cr());
    c.Restore();
    c.FillRect(587, 310, 6, 42, Paint(90, 80, 70));
    c.FillEllipse(590, 350, 18, 5, Paint(90, 80, 70));
    c.FillPolygon({{572, 280}, {608, 280}, {620, 314}, {560, 314}}, Paint(250, 220, 150), Paint(190, 150, 90), 1.5);

    // A ceiling lamp.
    PendantLamp(c, 470, 30, Paint(200, 200, 240));
    return c;
}

}  // namespace

// Pairs each file path with the function that draws it. The functions are named, not called, so
// nothing is painted here. The conversion to std::string is needed because two C strings can't be
// joined with +.
std::vector<Picture> RoomPictures()
{
    return {
        {std::string(ImageFolder) + "kitchen.png", Kitchen},
        {std::string(ImageFolder) + "hall.png", Hall},
        {std::string(ImageFolder) + "bedroom.png", Bedroom},
    };
}

}  // namespace tools::world_art
