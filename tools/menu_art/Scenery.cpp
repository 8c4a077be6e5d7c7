// The neighbourhood's pieces, drawn with simple shapes, dark outlines and
// warm colours so that every screen looks like the same sunny street.
#include "tools/menu_art/Scenery.h"

#include <cmath>
#include <tuple>

namespace tools::menu_art::scenery
{
namespace
{

using art::Points;
using namespace palette;

// These colours are shared by the figure drawings below, which keeps hero and neighbour alike in
// every picture. Hero replaces the shirt and cap colours itself when it is winter.
const Colour HeroSkin = Colour::Rgb(250, 208, 172);
const Colour HeroHair = Colour::Rgb(232, 118, 34);
const Colour HeroShirt = Colour::Rgb(52, 168, 72);
const Colour HeroStripe = Colour::Rgb(252, 214, 58);
const Colour HeroTrousers = Colour::Rgb(48, 92, 188);
const Colour HeroCap = Colour::Rgb(222, 38, 38);
const Colour NeighbourSkin = Colour::Rgb(236, 168, 138);
const Colour NeighbourHair = Colour::Rgb(70, 52, 40);
const Colour NeighbourShirt = Colour::Rgb(242, 242, 234);
const Colour NeighbourTrousers = Colour::Rgb(112, 76, 44);
const Colour Brace = Colour::Rgb(204, 36, 36);

void Limb(CairoCanvas& c, double x0, double y0, double x1, double y1, double width, const Colour& colour)
{
    cairo_set_line_cap(c.Cr(), CAIRO_LINE_CAP_ROUND);
    c.Line(x0, y0, x1, y1, width + 3, Outline);
    c.Line(x0, y0, x1, y1, width, colour);
    cairo_set_line_cap(c.Cr(), CAIRO_LINE_CAP_BUTT);
}

// Angles are in radians and grow clockwise on the screen, because y points down: 0 to pi is the
// lower half. The new path is needed since cairo_arc would otherwise join the arc to a leftover
// point with a straight line.
void Arc(CairoCanvas& c, double x, double y, double r, double a0, double a1, double width, const Colour& colour)
{
    c.Save();
    cairo_new_path(c.Cr());
    cairo_arc(c.Cr(), x, y, r, a0, a1);
    c.Source(colour);
    cairo_set_line_cap(c.Cr(), CAIRO_LINE_CAP_ROUND);
    c.Stroke(width);
    c.Restore();
}

}  // namespace

// A dusk of 0 gives the day colours and 1 the evening ones, with a blend between. The fill runs 2
// px past the horizon so that no gap shows where the ground begins.
void Sky(CairoCanvas& c, double horizon, double dusk)
{
    const Colour top = Colour::Rgb(70, 150, 230).Mix(Colour::Rgb(60, 50, 120), dusk);
    const Colour low = Colour::Rgb(190, 228, 250).Mix(Colour::Rgb(250, 150, 90), dusk);
    c.LinearGradient(0, 0, 0, horizon, {{0, top}, {1, low}});
    c.RectPath(0, 0, c.Width(), horizon + 2);
    c.Fill();
}

void Sun(CairoCanvas& c, double x, double y, double radius)
{
    for (int ray = 0; ray < 12; ++ray)
    {
        const double a = ray * M_PI / 6;
        // Each ray is a thin triangle that starts a little off the disc. For a radius of 20 its
        // base lies 23 from the centre and its tip 34.
        c.FillPolygon({{x + std::cos(a - 0.12) * radius * 1.15, y + std::sin(a - 0.12) * radius * 1.15},
                       {x + std::cos(a) * radius * 1.7, y + std::sin(a) * radius * 1.7},
                       {x + std::cos(a + 0.12) * radius * 1.15, y + std::sin(a + 0.12) * radius * 1.15}},
                      Colour::Rgb(255, 214, 80, 200));
    }
    // The gradient's centre is shifted up and to the left, which makes the disc look like a lit
    // ball.
    c.RadialGradient(x - radius * 0.3, y - radius * 0.3, 0, radius,
                     {{0, Colour::Rgb(255, 250, 200)}, {1, Colour::Rgb(255, 196, 40)}});
    c.EllipsePath(x, y, radius, radius);
    c.FillAndOutline(Colour::Rgb(230, 150, 30), 2);
}

// The point (x, y) is the centre of the first puff, not of the whole cloud, which reaches from x -
// 26 * s to x + 106 * s. At x = 40 and s = 0.5 that is 27 to 93. With an alpha below 1 the
// overlaps of the puffs look denser.
void Cloud(CairoCanvas& c, double x, double y, double s, double alpha)
{
    const Colour white{1, 1, 1, alpha};
    for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 26.0}, std::tuple{30.0, -14.0, 30.0}, std::tuple{64.0, -4.0, 26.0},
                             std::tuple{88.0, 8.0, 18.0}, std::tuple{34.0, 10.0, 24.0}})
        c.FillCircle(x + dx * s, y + dy * s, r * s, white);
}

