/*
 * Draws single frames of the logo, intro, credits and level scenes onto a cairo canvas. Each
 * public Draw function works out its whole picture from t, the time in seconds, and keeps no
 * changing state between frames. The picture is built from back to front with shared helpers for
 * backdrops, props, figures and outlined text, and ends with Fade, which has to come last because
 * it lays black over what is already there. Ease and EaseBack turn time into progress for
 * movement, size and opacity. Several moments here have a sound placed at the same time in
 * Movies.cpp, so the two need changing together.
 */
#include "tools/movies/Scenes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/figures/Figures.h"

namespace tools::movies {
namespace {

using art::CairoCanvas;
using art::Colour;
using art::Points;
using figures::Body;
using figures::Motion;
using figures::Pose;
using figures::View;

constexpr double kPi = 3.14159265358979323846;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// 0 before from, 1 after to, smooth between.
double Ease(double t, double from, double to)
{
    // from must be below to, since their difference is the divisor. A quarter of the way, x = 0.25
    // gives 0.0625 * 2.5 = 0.156, so motion starts slowly and, by symmetry, ends slowly.
    double x = Clamp01((t - from) / (to - from));
    return x * x * (3 - 2 * x);
}
// Overshoots a little before it settles: things that pop in.
double EaseBack(double t, double from, double to)
{
    double x = Clamp01((t - from) / (to - from));
    const double s = 1.9;
    // x now runs from -1 to 0 while the result goes from 0 to 1, peaking at about 1.12 on the way.
    // Halfway, x = -0.5 gives 0.25 * 0.45 + 1 = 1.11. That suits sizes and positions, but an
    // opacity would pass 1.
    x -= 1;
    return x * x * ((s + 1) * x + s) + 1;
}

const Colour kInk = Colour::Rgb(24, 20, 30);
const Colour kWhite = Colour::Rgb(255, 255, 255);

// Big outlined text: outline stroked under the fill, centred on x by default.
void Title(CairoCanvas& canvas, double x, double y, const std::string& text, double size, const Colour& fill,
           const Colour& outline, double alpha = 1, double align = 0.5, double outlineWidth = 0)
{
    // Callers pass Ease(t, ...) straight in as alpha, so text whose time has not come is skipped
    // here.
    if (alpha <= 0)
        return;
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // y is the baseline, and align is the share of the text's advance that lies left of x: 0
    // starts the text at x, 0.5 centres it and 1 ends it there.
    cairo_move_to(cr, x - extents.x_advance * align, y);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    canvas.Source(outline.WithAlpha(outline.a * alpha));
    cairo_set_line_width(cr, outlineWidth > 0 ? outlineWidth : size * 0.12);
    // The stroke straddles the edge of the letters, and the path is kept so that the fill can
    // cover its inner half. An outlineWidth of 14 therefore shows about 7 pixels around an opaque
    // fill.
    cairo_stroke_preserve(cr);
    canvas.Source(fill.WithAlpha(fill.a * alpha));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Fade(CairoCanvas& canvas, double t, double length, double in = 0.4, double out = 0.4)
{
    // The darker of the two fades wins. With the defaults a 3 s movie is black at 0, half covered
    // at 0.2, clear from 0.4 to 2.6, and 0.9 covered in its last frame at 2.96. Both in and out
    // are divisors and must be above zero.
    double a = std::max(1 - Clamp01(t / in), Clamp01((t - (length - out)) / out));
    if (a > 0)
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), Colour{0, 0, 0, a});
}

void Sky(CairoCanvas& canvas, const Colour& top, const Colour& bottom, double horizon)
{
    canvas.LinearGradient(0, 0, 0, horizon, {{0, top}, {1, bottom}});
    canvas.RectPath(0, 0, canvas.Width(), horizon);
    canvas.Fill();
}

void Ground(CairoCanvas& canvas, double horizon, const Colour& grass)
{
    canvas.LinearGradient(0, horizon, 0, canvas.Height(), {{0, grass}, {1, grass.Shade(0.7)}});
    canvas.RectPath(0, horizon, canvas.Width(), canvas.Height() - horizon);
    canvas.Fill();
}

void Sun(CairoCanvas& canvas, double cx, double cy, double r, double t)
{
    // The glow goes down first and reaches 2.2 * r, beyond the rays, which run from 1.2 to 1.6 *
    // r.
    canvas.RadialGradient(cx, cy, r * 0.8, r * 2.2, {{0, Colour::Rgb(255, 240, 150, 160)}, {1, Colour::Rgb(255, 240, 150, 0)}});
    canvas.EllipsePath(cx, cy, r * 2.2, r * 2.2);
    canvas.Fill();
    for (int i = 0; i < 12; ++i)
    {
        // Twelve rays stand 30 degrees apart and turn together by 0.4 radians a second.
        double a = i * kPi / 6 + t * 0.4;
        canvas.Line(cx + std::cos(a) * r * 1.2, cy + std::sin(a) * r * 1.2, cx + std::cos(a) * r * 1.6,
                    cy + std::sin(a) * r * 1.6, 5, Colour::Rgb(255, 214, 60));
    }
    canvas.FillEllipse(cx, cy, r, r, Colour::Rgb(255, 220, 70), Colour::Rgb(230, 160, 30), 4);
}

void Cloud(CairoCanvas& canvas, double x, double y, double s)
{
    Colour c = Colour::Rgb(255, 255, 255, 235);
    // (x, y) is the centre of the largest puff. The furthest reach from it is 82 * s, to the
    // right, and the wrap margin of 100 in DrawIntro has to stay larger than that.
    canvas.FillEllipse(x, y, 60 * s, 26 * s, c);
    canvas.FillEllipse(x - 40 * s, y + 6 * s, 36 * s, 20 * s, c);
    canvas.FillEllipse(x + 42 * s, y + 4 * s, 40 * s, 22 * s, c);
    canvas.FillEllipse(x + 5 * s, y - 18 * s, 38 * s, 24 * s, c);
}

// A cartoon house standing on ground at (x, ground): x is its left wall.
struct HouseLook
{
    Colour wall = Colour::Rgb(246, 222, 170);
    Colour roof = Colour::Rgb(196, 62, 48);
    Colour door = Colour::Rgb(120, 72, 40);
    double width = 300, height = 190;
};

void House(CairoCanvas& canvas, double x, double ground, const HouseLook& look, double t, double doorOpen = 0,
           bool lit = false)
{
    // Parts are painted from back to front, so the roof hides the chimney's foot and the door and
    // windows lie over the walls. The look's width moves the door, windows and chimney along the
    // wall, but their sizes are fixed in pixels.
    const double w = look.width, h = look.height;
    const double top = ground - h;
    // Chimney and its smoke.
    canvas.FillRect(x + w * 0.68, top - 80, 34, 70, Colour::Rgb(150, 70, 60));
    canvas.RectPath(x + w * 0.68, top - 80, 34, 70);
    canvas.Stroke(kInk, 3);
    for (int i = 0; i < 4; ++i)
    {
        // Four puffs share a cycle of 2 s, a quarter apart. At phase 0.5 a puff has risen 60
        // pixels, has a radius of 21 and an opacity of 0.4. The opacity runs out as the phase
        // nears 1, so the jump back to the chimney does not show.
        double phase = std::fmod(t * 0.5 + i * 0.25, 1.0);
        double sx = x + w * 0.68 + 17 + std::sin(phase * 6 + i) * 10 + phase * 40;
        double sy = top - 90 - phase * 120;
        double r = 10 + phase * 22;
        canvas.FillEllipse(sx, sy, r, r * 0.8, Colour{0.92, 0.92, 0.95, 0.8 * (1 - phase)});
    }
    // Walls.
    canvas.FillRect(x, top, w, h, look.wall);
    for (int row = 1; row < 8; ++row)
        canvas.Line(x, top + row * h / 8, x + w, top + row * h / 8, 1.5, look.wall.Shade(0.9));
    canvas.RectPath(x, top, w, h);
    canvas.Stroke(kInk, 4);
    // Roof.
    canvas.FillPolygon({{x - 30, top + 4}, {x + w / 2, top - 120}, {x + w + 30, top + 4}}, look.roof, kInk, 4);
    for (int i = 1; i < 4; ++i)
    {
        // k is the share of the way up the slope, and both ends move inwards by k of the half
        // width so that they stay on the roof's edges. For a width of 300, k = 0.5 draws from x +
        // 60 to x + 240 at top - 58.
        double k = i / 4.0;
        canvas.Line(x - 30 + (w / 2 + 30) * k, top + 4 - 124 * k, x + w + 30 - (w / 2 + 30) * k, top + 4 - 124 * k, 2,
                    look.roof.Shade(0.75));
    }
    // Door: a dark gap behind the leaf as it opens.
    const double dw = 62, dh = 110, dx = x + w * 0.42;
    canvas.FillRect(dx, ground - dh, dw, dh, Colour::Rgb(40, 28, 24));
    // Fully open, the leaf still keeps 15% of the width, 9.3 of 62 pixels, so it reads as a door
    // seen edge on. The clamp holds values outside 0 to 1 at the ends.
    double leaf = dw * (1 - 0.85 * Clamp01(doorOpen));
    canvas.FillRoundedRect(dx, ground - dh, leaf, dh, 4, look.door, kInk, 3);
    canvas.FillCircle(dx + leaf - 10, ground - dh / 2, 4, Colour::Rgb(240, 200, 60));
    // Windows.
    for (double wx : {x + w * 0.1, x + w * 0.72})
    {
        Colour glass = lit ? Colour::Rgb(255, 226, 120) : Colour::Rgb(150, 200, 240);
        canvas.FillRect(wx, top + 40, 60, 56, glass);
        canvas.RectPath(wx, top + 40, 60, 56);
        canvas.Stroke(kInk, 4);
        canvas.Line(wx + 30, top + 40, wx + 30, top + 96, 3, kInk);
        canvas.Line(wx, top + 68, wx + 60, top + 68, 3, kInk);
    }
}

void Bush(CairoCanvas& canvas, double cx, double ground, double s, double rustle = 0)
{
    Colour green = Colour::Rgb(56, 150, 64);
    // rustle is a time in seconds, not a strength: it drives the sine, and 0 means the bush is
    // still. The left lobe moves by +wob and the right by -wob, so they swing against each other.
    double wob = std::sin(rustle * 30) * 4 * Clamp01(rustle > 0 ? 1 : 0);
    canvas.FillEllipse(cx - 50 * s + wob, ground - 34 * s, 46 * s, 38 * s, green.Shade(0.85), kInk, 3);
    canvas.FillEllipse(cx + 48 * s - wob, ground - 32 * s, 44 * s, 36 * s, green.Shade(0.9), kInk, 3);
    canvas.FillEllipse(cx + wob, ground - 58 * s, 56 * s, 50 * s, green, kInk, 3);
    canvas.FillRect(cx - 90 * s, ground - 6, 180 * s, 12, green.Shade(0.8));
}

void Fence(CairoCanvas& canvas, double from, double to, double ground)
{
    Colour wood = Colour::Rgb(250, 250, 244);
    canvas.FillRect(from, ground - 62, to - from, 10, wood);
    canvas.FillRect(from, ground - 30, to - from, 10, wood);
    // Only a picket's left edge is tested, so the last one can stand out past to. From -200 to 120
    // it starts at 106 and ends at 126.
    for (double x = from; x < to; x += 34)
        canvas.FillPolygon({{x, ground}, {x, ground - 80}, {x + 10, ground - 92}, {x + 20, ground - 80}, {x + 20, ground}},
                           wood, kInk.WithAlpha(0.8), 2);
}

// The body's pose in a motion at time t, looping.
Pose MotionPose(const Motion& motion, double t)
{
    double total = 0;
    for (double d : motion.times)
        total += d;
    if (motion.poses.empty())
        return Pose();
    // t wraps at the sum of the times. With times of 0.2 and 0.3, t = 1.25 wraps to 0.25, passes
    // the first pose with 0.05 left and lands in the second. A total of 0 would make fmod return
    // NaN, so at stays 0 then.
    double at = total > 0 ? std::fmod(t, total) : 0;
    for (size_t i = 0; i < motion.poses.size(); ++i)
    {
        // The 0.1 covers a pose that has no time. A motion with no times at all holds its first
        // pose, because at is 0 and 0 < 0.1.
        double d = i < motion.times.size() ? motion.times[i] : 0.1;
        if (at < d)
            return motion.poses[i];
        at -= d;
    }
    // Reached when the times outnumber the poses, or when rounding leaves a little of at over
    // after the last subtraction.
    return motion.poses.back();
}

// A figure with its feet at (x, ground) in the current user space (only its
// translation counts), facing right or turned to face left.
void Figure(CairoCanvas& canvas, const Body& body, Pose pose, double x, double ground, bool faceRight, double scale,
            const figures::Face* face = nullptr)
{
    // pose came in by value, so neither this face nor the changes below reach the caller's pose.
    if (face)
        pose.face = *face;
    if (!faceRight)
    {
        pose.yaw = -pose.yaw;
        pose.x = -pose.x;
    }
    pose.scale *= scale;
    // The figure draws on a layer of its own in device space.
    cairo_t* cr = canvas.Cr();
    // This overwrites x and ground with device coordinates. With the matrix then reset to
    // identity, the caller's translation counts once and not twice: under DrawIntro's pan of 160,
    // an x of 90 becomes 250. A clip set by the caller still holds, because cairo keeps it in
    // device space.
    cairo_user_to_device(cr, &x, &ground);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    figures::DrawFigure(canvas, x, ground, body.look, pose);
    cairo_restore(cr);
}

void Walker(CairoCanvas& canvas, const Body& body, double x, double ground, double t, bool faceRight, double scale)
{
    // Seconds in one full walk cycle; the fraction of t / cycle is the phase from 0 to 1. frames
    // and time must both be above zero. Only the stride is animated here, so the caller has to
    // move x along.
    double cycle = body.walk.frames * body.walk.time;
    Pose pose = figures::GaitPose(body, body.walk, std::fmod(t / cycle, 1.0), View::Along);
    pose.face = body.face;
    Figure(canvas, body, pose, x, ground, faceRight, scale);
}

void Standing(CairoCanvas& canvas, const Body& body, double x, double ground, bool faceRight, double scale,
              const figures::Face& face, double yaw = 90)
{
    // Starts from the walk at phase 0.25 and swaps both legs for default ones, which takes out the
    // stride and leaves the rest of the pose as the walk has it.
    Pose pose = figures::GaitPose(body, body.walk, 0.25, View::Along);
    pose.legs[0] = figures::Leg();
    pose.legs[1] = figures::Leg();
    pose.yaw = yaw;
    Figure(canvas, body, pose, x, ground, faceRight, scale, &face);
}

// Puffs of steam over an angry head.
void Steam(CairoCanvas& canvas, double x, double y, double t)
{
    for (int i = 0; i < 3; ++i)
    {
        // A puff lives 1 / 1.6 = 0.625 s, and the three are a third of that apart. Fill and
        // outline fade together, so the return to the head is not seen.
        double phase = std::fmod(t * 1.6 + i / 3.0, 1.0);
        for (int side : {-1, 1})
            canvas.FillEllipse(x + side * (28 + phase * 30), y - phase * 60, 10 + phase * 14, 8 + phase * 10,
                               Colour{1, 1, 1, 0.85 * (1 - phase)}, kInk.WithAlpha(0.4 * (1 - phase)), 2);
    }
}

void Stars(CairoCanvas& canvas, double t, int count, double maxY)
{
    // The generator is built anew with the same seed in every frame, so each star keeps its place,
    // size and twinkling rate. Four values are drawn per star in a fixed order; adding or moving a
    // draw would rearrange the sky.
    art::Random random(7);
    for (int i = 0; i < count; ++i)
    {
        double x = random.Uniform(0, canvas.Width());
        double y = random.Uniform(0, maxY);
        double r = random.Uniform(0.8, 2.4);
        // Opacity swings between 0.1 and 1, so a star dims without going out. Adding i keeps the
        // stars out of step.
        double twinkle = 0.55 + 0.45 * std::sin(t * random.Uniform(2, 6) + i);
        canvas.FillCircle(x, y, r, Colour{1, 1, 0.9, twinkle});
    }
}

// A card with a level's numbers, as the menus count them (from 1).
std::string LevelCaption(int season, int level)
{
    return "Season " + std::to_string(season + 1) + "  -  Level " + std::to_string(level + 1);
}

std::string LevelTitle(int season, int level)
{
    if (season == 0 && level == 0)
        return "Three Little Pranks";
    if (season == 0 && level == 1)
        return "The Garden Hose";
    if (season == 1 && level == 0)
        return "A New Neighbourhood";
    // Any pair not named above ends here, so a level added to kLevels in Movies.cpp gets this
    // title until it has a case of its own.
    return "Another Day Next Door";
}

// ---- The pranks' props. ----

void Cake(CairoCanvas& canvas, double cx, double base, double s, double t)
{
    // Offsets and sizes are multiplied by s around (cx, base), so when DrawLevelIntro raises s
    // from 0 the cake grows up from the spot it stands on.
    canvas.FillEllipse(cx, base, 90 * s, 18 * s, Colour::Rgb(230, 230, 236), kInk, 3);
    canvas.FillRect(cx - 70 * s, base - 70 * s, 140 * s, 66 * s, Colour::Rgb(244, 170, 196));
    canvas.RectPath(cx - 70 * s, base - 70 * s, 140 * s, 66 * s);
    canvas.Stroke(kInk, 3);
    canvas.FillEllipse(cx, base - 70 * s, 70 * s, 14 * s, Colour::Rgb(255, 240, 246), kInk, 3);
    for (int i = -1; i <= 1; ++i)
    {
        double x = cx + i * 34 * s;
        canvas.FillRect(x - 5 * s, base - 104 * s, 10 * s, 32 * s, Colour::Rgb(120, 180, 250));
        // Each flame's height varies between 0.8 and 1.2 of its size, and i * 2 keeps the three
        // from moving as one.
        double flicker = 1 + 0.2 * std::sin(t * 20 + i * 2);
        canvas.FillEllipse(x, base - 114 * s, 6 * s, 10 * s * flicker, Colour::Rgb(255, 180, 40));
    }
    // The pepper shaker, shaking over it.
    double shake = std::sin(t * 18) * 8 * s;
    canvas.FillRoundedRect(cx + 70 * s + shake, base - 190 * s, 36 * s, 56 * s, 8 * s, Colour::Rgb(200, 40, 40), kInk, 3);
    canvas.Text(cx + 88 * s + shake, base - 154 * s, "P", 24 * s, kWhite, true, 0.5);
    for (int i = 0; i < 6; ++i)
    {
        // Each grain falls 60 * s twice a second and fades on the way. The grains follow half of
        // the shaker's movement, so they trail it loosely.
        double phase = std::fmod(t * 2 + i / 6.0, 1.0);
        canvas.FillCircle(cx + 80 * s + shake * 0.5 + (i - 3) * 4 * s, base - 130 * s + phase * 60 * s, 2.5 * s,
                          Colour{0.1, 0.1, 0.1, 1 - phase});
    }
}

void Telephone(CairoCanvas& canvas, double cx, double base, double s, double t)
{
    // The body shakes during the first half of each second and rests in the second half. The
    // handset and the glue leave ring out, so they stay still over it.
    double ring = std::sin(t * 40) * 3 * s * (std::fmod(t, 1.0) < 0.5 ? 1 : 0);
    canvas.FillRoundedRect(cx - 60 * s + ring, base - 60 * s, 120 * s, 60 * s, 14 * s, Colour::Rgb(230, 60, 60), kInk, 3);
    canvas.FillEllipse(cx + ring, base - 36 * s, 22 * s, 18 * s, Colour::Rgb(250, 250, 250), kInk, 2);
    canvas.FillRoundedRect(cx - 74 * s, base - 84 * s, 148 * s, 26 * s, 12 * s, Colour::Rgb(200, 40, 40), kInk, 3);
    // The glue, dripping.
    canvas.FillEllipse(cx + 40 * s, base - 86 * s, 26 * s, 8 * s, Colour::Rgb(240, 240, 200, 230));
    double drip = std::fmod(t, 1.2) / 1.2;
    canvas.FillEllipse(cx + 52 * s, base - 80 * s + drip * 30 * s, 5 * s, 8 * s, Colour::Rgb(240, 240, 200, 230));
}

void Bed(CairoCanvas& canvas, double cx, double base, double s, double t)
{
    canvas.FillRect(cx - 100 * s, base - 40 * s, 200 * s, 30 * s, Colour::Rgb(150, 96, 60));
    canvas.FillRect(cx - 104 * s, base - 100 * s, 18 * s, 100 * s, Colour::Rgb(130, 80, 50));
    canvas.FillRoundedRect(cx - 90 * s, base - 62 * s, 186 * s, 26 * s, 8 * s, Colour::Rgb(90, 140, 220), kInk, 3);
    canvas.FillRoundedRect(cx - 86 * s, base - 82 * s, 50 * s, 24 * s, 10 * s, kWhite, kInk, 3);
    // A bucket tipping over it.
    double tip = std::sin(t * 3) * 0.3 + 0.6;
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    // With the origin moved to the bucket first, the rotation turns it about its own middle. The
    // restore after it matters for the drops, which would otherwise fall along the tilted axes.
    cairo_translate(cr, cx + 60 * s, base - 130 * s);
    cairo_rotate(cr, tip);
    canvas.FillPolygon({{-24 * s, -30 * s}, {24 * s, -30 * s}, {18 * s, 20 * s}, {-18 * s, 20 * s}},
                       Colour::Rgb(160, 170, 180), kInk, 3);
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i)
    {
        double phase = std::fmod(t * 1.5 + i / 5.0, 1.0);
        canvas.FillEllipse(cx + 40 * s + i * 6 * s, base - 110 * s + phase * 50 * s, 4 * s, 7 * s,
                           Colour::Rgb(90, 170, 250, static_cast<int>(230 * (1 - phase))));
    }
}

