// The second level of the first season, the neighbour's Sunday: his living
// room, his garden with the pond and his garage, and their things. Furniture
// that a thing stands on is drawn where that thing's file puts it.
#include <cmath>

#include "tools/world_art/RoomKit.h"

namespace tools::world_art
{
namespace
{

using namespace layout;
using namespace kit;

// A path prefix relative to the output root, with its trailing slash; GardenLevelPictures joins
// file names straight onto it.
const char* const ImageFolder = "Season0/Levels/Level1/Image/";
const Colour Ink = Rgb(40, 30, 30);

// ---- The rooms ----

void Sky(CairoCanvas& c, double y0, double y1)
{
    // The gradient runs from y0 to y1, but cairo_paint covers the whole current clip, so the
    // caller has to limit the area first. Garden does so with a clip rectangle before it calls
    // this.
    c.LinearGradient(0, y0, 0, y1, {{0, Rgb(100, 165, 235)}, {1, Rgb(200, 230, 250)}});
    cairo_paint(c.Cr());
}

void Cloud(CairoCanvas& c, double x, double y, double size)
{
    // The white is slightly see-through, so the three puffs look denser where they overlap.
    // Offsets and radii all scale with size around (x, y), the centre of the lowest puff: at size
    // 0.7 that puff has radii 28 and 9.8.
    Colour white = Rgb(255, 255, 255, 230);
    c.FillEllipse(x, y, 40 * size, 14 * size, white);
    c.FillEllipse(x - 18 * size, y - 8 * size, 22 * size, 16 * size, white);
    c.FillEllipse(x + 14 * size, y - 12 * size, 26 * size, 18 * size, white);
}

// Paints from back to front, since each shape simply covers what lies under it: walls, floor and
// skirting first, then the rug and furniture, then the light and the cut edges. Moving a block
// changes what hides what.
CairoCanvas LivingRoom()
{
    CairoCanvas c(RoomWidth, RoomHeight);
    Walls(c, Rgb(236, 214, 170),
          [](CairoCanvas& c)
          {
              // Wallpaper with rows of small leaves and a dado rail.
              for (double x = BackLeft + 20; x < BackRight; x += 46)
                  for (double y = 40; y < 300; y += 52)
                  {
                      // Odd rows shift by 23, half the column step of 46, which staggers the
                      // leaves. The rows at y 40, 92 and 144 give int(y / 52) of 0, 1 and 2, so
                      // the middle one is shifted.
                      double dx = (int(y / 52) % 2) * 23;
                      c.FillEllipse(x + dx, y, 5, 9, Rgb(200, 160, 110));
                      c.FillEllipse(x + dx + 6, y + 6, 5, 8, Rgb(190, 150, 100));
                  }
              c.FillRect(BackLeft, 300, BackRight - BackLeft, 120, Rgb(170, 120, 80));
              paint::WoodGrain(c, BackLeft, 300, BackRight - BackLeft, 120, Rgb(170, 120, 80), 51);
              // The rail covers y 296 to 304 and so hides the seam at 300 where the panelling
              // begins; it has to be drawn after both the wallpaper and the panelling.
              c.FillRect(BackLeft, 296, BackRight - BackLeft, 8, Rgb(120, 80, 50));
          });
    BoardFloor(c, Rgb(160, 105, 60), 61);
    Skirting(c, Rgb(110, 70, 40));

    // A round rug under the slippers.
    c.FillEllipse(560, 600, 300, 62, Rgb(120, 40, 40));
    c.FillEllipse(560, 600, 270, 50, Rgb(170, 70, 50));
    // Source sets the colour that the following Stroke uses, so it must come before it. This thin
    // ring lies inside the two filled ellipses, as a border pattern on the rug.
    c.Source(Rgb(240, 200, 110));
    c.EllipsePath(560, 600, 230, 40);
    c.Stroke(4);

    // The television's cabinet (the set stands on it, top at y 383).
    paint::FloorShadow(c, 300, 446, 90, 9);
    // The body ends at y 443, below BackBottom at 420, so the cabinet stands on the floor in front
    // of the wall and not against its lower edge. The shadow at 446 is drawn before it to stay
    // underneath.
    c.FillRect(220, 383, 160, 60, Rgb(100, 65, 40));
    c.FillRect(216, 379, 168, 8, Rgb(130, 85, 50));
    c.FillRect(232, 396, 64, 38, Rgb(80, 50, 30));
    c.FillRect(304, 396, 64, 38, Rgb(80, 50, 30));
    // The two knobs mirror each other about x 300, the middle of the cabinet and of the 8 pixel
    // gap between its doors.
    c.FillCircle(290, 415, 3, Rgb(220, 190, 110));
    c.FillCircle(310, 415, 3, Rgb(220, 190, 110));

    // Window with the garden outside and a curtain rod; the left curtain is
    // the room's, the right one a thing the hero can hide behind.
    Window(c, 420, 100, 120, 180, Rgb(245, 245, 240),
           [&c]
           {
               // The view shares the window's numbers: the sky ends at 100 + 180 = 280, and the
               // strip of grass ends there too, at 240 + 40. Move the window and these must move
               // with it.
               Sky(c, 100, 280);
               Cloud(c, 460, 140, 0.7);
               c.FillRect(420, 240, 120, 40, Rgb(80, 150, 70));
               c.FillCircle(500, 230, 26, Rgb(60, 120, 50));
           });
    c.FillRect(350, 116, 330, 7, Rgb(140, 100, 60));
    c.FillCircle(350, 119, 7, Rgb(180, 140, 70));
    c.FillCircle(680, 119, 7, Rgb(180, 140, 70));
    // The gradient varies only along x, which makes it read as vertical folds. It stays the
    // current source while the path is built and is what Fill uses at the end.
    c.LinearGradient(360, 0, 420, 0, {{0, Rgb(130, 30, 50)}, {0.5, Rgb(180, 50, 70)}, {1, Rgb(130, 30, 50)}});
    // The cloth starts at y 122, one pixel above the rod's lower edge at 123, so no wall shows
    // between them. The last curve ends on the first point, which closes the outline.
    cairo_move_to(c.Cr(), 362, 122);
    cairo_line_to(c.Cr(), 418, 122);
    cairo_curve_to(c.Cr(), 412, 250, 430, 380, 424, 452);
    cairo_line_to(c.Cr(), 356, 452);
    cairo_curve_to(c.Cr(), 352, 380, 368, 250, 362, 122);
    c.Fill();

    // The armchair, facing the television.
    Colour cloth = Rgb(70, 110, 70);
    paint::FloorShadow(c, 740, 446, 70, 9);
    // The back comes first, then the seat, then the arms over the seat's ends. The chair is
    // symmetrical about x 740, so a change on one side needs its mirror on the other.
    c.FillRoundedRect(690, 300, 100, 110, 20, cloth.Shade(0.85), cloth.Shade(0.5), 2);
    c.FillRoundedRect(684, 360, 112, 60, 12, cloth, cloth.Shade(0.5), 2);
    c.FillRoundedRect(676, 340, 26, 80, 10, cloth.Shade(0.95), cloth.Shade(0.5), 2);
    c.FillRoundedRect(778, 340, 26, 80, 10, cloth.Shade(0.95), cloth.Shade(0.5), 2);
    c.FillRect(690, 420, 8, 22, Rgb(70, 45, 30));
    c.FillRect(782, 420, 8, 22, Rgb(70, 45, 30));

    // The sideboard with a wine bottle (the cork lies beside it, top at y 330).
    Colour wood = Rgb(130, 80, 45);
    paint::FloorShadow(c, 830, 446, 70, 8);
    // The sideboard starts at x 770 while the armchair's right arm reaches 804, so drawing it
    // later puts it in front of the chair.
    c.FillRect(770, 330, 120, 110, wood);
    paint::WoodGrain(c, 770, 330, 120, 110, wood, 71);
    c.FillRect(764, 324, 132, 8, wood.Shade(1.2));
    c.Source(wood.Shade(0.6));
    c.RectPath(778, 344, 50, 86);
    c.RectPath(834, 344, 50, 86);
    c.Stroke(2);
    // The bottle's foot is at 268 + 56 = 324, exactly the upper edge of the sideboard's top board.
    // The neck reaches down to 272, four pixels into the body, so the two join without a gap.
    c.FillRoundedRect(852, 268, 20, 56, 6, Rgb(60, 110, 60), Rgb(30, 60, 30), 1.5);
    c.FillRect(857, 248, 10, 24, Rgb(60, 110, 60));
    c.FillRect(854, 290, 16, 18, Rgb(240, 230, 200));

    // A clock above the cabinet and a lamp glow.
    c.FillRoundedRect(280, 150, 44, 64, 10, Rgb(110, 70, 40), Rgb(60, 40, 20), 2);
    c.FillCircle(302, 176, 15, Rgb(250, 248, 235));
    // Both hands start at the centre of the face. The longer one points straight up and the
    // shorter one a little below the right, so the clock reads about four.
    c.Line(302, 176, 302, 165, 2, Ink);
    c.Line(302, 176, 310, 180, 2, Ink);
    // The glow is laid over the finished furniture so that it tints it as well as the wall. This
    // Colour is given as fractions from 0 to 1, with opacity last, unlike the 0 to 255 values of
    // Rgb.
    Glow(c, 740, 250, 200, Colour{1, 0.95, 0.75, 0.25});
    CutEdges(c);
    return c;
}

// The garden's fence along the back: planks, the right part freshly pink.
void Fence(CairoCanvas& c)
{
    // A fixed seed gives the same planks on each run. Each plank draws two numbers, its height and
    // then its shade, so an extra draw in the loop would change the planks after it.
    art::Random random(81);
    for (double x = BackLeft - 10; x < BackRight + 10; x += 30)
    {
        // Planks start at x 100 and go in steps of 30, so the one at 700 is still plain and the
        // first pink one is at 730. The drips below, at 712 and 724, fall on that last plain
        // plank, right beside the paint's edge.
        bool pink = x > 700;
        Colour plank = pink ? Rgb(240, 150, 190) : Rgb(200, 170, 120);
        double top = 250 + random.Uniform(-4, 4);
        // Each plank is 26 wide in a step of 30, which leaves a gap of 4 where the sky and trees
        // already painted behind show through.
        c.FillPolygon({{x + 2, top + 10}, {x + 15, top}, {x + 28, top + 10}, {x + 28, BackBottom}, {x + 2, BackBottom}},
                      plank.Shade(random.Uniform(0.9, 1.05)), plank.Shade(0.6), 1.2);
    }
    for (double y : {290.0, 380.0})
        c.FillRect(BackLeft, y, BackRight - BackLeft, 10, Rgb(150, 120, 80, 200));
    // Drips where the painting stopped.
    for (double x : {712.0, 724.0})
        c.FillRoundedRect(x, 330, 4, 18, 2, Rgb(240, 150, 190));
}

// Depth comes from the drawing order: sky, trees, fence, grass, side walls, then the beds, pond
// and gnome on top of the grass.
CairoCanvas Garden()
{
    CairoCanvas c(RoomWidth, RoomHeight);
    // Sky over everything, then the trees behind the fence.
    c.Save();
    // Sky paints the whole clip, so it is held to the area above y 440. That is 20 below the back
    // wall's foot, an overlap that avoids a bare strip where the floor begins. A cairo clip can
    // only be narrowed, so Restore is what lets the floor be drawn afterwards.
    c.RectPath(0, 0, RoomWidth, BackBottom + 20);
    cairo_clip(c.Cr());
    Sky(c, 0, BackBottom);
    c.Restore();
    c.FillCircle(840, 70, 36, Rgb(255, 230, 120));
    Cloud(c, 300, 70, 1.2);
    Cloud(c, 640, 110, 0.9);
    art::Random random(83);
    for (double x = 120; x < 920; x += 70)
    {
        double r = random.Uniform(50, 80);
        // The centre rises with the radius, so a crown's lowest point is 250 + 0.4 r: y 270 for
        // radius 50 and 282 for 80. Both are below the planks' tops, so the fence hides where the
        // crowns end.
        c.FillCircle(x, 250 - r * 0.6, r, Rgb(60, 120, 60).Shade(random.Uniform(0.8, 1.1)));
    }
    Fence(c);
    GrassFloor(c, Rgb(90, 160, 70), 85);

    // The house's brick wall on the left (the living room's door is in it)
    // and the garage's on the right.
    for (bool left : {true, false})
    {
        // Each wall has its own Save and Restore. Without them the second clip would be
        // intersected with the first, and as the two walls do not meet, nothing of the right one
        // would appear.
        c.Save();
        left ? LeftWallPath(c) : RightWallPath(c);
        cairo_clip(c.Cr());
        if (left)
            Bricks(c, 0, 0, BackLeft, FrontY, Rgb(170, 80, 60), Rgb(210, 200, 190), 87);
        else
            Bricks(c, BackRight, 0, RoomWidth, FrontY, Rgb(150, 150, 160), Rgb(200, 200, 205), 89);
        // The shading runs inward from the picture's edge, x 0 to 110 on the left and 1024 to 914
        // on the right. Both walls are therefore darkest nearest the viewer, and the clip keeps
        // the shade on the wall.
        c.LinearGradient(left ? 0 : RoomWidth, 0, left ? BackLeft : BackRight, 0,
                         {{0, Colour{0, 0, 0, 0.3}}, {1, Colour{0, 0, 0, 0.05}}});
        cairo_paint(c.Cr());
        c.Restore();
    }
    // These strips are 50 high at the picture's edge and 30 at the back corner, so they narrow
    // with distance like the walls they top.
    c.FillPolygon({{0, 0}, {BackLeft, 0}, {BackLeft, 30}, {0, 50}}, Rgb(120, 60, 50));
    c.FillPolygon({{RoomWidth, 0}, {BackRight, 0}, {BackRight, 30}, {RoomWidth, 50}}, Rgb(90, 90, 100));

    // Flower beds along the fence, by the hose and right of it.
    for (double x = 130; x < 440; x += 22)
    {
        // Leaves a gap in the bed: plants at x 196 to 306 are skipped, and planting resumes at
        // 328.
        if (x > 190 && x < 320)
            continue;
        c.Line(x, 436, x + 3, 400, 2, Rgb(50, 110, 40));
        const Colour blossom[] = {Rgb(230, 60, 80), Rgb(250, 210, 60), Rgb(200, 110, 220)};
        // The step of 22 is also the divisor, so the index moves on by one per plant and the
        // colours take turns: x 130, 152 and 174 give 5, 6 and 7, which pick entries 2, 0 and 1.
        // Change both numbers together.
        c.FillCircle(x + 3, 398, 7, blossom[int(x / 22) % 3]);
        c.FillCircle(x + 3, 398, 2.5, Rgb(255, 240, 170));
    }

    // The pond with its stones and lily pads (the frog sits on one).
    c.FillEllipse(560, 468, 170, 38, Rgb(130, 125, 115));
    // The gradient spans y 436 to 500, just beyond the water's own 438 to 498. The water's ellipse
    // is smaller than the grey one under it, which leaves a bank showing round it.
    c.LinearGradient(0, 436, 0, 500, {{0, Rgb(40, 90, 140)}, {1, Rgb(80, 150, 200)}});
    c.EllipsePath(560, 468, 152, 30);
    c.Fill();
    // Steps of 0.32 radians place 20 stones, the last at 6.08. They are centred on an ellipse of
    // 162 by 34, between the water's 152 by 30 and the bank's 170 by 38, so they cover the
    // waterline. The sine in the shade varies their brightness from 0.8 to 1.
    for (double a = 0; a < 2 * M_PI; a += 0.32)
        c.FillEllipse(560 + 162 * std::cos(a), 468 + 34 * std::sin(a), 16, 7, Rgb(150, 145, 135).Shade(0.9 + 0.1 * std::sin(a * 3)),
                      Rgb(90, 85, 80), 1);
    c.Line(470, 462, 500, 462, 2, Rgb(200, 230, 250, 160));
    c.Line(610, 478, 650, 478, 2, Rgb(200, 230, 250, 160));
    for (double x : {490.0, 640.0})
        c.FillEllipse(x, 470, 22, 7, Rgb(60, 140, 60), Rgb(30, 90, 30), 1);
    c.FillEllipse(560, 462, 26, 8, Rgb(70, 150, 60), Rgb(30, 90, 30), 1);
    c.FillCircle(650, 466, 5, Rgb(250, 220, 240));
    // A garden gnome by the pond.
    c.FillPolygon({{736, 420}, {748, 390}, {760, 420}}, Rgb(210, 40, 40));
    c.FillCircle(748, 426, 8, Rgb(250, 210, 180));
    c.FillPolygon({{740, 430}, {756, 430}, {760, 456}, {736, 456}}, Rgb(60, 90, 170));
    c.FillPolygon({{742, 430}, {748, 446}, {754, 430}}, Rgb(250, 250, 250));
    CutEdges(c);
    return c;
}

CairoCanvas Garage()
{
    CairoCanvas c(RoomWidth, RoomHeight);
    Walls(c, Rgb(175, 175, 180),
          [](CairoCanvas& c)
          {
              // Bricks is passed the right and bottom edges here, where FillRect takes a width and
              // a height. The wall has to come before the door that is painted over it.
              Bricks(c, BackLeft, 0, BackRight, BackBottom, Rgb(185, 185, 190), Rgb(160, 160, 165), 91);
              // The roller door out to the street, half open, daylight under it.
              c.FillRect(320, 120, 380, 300, Rgb(90, 90, 95));
              // The daylight fills the opening from y 330 to 420. It goes in before the slats,
              // because the lowest slat hangs over its top.
              c.LinearGradient(0, 330, 0, 420, {{0, Rgb(230, 230, 210)}, {1, Rgb(160, 160, 150)}});
              c.RectPath(330, 330, 360, 90);
              c.Fill();
              for (double y = 130; y < 330; y += 16)
              {
                  // A slat is 14 high in a step of 16, so 2 pixels of the dark frame show between
                  // slats; the grey line beneath shades its lower edge. The last slat starts at y
                  // 322 and ends at 336, overlapping the daylight by 6.
                  c.FillRect(330, y, 360, 14, Rgb(200, 200, 205));
                  c.FillRect(330, y + 12, 360, 2, Rgb(140, 140, 145));
              }
              c.FillRect(500, 316, 24, 10, Rgb(80, 80, 85));
          });
    ConcreteFloor(c, Rgb(150, 150, 150), 93);

    // A workbench with tools on a board at the left.
    c.FillRect(150, 160, 140, 110, Rgb(200, 170, 120));
    // The pegs are at x 170, 203, 236 and 269, one above each of the four tools drawn next, so the
    // tools' x values depend on this spacing.
    for (int i = 0; i < 4; ++i)
        c.FillCircle(170 + i * 33, 176, 3, Rgb(90, 80, 70));
    c.Line(170, 178, 166, 240, 4, Rgb(120, 120, 130));
    c.FillRect(158, 236, 18, 12, Rgb(200, 50, 40));
    c.FillPolygon({{200, 180}, {206, 180}, {210, 250}, {196, 250}}, Rgb(90, 90, 100));
    c.FillRect(226, 180, 14, 50, Rgb(140, 100, 50));
    c.FillRect(220, 178, 26, 10, Rgb(110, 110, 120));
    c.Source(Rgb(150, 150, 160));
    // cairo_arc would draw a line from any current point to the start of the arc, so the path has
    // to be empty when the ring is begun.
    cairo_arc(c.Cr(), 268, 200, 16, 0, 2 * M_PI);
    c.Stroke(4);
    paint::FloorShadow(c, 220, 446, 80, 8);
    c.FillRect(140, 330, 160, 14, Rgb(140, 95, 55));
    c.FillRect(148, 344, 12, 100, Rgb(100, 65, 35));
    c.FillRect(280, 344, 12, 100, Rgb(100, 65, 35));
    c.FillRect(148, 400, 144, 8, Rgb(100, 65, 35));
    // The red box stands on the bench's lower shelf: 372 + 28 = 400, the shelf's upper edge.
    c.FillRoundedRect(170, 372, 50, 28, 4, Rgb(200, 40, 40), Rgb(120, 20, 20), 1.5);
    c.FillRect(186, 366, 18, 6, Rgb(60, 60, 60));
    // Shelves with tins on the right.
    c.FillRect(720, 210, 150, 8, Rgb(120, 80, 45));
    // The loop's bound of 4 has to match this list, or tins[i] would read past its end. The tins
    // end at 180 + 30 = 210, the top of the shelf, and the last one's right side at 858 stays
    // short of the shelf's end at 870.
    const Colour tins[] = {Rgb(60, 120, 200), Rgb(240, 200, 60), Rgb(200, 60, 60), Rgb(240, 150, 190)};
    for (int i = 0; i < 4; ++i)
    {
        c.FillRect(730 + i * 34, 180, 26, 30, tins[i]);
        c.FillRect(730 + i * 34, 180, 26, 5, tins[i].Shade(0.7));
    }
    // A strip light.
    c.FillRoundedRect(430, 20, 170, 14, 6, Rgb(250, 250, 240), Rgb(150, 150, 150), 1.5);
    Glow(c, 515, 60, 300, Colour{1, 1, 0.9, 0.25});
    CutEdges(c, Rgb(80, 80, 85));
    return c;
}

// ---- The things ----

void TelevisionSet(CairoCanvas& c, int frame)
{
    // Cabinet with legs, the screen with a football match.
    c.FillRoundedRect(8, 8, 134, 108, 12, Rgb(110, 75, 45), Rgb(60, 40, 20), 2);
    // The clip keeps the pitch, players, ball and glare inside the rounded screen. It is lifted
    // before the knobs and aerials, which lie outside it.
    c.Save();
    c.RoundedRectPath(18, 18, 94, 88, 14);
    cairo_clip(c.Cr());
    c.LinearGradient(0, 18, 0, 106, {{0, Rgb(60, 150, 60)}, {1, Rgb(40, 120, 40)}});
    cairo_paint(c.Cr());
    c.Line(18, 60, 112, 60, 1.5, Rgb(230, 250, 230));
    c.Source(Rgb(230, 250, 230));
    c.EllipsePath(65, 60, 14, 9);
    c.Stroke(1.5);
    // The frame number is the match's only motion. Over frames 0, 1 and 2 the shift is 0, 9 and
    // 18: the red player goes from x 36 to 54, the blue one from 84 to 66, and the ball from (58,
    // 64) to (85, 58).
    double shift = frame * 9;
    c.FillCircle(36 + shift, 48, 4, Rgb(220, 40, 40));
    c.FillCircle(84 - shift, 72, 4, Rgb(40, 60, 220));
    c.FillCircle(58 + shift * 1.5, 64 - frame * 3, 2.5, Rgb(255, 255, 255));
    c.FillRect(18, 18, 94, 4 + frame * 2, Rgb(255, 255, 255, 40));
    c.Restore();
    c.FillRoundedRect(118, 26, 18, 76, 4, Rgb(80, 55, 35));
    for (double y : {36.0, 54.0})
        c.FillCircle(127, y, 5, Rgb(210, 200, 180));
    for (double y = 72; y < 98; y += 5)
        c.Line(121, y, 133, y, 1, Rgb(50, 35, 20));
    c.Line(60, 8, 40, 0, 2, Rgb(90, 90, 90));
    c.Line(90, 8, 112, 0, 2, Rgb(90, 90, 90));
    c.FillRect(24, 116, 10, 12, Rgb(60, 40, 20));
    c.FillRect(116, 116, 10, 12, Rgb(60, 40, 20));
}

// The frame is a template argument so that each one is a separate function taking just the canvas,
// the form the table in GardenLevelPictures uses.
template <int Frame>
void Television(CairoCanvas& c)
{
    TelevisionSet(c, Frame);
}

void OneSlipper(CairoCanvas& c, double x, double y)
{
    c.FillEllipse(x, y, 22, 13, Rgb(60, 40, 30));
    // The checks are laid as whole squares over a larger area and cut to an ellipse 2 pixels
    // smaller each way than the dark one beneath, which leaves that showing as a sole.
    c.Save();
    c.EllipsePath(x, y - 1, 20, 11);
    cairo_clip(c.Cr());
    for (double cx = x - 24; cx < x + 24; cx += 8)
        for (double cy = y - 14; cy < y + 14; cy += 8)
            c.FillRect(cx, cy, 8, 8, (int((cx - x) / 8 + (cy - y) / 8) % 2) ? Rgb(180, 40, 40) : Rgb(120, 30, 40));
    c.Restore();
    c.FillEllipse(x - 7, y - 1, 9, 6, Rgb(50, 30, 20));
    c.FillEllipse(x + 12, y, 8, 9, Rgb(240, 230, 210));
}

void Slippers(CairoCanvas& c)
{
    paint::FloorShadow(c, 45, 34, 42, 8);
    OneSlipper(c, 24, 26);
    // The second slipper reaches left to x 42 and the first one right to 46, so this one lies on
    // top. SlippersFrog relies on its centre at x 64.
    OneSlipper(c, 64, 22);
}

// The factor s scales positions and radii about (x, y), but the line widths stay fixed, so
// outlines do not thin out on a small head.
void FrogHead(CairoCanvas& c, double x, double y, double s, bool blink)
{
    Colour green = Rgb(80, 170, 60), dark = Rgb(30, 90, 30);
    c.FillEllipse(x, y, 14 * s, 9 * s, green, dark, 1);
    for (int side = -1; side <= 1; side += 2)
    {
        double ex = x + side * 7 * s, ey = y - 7 * s;
        // The green bulge is drawn for both states, so a blink changes just what is on it: a line
        // in place of the white and pupil.
        c.FillCircle(ex, ey, 5 * s, green);
        if (blink)
            c.Line(ex - 3 * s, ey, ex + 3 * s, ey, 1.5, dark);
        else
        {
            c.FillCircle(ex, ey, 3.5 * s, Rgb(255, 255, 230));
            c.FillCircle(ex, ey, 1.8 * s, Ink);
        }
    }
    c.Line(x - 7 * s, y + 2 * s, x + 7 * s, y + 2 * s, 1.2, dark);
}

template <int Frame>
void SlippersFrog(CairoCanvas& c)
{
    Slippers(c);
    // The head uses the second slipper's x and sits 5 above its centre, so the frog looks out of
    // that slipper. It blinks in frame 1.
    FrogHead(c, 64, 17, 0.9, Frame == 1);
}

void Cork(CairoCanvas& c)
{
    // Light in the middle and dark at the sides makes the flat shape look round. FillAndOutline
    // fills with this gradient and takes the outline's colour as an argument.
    c.LinearGradient(4, 0, 24, 0, {{0, Rgb(170, 120, 70)}, {0.5, Rgb(220, 170, 110)}, {1, Rgb(160, 110, 60)}});
    cairo_move_to(c.Cr(), 5, 6);
    cairo_line_to(c.Cr(), 23, 6);
    cairo_line_to(c.Cr(), 21, 32);
    cairo_line_to(c.Cr(), 7, 32);
    cairo_close_path(c.Cr());
    c.FillAndOutline(Rgb(110, 70, 30), 1.2);
    // The ellipse spans x 5 to 23, the same as the body's upper edge, and hides that edge's
    // straight outline.
    c.FillEllipse(14, 6, 9, 3, Rgb(230, 190, 130), Rgb(110, 70, 30), 1);
    art::Random random(95);
    // The ranges keep the specks within the tapering body, which at its foot runs from x 7 to 21.
    for (int i = 0; i < 14; ++i)
        c.FillCircle(random.Uniform(8, 20), random.Uniform(9, 30), 0.8, Rgb(120, 80, 40));
    c.Line(8, 26, 20, 26, 2.5, Rgb(140, 30, 60));
}

// Both states share the reel and the hose and differ only at the nozzle, so swapping one picture
// for the other does not make the reel jump.
void HoseBody(CairoCanvas& c, bool corked)
{
    paint::FloorShadow(c, 60, 104, 50, 6);
    // The reel on its stand, the hose coiled on it and its end with a nozzle.
    c.FillPolygon({{22, 106}, {40, 40}, {46, 40}, {30, 106}}, Rgb(60, 110, 60));
    c.FillPolygon({{98, 106}, {80, 40}, {74, 40}, {90, 106}}, Rgb(60, 110, 60));
    c.FillCircle(60, 54, 40, Rgb(40, 120, 50));
    for (double r = 36; r > 12; r -= 6)
    {
        c.Source(Rgb(60, 170, 70));
        c.EllipsePath(60, 54, r, r);
        c.Stroke(5);
    }
    c.FillEllipse(60, 54, 8, 8, Rgb(200, 200, 60), Rgb(90, 90, 30), 1.5);
    c.Source(Rgb(60, 170, 70));
    cairo_move_to(c.Cr(), 92, 70);
    cairo_curve_to(c.Cr(), 110, 90, 96, 104, 80, 100);
    c.Stroke(6);
    // The nozzle reaches x 84 and so covers the hose's end at 80. Its tip at 62 is where the cork
    // or the dark opening is drawn below.
    c.FillRoundedRect(62, 94, 22, 10, 3, Rgb(240, 200, 40), Rgb(120, 100, 20), 1.2);
    if (corked)
    {
        // The cork runs from x 52 to 64, so 2 pixels of it overlap the nozzle and it looks pushed
        // in.
        c.FillRoundedRect(52, 94, 12, 10, 2, Rgb(210, 160, 100), Rgb(110, 70, 30), 1);
        // The hose bulges behind the stopped nozzle.
        c.FillEllipse(96, 88, 9, 7, Rgb(70, 190, 80), Rgb(30, 100, 40), 1);
    }
    else
        c.FillEllipse(62, 99, 2, 4, Rgb(30, 30, 30));
}

template <int Frame>
void Frog(CairoCanvas& c)
{
    Colour green = Rgb(80, 170, 60), dark = Rgb(30, 90, 30);
    c.FillEllipse(25, 26, 22, 8, Rgb(70, 150, 60, 200));
    c.FillEllipse(25, 22, 15, 10, green, dark, 1.2);
    // Legs folded at the sides.
    c.FillEllipse(10, 26, 7, 4, green, dark, 1);
    c.FillEllipse(40, 26, 7, 4, green, dark, 1);
    // Frame 1 puffs out a pale throat. It reaches up to y 22 and the head down to about 24.5, so
    // the head has to be drawn after it.
    if (Frame == 1)
        c.FillEllipse(25, 27, 8, 5, Rgb(240, 240, 170), dark, 1);
    FrogHead(c, 25, 16, 0.95, false);
}

void Paint(CairoCanvas& c)
{
    paint::FloorShadow(c, 28, 52, 24, 4);
    c.LinearGradient(8, 0, 48, 0, {{0, Rgb(150, 150, 160)}, {0.4, Rgb(220, 220, 230)}, {1, Rgb(140, 140, 150)}});
    c.RectPath(8, 16, 40, 36);
    c.FillAndOutline(Rgb(80, 80, 90), 1.2);
    // The ellipse is as wide as the tin, x 8 to 48, so it covers the body's straight top and shows
    // the paint inside.
    c.FillEllipse(28, 16, 20, 6, Rgb(240, 130, 180), Rgb(80, 80, 90), 1.2);
    c.FillRect(12, 26, 32, 16, Rgb(250, 250, 245));
    c.FillCircle(28, 34, 6, Rgb(240, 130, 180));
    // Drips and the brush across the top.
    c.FillRoundedRect(14, 16, 5, 14, 2.5, Rgb(240, 130, 180));
    c.FillRoundedRect(38, 16, 5, 10, 2.5, Rgb(240, 130, 180));
    c.Line(6, 8, 44, 18, 4, Rgb(150, 100, 50));
    c.FillRect(40, 14, 10, 9, Rgb(240, 130, 180));
    c.Source(Rgb(80, 80, 90));
    // Cairo's y axis points down, so angles between pi and 2 pi lie above the centre, and the
    // handle arches over the tin.
    cairo_arc(c.Cr(), 28, 16, 20, M_PI * 1.05, M_PI * 1.95);
    c.Stroke(1.5);
}

void CarBody(CairoCanvas& c, bool painted)
{
    const Colour blue = Rgb(50, 100, 190), dark = Rgb(20, 40, 90);
    paint::FloorShadow(c, 200, 176, 190, 14);
    // Body and cabin.
    c.LinearGradient(0, 80, 0, 160, {{0, blue.Shade(1.25)}, {1, blue.Shade(0.8)}});
    cairo_move_to(c.Cr(), 14, 150);
    cairo_line_to(c.Cr(), 14, 110);
    cairo_curve_to(c.Cr(), 20, 92, 50, 88, 90, 86);
    cairo_line_to(c.Cr(), 130, 40);
    cairo_curve_to(c.Cr(), 140, 30, 250, 28, 270, 40);
    cairo_line_to(c.Cr(), 320, 86);
    cairo_curve_to(c.Cr(), 360, 88, 386, 96, 388, 116);
    cairo_line_to(c.Cr(), 388, 150);
    cairo_close_path(c.Cr());
    c.FillAndOutline(dark, 2);
    // Windows.
    c.FillPolygon({{104, 86}, {138, 48}, {196, 46}, {196, 86}}, Rgb(170, 210, 240), dark, 1.5);
    c.FillPolygon({{206, 86}, {206, 46}, {262, 48}, {302, 86}}, Rgb(170, 210, 240), dark, 1.5);
    c.Line(120, 80, 150, 54, 3, Rgb(255, 255, 255, 140));
    // Doors, handles, lights, bumpers.
    c.Line(200, 86, 200, 148, 1.5, dark);
    c.Line(100, 90, 100, 148, 1.5, dark);
    c.Line(300, 90, 300, 148, 1.5, dark);
    c.FillRect(176, 100, 16, 4, Rgb(220, 220, 230));
    c.FillRect(276, 100, 16, 4, Rgb(220, 220, 230));
    c.FillEllipse(378, 112, 8, 10, Rgb(255, 250, 200), dark, 1);
    c.FillRect(14, 104, 10, 14, Rgb(220, 40, 40));
    c.FillRoundedRect(6, 144, 60, 12, 5, Rgb(200, 200, 210), Rgb(90, 90, 100), 1);
    c.FillRoundedRect(334, 144, 60, 12, 5, Rgb(200, 200, 210), Rgb(90, 90, 100), 1);
    c.Line(30, 96, 370, 96, 3, Rgb(255, 255, 255, 110));
    // Wheels.
    for (double x : {90.0, 310.0})
    {
        // The wheels come after the body and cover its lower edge at y 150, so the outline needs
        // no wheel arches.
        c.FillCircle(x, 152, 30, Rgb(30, 30, 35));
        c.FillCircle(x, 152, 16, Rgb(190, 190, 200));
        c.FillCircle(x, 152, 5, Rgb(90, 90, 100));
    }
    // The paint is laid over a finished car, so both pictures match outside the splashes. The
    // runs' lengths come from their own x: 120 leaves 1 on division by 17 and gives 25, while 160
    // leaves 7 and gives 31.
    if (painted)
    {
        // Pink paint splashed over the roof and down the doors.
        Colour pink = Rgb(240, 120, 180, 235);
        c.FillEllipse(200, 40, 70, 14, pink);
        c.FillEllipse(150, 92, 40, 12, pink);
        c.FillEllipse(250, 104, 50, 16, pink);
        for (double x : {120.0, 160.0, 214.0, 240.0, 282.0})
            c.FillRoundedRect(x, 96, 9, 24 + std::fmod(x, 17), 4.5, pink);
        // The remainder scatters the blots without a random source: the first heights are 60, 97,
        // 84 and 71, and none reaches 110. The x values go evenly from 130 to 306.
        for (int i = 0; i < 12; ++i)
            c.FillCircle(130 + i * 16, 60 + std::fmod(i * 37.0, 50), 4, pink);
    }
}

void BoxBody(CairoCanvas& c, bool hidden)
{
    const Colour card = Rgb(200, 160, 105), dark = Rgb(120, 90, 55);
    paint::FloorShadow(c, 65, 212, 62, 8);
    c.FillRect(8, 30, 114, 182, card);
    c.Source(dark);
    c.RectPath(8, 30, 114, 182);
    c.Stroke(2);
    // Tape, print and a fridge drawn on the side.
    c.FillRect(58, 30, 14, 182, Rgb(220, 190, 140));
    c.Source(dark.Shade(0.8));
    c.RectPath(28, 90, 30, 60);
    c.Stroke(2);
    c.Line(28, 110, 58, 110, 2, dark.Shade(0.8));
    c.Text(92, 130, "THIS", 11, dark.Shade(0.7), true, 0.5);
    c.Text(92, 146, "SIDE UP", 9, dark.Shade(0.7), true, 0.5);
    c.FillPolygon({{86, 100}, {92, 88}, {98, 100}}, dark.Shade(0.7));
    // Flaps: shut, or one lifted with the hero's eyes under it.
    if (hidden)
    {
        // The dark gap goes in first, the eyes over it and the flaps last. The flaps' lower edges
        // are at y 30, where the gap begins, so they leave it open to view.
        c.FillRect(12, 30, 106, 16, Rgb(30, 20, 10));
        PeepingEyes(c, 52, 40, 14, 5, 1);
        // The raised flap's far edge is at y 2 to 6, against 20 when shut, but it keeps its hinge
        // on the box's top edge at y 30.
        c.FillPolygon({{8, 30}, {62, 30}, {54, 2}, {0, 6}}, card.Shade(1.08), dark, 1.5);
        c.FillPolygon({{68, 30}, {122, 30}, {128, 14}, {74, 14}}, card.Shade(0.95), dark, 1.5);
    }
    else
    {
        c.FillPolygon({{8, 30}, {65, 30}, {60, 20}, {2, 20}}, card.Shade(1.08), dark, 1.5);
        c.FillPolygon({{65, 30}, {122, 30}, {128, 20}, {70, 20}}, card.Shade(0.95), dark, 1.5);
    }
}

void CurtainBody(CairoCanvas& c, bool hidden)
{
    // Velvet folds from the rod down to the floor; a hidden hero's shoes
    // show under the hem and his shape bulges the cloth.
    c.LinearGradient(0, 0, 130, 0,
                     {{0, Rgb(130, 30, 50)},
                      {0.2, Rgb(185, 55, 75)},
                      {0.4, Rgb(130, 30, 50)},
                      {0.6, Rgb(185, 55, 75)},
                      {0.8, Rgb(130, 30, 50)},
                      {1, Rgb(170, 45, 65)}});
    // The outline ends where it began, at (6, 0), so it needs no closing line. The hem is at y 318
    // in a picture 330 high, which leaves room below for the shoes.
    cairo_move_to(c.Cr(), 6, 0);
    cairo_line_to(c.Cr(), 124, 0);
    cairo_curve_to(c.Cr(), 120, 120, 132, 250, 128, 318);
    cairo_line_to(c.Cr(), 2, 318);
    cairo_curve_to(c.Cr(), -2, 250, 10, 120, 6, 0);
    c.Fill();
    for (double x = 10; x < 128; x += 12)
        c.FillRect(x, 0, 6, 6, Rgb(230, 190, 90));
    if (hidden)
    {
        // Two see-through ellipses lighten the cloth as body and head, so the folds still show
        // through. The shoes span y 316 to 328 and are drawn after the cloth, so 10 pixels of them
        // stick out below the hem.
        c.FillEllipse(65, 150, 34, 60, Rgb(200, 70, 90, 120));
        c.FillEllipse(65, 84, 20, 20, Rgb(200, 70, 90, 110));
        c.FillEllipse(50, 322, 14, 6, Rgb(60, 40, 30));
        c.FillEllipse(80, 322, 14, 6, Rgb(60, 40, 30));
    }
}

}  // namespace

// Lists each picture of the level as a file name with the function that draws it. A new drawing
// function has no effect until it has an entry here.
std::vector<Picture> GardenLevelPictures()
{
    // Made a std::string because two plain character pointers cannot be joined with +.
    std::string folder = ImageFolder;
    std::vector<Picture> pictures = {
        {folder + "Rooms/living.png", LivingRoom},
        {folder + "Rooms/garden.png", Garden},
        {folder + "Rooms/garage.png", Garage},
    };
    // Each row gives a name, a width and height, and a drawing function. The size has to fit the
    // coordinates in that function: the car, for instance, reaches x 394 of its 400. InState turns
    // a function with a bool into the two looks of a thing. The loop takes a non-const reference
    // because each picture is moved out into the list.
    for (Picture& picture : ThingLookPictures(folder, {
                                                          {"tv_0", 150, 130, Television<0>},
                                                          {"tv_1", 150, 130, Television<1>},
                                                          {"tv_2", 150, 130, Television<2>},
                                                          {"slippers", 90, 44, Slippers},
                                                          {"slippers_frog_0", 90, 44, SlippersFrog<0>},
                                                          {"slippers_frog_1", 90, 44, SlippersFrog<1>},
                                                          {"cork", 28, 36, Cork, true},
                                                          {"hose", 120, 110, InState<HoseBody, false>},
                                                          {"hose_corked", 120, 110, InState<HoseBody, true>},
                                                          {"frog_0", 50, 36, Frog<0>},
                                                          {"frog_1", 50, 36, Frog<1>},
                                                          {"frog", 50, 36, Frog<0>, true, false},
                                                          {"paint", 56, 56, Paint, true},
                                                          {"car", 400, 190, InState<CarBody, false>},
                                                          {"car_painted", 400, 190, InState<CarBody, true>},
                                                          {"box", 130, 220, InState<BoxBody, false>},
                                                          {"box_hidden", 130, 220, InState<BoxBody, true>},
                                                          {"curtain", 130, 330, InState<CurtainBody, false>},
                                                          {"curtain_hidden", 130, 330, InState<CurtainBody, true>},
                                                      }))
        pictures.push_back(std::move(picture));
    return pictures;
}

}  // namespace tools::world_art