void Lawn(CairoCanvas& c, double y, double seedShift)
{
    c.LinearGradient(0, y, 0, c.Height(), {{0, Grass.Shade(1.1)}, {1, GrassDark}});
    c.RectPath(0, y, c.Width(), c.Height() - y);
    c.Fill();
    // The seed is fixed apart from the shift, so a lawn keeps its tufts from one drawing to the
    // next. The shift's fraction is dropped: 4.9 grows the same grass as 4.
    art::Random random(7 + static_cast<uint32_t>(seedShift));
    // The count depends on the width alone, 400 / 9 giving 44, so a shallow lawn looks thicker
    // than a deep one.
    const int tufts = c.Width() / 9;
    for (int i = 0; i < tufts; ++i)
    {
        // Roots start 6 px below the edge while blades rise up to 8, so a few tips break the
        // straight line of the horizon.
        const double tx = random.Uniform(0, c.Width()), ty = random.Uniform(y + 6, c.Height());
        c.Line(tx, ty, tx - 3, ty - 7, 1.5, GrassDark.Shade(0.9));
        c.Line(tx, ty, tx + 3, ty - 8, 1.5, GrassDark.Shade(0.9));
    }
}

// The rectangle given is the glass. The frame adds 4 px on every side, and its outline a little
// more, so leave room for them when placing a window.
void Window(CairoCanvas& c, double x, double y, double w, double h, bool lit)
{
    c.FillRect(x - 4, y - 4, w + 8, h + 8, Colour::Rgb(250, 250, 244));
    c.Source(Outline);
    c.RectPath(x - 4, y - 4, w + 8, h + 8);
    c.Stroke(2);
    // Both stop lists are spelled out as vectors because a bare braced list cannot be an operand
    // of the conditional operator.
    c.LinearGradient(0, y, 0, y + h,
                     lit ? std::vector<art::Stop>{{0, Colour::Rgb(255, 236, 150)}, {1, Colour::Rgb(250, 190, 90)}}
                         : std::vector<art::Stop>{{0, Colour::Rgb(170, 214, 240)}, {1, Colour::Rgb(110, 160, 210)}});
    c.RectPath(x, y, w, h);
    c.Fill();
    c.Line(x + w / 2, y, x + w / 2, y + h, 3, Colour::Rgb(250, 250, 244));
    c.Line(x, y + h / 2, x + w, y + h / 2, 3, Colour::Rgb(250, 250, 244));
    // Curtains tied at the sides.
    c.FillPolygon({{x, y}, {x + w * 0.28, y}, {x + w * 0.08, y + h * 0.6}, {x, y + h * 0.7}}, Colour::Rgb(230, 90, 80));
    c.FillPolygon({{x + w, y}, {x + w * 0.72, y}, {x + w * 0.92, y + h * 0.6}, {x + w, y + h * 0.7}},
                  Colour::Rgb(230, 90, 80));
}