void Hose(CairoCanvas& canvas, double x0, double ground, double t)
{
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_move_to(cr, x0, ground - 10);
    for (int i = 1; i <= 40; ++i)
    {
        // Forty steps of 12 pixels make the hose 480 long. The factor i / 40.0 keeps the near end
        // still and lets the wave grow to 14 pixels at the far end, while i * 2.5 lifts that end
        // by 100.
        double x = x0 + i * 12;
        double y = ground - 10 - std::sin(i * 0.45 - t * 6) * 14 * (i / 40.0) - i * 2.5;
        cairo_line_to(cr, x, y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    canvas.Stroke(kInk, 18);
    cairo_restore(cr);
    // Drawn again narrower, green over the outline.
    cairo_save(cr);
    cairo_move_to(cr, x0, ground - 10);
    double endX = x0, endY = ground - 10;
    for (int i = 1; i <= 40; ++i)
    {
        // This must match the formula of the first pass, or the green would slide off its outline.
        // After the loop endX and endY hold the nozzle, where the spray begins.
        endX = x0 + i * 12;
        endY = ground - 10 - std::sin(i * 0.45 - t * 6) * 14 * (i / 40.0) - i * 2.5;
        cairo_line_to(cr, endX, endY);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    canvas.Stroke(Colour::Rgb(60, 170, 70), 11);
    cairo_restore(cr);
    // The spray.
    for (int i = 0; i < 26; ++i)
    {
        double phase = std::fmod(t * 1.8 + i / 26.0, 1.0);
        // y grows downwards, so a negative angle points up. The jet swings between -1.1 and -0.1
        // radians, and i % 5 spreads the drops by up to 0.24 more.
        double angle = -0.6 + std::sin(t * 5) * 0.5 + (i % 5) * 0.06;
        double d = phase * 260;
        double x = endX + std::cos(angle) * d;
        // The phase squared acts as gravity: halfway a drop has fallen 40 pixels below its
        // straight line, at the end 160.
        double y = endY + std::sin(angle) * d + phase * phase * 160;
        canvas.FillEllipse(x, y, 5, 7, Colour::Rgb(110, 180, 255, static_cast<int>(230 * (1 - phase * 0.7))));
    }
}

void Van(CairoCanvas& canvas, double x, double ground, double t)
{
    // The absolute value keeps the bump between 0 and 3 pixels upwards. The wheels leave it out
    // and stay on the road while the body bounces.
    double bump = std::fabs(std::sin(t * 12)) * 3;
    canvas.FillRoundedRect(x, ground - 170 - bump, 250, 140, 10, Colour::Rgb(250, 250, 250), kInk, 4);
    canvas.FillRoundedRect(x + 250, ground - 120 - bump, 100, 90, 16, Colour::Rgb(60, 120, 200), kInk, 4);
    canvas.FillRoundedRect(x + 290, ground - 110 - bump, 48, 36, 6, Colour::Rgb(180, 220, 250), kInk, 3);
    Title(canvas, x + 125, ground - 92 - bump, "MOVING", 34, Colour::Rgb(230, 120, 40), kInk, 1, 0.5, 4);
    for (double wx : {x + 60, x + 290})
    {
        canvas.FillCircle(wx, ground - 26, 28, Colour::Rgb(40, 40, 46));
        canvas.FillCircle(wx, ground - 26, 12, Colour::Rgb(190, 190, 200));
        double a = -t * 8;
        canvas.Line(wx, ground - 26, wx + std::cos(a) * 12, ground - 26 + std::sin(a) * 12, 3, kInk);
    }
}

}  // namespace

void DrawStudioLogo(CairoCanvas& canvas, double t, double length)
{
    const double w = canvas.Width(), h = canvas.Height();
    canvas.LinearGradient(0, 0, 0, h, {{0, Colour::Rgb(10, 16, 48)}, {1, Colour::Rgb(40, 30, 80)}});
    canvas.RectPath(0, 0, w, h);
    canvas.Fill();
    Stars(canvas, t, 90, h * 0.7);
    // A hill, the tent rising onto it, a fire flickering.
    canvas.FillEllipse(w / 2, h + 120, w * 0.8, 260, Colour::Rgb(24, 60, 40));
    double rise = EaseBack(t, 0.2, 1.2);
    // At a height of 600 the tent's foot comes to rest at 396. It starts at 696, below the
    // picture, and the overshoot of EaseBack carries it about 36 pixels too high before it
    // settles.
    double base = h * 0.66 + (1 - rise) * 300;
    canvas.FillPolygon({{w / 2 - 150, base}, {w / 2, base - 200}, {w / 2 + 150, base}}, Colour::Rgb(236, 120, 40), kInk, 6);
    canvas.FillPolygon({{w / 2 - 40, base}, {w / 2, base - 110}, {w / 2 + 40, base}}, Colour::Rgb(60, 30, 20));
    canvas.Line(w / 2, base - 200, w / 2, base - 236, 5, kInk);
    canvas.FillPolygon({{w / 2, base - 236}, {w / 2 + 36, base - 226}, {w / 2, base - 216}}, Colour::Rgb(240, 60, 60));
    double fire = Ease(t, 1.0, 1.4);
    if (fire > 0)
    {
        // The fire is placed from base, so it follows the tent, which is still settling when the
        // fire starts at 1.0.
        double fx = w / 2 + 210, fy = base + 4;
        for (int i = 0; i < 3; ++i)
        {
            double f = 1 + 0.25 * std::sin(t * 17 + i * 2.1);
            // The centre rises along with the half height, 22 against 26 times f * fire, so the
            // flame grows upwards and its foot stays within about 5 pixels of fy.
            canvas.FillEllipse(fx + (i - 1) * 12, fy - 22 * f * fire, 12, 26 * f * fire,
                               i == 1 ? Colour::Rgb(255, 220, 80) : Colour::Rgb(250, 120, 30));
        }
    }
    // The name, letter by letter.
    const std::string name = "ZELT";
    for (size_t i = 0; i < name.size(); ++i)
    {
        double a = Ease(t, 1.2 + i * 0.15, 1.5 + i * 0.15);
        double drop = (1 - a) * -40;
        // The offsets -105, -35, 35 and 105 centre four letters spaced 70 apart; a name of another
        // length needs a different start. Each letter falls 40 pixels into place, 0.15 s after the
        // one before.
        Title(canvas, w / 2 - 105 + i * 70, h * 0.86 + drop, name.substr(i, 1), 86, Colour::Rgb(255, 236, 170), kInk, a);
    }
    Title(canvas, w / 2, h * 0.94, "g a m e s", 26, Colour::Rgb(200, 210, 255), kInk, Ease(t, 2.0, 2.4), 0.5, 3);
    Fade(canvas, t, length);
}

void DrawPublisherLogo(CairoCanvas& canvas, double t, double length)
{
    const double w = canvas.Width(), h = canvas.Height();
    canvas.Clear(Colour::Rgb(8, 8, 12));
    double cx = w / 2, cy = h * 0.42, r = 130;
    canvas.RadialGradient(cx, cy, r, r * 2.2, {{0, Colour::Rgb(120, 140, 220, 110)}, {1, Colour::Rgb(120, 140, 220, 0)}});
    canvas.EllipsePath(cx, cy, r * 2.2, r * 2.2);
    canvas.Fill();
    canvas.FillCircle(cx, cy, r, Colour::Rgb(236, 232, 214));
    // A fixed seed keeps the spots in the same places from frame to frame.
    art::Random random(3);
    for (int i = 0; i < 7; ++i)
        canvas.FillCircle(cx + random.Uniform(-90, 90), cy + random.Uniform(-90, 90), random.Uniform(8, 22),
                          Colour::Rgb(200, 196, 178));
    // The shadow passes across and rests half over the disc.
    double slide = Ease(t, 0.3, 2.0);
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    // The clip confines the shadow to the disc, so the glow around it is not darkened. The extra
    // pixel takes in the disc's softened edge.
    canvas.EllipsePath(cx, cy, r + 1, r + 1);
    cairo_clip(cr);
    // The shadow's centre moves from 2.6 * r to 0.7 * r left of the disc's. With a radius of 1.15
    // * r it starts wholly outside the disc and ends with its right edge 0.45 * r past the middle.
    double sx = cx - 2.6 * r + slide * 1.9 * r;
    canvas.RadialGradient(sx, cy, r * 0.9, r * 1.15, {{0, Colour::Rgb(8, 8, 12, 245)}, {1, Colour::Rgb(8, 8, 12, 0)}});
    canvas.EllipsePath(sx, cy, r * 1.15, r * 1.15);
    canvas.Fill();
    // A cairo clip can only be narrowed, so it is dropped by this restore; the texts below would
    // otherwise be cut to the disc.
    cairo_restore(cr);
    Title(canvas, w / 2, h * 0.8, "PELUMBRA", 72, Colour::Rgb(226, 230, 255), Colour::Rgb(40, 40, 80), Ease(t, 1.0, 1.8));
    Title(canvas, w / 2, h * 0.88, "interactive", 28, Colour::Rgb(150, 160, 210), Colour::Rgb(8, 8, 12), Ease(t, 1.6, 2.2), 0.5, 2);
    Fade(canvas, t, length);
}

void DrawIntro(CairoCanvas& canvas, double t, double length)
{
    static const Body hero = figures::Pilko();
    static const Body neighbour = figures::Kelmo();
    const double w = canvas.Width(), h = canvas.Height();
    const double ground = h * 0.8;
    Sky(canvas, Colour::Rgb(90, 170, 240), Colour::Rgb(200, 232, 255), ground);
    Sun(canvas, w * 0.85, h * 0.16, 44, t);
    // The centre runs from -100 to w + 100 and wraps there, far enough out that the jump would not
    // be seen.
    Cloud(canvas, std::fmod(120 + t * 30, w + 200) - 100, h * 0.14, 1.0);
    Cloud(canvas, std::fmod(560 + t * 18, w + 200) - 100, h * 0.26, 0.7);
    Ground(canvas, ground, Colour::Rgb(110, 190, 80));
    // The view slides onto the house at the start.
    double pan = (1 - Ease(t, 0, 1.6)) * 160;
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    // Sky, sun, clouds and ground are already painted, so the pan moves just the fences, house,
    // bush and figures. The fences reach 200 pixels beyond both sides so that no end shows while
    // the view is shifted.
    cairo_translate(cr, pan, 0);
    Fence(canvas, -200, 120, ground);
    Fence(canvas, 520, w + 200, ground);
    // The product of a rising and a falling ease opens the door from 0.8 to 1.2 and shuts it from
    // 2.4 to 2.8.
    double doorOpen = Ease(t, 0.8, 1.2) * (1 - Ease(t, 2.4, 2.8));
    House(canvas, 160, ground, HouseLook(), t, doorOpen);
    // The neighbour comes out, grumbling, and walks off to the right.
    if (t > 1.0)
    {
        double walked = std::max(t - 1.2, 0.0) * 110;
        // The middle of the door as House places it: left wall 160, plus 0.42 of the default width
        // of 300, plus half of the door's 62, which is 317. When the door starts to close at 2.4
        // he is at 449, clear of its right edge at 348.
        double nx = 160 + 300 * 0.42 + 31 + walked;
        double scale = 0.9 + Ease(t, 1.0, 1.6) * 0.2;
        // He stands on the threshold until 1.3 and then walks. walked already grows from 1.2, so
        // the change of pose comes with him in motion.
        if (t < 1.3)
            Standing(canvas, neighbour, nx, ground + 4, true, scale, figures::Face{-0.8, 0.2, 1, 0, 0.5, 0}, 30);
        else
            Walker(canvas, neighbour, nx, ground + 4, t, true, scale);
        if (t > 1.6 && t < 3.2)
            Title(canvas, nx - 20, ground - 300, "Hmph!", 34, kWhite, kInk, Ease(t, 1.6, 1.8) * (1 - Ease(t, 2.9, 3.2)));
    }
    // The hero pops up behind the bush and grins.
    double peek = Ease(t, 2.6, 3.2);
    double hx = 90;
    cairo_save(cr);
    // The hero rises from 150 pixels below the ground, and the clip ends 10 above it, so the part
    // still underground is not drawn. The bush, painted afterwards, covers the cut.
    canvas.RectPath(-400, 0, w + 800, ground - 10);
    cairo_clip(cr);
    Standing(canvas, hero, hx, ground + 150 - peek * 150, true, 1.1, figures::Face{0.9, 0.5, -0.4, 0, 1, 0}, 40);
    cairo_restore(cr);
    Bush(canvas, hx, ground + 8, 1.0, t > 2.5 && t < 3.0 ? t : 0);
    // Ends the pan, so the titles below are placed on the picture itself.
    cairo_restore(cr);

    // The title.
    double pop = EaseBack(t, 3.6, 4.3);
    // cairo_scale with 0 gives a matrix that cannot be inverted and puts the context into an error
    // state, which would stop later drawing. The title is therefore skipped until pop is above 0.
    if (pop > 0)
    {
        cairo_save(cr);
        // The origin moves first, so the scaling and the tilt of about 3 degrees act around the
        // title's own anchor, where the text is drawn at (0, 0).
        cairo_translate(cr, w / 2, h * 0.3);
        cairo_scale(cr, pop, pop);
        cairo_rotate(cr, -0.05);
        Title(canvas, 0, 0, "PRANK DEMO", 96, Colour::Rgb(255, 214, 60), kInk, 1, 0.5, 14);
        cairo_restore(cr);
    }
    Title(canvas, w / 2, h * 0.4, "Make the neighbour's day a bad one", 30, kWhite, kInk, Ease(t, 4.4, 4.9), 0.5, 5);
    Fade(canvas, t, length, 0.3, 0.5);
}

void DrawCredits(CairoCanvas& canvas, double t, double length)
{
    const double w = canvas.Width(), h = canvas.Height();
    canvas.LinearGradient(0, 0, 0, h, {{0, Colour::Rgb(250, 200, 120)}, {1, Colour::Rgb(200, 90, 80)}});
    canvas.RectPath(0, 0, w, h);
    canvas.Fill();
    // The house at dusk, small, at the bottom.
    HouseLook look;
    look.width = 200;
    look.height = 120;
    look.wall = Colour::Rgb(120, 80, 90);
    look.roof = Colour::Rgb(70, 40, 60);
    canvas.FillRect(0, h - 60, w, 60, Colour::Rgb(60, 40, 50));
    House(canvas, w - 280, h - 60, look, t, 0, true);

    struct Line
    {
        const char* text;
        double size;
        bool heading;
    };
    const std::vector<Line> lines = {
        {"PRANK DEMO", 64, true},  {"", 30, false},
        {"Game design", 26, true}, {"The prank department", 32, false},
        {"Programming", 26, true}, {"The engine room", 32, false},
        {"Pictures", 26, true},    {"Drawn by the build, line by line", 32, false},
        {"Sounds and music", 26, true}, {"Synthesised, note by note", 32, false},
        {"The neighbour", 26, true},  {"Played by himself, grumpily", 32, false},
        {"", 30, false},           {"Thanks for playing!", 44, true},
    };
    double speed = 150;
    // The list starts 40 pixels below the picture and climbs 150 a second. At a height of 600 the
    // last line begins about 704 below the first, so in the final frame of a 7 s movie it stands
    // near 300, mid-picture. New lines, speed or length shift that.
    double y = h + 40 - t * speed;
    for (const Line& line : lines)
    {
        // Lines outside the picture are not drawn, but y still moves on by their height so that
        // those after them keep their places.
        if (y > -60 && y < h + 60)
            Title(canvas, w / 2, y, line.text, line.size, line.heading ? Colour::Rgb(255, 250, 220) : kWhite,
                  Colour::Rgb(90, 30, 40), 1, 0.5, line.heading ? 6 : 4);
        y += line.size * 1.7;
    }
    Fade(canvas, t, length, 0.3, 0.6);
}

void DrawLevelIntro(CairoCanvas& canvas, double t, double length, int season, int level)
{
    // Built on first use and then only read. The level movies are made on several threads, and C++
    // lets one of them initialise a function's static while the others wait.
    static const Body neighbour = figures::Kelmo();
    static const Body hero = figures::Pilko();
    const double w = canvas.Width(), h = canvas.Height();
    const double ground = h * 0.84;
    if (season == 1)
    {
        Sky(canvas, Colour::Rgb(250, 150, 90), Colour::Rgb(255, 220, 160), ground);
        Ground(canvas, ground, Colour::Rgb(120, 170, 90));
        HouseLook look;
        look.wall = Colour::Rgb(170, 210, 230);
        look.roof = Colour::Rgb(60, 90, 150);
        House(canvas, w * 0.56, ground, look, t);
        // The van brings the hero's family to the new street.
        double vx = -380 + Ease(t, 0.2, 2.2) * 420;
        // The van is 350 wide and rolls from -380, out of sight, to 40. It stops at 2.2, and
        // holding its time there stills the bounce and the wheels too.
        Van(canvas, vx, ground + 6, t < 2.2 ? t : 2.2);
        // By now vx is 40, so the hero appears at 420, 30 pixels in front of the van.
        if (t > 2.4)
            Standing(canvas, hero, vx + 380, ground + 4, true, 1.0, figures::Face{0.9, 0.3, -0.3, 0, 1, 0});
    }
    else
    {
        Sky(canvas, Colour::Rgb(120, 190, 250), Colour::Rgb(220, 240, 255), ground);
        Ground(canvas, ground, Colour::Rgb(110, 190, 80));
        Cloud(canvas, w * 0.2 + t * 20, h * 0.12, 0.8);
        if (level == 0)
        {
            // The three pranks of the house, one after another.
            double a = EaseBack(t, 0.3, 0.8), b = EaseBack(t, 0.8, 1.3), c = EaseBack(t, 1.3, 1.8);
            // The props start half a second apart. Their ease is used as size, so each pops up in
            // turn, and one whose ease is still 0 is left out.
            if (a > 0)
                Cake(canvas, w * 0.2, ground - 10, 0.9 * a, t);
            if (b > 0)
                Telephone(canvas, w * 0.5, ground - 20, 1.0 * b, t);
            if (c > 0)
                Bed(canvas, w * 0.8, ground - 10, 0.9 * c, t);
        }
        else
        {
            Fence(canvas, 0, w, ground - 40);
            Bush(canvas, w * 0.15, ground, 0.9);
            // At a width of 800 the hose runs from 40 to 520, and the neighbour stands at 624
            // facing it, within the spray's reach of 260.
            Hose(canvas, w * 0.05, ground + 40, t);
            double nx = w * 0.78;
            Standing(canvas, neighbour, nx, ground + 30, false, 0.9, figures::Face{-0.7, 0.6, 0.2, 0, -0.6, 0}, 60);
        }
    }
    // The card with the level's name.
    double in = EaseBack(t, 1.8, 2.4);
    // As with the intro's title, a scale of 0 must not reach cairo. The card is laid out around
    // the origin, which is moved to its place above the scene before scaling.
    if (in > 0)
    {
        double cy = h * 0.26;
        cairo_t* cr = canvas.Cr();
        cairo_save(cr);
        cairo_translate(cr, w / 2, cy);
        cairo_scale(cr, in, in);
        canvas.FillRoundedRect(-300, -90, 600, 170, 24, Colour::Rgb(255, 250, 230, 235), kInk, 5);
        Title(canvas, 0, -30, LevelCaption(season, level), 30, Colour::Rgb(200, 70, 50), kInk, 1, 0.5, 3);
        Title(canvas, 0, 40, LevelTitle(season, level), 48, Colour::Rgb(255, 214, 60), kInk, 1, 0.5, 8);
        cairo_restore(cr);
    }
    Fade(canvas, t, length, 0.3, 0.4);
}

void DrawLevelEnd(CairoCanvas& canvas, double t, double length, int season, int level)
{
    // The motions below are made from these bodies, so the bodies have to be declared first.
    static const Body hero = figures::Pilko();
    static const Body neighbour = figures::Kelmo();
    static const Motion happy = figures::Happy(hero);
    static const Motion kulak = figures::ShowKulak(neighbour);
    const double w = canvas.Width(), h = canvas.Height();
    const double ground = h * 0.86;
    Sky(canvas, season == 1 ? Colour::Rgb(60, 60, 120) : Colour::Rgb(100, 180, 250),
        season == 1 ? Colour::Rgb(230, 140, 110) : Colour::Rgb(210, 236, 255), ground);
    if (season == 1)
    {
        // Fireworks over the new street.
        for (int i = 0; i < 3; ++i)
        {
            // Three bursts run a third of a cycle apart. In each, 14 sparks spread to 90 pixels,
            // sink by up to 30 and fade out completely before the burst starts again.
            double phase = std::fmod(t * 0.7 + i / 3.0, 1.0);
            double cx = w * (0.25 + 0.25 * i), cy = h * (0.2 + 0.05 * i);
            Colour c = i == 0 ? Colour::Rgb(255, 90, 90) : i == 1 ? Colour::Rgb(255, 230, 90) : Colour::Rgb(120, 220, 255);
            for (int k = 0; k < 14; ++k)
            {
                double a = k * 2 * kPi / 14;
                double d = phase * 90;
                canvas.FillCircle(cx + std::cos(a) * d, cy + std::sin(a) * d + phase * phase * 30, 4,
                                  c.WithAlpha(1 - phase));
            }
        }
    }
    Ground(canvas, ground, Colour::Rgb(110, 190, 80));
    HouseLook look;
    if (season == 1)
    {
        look.wall = Colour::Rgb(170, 210, 230);
        look.roof = Colour::Rgb(60, 90, 150);
    }
    House(canvas, w * 0.52, ground - 40, look, t, 0, season == 1);

    // The neighbour shakes his fist, steaming; soaked when the hose got him.
    double nx = w * 0.66;
    Pose angry = MotionPose(kulak, t);
    // MotionPose returned a copy, so the brows can be set here without touching the shared motion.
    angry.face.brows = 1;
    Figure(canvas, neighbour, angry, nx, ground + 10, false, 1.0);
    // The height is used as it is because the figure is drawn at a scale of 1.0; another scale
    // would have to be applied here too.
    Steam(canvas, nx, ground - figures::StandingHeight(neighbour.look) - 10, t);
    if (season == 0 && level == 1)
        for (int i = 0; i < 8; ++i)
        {
            // Eight drops spread from 50 pixels left of nx to 48 right of it, falling 240 to the
            // ground as they fade.
            double phase = std::fmod(t * 1.2 + i / 8.0, 1.0);
            canvas.FillEllipse(nx - 50 + i * 14, ground - 240 + phase * 240, 4, 7,
                               Colour::Rgb(100, 170, 255, static_cast<int>(220 * (1 - phase))));
        }
    // Painted after the figure so that it lies over the face.
    if (season == 0 && level == 0)
        canvas.FillEllipse(nx + 4, ground - figures::StandingHeight(neighbour.look) + 62, 18, 8,
                           Colour::Rgb(250, 80, 40, 200));  // a red face from the pepper

    // The hero jumps for joy.
    Pose joy = MotionPose(happy, t);
    Figure(canvas, hero, joy, w * 0.24, ground + 20, true, 1.15);

    // Level pairs other than the two named get the last caption, so a new level needs its own case
    // here as well as in LevelTitle.
    const char* caption = season == 0 && level == 0 ? "He will never trust a cake again."
                          : season == 0 && level == 1 ? "Soaked to the skin!"
                                                      : "Welcome to the neighbourhood!";
    double in = EaseBack(t, 0.5, 1.1);
    // The heading lands at about 1.1, near the held notes that EndSound starts at 0.95. The
    // caption follows from 1.3, once the heading has settled.
    if (in > 0)
    {
        cairo_t* cr = canvas.Cr();
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.17);
        cairo_scale(cr, in, in);
        Title(canvas, 0, 0, "LEVEL COMPLETE!", 72, Colour::Rgb(255, 214, 60), kInk, 1, 0.5, 10);
        cairo_restore(cr);
    }
    Title(canvas, w / 2, h * 0.27, caption, 32, kWhite, kInk, Ease(t, 1.3, 1.7), 0.5, 5);
    Fade(canvas, t, length, 0.3, 0.4);
}

}  // namespace tools::movies
