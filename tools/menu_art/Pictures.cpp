// The level-choice pictures, the loading screen and the frames of the main
// menu's hover animations.
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/menu_art/Drawings.h"
#include "tools/menu_art/Scenery.h"

namespace tools::menu_art::drawings
{
namespace
{

using namespace scenery;
using namespace scenery::palette;

const Colour Snow = Colour::Rgb(248, 251, 255);

// Each level picture calls this last, so the border lies over whatever ran past an edge. A 2 px
// line centred 1 px inside covers pixels 0 to 2 and loses nothing to the canvas edge.
void Frame(CairoCanvas& c)
{
    c.Source(Outline);
    c.RectPath(1, 1, c.Width() - 2, c.Height() - 2);
    c.Stroke(2);
}

// A room of a cut-away house: back wall and floor, x0 to x1, floor at y.
void Room(CairoCanvas& c, double x0, double x1, double top, double floor, const Colour& wall, const Colour& ground)
{
    c.FillRect(x0, top, x1 - x0, floor - top, wall);
    // The ground strip hangs 22 px below the floor line. HousePicture relies on that: its floor at
    // 248 plus 22 ends at 270, the bottom of the house body.
    c.FillRect(x0, floor, x1 - x0, 22, ground);
    c.Line(x0, floor, x1, floor, 2, Outline);
}

// Season 0, level 0: the neighbour's house cut open, kitchen, hall and
// bedroom, the neighbour at his stove and the hero creeping in the hall.
CairoCanvas HousePicture()
{
    // Painted from back to front, since later shapes simply cover earlier ones. The three rooms
    // share top 98 and floor 248, so furniture has to end at 248 to stand on the floor, like the
    // stove at 190 + 58.
    CairoCanvas c(400, 300);
    Sky(c, 300);
    Sun(c, 360, 40, 20);
    Cloud(c, 40, 40, 0.5);
    Lawn(c, 270);
    c.FillPolygon({{8, 92}, {200, 14}, {392, 92}}, Roof, Outline, 2.5);
    c.FillRect(16, 90, 368, 180, Colour::Rgb(250, 236, 196));
    // Kitchen: tiles, the stove with a pot, the fridge.
    Room(c, 24, 140, 98, 248, Colour::Rgb(240, 250, 236), Colour::Rgb(200, 180, 150));
    // The columns start at 24, 38 and so on up to 136, so the last tile ends at 150, past the
    // room's edge at 140. The hall and the dividing wall painted later cover that overhang, so the
    // kitchen has to come before them.
    for (double tx = 24; tx < 140; tx += 14)
        for (double ty = 120; ty < 170; ty += 14)
        {
            c.Source(Colour::Rgb(190, 220, 200));
            c.RectPath(tx, ty, 14, 14);
            c.Stroke(1);
        }
    c.FillRect(30, 190, 44, 58, Colour::Rgb(250, 250, 250));
    c.Source(Outline);
    c.RectPath(30, 190, 44, 58);
    c.Stroke(1.5);
    c.FillEllipse(52, 184, 16, 8, Colour::Rgb(120, 120, 130), Outline, 1.5);
    c.FillRect(112, 150, 24, 98, Colour::Rgb(230, 240, 250));
    c.Source(Outline);
    c.RectPath(112, 150, 24, 98);
    c.Stroke(1.5);
    // His feet are at 252, a little below the floor line at 248, so he stands on the ground strip
    // and in front of the stove.
    Neighbour(c, 88, 252, 0.45, NeighbourMood::Grumpy);
    // Hall: the front door, the coat stand, a rug.
    Room(c, 144, 256, 98, 248, Colour::Rgb(236, 210, 160), Colour::Rgb(150, 100, 60));
    c.FillRoundedRect(168, 160, 40, 88, 3, Colour::Rgb(120, 70, 40), Outline, 1.5);
    c.FillCircle(200, 206, 2.5, Gold);
    c.Line(236, 248, 236, 170, 3, WoodDark);
    c.FillEllipse(236, 180, 10, 14, Colour::Rgb(70, 110, 160));
    c.FillEllipse(200, 256, 46, 6, Red.Shade(0.9));
    Hero(c, 222, 254, 0.38, HeroPose::Sneak);
    // Bedroom: the bed, a lamp, a picture on the wall.
    Room(c, 260, 376, 98, 248, Colour::Rgb(210, 200, 240), Colour::Rgb(150, 100, 60));
    c.FillRoundedRect(278, 212, 86, 30, 5, Colour::Rgb(240, 110, 110), Outline, 1.5);
    c.FillRoundedRect(278, 198, 24, 18, 5, Colour{1, 1, 1, 1}, Outline, 1.2);
    c.FillRect(274, 190, 6, 58, WoodDark);
    c.FillRect(302, 124, 40, 30, Colour::Rgb(160, 210, 240));
    c.Source(WoodDark);
    c.RectPath(302, 124, 40, 30);
    c.Stroke(3);
    // The walls between the rooms and the house's outline.
    for (double wx : {140.0, 256.0})
        c.FillRect(wx, 98, 4, 150, Colour::Rgb(200, 180, 140));
    // Stroked after the rooms because their ground strips reach down to 270 and would cover the
    // inner half of the bottom line.
    c.Source(Outline);
    c.RectPath(16, 90, 368, 180);
    c.Stroke(2.5);
    Frame(c);
    return c;
}

// Season 0, level 1: the living room, the garden with its pond and hose,
// the garage; the neighbour waters his flowers, the hero lurks in the hedge.
CairoCanvas GardenPicture()
{
    CairoCanvas c(400, 300);
    Sky(c, 170);
    Sun(c, 250, 36, 18);
    Cloud(c, 180, 60, 0.45);
    // The shift of 4 makes Lawn seed its tufts with 7 + 4 = 11, which gives this garden its own
    // scatter of grass.
    Lawn(c, 170, 4);
    // The living room behind a cut-away wall.
    c.FillRect(0, 60, 130, 220, Colour::Rgb(250, 236, 196));
    c.FillPolygon({{0, 62}, {70, 20}, {140, 62}}, Roof, Outline, 2);
    c.FillRect(10, 80, 110, 170, Colour::Rgb(250, 220, 170));
    c.FillRect(10, 250, 110, 20, Colour::Rgb(160, 110, 70));
    c.FillRoundedRect(18, 200, 80, 40, 10, Colour::Rgb(90, 150, 110), Outline, 1.5);
    c.FillRoundedRect(14, 190, 18, 50, 6, Colour::Rgb(80, 140, 100), Outline, 1.2);
    c.FillRoundedRect(84, 190, 18, 50, 6, Colour::Rgb(80, 140, 100), Outline, 1.2);
    c.Line(108, 250, 108, 150, 2, Outline);
    c.FillPolygon({{96, 152}, {120, 152}, {114, 136}, {102, 136}}, Gold, Outline, 1);
    c.FillRect(30, 100, 50, 36, Colour::Rgb(160, 210, 240));
    c.Source(WoodDark);
    c.RectPath(30, 100, 50, 36);
    c.Stroke(3);
    // One outline goes round wall and floor together: 170 + 20 = 190 high.
    c.Source(Outline);
    c.RectPath(10, 80, 110, 190);
    c.Stroke(2);
    // The garage with its door up and a bicycle.
    c.FillRect(300, 100, 100, 170, Colour::Rgb(220, 220, 210));
    c.FillPolygon({{292, 102}, {350, 64}, {408, 102}}, Colour::Rgb(120, 110, 160), Outline, 2);
    c.FillRect(314, 150, 76, 120, Colour::Rgb(70, 70, 80));
    c.FillRect(314, 130, 76, 20, Colour::Rgb(200, 200, 190));
    // This source serves both wheels; each ellipse is stroked before the next path is begun. The
    // two red lines then start at the wheel centres and meet at (352, 226).
    c.Source(Colour::Rgb(200, 200, 200));
    c.EllipsePath(334, 248, 14, 14);
    c.Stroke(2);
    c.EllipsePath(372, 248, 14, 14);
    c.Stroke(2);
    c.Line(334, 248, 352, 226, 2, Red);
    c.Line(352, 226, 372, 248, 2, Red);
    // The garden: fence, pond, flowers, the hose.
    Fence(c, 130, 300, 176, 40);
    c.FillEllipse(215, 250, 60, 20, Colour::Rgb(70, 150, 210), Outline, 2);
    c.FillEllipse(200, 246, 10, 4, Colour::Rgb(80, 170, 80));
    for (int i = 0; i < 6; ++i)
        Flower(c, 150 + i * 24, 198 + (i % 2) * 8, i % 2 == 0 ? Red : Gold);
    c.Save();
    // Cairo does not keep the path in its saved state, so Save alone would not drop a leftover
    // one. Without a new path here, anything still pending would be stroked as part of the hose.
    cairo_new_path(c.Cr());
    cairo_move_to(c.Cr(), 130, 280);
    cairo_curve_to(c.Cr(), 160, 300, 190, 262, 240, 286);
    c.Source(Colour::Rgb(60, 160, 70));
    c.Stroke(4);
    c.Restore();
    Neighbour(c, 262, 236, 0.38, NeighbourMood::Watering);
    // The hero stands between two hedges: this one is behind him, and the second, drawn after him
    // and a little lower, covers his feet. Changing the order brings him out of hiding.
    Hedge(c, 130, 236, 60, 30);
    Hero(c, 162, 250, 0.3, HeroPose::Grin);
    Hedge(c, 126, 252, 70, 26);
    Frame(c);
    return c;
}

// Season 1, level 0: the house in winter and its cellar under the snow;
// the hero has a snowball ready.
CairoCanvas WinterPicture()
{
    CairoCanvas c(400, 300);
    // The sky is painted by hand in cold blues, because Sky blends only between its own day and
    // dusk colours.
    c.LinearGradient(0, 0, 0, 190, {{0, Colour::Rgb(120, 150, 200)}, {1, Colour::Rgb(210, 224, 240)}});
    c.RectPath(0, 0, 400, 190);
    c.Fill();
    House(c, 120, 96, 180, 94, Colour::Rgb(236, 214, 170), Roof, true);
    // These two lie on the windows House has just drawn, at 120 + 0.1 * 180 = 138 and 120 + 0.7 *
    // 180 = 246, and repaint them lit. Moving or resizing the house means working them out again.
    Window(c, 138, 114, 36, 30, true);
    Window(c, 246, 114, 36, 30, true);
    // The snowy ground, the cut into the earth and the cellar in it.
    c.FillRect(0, 186, 400, 114, Colour::Rgb(120, 86, 60));
    // The stones are scattered by remainders instead of a random generator. For i = 8, 424 % 390
    // gives x = 10 + 34 = 44 and 232 % 80 gives y = 214 + 72 = 286. The y values stay between 214
    // and 293, inside the earth.
    for (int i = 0; i < 30; ++i)
        c.FillCircle(10 + (i * 53) % 390, 214 + (i * 29) % 80, 3, Colour::Rgb(100, 70, 50));
    c.FillRoundedRect(130, 204, 180, 86, 6, Colour::Rgb(70, 60, 56), Outline, 2);
    // The lamp's light fades to nothing 80 px from (220, 220). The cellar's corners are farther
    // away than that, so the square-cornered path filled below adds no light outside the rounded
    // ones.
    c.RadialGradient(220, 220, 4, 80, {{0, Colour::Rgb(250, 220, 140, 160)}, {1, Colour::Rgb(250, 220, 140, 0)}});
    c.RectPath(130, 204, 180, 86);
    c.Fill();
    c.Line(220, 204, 220, 216, 1.5, Outline);
    c.FillCircle(220, 220, 5, Glow);
    for (double bx : {150.0, 186.0})
    {
        c.FillEllipse(bx + 14, 262, 16, 24, Colour::Rgb(150, 96, 50), Outline, 1.5);
        // The hoops lie 10 px above and below the barrel's middle, where its half width is about
        // 14.5, so lines reaching 14 to each side stay inside the outline.
        c.Line(bx, 252, bx + 28, 252, 2, WoodDark);
        c.Line(bx, 272, bx + 28, 272, 2, WoodDark);
    }
    c.FillRect(244, 232, 58, 5, WoodDark);
    c.FillRect(244, 256, 58, 5, WoodDark);
    for (int jar = 0; jar < 4; ++jar)
    {
        // Jars are 10 wide and 13 apart, so the fourth ends at 248 + 39 + 10 = 297, before the
        // shelf's end at 302. Their bottoms, 218 + 14 and 242 + 14, meet the shelf tops at 232 and
        // 256.
        c.FillRoundedRect(248 + jar * 13, 218, 10, 14, 2, jar % 2 ? Red : Gold, Outline, 1);
        c.FillRoundedRect(248 + jar * 13, 242, 10, 14, 2, jar % 2 ? Colour::Rgb(90, 170, 80) : Red, Outline, 1);
    }
    // The snow goes on after house and earth to hide the seam between them. The ellipse below is
    // wider than the picture, so its ends are cut off and the ground seems gently domed.
    c.FillRect(0, 182, 400, 10, Snow);
    c.FillEllipse(200, 186, 210, 8, Snow);
    // A snowman, the hero, the snow falling.
    c.FillCircle(60, 160, 22, Snow);
    c.FillCircle(60, 124, 15, Snow);
    c.FillPolygon({{60, 124}, {74, 127}, {60, 129}}, Colour::Rgb(240, 130, 40));
    c.FillCircle(55, 120, 2, Outline);
    c.FillCircle(65, 120, 2, Outline);
    Hero(c, 350, 190, 0.42, HeroPose::Snowball, true);
    // The flakes' centres stop at y = 190, the ground level, so that none falls into the cellar,
    // which begins at 204.
    art::Random flakes(17);
    for (int i = 0; i < 60; ++i)
        c.FillCircle(flakes.Uniform(0, 400), flakes.Uniform(0, 190), flakes.Uniform(1, 2.6), Colour{1, 1, 1, 0.9});
    Frame(c);
    return c;
}

// A level still to come: a page of the pad with a padlock.
CairoCanvas ComingSoonPicture(int season, int level)
{
    CairoCanvas c(400, 300);
    c.Clear(Paper);
    for (double ly = 40; ly < 300; ly += 24)
        c.Line(0, ly, 400, ly, 1, PaperLine);
    c.FillRoundedRect(170, 120, 60, 50, 8, Gold, Outline, 2);
    c.Save();
    cairo_new_path(c.Cr());
    // With y pointing down, the angles from pi to 2 pi run over the top. The centre lies on the
    // body's upper edge, so the shackle's ends meet it at x = 180 and 220.
    cairo_arc(c.Cr(), 200, 120, 20, M_PI, 2 * M_PI);
    c.Source(Colour::Rgb(140, 140, 150));
    c.Stroke(7);
    c.Restore();
    c.FillCircle(200, 142, 6, Outline);
    // Season and level count from zero, so season 1, level 1 reads "Season 2, level 2".
    c.Text(200, 80, "Season " + std::to_string(season + 1) + ", level " + std::to_string(level + 1), 22, Ink, true,
           0.5);
    c.Text(200, 214, "Coming soon...", 26, Red, true, 0.5);
    c.Text(200, 244, "the neighbour is still asleep", 15, Ink, false, 0.5);
    Frame(c);
    return c;
}

// Quadratic ease-out for t from 0 to 1: quick at first, slowing towards the end. The ends stay 0
// and 1, and halfway through, at t = 0.5, the movement is already 0.75 done.
double Ease(double t) { return 1 - (1 - t) * (1 - t); }

// The step, 1 or -1, swings the two legs in opposite directions and bends the tail. At 1 the upper
// ends of the legs are at x + 1 and x + 5, at -1 they are at x - 5 and x + 11. The tail comes
// first so that the body hides its root.
void Mouse(CairoCanvas& c, double x, double y, double step)
{
    // A little grey mouse, facing left, feet at (x, y).
    c.Save();
    cairo_new_path(c.Cr());
    cairo_move_to(c.Cr(), x + 14, y - 6);
    cairo_curve_to(c.Cr(), x + 26, y - 4, x + 28, y - 18 + step * 4, x + 36, y - 16);
    c.Source(Colour::Rgb(200, 150, 150));
    c.Stroke(2);
    c.Restore();
    c.FillEllipse(x + 4, y - 8, 14, 9, Colour::Rgb(160, 160, 170), Outline, 1.5);
    c.FillEllipse(x - 10, y - 12, 8, 6, Colour::Rgb(170, 170, 180), Outline, 1.2);
    c.FillCircle(x - 6, y - 20, 5, Colour::Rgb(230, 170, 170));
    c.FillCircle(x - 17, y - 11, 1.8, Outline);
    c.FillCircle(x - 10, y - 14, 1.4, Outline);
    c.Line(x - 2 + step * 3, y - 1, x - 4 + step * 3, y + 1, 2, Outline);
    c.Line(x + 8 - step * 3, y - 1, x + 6 - step * 3, y + 1, 2, Outline);
}

// Drawn round the origin and placed by the matrix: points are scaled, then turned, then moved to
// (x, y), the reverse of the order of the calls. The strokes shrink too, so a 1.5 line at scale
// 0.4 is 0.6 px thick.
void Envelope(CairoCanvas& c, double x, double y, double scale, double turn)
{
    c.Save();
    cairo_translate(c.Cr(), x, y);
    cairo_rotate(c.Cr(), turn);
    cairo_scale(c.Cr(), scale, scale);
    c.FillRect(-16, -11, 32, 22, Paper);
    c.Source(Outline);
    c.RectPath(-16, -11, 32, 22);
    c.Stroke(1.5);
    c.PolygonPath({{-16, -11}, {0, 2}, {16, -11}});
    c.Stroke(1.2);
    c.FillCircle(0, 2, 3, Red);
    c.Restore();
}

}  // namespace

// Any pair without its own branch falls through to the padlock page, whatever its numbers; nothing
// is rejected. A new picture needs its branch before that last return.
CairoCanvas LevelPicture(int season, int level)
{
    if (season == 0 && level == 0)
        return HousePicture();
    if (season == 0 && level == 1)
        return GardenPicture();
    if (season == 1 && level == 0)
        return WinterPicture();
    return ComingSoonPicture(season, level);
}

CairoCanvas LoadingBackground()
{
    CairoCanvas c(1024, 768);
    Sky(c, 520, 0.75);
    art::Random stars(23);
    for (int i = 0; i < 50; ++i)
        c.FillCircle(stars.Uniform(0, 1024), stars.Uniform(0, 260), stars.Uniform(0.8, 2), Colour{1, 1, 0.9, 0.8});
    c.FillCircle(950, 70, 40, Colour::Rgb(250, 244, 210));
    // A second disc in a dusk colour covers the moon's upper right and leaves a crescent. The
    // colour is fixed, so a change to the sky's dusk value calls for a new one here.
    c.FillCircle(968, 60, 35, Colour::Rgb(66, 56, 124));
    House(c, 600, 330, 320, 200, Colour::Rgb(230, 206, 170), Roof.Shade(0.8));
    // These repeat the places of House's own windows, 600 + 0.1 * 320 = 632 and 600 + 0.7 * 320 =
    // 824, to light them.
    Window(c, 632, 370, 64, 64, true);
    Window(c, 824, 370, 64, 64, true);
    // The clip keeps the neighbour's head inside the right window: his chin would reach 414 + 36 *
    // 0.8 = 442.8, but the glass ends at 434. Without the Restore, everything drawn afterwards
    // would be confined to that window.
    c.Save();
    c.RectPath(824, 370, 64, 64);
    cairo_clip(c.Cr());
    NeighbourHead(c, 856, 414, 0.8, NeighbourMood::Grumpy);
    c.Restore();
    c.LinearGradient(0, 520, 0, 768, {{0, Colour::Rgb(70, 120, 60)}, {1, Colour::Rgb(36, 70, 40)}});
    // The ground starts at 520 while the house ends at 530, so it has to come after the house to
    // cover its foot.
    c.RectPath(0, 520, 1024, 248);
    c.Fill();
    Tree(c, 120, 560, 1.4);
    Hedge(c, 300, 500, 240, 50);
    Fence(c, 560, 1024, 560, 50);
    c.FillEllipse(420, 612, 44, 9, Colour{0, 0, 0, 0.25});
    Hero(c, 420, 608, 0.9, HeroPose::Sneak);
    c.Text(512, 120, "Sneaking over to the neighbour's...", 34, Colour::Rgb(255, 236, 170), true, 0.5);
    c.Text(512, 160, "Tip: he cannot see you while you hide.", 18, Colour::Rgb(250, 230, 210), false, 0.5);
    // The bar's place stays plain: a darker band for it.
    c.FillRoundedRect(192, 636, 640, 68, 20, Colour{0, 0, 0, 0.35});
    return c;
}

// Both states have the same size, shell and trough, so the filled bar lines up with the empty one
// pixel for pixel.
CairoCanvas LoadingBar(bool filled)
{
    CairoCanvas c(600, 40);
    c.FillRoundedRect(2, 2, 596, 36, 16, Colour::Rgb(60, 36, 20), Outline, 3);
    if (filled)
    {
        c.RoundedRectPath(8, 8, 584, 24, 11);
        c.LinearGradient(0, 8, 0, 32, {{0, Colour::Rgb(255, 220, 90)}, {1, Colour::Rgb(236, 110, 40)}});
        c.Fill();
        c.Save();
        // The path is built again because the fill above used it up. As a clip it trims the
        // slanted stripes at the rounded ends: the one starting at 568 reaches 594, past the
        // trough's edge at 592.
        c.RoundedRectPath(8, 8, 584, 24, 11);
        cairo_clip(c.Cr());
        for (double sx = -20; sx < 600; sx += 28)
            c.FillPolygon({{sx, 32}, {sx + 12, 32}, {sx + 26, 8}, {sx + 14, 8}}, Colour{1, 1, 1, 0.22});
        c.FillRect(8, 10, 584, 5, Colour{1, 1, 1, 0.3});
        c.Restore();
    }
    else
        c.FillRoundedRect(8, 8, 584, 24, 11, Colour::Rgb(30, 18, 10));
    return c;
}

// Draws one frame of the animation named by its file field and throws std::runtime_error for an
// unknown name. The coordinates are fixed, so another width or height crops the scene or adds
// space but does not scale it.
CairoCanvas HoverFrame(const HoverAnimation& animation, int frame)
{
    CairoCanvas c(animation.width, animation.height);
    // Frames count from zero, yet t starts at 1 / frames and reaches exactly 1 in the last one, so
    // the animation ends in its settled position. With 8 frames, t runs from 0.125 to 1. The frame
    // count must be above zero.
    const double t = (frame + 1.0) / animation.frames, e = Ease(t);
    const std::string& kind = animation.file;
    if (kind == "start")
    {
        // Stars drop from above the screen and settle round the note pad's board.
        const double ends[6][2] = {{8, 128}, {240, 132}, {2, 230}, {250, 236}, {70, 300}, {190, 302}};
        for (int i = 0; i < 6; ++i)
        {
            // Only y moves. At e = 0.75 the first star is at 60 + 68 * 0.75 = 111 on its way to
            // 128. Later stars turn faster, by t * (i + 1) radians.
            const double y = 60 + (ends[i][1] - 60) * e;
            Star(c, ends[i][0] + 8, y, 9 + 3 * (i % 2), Glow.Mix(Gold, i % 2 ? 0.6 : 0.2), t * (i + 1));
        }
        c.Save();
        cairo_translate(c.Cr(), 232, 128);
        // Cairo puts the context into an error state on a zero scale. That cannot happen here,
        // because t, and with it e, is above zero from frame 0 on.
        cairo_scale(c.Cr(), e, e);
        c.FillEllipse(0, 0, 22, 22, Red, Outline, 2);
        c.Text(0, 8, "GO", 15, Paper, true, 0.5);
        c.Restore();
    }
    else if (kind == "exit")
    {
        // A speech bubble grows over the gate.
        c.Save();
        // The origin is the tip of the bubble's tail, so scaling makes the bubble grow out of that
        // point.
        cairo_translate(c.Cr(), 40, 96);
        cairo_scale(c.Cr(), e, e);
        c.FillPolygon({{0, 0}, {30, -34}, {48, -26}}, Colour{1, 1, 1, 1}, Outline, 2);
        c.FillEllipse(76, -50, 70, 36, Colour{1, 1, 1, 1}, Outline, 2.5);
        // A slightly smaller tail without an outline wipes out the lines where tail and bubble
        // meet, so that the two look like one shape.
        c.FillPolygon({{2, -2}, {30, -32}, {46, -26}}, Colour{1, 1, 1, 1});
        c.Text(76, -42, "See you!", 22, Red, true, 0.5);
        c.Restore();
    }
    else if (kind == "sound")
    {
        // Notes rise out of the radio one by one.
        for (int i = 0; i < 4; ++i)
        {
            const double start = i / 4.0;
            if (t <= start)
                continue;
            // Note i sets off at t = i / 4 and needs 1 / 2.2, about 0.45, of the animation to
            // rise. The last one starts at 0.75, so it ends at k = 0.55, still on its way up and
            // partly transparent.
            const double k = std::min(1.0, (t - start) * 2.2);
            const double x = 30 + i * 34 + 8 * std::sin(k * 3 + i), y = 110 - 80 * k;
            Note(c, x, y, 16, (i % 2 ? Red : Colour::Rgb(60, 90, 190)).WithAlpha(0.5 + 0.5 * k));
        }
    }
    else if (kind == "mouse")
    {
        // A mouse runs down the branch and sits on the sign.
        const double x = 96 - 56 * e, y = 40 + 21 * e;
        // The legs swap on each frame while the eased path slows down, ending at (40, 61).
        Mouse(c, x, y, frame % 2 == 0 ? 1 : -1);
    }
    else if (kind == "authors")
    {
        // Letters fly out of the mailbox.
        for (int i = 0; i < 3; ++i)
        {
            const double ex = 36 + i * 64, ey = 26 + (i % 2) * 20;
            // Every letter starts at the mailbox, (92, 90), and grows from near 0.4 to full size.
            // The factor i - 1 tilts the first to the left, keeps the middle one straight and
            // tilts the last to the right, fanning them out.
            Envelope(c, 92 + (ex - 92) * e, 90 + (ey - 90) * e, 0.4 + 0.6 * e, (i - 1) * 0.4 * e);
        }
    }
    else if (kind == "music" || kind == "volume")
    {
        // A glow climbs up the slider's track, a note at its head.
        const double top = kind == "music" ? 16 : 26, track = 230;
        // The head climbs from the bottom of the track to its top: for "music" at e = 0.75 it is
        // at 16 + 230 * 0.25 = 73.5. The gradient starts at the head too, so the brightest part
        // travels with it.
        const double head = top + track * (1 - e);
        c.RoundedRectPath(4, head, 32, top + track - head + 6, 12);
        c.LinearGradient(0, head, 0, top + track, {{0, Glow.WithAlpha(0.75)}, {1, Gold.WithAlpha(0.15)}});
        c.Fill();
        Note(c, 14, std::max(18.0, head + 8), 13, kind == "music" ? Red : Colour::Rgb(60, 90, 190));
    }
    else
        throw std::runtime_error("no hover animation " + kind);
    return c;
}

}  // namespace tools::menu_art::drawings