// The rectangle given is the walls only. The roof rises 0.6 * h above it and sticks out by 0.08 *
// w on each side: for x = 600, y = 330, w = 320 and h = 200 the ridge is at y = 210 and the eaves
// reach from 574.4 to 945.6. The chimney comes first so that the roof hides its foot.
void House(CairoCanvas& c, double x, double y, double w, double h, const Colour& wall, const Colour& roof, bool snow)
{
    // Chimney, roof, walls.
    c.FillRect(x + w * 0.7, y - h * 0.55, w * 0.1, h * 0.4, Brick.Shade(0.85));
    c.Source(Outline);
    c.RectPath(x + w * 0.7, y - h * 0.55, w * 0.1, h * 0.4);
    c.Stroke(2);
    c.LinearGradient(0, y, 0, y + h, {{0, wall.Shade(1.05)}, {1, wall.Shade(0.85)}});
    c.RectPath(x, y, w, h);
    c.FillAndOutline(Outline, 2.5);
    // Siding lines.
    for (double ly = y + 16; ly < y + h; ly += 16)
        c.Line(x + 2, ly, x + w - 2, ly, 1, wall.Shade(0.8));
    c.FillPolygon({{x - w * 0.08, y + 4}, {x + w / 2, y - h * 0.6}, {x + w * 1.08, y + 4}}, roof, Outline, 2.5);
    // Each tile line joins two points at the same height on the two slopes. At t = 0 it would be
    // the eaves and at t = 1 both ends would meet at the ridge, 0.58 * w from either side, so the
    // loop leaves out 0 and 5.
    for (int i = 1; i < 5; ++i)
    {
        const double t = i / 5.0;
        c.Line(x - w * 0.08 + (w * 0.58) * t, y + 4 - (h * 0.6 + 4) * t, x + w * 1.08 - (w * 0.58) * t,
               y + 4 - (h * 0.6 + 4) * t, 1.2, roof.Shade(0.75));
    }
    if (snow)
    {
        // The snow polygon is slightly larger than the roof to cover its outline at the ridge and
        // eaves. Its last five points run back from right to left as an uneven lower edge, and
        // tile lines stay visible beneath it.
        c.FillPolygon({{x - w * 0.09, y + 6}, {x + w / 2, y - h * 0.62}, {x + w * 1.09, y + 6},
                       {x + w * 0.95, y - 4}, {x + w * 0.8, y + 4}, {x + w * 0.62, y - 8}, {x + w * 0.4, y + 2},
                       {x + w * 0.2, y - 6}},
                      Colour::Rgb(250, 252, 255), Colour::Rgb(160, 180, 210), 1.5);
        c.FillEllipse(x + w * 0.75, y - h * 0.55, w * 0.07, 5, Colour::Rgb(250, 252, 255));
    }
    // Door with its step and knob, two windows.
    const double dw = w * 0.18, dh = h * 0.5;
    // The door is centred: 0.41 plus half of 0.18 is 0.5. Measuring dy up from y + h puts its
    // bottom on the ground line at any size.
    const double dx = x + w * 0.41, dy = y + h - dh;
    c.FillRoundedRect(dx, dy, dw, dh, 4, Colour::Rgb(120, 70, 40), Outline, 2);
    c.FillCircle(dx + dw * 0.8, dy + dh * 0.55, 3, Gold);
    // LoadingBackground and WinterPicture repaint these windows lit from their own copies of these
    // proportions, so a change here has to be carried over to both.
    Window(c, x + w * 0.1, y + h * 0.2, w * 0.2, h * 0.32);
    Window(c, x + w * 0.7, y + h * 0.2, w * 0.2, h * 0.32);
}

// The point (x, y) is the middle of the trunk's foot. The crown's top is 262 * s above it, so a
// tree at scale 1.4 is about 367 px tall.
void Tree(CairoCanvas& c, double x, double y, double s, bool bare)
{
    c.FillPolygon({{x - 14 * s, y}, {x - 9 * s, y - 120 * s}, {x + 9 * s, y - 120 * s}, {x + 14 * s, y}},
                  Colour::Rgb(130, 84, 46), Outline, 2);
    // A bare tree gets branches instead of a crown. They start at 110 * s, just below the trunk's
    // top at 120 * s, so their round ends sit within the wood. The return skips leaves and fruit.
    if (bare)
    {
        for (auto [dx, dy] : {std::pair{-50.0, -190.0}, std::pair{40.0, -200.0}, std::pair{-20.0, -230.0},
                              std::pair{60.0, -150.0}})
            Limb(c, x, y - 110 * s, x + dx * s, y + dy * s, 5 * s, Colour::Rgb(130, 84, 46));
        return;
    }
    // The crown takes two passes. This one draws outlined balls, and the next paints the same
    // balls 3 * s smaller without an outline, covering the lines where they overlap so that mainly
    // the outer contour is left. The two lists must be kept in step.
    for (auto [dx, dy, r] : {std::tuple{-50.0, -150.0, 55.0}, std::tuple{45.0, -155.0, 58.0},
                             std::tuple{0.0, -200.0, 62.0}, std::tuple{-10.0, -135.0, 50.0}})
        c.FillEllipse(x + dx * s, y + dy * s, r * s, r * s, Leaf, Outline, 2);
    for (auto [dx, dy, r] : {std::tuple{-50.0, -150.0, 52.0}, std::tuple{45.0, -155.0, 55.0},
                             std::tuple{0.0, -200.0, 59.0}, std::tuple{-10.0, -135.0, 47.0}})
        c.FillCircle(x + dx * s, y + dy * s, r * s, Leaf);
    for (auto [dx, dy] : {std::pair{-30.0, -210.0}, std::pair{20.0, -170.0}, std::pair{-60.0, -160.0}})
        c.FillCircle(x + dx * s, y + dy * s, 14 * s, Leaf.Shade(1.25));
    for (auto [dx, dy] : {std::pair{-40.0, -130.0}, std::pair{50.0, -140.0}, std::pair{10.0, -220.0}})
        c.FillCircle(x + dx * s, y + dy * s, 6 * s, Red);
}

void Hedge(CairoCanvas& c, double x, double y, double w, double h)
{
    c.FillRoundedRect(x, y, w, h, h * 0.4, GrassDark, Outline, 2);
    // Seeding from the position lets a hedge keep its shape at the same place while others differ:
    // x = 130 and y = 236 give 1926. The sum must not be negative, since converting it to an
    // unsigned type would be undefined.
    art::Random random(static_cast<uint32_t>(x * 13 + y));
    // The tufts' tops lie between y - 6 and y, so the hedge rises slightly above the rectangle
    // given. They also stick out a little at the sides.
    for (double bx = x + 12; bx < x + w - 8; bx += 22)
        c.FillCircle(bx, y + 8 + random.Uniform(0, 6), 14, GrassDark.Shade(1.15));
}

// Here y is the ground line and the fence rises h above it. The rails come first so that the
// pickets cover them.
void Fence(CairoCanvas& c, double x0, double x1, double y, double h)
{
    const Colour white = Colour::Rgb(250, 248, 240);
    c.FillRect(x0, y - h * 0.75, x1 - x0, 8, white);
    c.FillRect(x0, y - h * 0.35, x1 - x0, 8, white);
    // Pickets are 16 wide and 26 apart, leaving gaps of 10. From 130 to 300 they start at 134, 160
    // and so on up to 264, six in all. The last may end up to 6 px past x1.
    for (double px = x0 + 4; px < x1 - 10; px += 26)
    {
        c.FillPolygon({{px, y}, {px, y - h + 8}, {px + 8, y - h}, {px + 16, y - h + 8}, {px + 16, y}}, white, Outline,
                      1.5);
    }
}

// The point (x, y) is the middle of the blossom, with the stalk reaching 18 px below it. The
// petals cover the stalk's upper end, and the gold centre covers the place where they meet.
void Flower(CairoCanvas& c, double x, double y, const Colour& petals)
{
    c.Line(x, y, x, y + 18, 2, GrassDark);
    for (int i = 0; i < 5; ++i)
    {
        const double a = i * 2 * M_PI / 5;
        c.FillCircle(x + std::cos(a) * 5, y + std::sin(a) * 5, 4, petals);
    }
    c.FillCircle(x, y, 3, Gold);
}

void Star(CairoCanvas& c, double x, double y, double radius, const Colour& fill, double turn)
{
    Points star;
    for (int i = 0; i < 10; ++i)
    {
        // Even points lie on the full radius and odd ones at 0.42 of it, which makes five tips.
        // Using sine for x and minus cosine for y puts the first tip straight up at turn 0, and a
        // positive turn is clockwise.
        const double a = turn + i * M_PI / 5, r = i % 2 == 0 ? radius : radius * 0.42;
        star.push_back({x + r * std::sin(a), y - r * std::cos(a)});
    }
    c.FillPolygon(star, fill, fill.Shade(0.6), 1.2);
}

// The point (x, y) is the middle of the note's head, and the stem rises 1.5 * size above it. Only
// the head is tilted; the Restore comes before the stem so that it stays upright.
void Note(CairoCanvas& c, double x, double y, double size, const Colour& colour)
{
    c.Save();
    cairo_translate(c.Cr(), x, y);
    cairo_rotate(c.Cr(), -0.35);
    c.FillEllipse(0, 0, size * 0.5, size * 0.36, colour);
    c.Restore();
    c.Line(x + size * 0.44, y - size * 0.1, x + size * 0.44, y - size * 1.5, size * 0.14, colour);
    c.FillPolygon({{x + size * 0.44, y - size * 1.5}, {x + size * 1.0, y - size * 1.1},
                   {x + size * 0.95, y - size * 0.9}, {x + size * 0.44, y - size * 1.2}},
                  colour);
}

// Six outlines are stroked from the outside in, with alpha rising from 0.12 to 0.37. They are
// width / 6 apart but width / 4 thick, so they overlap and blend into a glow. For a width of 12
// they lie 12, 10 and so on down to 2 px outside the rectangle, whose inside is not filled.
void Halo(CairoCanvas& c, double x, double y, double w, double h, double radius, const Colour& colour, double width)
{
    for (int i = 6; i >= 1; --i)
    {
        c.Source(colour.WithAlpha(0.12 + 0.05 * (6 - i)));
        c.RoundedRectPath(x - i * width / 6, y - i * width / 6, w + i * width / 3, h + i * width / 3,
                          radius + i * width / 6);
        c.Stroke(width / 4);
    }
}

// The point (x, y) is the ground between the feet, and the cap's top is 190 * s above it when he
// stands upright. Lengths scale with s but outline widths do not, so a small hero has relatively
// heavier lines. Legs and arms come before the body, which hides their upper ends.
void Hero(CairoCanvas& c, double x, double y, double s, HeroPose pose, bool winter)
{
    const double crouch = pose == HeroPose::Sneak ? 14 * s : 0;
    // Sneaking lowers the shoulders by 14 * s but the hips by only 4.2 * s, so the body gets
    // shorter instead of sinking as a whole. The head hangs from shoulderY and follows.
    const double hipY = y - 70 * s + crouch * 0.3, shoulderY = y - 122 * s + crouch;
    // Legs and shoes.
    const double spread = pose == HeroPose::Sneak ? 22 * s : 12 * s;
    Limb(c, x - 8 * s, hipY, x - spread, y - 10 * s, 15 * s, HeroTrousers);
    Limb(c, x + 8 * s, hipY, x + spread, y - 10 * s, 15 * s, HeroTrousers);
    for (double side : {-1.0, 1.0})
    {
        c.FillEllipse(x + side * (spread + 5 * s), y - 6 * s, 15 * s, 8 * s, Colour::Rgb(246, 246, 246), Outline, 2);
        c.FillRect(x + side * (spread + 5 * s) - 14 * s, y - 2 * s, 28 * s, 3 * s, Colour::Rgb(214, 40, 40));
    }
    // Arms behind or beside the body.
    const Colour sleeve = winter ? Colour::Rgb(40, 110, 200) : HeroShirt;
    // The side only picks the shoulder; the hand's position is given in full by the pose.
    auto arm = [&](double side, double hx, double hy) {
        Limb(c, x + side * 22 * s, shoulderY + 10 * s, hx, hy, 11 * s, sleeve);
        c.FillEllipse(hx, hy, 7 * s, 7 * s, HeroSkin, Outline, 1.5);
    };
    // There is no default, so a pose added without a case here would be drawn without arms.
    switch (pose)
    {
    case HeroPose::Grin:
        arm(-1, x - 34 * s, hipY + 4 * s);
        arm(1, x + 30 * s, shoulderY - 10 * s);
        break;
    case HeroPose::Cheer:
        arm(-1, x - 44 * s, shoulderY - 52 * s);
        arm(1, x + 44 * s, shoulderY - 52 * s);
        break;
    case HeroPose::Wave:
        arm(-1, x - 32 * s, hipY + 6 * s);
        arm(1, x + 46 * s, shoulderY - 48 * s);
        break;
    case HeroPose::Sneak:
        arm(-1, x - 40 * s, shoulderY + 8 * s);
        arm(1, x + 20 * s, shoulderY - 28 * s);
        break;
    case HeroPose::Snowball:
        arm(-1, x - 34 * s, hipY);
        arm(1, x + 38 * s, shoulderY - 44 * s);
        // The ball's centre is 10 * s above the hand's and it is painted afterwards, so it covers
        // the upper part of the hand and seems to be held.
        c.FillCircle(x + 40 * s, shoulderY - 54 * s, 10 * s, Colour::Rgb(250, 252, 255));
        c.Source(Colour::Rgb(150, 170, 200));
        c.EllipsePath(x + 40 * s, shoulderY - 54 * s, 10 * s, 10 * s);
        c.Stroke(1.5);
        break;
    }
    // The body: the striped shirt (a coat in winter).
    c.RoundedRectPath(x - 24 * s, shoulderY, 48 * s, hipY - shoulderY + 6 * s, 12 * s);
    // The body takes the sleeve colour, so shirt or coat matches the arms already drawn.
    c.Source(sleeve);
    c.FillAndOutline(Outline, 2.5);
    if (winter)
    {
        c.FillRect(x - 22 * s, shoulderY + 2 * s, 44 * s, 9 * s, Colour::Rgb(222, 38, 38));
        c.FillRect(x + 6 * s, shoulderY + 6 * s, 9 * s, 26 * s, Colour::Rgb(222, 38, 38));
    }
    else
        c.FillRect(x - 23 * s, shoulderY + 20 * s, 46 * s, 9 * s, HeroStripe);
    // The head: hair, face, cap.
    const double hx = x + (pose == HeroPose::Sneak ? 6 * s : 0), hy = shoulderY - 32 * s;
    // The hair goes down before the face, which covers the inner ends of the tufts and leaves
    // their spikes showing at the sides.
    for (double side : {-1.0, 1.0})
        c.FillPolygon({{hx + side * 20 * s, hy - 14 * s}, {hx + side * 36 * s, hy - 2 * s}, {hx + side * 24 * s, hy + 2 * s},
                       {hx + side * 34 * s, hy + 12 * s}, {hx + side * 20 * s, hy + 12 * s}},
                      HeroHair, Outline, 1.5);
    c.FillEllipse(hx, hy, 28 * s, 30 * s, HeroSkin, Outline, 2.5);
    c.FillEllipse(hx - 27 * s, hy + 2 * s, 5 * s, 8 * s, HeroSkin, Outline, 1.5);
    c.FillEllipse(hx + 27 * s, hy + 2 * s, 5 * s, 8 * s, HeroSkin, Outline, 1.5);
    const Colour cap = winter ? Colour::Rgb(40, 140, 60) : HeroCap;
    c.Save();
    // The clip ends at hy - 12 * s, since -50 + 38 is -12, so only the upper part of the cap's
    // ellipse is painted and the face stays free. The peak comes after the Restore because it
    // reaches below that line.
    c.RectPath(hx - 40 * s, hy - 50 * s, 80 * s, 38 * s);
    cairo_clip(c.Cr());
    c.FillEllipse(hx, hy - 10 * s, 30 * s, 26 * s, cap, Outline, 2.5);
    c.Restore();
    c.FillEllipse(hx + 16 * s, hy - 12 * s, 22 * s, 6 * s, cap.Shade(0.75), Outline, 1.5);
    if (winter)
        c.FillCircle(hx, hy - 38 * s, 7 * s, Colour::Rgb(250, 250, 250));
    // Eyes with a mischievous look to the side, freckles, nose and the grin.
    for (double side : {-1.0, 1.0})
    {
        c.FillEllipse(hx + side * 10 * s, hy - 2 * s, 6 * s, 7 * s, Colour{1, 1, 1, 1}, Outline, 1.2);
        // The shift of 2.5 * s is not multiplied by side, so both pupils move to the right and he
        // looks sideways instead of squinting.
        c.FillCircle(hx + side * 10 * s + 2.5 * s, hy - 1 * s, 3 * s, Outline);
        // The extra -3 * s levels the right brow, while the left one drops by 3 * s towards its
        // outer end.
        c.Line(hx + side * 5 * s, hy - 14 * s, hx + side * 16 * s, hy - 11 * s + (side > 0 ? -3 * s : 0), 2 * s,
               HeroHair.Shade(0.7));
        for (double f : {0.0, 4.0})
            c.FillCircle(hx + side * (14 + f) * s, hy + 9 * s + f * 0.5 * s, 1.4 * s, Colour::Rgb(200, 110, 60));
    }
    c.FillEllipse(hx + 1 * s, hy + 6 * s, 4 * s, 3.5 * s, HeroSkin.Shade(0.85));
    c.Save();
    cairo_new_path(c.Cr());
    // These angles cover most of the lower half of the circle, and closing the path joins the ends
    // with a straight upper edge, which gives the open grin.
    cairo_arc(c.Cr(), hx + 1 * s, hy + 10 * s, 12 * s, 0.1 * M_PI, 0.9 * M_PI);
    cairo_close_path(c.Cr());
    c.Source(Colour::Rgb(150, 40, 40));
    c.FillAndOutline(Outline, 1.5);
    c.Restore();
    c.FillRect(hx - 6 * s, hy + 11 * s, 12 * s, 3 * s, Colour{1, 1, 1, 1});
}

// The point (x, y) is the middle of the face. Neighbour puts the head on a body, while
// LoadingBackground uses it alone behind a window. Ears and side hair come first so that the face
// covers their inner halves.
void NeighbourHead(CairoCanvas& c, double x, double y, double s, NeighbourMood mood)
{
    const Colour skin = mood == NeighbourMood::Furious ? Colour::Rgb(236, 120, 100) : NeighbourSkin;
    // Hair at the sides of a bald crown, ears.
    for (double side : {-1.0, 1.0})
    {
        c.FillEllipse(x + side * 33 * s, y + 2 * s, 7 * s, 10 * s, skin, Outline, 1.5);
        c.FillEllipse(x + side * 27 * s, y - 10 * s, 9 * s, 13 * s, NeighbourHair);
    }
    c.FillEllipse(x, y, 32 * s, 36 * s, skin, Outline, 2.5);
    c.FillEllipse(x - 10 * s, y - 24 * s, 9 * s, 5 * s, skin.Shade(1.12));
    c.Line(x - 4 * s, y - 34 * s, x + 2 * s, y - 44 * s, 2 * s, NeighbourHair);
    c.Line(x + 4 * s, y - 34 * s, x + 12 * s, y - 42 * s, 2 * s, NeighbourHair);
    // Brows: frowning or raised in smugness.
    const double tilt = mood == NeighbourMood::Smug ? -3 : mood == NeighbourMood::Watering ? 0 : 6;
    for (double side : {-1.0, 1.0})
    {
        c.FillEllipse(x + side * 12 * s, y - 4 * s, 6 * s, 5 * s, Colour{1, 1, 1, 1}, Outline, 1.2);
        c.FillCircle(x + side * 11 * s, y - 3 * s, 2.6 * s, Outline);
        // A positive tilt lowers the inner end and lifts the outer one. At 6 they lie at y - 6 * s
        // and y - 16.8 * s, a frown cutting across the eye; at -3 they lie at y - 15 * s and y -
        // 14.1 * s, raised and almost level.
        c.Line(x + side * 4 * s, y - 12 * s + tilt * s, x + side * 20 * s, y - 15 * s - tilt * 0.3 * s, 4 * s,
               NeighbourHair);
    }
    // A big nose, the moustache and the mouth under it.
    c.FillEllipse(x, y + 8 * s, 8 * s, 9 * s, skin.Shade(0.92), Outline, 1.5);
    // The smile is the lower part of a circle and the sulky mouth the upper part of another one
    // centred farther down. Both come before the moustache, which is meant to lie over them.
    if (mood == NeighbourMood::Smug)
        Arc(c, x, y + 14 * s, 12 * s, 0.2 * M_PI, 0.8 * M_PI, 2.5 * s, Outline);
    else
        Arc(c, x, y + 30 * s, 10 * s, 1.15 * M_PI, 1.85 * M_PI, 2.5 * s, Outline);
    c.FillPolygon({{x - 24 * s, y + 22 * s}, {x - 14 * s, y + 14 * s}, {x, y + 17 * s}, {x + 14 * s, y + 14 * s},
                   {x + 24 * s, y + 22 * s}, {x + 10 * s, y + 21 * s}, {x, y + 19 * s}, {x - 10 * s, y + 21 * s}},
                  NeighbourHair, Outline, 1.2);
    if (mood == NeighbourMood::Furious)
        for (double side : {-1.0, 1.0})
        {
            // Steam out of the ears.
            c.FillCircle(x + side * 46 * s, y - 12 * s, 7 * s, Colour{1, 1, 1, 0.85});
            // The second puff is farther out, higher, larger and fainter than the first, so the
            // steam seems to drift away.
            c.FillCircle(x + side * 54 * s, y - 26 * s, 9 * s, Colour{1, 1, 1, 0.75});
        }
}

// The point (x, y) is the ground between the feet. The hair reaches about 250 * s above it,
// against 190 * s for Hero's cap, so at equal scales he is clearly the bigger figure. The belly is
// painted over the tops of the legs and the inner ends of the arms.
void Neighbour(CairoCanvas& c, double x, double y, double s, NeighbourMood mood)
{
    const double hipY = y - 92 * s, shoulderY = y - 176 * s;
    Limb(c, x - 18 * s, hipY, x - 22 * s, y - 10 * s, 24 * s, NeighbourTrousers);
    Limb(c, x + 18 * s, hipY, x + 22 * s, y - 10 * s, 24 * s, NeighbourTrousers);
    for (double side : {-1.0, 1.0})
        c.FillEllipse(x + side * 28 * s, y - 6 * s, 20 * s, 9 * s, Colour::Rgb(58, 40, 30), Outline, 2);
    // Arms: fists on the hips, shaken up in fury, or a watering can.
    auto arm = [&](double side, double hx, double hy) {
        Limb(c, x + side * 42 * s, shoulderY + 16 * s, hx, hy, 16 * s, NeighbourShirt);
        c.FillEllipse(hx, hy, 10 * s, 10 * s, NeighbourSkin, Outline, 1.5);
    };
    // Only fury and watering have arms of their own; the remaining moods share the fists on the
    // hips. The fists keep the normal skin colour even in fury, when the face turns red.
    if (mood == NeighbourMood::Furious)
    {
        arm(-1, x - 70 * s, shoulderY - 40 * s);
        arm(1, x + 70 * s, shoulderY - 40 * s);
    }
    else if (mood == NeighbourMood::Watering)
    {
        arm(-1, x - 50 * s, hipY);
        arm(1, x + 66 * s, shoulderY + 40 * s);
        // The can starts at the right hand's x and is painted over it, so the fist seems to grip
        // its edge. The spout begins 2 * s inside the can to leave no gap.
        c.FillRoundedRect(x + 66 * s, shoulderY + 34 * s, 40 * s, 34 * s, 6 * s, Colour::Rgb(80, 150, 190), Outline, 2);
        c.Line(x + 104 * s, shoulderY + 50 * s, x + 130 * s, shoulderY + 36 * s, 5 * s, Colour::Rgb(80, 150, 190));
        // Each drop is 5 * s farther out and 12 * s lower than the one before, so the four fall in
        // a slanting line away from the spout.
        for (int drop = 0; drop < 4; ++drop)
            c.FillEllipse(x + (132 + drop * 5) * s, shoulderY + (46 + drop * 12) * s, 2 * s, 4 * s,
                          Colour::Rgb(120, 190, 240));
    }
    else
    {
        arm(-1, x - 52 * s, hipY + 4 * s);
        arm(1, x + 52 * s, hipY + 4 * s);
    }
    // The round belly in a white shirt with red braces and a belt.
    c.FillEllipse(x, (shoulderY + hipY) / 2 + 4 * s, 52 * s, (hipY - shoulderY) / 2 + 12 * s, NeighbourShirt, Outline,
                  2.5);
    c.FillRect(x - 48 * s, hipY - 2 * s, 96 * s, 10 * s, NeighbourTrousers);
    for (double side : {-1.0, 1.0})
        c.Line(x + side * 24 * s, shoulderY - 2 * s, x + side * 20 * s, hipY, 6 * s, Brace);
    for (double by = shoulderY + 20 * s; by < hipY - 10 * s; by += 18 * s)
        c.FillCircle(x, by, 2.5 * s, Colour::Rgb(180, 180, 170));
    // The head comes last. Its centre is 30 * s above the shoulders and its half height is 36 * s,
    // so the chin overlaps the body and no neck is needed.
    NeighbourHead(c, x, shoulderY - 30 * s, s, mood);
}

}  // namespace tools::menu_art::scenery
