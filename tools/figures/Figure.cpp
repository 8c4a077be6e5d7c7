/*
 * Draws a posed person onto a canvas from a set of body measurements and joint angles. DrawFigure
 * has DrawBody paint on a transparent layer, then lays that layer on the canvas with the pose's
 * clip and opacity. DrawBody places the joints in body space, projects them to the screen and
 * queues each body piece as a closure with a depth, so that sorting and running the queue paints
 * the farther pieces first. The head takes another route: rays cast at a few simple solids give a
 * part, depth and colour for each pixel, and DrawHead turns these into an outlined image.
 */
#include "tools/figures/Figure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tools::figures {
namespace {

const double pi = 3.14159265358979323846;
double Rad(double degrees) { return degrees * pi / 180; }

struct Vec
{
    double x = 0, y = 0, z = 0;
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(double k) const { return {x * k, y * k, z * k}; }
    double Dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    double Length() const { return std::sqrt(Dot(*this)); }
    Vec Unit() const
    {
        double l = Length();
        // A vector of almost no length would divide by zero, so it gives the forward axis instead.
        return l > 1e-9 ? *this * (1 / l) : Vec{0, 0, 1};
    }
};

// The camera looks down on the floor at this angle: nearer points sit lower
// on the screen, which is what makes the feet read in the front and back
// views.
const double camSin = 0.33;
// About 0.944. Sine and cosine of one angle keep the tilt a pure rotation, so depth and height
// trade places without any stretching.
const double camCos = std::sqrt(1 - camSin * camSin);

// Body space: x to the figure's left, y up, z forward; world space: x to the
// screen's right, y up, z towards the viewer.
Vec Yaw(const Vec& v, double yaw)
{
    double c = std::cos(yaw), s = std::sin(yaw);
    // Turns about the vertical axis and leaves heights alone. At yaw 0 the figure faces the
    // viewer; at 90 degrees its forward axis (0, 0, 1) becomes (1, 0, 0) and it faces the screen's
    // right.
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// A projected point: x and y are in pixels with y down, while near stays in unscaled body units
// and grows towards the viewer.
struct Screen
{
    double x, y, near;
};

class Projector
{
public:
    Projector(double ox, double oy, double scale, double yaw) : ox(ox), oy(oy), scale(scale), yaw(yaw) {}

    Screen operator()(const Vec& body) const
    {
        Vec w = Yaw(body, yaw);
        // A parallel projection, so size does not change with distance. At yaw 0 and scale 1, a
        // point 10 units forward lands 3.3 pixels lower with near 9.44, and one 10 units up lands
        // 9.44 pixels higher with near 3.3. Height therefore counts towards nearness too.
        return {ox + scale * w.x, oy + scale * (-w.y * camCos + w.z * camSin), w.y * camSin + w.z * camCos};
    }
    double Scale() const { return scale; }
    double YawAngle() const { return yaw; }

private:
    double ox, oy, scale, yaw;
};

void SetSource(cairo_t* cr, const Colour& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// A chain of points stroked thick, first in the outline colour, then in its own.
void StrokeChain(cairo_t* cr, const std::vector<Screen>& pts, double width, const Colour& fill, const Colour& outline,
                 double scale)
{
    if (pts.size() < 2)
        return;
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i)
            cairo_line_to(cr, pts[i].x, pts[i].y);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking clears the path, so it is built once for each pass. Laying the whole outline first
    // keeps dark lines from showing across the joints.
    path();
    SetSource(cr, outline);
    // The 5 extra units leave a rim of 2.5 on each side: width 20 at scale 2 gives a 50 pixel
    // stroke under a 40 pixel one.
    cairo_set_line_width(cr, (width + 5) * scale);
    cairo_stroke(cr);
    path();
    SetSource(cr, fill);
    cairo_set_line_width(cr, width * scale);
    cairo_stroke(cr);
}

void Disc(cairo_t* cr, double x, double y, double r, const Colour& fill, const Colour& outline, double scale)
{
    cairo_new_path(cr);
    // The same 2.5 unit rim as StrokeChain leaves, so that hands and arms have matching outlines.
    cairo_arc(cr, x, y, r * scale + 2.5 * scale, 0, 2 * pi);
    SetSource(cr, outline);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r * scale, 0, 2 * pi);
    SetSource(cr, fill);
    cairo_fill(cr);
}

// A smooth closed path through the points (Catmull-Rom turned into Beziers).
void SmoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& p)
{
    // The list must not be empty, since its first point is read at once.
    size_t n = p.size();
    cairo_new_path(cr);
    cairo_move_to(cr, p[0].first, p[0].second);
    for (size_t i = 0; i < n; ++i)
    {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        const auto& p0 = p[(i + n - 1) % n];
        const auto& p1 = p[i];
        const auto& p2 = p[(i + 1) % n];
        const auto& p3 = p[(i + 2) % n];
        // Each handle is a sixth of the span between a point's two neighbours, so the curve passes
        // through every point without a kink. With neighbours at x = 0 and 12 around a point at 6,
        // its outgoing handle is at 6 + 12 / 6 = 8.
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6, p2.first,
                       p2.second);
    }
    cairo_close_path(cr);
}

// ---- The head, cast per pixel: a sphere with ears and a nose, coloured by
// regions of its surface, with a cap's visor as a flat plate. ----

struct HeadHit
{
    bool hit = false;
    int part = 0;  // 1 head, 2 nose, 3 ears, 4 visor
    // The negated distance along the ray, so larger means nearer to the viewer.
    double depth = -1e9;
    Colour colour;
};

// Holds references to the look and the face, so both must outlive the caster. The sines and
// cosines are worked out once because Cast runs for each pixel and often for nine samples more.
class HeadCaster
{
public:
    HeadCaster(const Look& look, const Face& face, double yaw, double pitch, double radius)
        : look(look), face(face), yaw(yaw), pitch(pitch), r(radius), cy(std::cos(yaw)), sy(std::sin(yaw)),
          cp(std::cos(pitch)), sp(std::sin(pitch))
    {
    }

    // px, py: offset from the head's centre on the screen (y down), unscaled.
    HeadHit Cast(double px, double py) const
    {
        // A ray from the viewer through the pixel, in world space.
        Vec up{0, camCos, -camSin};
        // These two unit vectors match the Projector's tilt: a point's part along up gives its
        // screen height and its part along toViewer gives its near value. The head thus lines up
        // with the body drawn by projection.
        Vec toViewer{0, camSin, camCos};
        // Starting four radii out puts the ray in front of all parts; the farthest one, the visor,
        // ends 1.65 radii forward of the centre.
        Vec origin = Vec{px, 0, 0} + up * (-py) + toViewer * (4 * r);
        Vec dir = toViewer * -1;
        // The ray is turned into the head's own space instead of turning the head, so that the
        // solids and colour regions below can use fixed positions.
        Vec o = ToLocal(origin), d = ToLocal(dir);
        HeadHit best;
        Vec bestP, bestN;
        auto sphere = [&](const Vec& c, double rad, double squashX, int part) {
            // Squash on x by scaling the ray.
            Vec oc{(o.x - c.x) / squashX, o.y - c.y, o.z - c.z};
            Vec dd{d.x / squashX, d.y, d.z};
            double a = dd.Dot(dd), b = 2 * oc.Dot(dd), cc = oc.Dot(oc) - rad * rad;
            double disc = b * b - 4 * a * cc;
            if (disc < 0)
                return;
            // The smaller root is where the ray enters the solid. A ray through the head's centre
            // starts at 4r and enters at t = 3r, giving depth -3r.
            double t = (-b - std::sqrt(disc)) / (2 * a);
            double depth = -t;
            if (!best.hit || depth > best.depth)
            {
                bestP = o + d * t;
                // The normal of a squashed sphere is not the line from its centre: x is divided by
                // the squash twice, once for the scaled position and once for the slope.
                bestN = Vec{(bestP.x - c.x) / (squashX * squashX), bestP.y - c.y, bestP.z - c.z}.Unit();
                best.hit = true;
                best.part = part;
                best.depth = depth;
            }
        };
        sphere({0, 0, 0}, r, 1, 1);
        sphere({0, (look.moustache ? -0.06 : -0.06) * r, (look.moustache ? 0.98 : 1.0) * r}, (look.moustache ? 0.23 : 0.2) * r, 1,
               2);
        // The ears are flattened to 0.55 of their width, so they reach 0.97r + 0.11r = 1.08r to
        // the side.
        sphere({0.97 * r, -0.08 * r, -0.05 * r}, 0.2 * r, 0.55, 3);
        sphere({-0.97 * r, -0.08 * r, -0.05 * r}, 0.2 * r, 0.55, 3);
        if (look.hairStyle == Look::Hair::CapOverGinger)
        {
            // The visor: a plate at the cap's edge, sticking out forward and a
            // little up, so that the eyes show under it.
            const double slope = 0.18;
            // A slab: its top and its underside, each a plane.
            for (int face = 0; face < 2; ++face)
            {
                // Both planes follow y = lift + slope * (z - 0.45r), with lift 0.58r for the top
                // and 0.45r for the underside. Inside this loop face is the side of the slab and
                // hides the member of the same name.
                double lift = 0.58 * r - face * 0.13 * r;
                double denom = d.y - slope * d.z;
                // A ray running along the plane has no single crossing point.
                if (std::fabs(denom) < 1e-6)
                    continue;
                double t = (lift - slope * 0.45 * r - o.y + slope * o.z) / denom;
                Vec p = o + d * t;
                // Runs from 0 at z = 0.45r to 1 at the visor's tip, 1.65r. The half width shrinks
                // along it as an ellipse does: 0.85r at 0, 0.68r at 0.6 and nothing at the tip.
                double fz = (p.z - 0.45 * r) / (1.2 * r);
                double hw = 0.85 * r * std::sqrt(std::max(0.0, 1 - fz * fz));
                // The last test leaves out the part of the plate closer than about 0.84r to the
                // head's vertical axis, where the skull is.
                if (fz > -0.1 && fz < 1 && std::fabs(p.x) < hw && p.x * p.x + p.z * p.z > 0.7 * r * r)
                {
                    double depth = -t;
                    if (!best.hit || depth > best.depth)
                    {
                        best.hit = true;
                        best.part = 4;
                        best.depth = depth;
                        best.colour = look.cap.Shade(face == 0 ? 1.05 : 0.65);
                    }
                }
            }
        }
        // The visor already has its colour, and bestP and bestN may still belong to a sphere
        // behind it.
        if (best.hit && best.part != 4)
            best.colour = Shade(Surface(best.part, bestP, bestN), bestN);
        return best;
    }

private:
    Vec ToLocal(const Vec& w) const
    {
        // The inverse of the yaw, then of the pitch.
        Vec v{w.x * cy - w.z * sy, w.y, w.x * sy + w.z * cy};
        // The turns are undone in the opposite order to the one Shade applies them in. A positive
        // pitch tips the face down.
        return {v.x, v.y * cp + v.z * sp, -v.y * sp + v.z * cp};
    }

    Colour Shade(const Colour& c, const Vec& localNormal) const
    {
        // The normal goes back to world space because the light is fixed there, above and to the
        // left on the viewer's side; it does not turn with the head.
        Vec q{localNormal.x, localNormal.y * cp - localNormal.z * sp, localNormal.y * sp + localNormal.z * cp};
        Vec n{q.x * cy + q.z * sy, q.y, -q.x * sy + q.z * cy};
        Vec light = Vec{-0.45, 0.6, 0.65}.Unit();
        // Brightness runs from 0.62 on the unlit side up to 1, which is reached once the dot
        // product passes about 0.84.
        double l = 0.62 + 0.45 * std::max(0.0, n.Dot(light));
        Colour out = c.Shade(std::min(1.0, l));
        // Bare skin comes back from Surface as an unchanged copy of look.skin, so an exact
        // comparison of the red channel can pick it out; shaded skin normally differs.
        if (look.hairStyle == Look::Hair::BaldWithFringe && c.r == look.skin.r && n.y > 0.5)
        {
            // A shine on the bald crown.
            double s = std::pow(std::max(0.0, n.Dot(Vec{-0.3, 0.85, 0.42}.Unit())), 30);
            out = out.Mix(Colour{1, 1, 1, 1}, 0.6 * s);
        }
        return out;
    }

    // On the skull the unit normal is the same as the position divided by the radius, so the
    // regions are tested on n alone and fit a head of any size. The first region that matches
    // wins.
    Colour Surface(int part, const Vec& p, const Vec& n) const
    {
        if (part == 2)
            return look.moustache ? look.skin.Mix(Colour{0.85, 0.2, 0.2, 1}, 0.35) : look.skin.Shade(0.95);
        if (part == 3)
            return look.skin.Shade(0.9);
        (void)p;
        if (look.hairStyle == Look::Hair::CapOverGinger)
        {
            // Tilts the cap's edge: on the middle line it lies at n.y of about 0.55 on the
            // forehead but only about 0.09 at the back.
            double capEdge = n.y - 0.25 * n.z;
            if (capEdge > 0.34)
                return n.y > 0.96 ? look.cap.Shade(1.4) : look.cap;
            if (n.z < 0.25 && n.y > -0.45 && capEdge > -0.6)
                return look.hair;
            if (capEdge > 0.05 && n.z > 0 && std::fabs(n.x) < 0.55)
                return look.hair;  // a fringe under the cap
        }
        else
        {
            // The fringe round the back, from ear to ear.
            double band = 0.12 - 0.25 * std::max(0.0, n.z + 0.1);
            if (n.z < 0.05 && n.y < band && n.y > -0.42)
                return look.hair;
        }
        return FaceColour(n);
    }

    Colour FaceColour(const Vec& n) const
    {
        const Colour dark = look.outline;
        // The look's resting brows and the momentary expression add up, and the clamp keeps the
        // sum in the range the brow formulas below are built on.
        double brows = std::clamp(look.browAnger + face.brows, -1.0, 1.0);
        // Tests run from the topmost feature down and return at the first match, so on each side
        // an eye covers its brow, and the mouth further below covers the moustache. Side 1 is the
        // figure's left.
        for (int side = -1; side <= 1; side += 2)
        {
            Vec eye = Vec{0.34 * side, 0.12, 0.93}.Unit();
            double a = n.x - eye.x, b = n.y - eye.y;
            double eyeR = look.moustache ? 0.15 : 0.21;
            // Weighting the height by 0.8 makes the eye about 12 percent taller than it is wide.
            double dist = std::sqrt(a * a + b * b * 0.8);
            if (n.z > 0.3 && dist < eyeR)
            {
                // The lid's edge moves down with face.lids: 0 puts it eyeR above the eye's centre,
                // 0.5 on the centre and 1 eyeR below it.
                double lidTop = eyeR * (1 - 2 * face.lids);
                if (b > lidTop)
                    return look.skin.Shade(0.88);
                if (std::fabs(b - lidTop) < 0.025 && face.lids > 0.05)
                    return dark;
                double pa = a - face.lookX * 0.06;
                double pb = b - face.lookY * 0.05;
                if (std::sqrt(pa * pa + pb * pb) < eyeR * 0.5)
                    return Colour::Rgb(30, 25, 35);
                if (dist > eyeR * 0.82)
                    return dark;
                return Colour::Rgb(250, 250, 245);
            }
            // The brow: its inner end lower when angry.
            double inner = -a * side;  // positive towards the nose
            // At full anger the inner end drops by 0.12 and the whole brow rises by 0.02, so the
            // ends sit at -0.10 and +0.02 from rest. Negative values tilt it the other way.
            double browY = eye.y + eyeR + 0.07 - brows * 0.12 * (inner + 0.17) / 0.34 + brows * 0.02;
            double thick = 0.03 + 0.03 * brows + (look.moustache ? 0.02 : 0);
            if (n.z > 0.3 && std::fabs(a) < 0.2 && std::fabs(n.y - browY) < thick)
                return look.hairStyle == Look::Hair::BaldWithFringe ? look.hair.Shade(0.7) : look.hair.Shade(0.8);
            if (look.freckles && n.z > 0.5)
            {
                double fa = a + side * 0.02, fb = b + 0.2;
                for (int k = 0; k < 3; ++k)
                {
                    double dx = fa - side * (0.05 * k - 0.05), dy = fb - 0.03 * (k % 2);
                    if (dx * dx + dy * dy < 0.0009)
                        return look.skin.Mix(Colour::Rgb(190, 100, 50), 0.6);
                }
            }
        }
        // The mouth.
        double mx = n.x, my = n.y + (look.moustache ? 0.52 : 0.5);
        double half = 0.3;
        if (n.z > 0.35 && std::fabs(mx) < half)
        {
            double u = mx / half;
            // With smile 1 the corners rise by 0.07 and the middle sinks by 0.07; a negative smile
            // turns the curve over. The opening hangs below this line, 0.2 deep in the middle at
            // open 1, and closes to nothing at the corners.
            double line = face.smile * 0.14 * (u * u - 0.5);
            double open = face.open * 0.2 * (1 - u * u);
            if (my < line + 0.045 && my > line - 0.045 - open)
            {
                // The inside starts 0.04 in from the edges, which leaves a dark lip all round.
                // Below 60 percent of the opening it takes the lighter red.
                if (open > 0.02 && my < line - 0.04 && my > line - open + 0.04)
                    return my < line - open * 0.6 ? Colour::Rgb(220, 90, 100) : Colour::Rgb(90, 20, 30);
                return dark;
            }
        }
        if (look.moustache && n.z > 0.62 && std::fabs(n.x) < 0.42)
        {
            double u = n.x / 0.42;
            // Both edges curve towards each other: the moustache is 0.19 thick in the middle and
            // 0.01 at its ends.
            double top = -0.25 - 0.04 * u * u, bottom = -0.44 + 0.14 * u * u;
            if (n.y < top && n.y > bottom)
                return look.hair.Shade(0.75);
        }
        return look.skin;
    }

    const Look& look;
    const Face& face;
    double yaw, pitch, r;
    double cy, sy, cp, sp;
};

// Paints the head into the canvas, centred at (cx, cy) in final pixels.
void DrawHead(cairo_t* cr, double cx, double cy, const Look& look, const Face& face, double yaw, double pitch,
              double scale)
{
    double r = look.head;
    double extent = look.hairStyle == Look::Hair::CapOverGinger ? 1.72 : 1.4;  // the visor sticks out
    // The 3 spare pixels hold the outline around the silhouette. With a capped head of 20 units at
    // scale 1, 34.4 rounds up to 35, half becomes 38 and the image is 76 pixels wide.
    int half = static_cast<int>(std::ceil(r * extent * scale)) + 3;
    int size = 2 * half;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    int stride = cairo_image_surface_get_stride(img);
    HeadCaster caster(look, face, yaw, pitch, r);

    // Centre samples for the outline test, then 3x3 samples for the colour.
    std::vector<HeadHit> grid(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            grid[static_cast<size_t>(y) * size + x] = caster.Cast((x + 0.5 - half) / scale, (y + 0.5 - half) / scale);
    auto at = [&](int x, int y) -> const HeadHit* {
        if (x < 0 || y < 0 || x >= size || y >= size)
            return nullptr;
        return &grid[static_cast<size_t>(y) * size + x];
    };
    int reach = scale > 0.8 ? 2 : 1;
    for (int y = 0; y < size; ++y)
    {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < size; ++x)
        {
            double sr = 0, sg = 0, sb = 0, sa = 0;
            // Where the neighbours look the same, one sample is enough.
            const HeadHit* centre = at(x, y);
            // A pixel is flat if it and its eight neighbours hit the same part with nearly the
            // same colour. Pixels on the image's rim fail, as some neighbours do not exist.
            bool flat = centre->hit;
            for (int dy = -1; dy <= 1 && flat; ++dy)
                for (int dx = -1; dx <= 1 && flat; ++dx)
                {
                    const HeadHit* o = at(x + dx, y + dy);
                    flat = o && o->hit && o->part == centre->part &&
                           std::fabs(o->colour.r - centre->colour.r) + std::fabs(o->colour.g - centre->colour.g) +
                                   std::fabs(o->colour.b - centre->colour.b) <
                               0.12;
                }
            if (flat)
            {
                // Counts the single sample nine times, so that the divisions below work the same
                // for both cases.
                sr = centre->colour.r * 9;
                sg = centre->colour.g * 9;
                sb = centre->colour.b * 9;
                sa = 9;
            }
            for (int j = 0; j < 3 && !flat; ++j)
                for (int i = 0; i < 3; ++i)
                {
                    HeadHit h = caster.Cast((x + (i + 0.5) / 3 - half) / scale, (y + (j + 0.5) / 3 - half) / scale);
                    if (!h.hit)
                        continue;
                    sr += h.colour.r;
                    sg += h.colour.g;
                    sb += h.colour.b;
                    sa += 1;
                }
            // Outline: next to empty space, or where a nearer part begins.
            bool outline = false;
            bool near = false;
            const HeadHit* self = at(x, y);
            for (int dy = -reach; dy <= reach && !outline; ++dy)
                for (int dx = -reach; dx <= reach && !outline; ++dx)
                {
                    // Rounds off the search area: with reach 2 it drops just the four corners, and
                    // with reach 1 it keeps all nine pixels.
                    if (dx * dx + dy * dy > reach * reach + 1)
                        continue;
                    const HeadHit* o = at(x + dx, y + dy);
                    bool oHit = o && o->hit;
                    if (!oHit)
                    {
                        // The skull's own edge is stroked smooth afterwards.
                        near = true;
                        if (self->hit && self->part != 1)
                            outline = true;
                    }
                    else if (self->hit && o->part != self->part && o->depth > self->depth + 0.05 * r)
                        outline = true;
                }
            double alpha = sa / 9;
            if (!self->hit && near && sa == 0)
            {
                // A ring just outside the silhouette keeps the outline closed.
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const HeadHit* o = at(x + dx, y + dy);
                        touches = touches || (o && o->hit && o->part != 1);
                    }
                if (touches)
                {
                    outline = true;
                    alpha = 0.6;
                }
            }
            // Averages over the samples that hit, so empty ones do not darken an edge; they lower
            // alpha instead.
            Colour c = sa > 0 ? Colour{sr / sa, sg / sa, sb / sa, 1} : look.outline;
            if (outline)
            {
                c = look.outline;
                alpha = std::max(alpha, self->hit ? 1.0 : alpha);
            }
            // ARGB32 wants channels multiplied by alpha, so a full channel at alpha 0.6 is stored
            // as 153, equal to the alpha byte. The lambda reads alpha by reference and must be
            // used after its last change.
            auto byte = [&](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * alpha * 255)); };
            row[x] = (static_cast<uint32_t>(std::lround(alpha * 255)) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) |
                     byte(c.b);
        }
    }
    // The pixels were written without Cairo's knowledge, so it must be told before the image
    // serves as a source.
    cairo_surface_mark_dirty(img);
    cairo_set_source_surface(cr, img, cx - half, cy - half);
    cairo_paint(cr);
    cairo_surface_destroy(img);
    // The sphere's outline is a circle from every side.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * scale, 0, 2 * pi);
    SetSource(cr, look.outline);
    cairo_set_line_width(cr, 2.6 * scale);
    cairo_stroke(cr);
}

// Finds the knee of a leg from the hip and the ankle, bending forward.
Vec Knee(const Vec& hip, Vec& ankle, double thigh, double shin)
{
    Vec d = ankle - hip;
    double l = d.Length();
    // Stopping just short of full length keeps a slight bend, so the knee still has a forward
    // direction.
    double maxL = (thigh + shin) * 0.999;
    Vec u = d.Unit();
    if (l > maxL)
    {
        l = maxL;
        ankle = hip + u * l;
    }
    // Two bones of different length cannot fold closer than their difference, so a smaller
    // distance is raised for the knee's sake while the ankle stays put.
    l = std::max(l, std::fabs(thigh - shin) + 1);
    // Splits the triangle of hip, knee and ankle: p is how far along the hip-ankle line the knee
    // lies and h how far off it. Thigh and shin of 40 with a distance of 64 give p = 32 and h =
    // 24.
    double p = (thigh * thigh - shin * shin + l * l) / (2 * l);
    double h = std::sqrt(std::max(0.0, thigh * thigh - p * p));
    Vec fwd{0, 0, 1};
    // Removes the part of forward that runs along the leg, leaving the bend at a right angle to
    // it. A leg pointing straight ahead leaves nothing, and the knee then goes up.
    Vec n = (fwd - u * fwd.Dot(u));
    if (n.Length() < 1e-6)
        n = {0, 1, 0};
    return hip + u * p + n.Unit() * h;
}

Vec ArmDir(double swingDeg, double raiseDeg, double side)
{
    double s = Rad(swingDeg), r = Rad(raiseDeg);
    // A unit direction: both angles at 0 hang straight down, a swing of 90 degrees points forward
    // and a raise of 90 points out to the given side, which must be 1 or -1.
    return {side * std::sin(r), -std::cos(r) * std::cos(s), std::cos(r) * std::sin(s)};
}

// One queued piece of the body; pieces with a larger depth are drawn later and cover the others.
struct Part
{
    double depth;
    std::function<void()> draw;
};

void DrawBody(cairo_t* cr, double ax, double ay, const Look& look, const Pose& pose)
{
    const double s = pose.scale;
    const double yaw = Rad(pose.yaw);
    Projector P(ax + pose.x, ay + pose.y, s, yaw);
    const Colour& ol = look.outline;

    // Slightly less than the full leg length, so the knees are a little bent at rest.
    // StandingHeight uses the same 0.985 and has to change with it.
    double hipY0 = (look.thigh + look.shin) * 0.985 + look.ankle;
    // The lift is added to the ankles too and carries the whole figure, whereas pelvisUp moves the
    // pelvis over feet that stay in place and so bends or stretches the legs.
    Vec pelvis{0, hipY0 + pose.pelvisUp + pose.lift, pose.pelvisFwd};
    double lean = Rad(pose.lean), side = Rad(pose.side);
    // Two tilts combined this way do not give length 1, so the axis is normalised to keep the
    // spine's length constant.
    Vec axis = Vec{std::sin(side), std::cos(lean) * std::cos(side), std::sin(lean)}.Unit();
    Vec neckBase = pelvis + axis * look.spine;
    Vec headCentre = neckBase + axis * (look.neck + look.head * 0.78);

    std::vector<Part> parts;
    auto nearness = [&](std::initializer_list<Vec> pts) {
        double sum = 0;
        for (const Vec& v : pts)
            sum += P(v).near;
        return sum / pts.size();
    };
    double bodyNear = P(pelvis + axis * (look.spine * 0.5)).near;

    // Legs.
    for (int i = 0; i < 2; ++i)
    {
        double sx = i == 0 ? 1 : -1;
        const Leg& leg = pose.legs[i];
        Vec hip{sx * look.hipHalf, pelvis.y, pelvis.z};
        Vec ankle{sx * (look.hipHalf + leg.x), look.ankle + leg.y + pose.lift, leg.z};
        Vec knee = Knee(hip, ankle, look.thigh, look.shin);
        double toe = Rad(leg.toe);
        // The shoe's stroke rests on the ground when the ankle is at its
        // standing height.
        double sole = (look.shoe + 5) / 2 - look.ankle;
        Vec heel = ankle + Vec{0, sole, -look.foot * 0.25};
        // A positive toe angle lifts the tip. At 0 the tip lies 1.2 foot lengths ahead of the
        // heel, which itself is a quarter length behind the ankle.
        Vec tip = heel + Vec{0, std::sin(toe) * look.foot, std::cos(toe) * look.foot * 1.2};
        double dn = nearness({hip, knee, ankle}) - bodyNear;
        bool far = dn < -2;
        // The 14 unit handicap draws a leg before the torso unless it is clearly nearer. Joints
        // are captured by value because the closure runs after this loop pass has ended.
        parts.push_back({bodyNear + dn - 14, [=, &look] {
                             Colour tr = far ? look.trousers.Shade(0.8) : look.trousers;
                             Colour sh = far ? look.shoes.Shade(0.8) : look.shoes;
                             StrokeChain(cr, {P(hip), P(knee), P(ankle)}, look.limb, tr, ol, s);
                             StrokeChain(cr, {P(heel), P(tip)}, look.shoe, sh, ol, s);
                             // The sole: a lighter band under the shoe.
                             Screen a = P(heel), b = P(tip);
                             cairo_new_path(cr);
                             cairo_move_to(cr, a.x, a.y + look.shoe * 0.3 * s);
                             cairo_line_to(cr, b.x, b.y + look.shoe * 0.3 * s);
                             SetSource(cr, look.shoeSole);
                             cairo_set_line_width(cr, 2.2 * s);
                             cairo_stroke(cr);
                         }});
    }

    // Torso: cross-sections from the hips up to the shoulders.
    struct Level
    {
        // Position along the spine as a share of its length, then half width, half depth and a
        // forward shift.
        double t, w, d, fwd;
    };
    std::vector<Level> levels = {{-0.14, look.hipW * 0.95, look.hipD, 0},
                                 {0.1, look.hipW, look.hipD, look.bellyFwd * 0.3},
                                 {0.42, look.bellyW, look.bellyD, look.bellyFwd},
                                 {0.78, look.chestW, look.chestD, look.bellyFwd * 0.3},
                                 {1.0, look.chestW * 0.78, look.chestD * 0.8, 0}};
    double cy = std::cos(yaw), sy = std::sin(yaw);
    auto torsoPath = [=] {
        std::vector<std::pair<double, double>> left, right;
        for (const Level& l : levels)
        {
            Vec c = pelvis + axis * (l.t * look.spine) + Vec{0, 0, l.fwd};
            Screen sc = P(c);
            // The half width of a turned ellipse as seen on the screen: w from the front, d from
            // the side. With w 30 and d 20 at 45 degrees it is about 25.5.
            double e = std::sqrt(std::pow(l.w * cy, 2) + std::pow(l.d * sy, 2)) * s;
            left.push_back({sc.x - e, sc.y});
            right.push_back({sc.x + e, sc.y});
        }
        std::vector<std::pair<double, double>> ring;
        // The ring goes up the right side, over the top, down the left and through the bottom. Out
        // of this order the outline would cross itself.
        for (auto it = right.begin(); it != right.end(); ++it)
            ring.push_back(*it);
        Screen top = P(pelvis + axis * (look.spine * 1.06));
        ring.push_back({top.x, top.y});
        for (auto it = left.rbegin(); it != left.rend(); ++it)
            ring.push_back(*it);
        Screen bottom = P(pelvis + axis * (-0.2 * look.spine));
        ring.push_back({bottom.x, bottom.y});
        SmoothClosed(cr, ring);
    };
    parts.push_back({bodyNear, [=, &look] {
                         torsoPath();
                         SetSource(cr, ol);
                         cairo_set_line_width(cr, 5 * s);
                         // The fill that follows covers the inner half of this stroke, which
                         // leaves the same 2.5 unit rim as on the limbs.
                         cairo_stroke_preserve(cr);
                         SetSource(cr, look.shirt);
                         cairo_fill(cr);
                         cairo_save(cr);
                         // The fill cleared the path, so it is made again as a clip. Shading,
                         // stripes, waist and braces can then be drawn oversized and are cut to
                         // the body's shape.
                         torsoPath();
                         cairo_clip(cr);
                         // Shade the side away from the light.
                         Screen mid = P(pelvis + axis * (look.spine * 0.5));
                         double w = std::max(look.chestW, look.bellyW) * s;
                         cairo_pattern_t* g = cairo_pattern_create_linear(mid.x - w, 0, mid.x + w, 0);
                         // A light left side fading to a dark right side, whichever way the figure
                         // faces, in keeping with the light used on the head.
                         cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.12);
                         cairo_pattern_add_color_stop_rgba(g, 0.6, 0, 0, 0, 0);
                         cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.22);
                         cairo_set_source(cr, g);
                         cairo_paint(cr);
                         cairo_pattern_destroy(g);
                         if (look.stripes)
                         {
                             SetSource(cr, look.shirtStripe);
                             // Gives five stripes, at 0.25, 0.42, 0.59, 0.76 and 0.93 of the
                             // spine.
                             for (double t = 0.25; t < 1.0; t += 0.17)
                             {
                                 Screen a = P(pelvis + axis * (t * look.spine));
                                 cairo_rectangle(cr, a.x - 60 * s, a.y - 3.2 * s, 120 * s, 6.4 * s);
                             }
                             cairo_fill(cr);
                         }
                         // The trousers' waist band.
                         Screen waist = P(pelvis + axis * (0.12 * look.spine));
                         SetSource(cr, look.trousers);
                         cairo_rectangle(cr, waist.x - 80 * s, waist.y, 160 * s, 80 * s);
                         cairo_fill(cr);
                         SetSource(cr, ol);
                         cairo_set_line_width(cr, 2 * s);
                         cairo_move_to(cr, waist.x - 80 * s, waist.y);
                         cairo_line_to(cr, waist.x + 80 * s, waist.y);
                         cairo_stroke(cr);
                         if (look.braces)
                         {
                             // Two straps on the front, crossed on the back; a strap is
                             // drawn where its surface faces the viewer.
                             for (int side = -1; side <= 1; side += 2)
                                 for (int back = 0; back < 2; ++back)
                                 {
                                     std::vector<Screen> pts;
                                     bool visible = false;
                                     for (int k = 0; k <= 8; ++k)
                                     {
                                         double t = 0.12 + 0.85 * k / 8.0;
                                         double w0 = look.bellyW + (look.chestW - look.bellyW) * t;
                                         double d0 = look.bellyD + (look.chestD - look.bellyD) * t;
                                         // A front strap keeps to its side at 0.5. A back strap
                                         // runs from -0.44 to 0.44 times side and passes 0 halfway
                                         // up, which makes the pair cross.
                                         double kx = back ? side * (0.55 - 1.1 * (1 - k / 8.0)) * 0.8 : side * 0.5;
                                         // Puts the point on the torso's rounded surface: kx 0.5
                                         // gives 0.866 of the depth, negative for the back.
                                         double fz = std::sqrt(std::max(0.0, 1 - kx * kx)) * (back ? -1 : 1);
                                         // Follows the belly outwards: the bulge is greatest near
                                         // t = 0.36 and gone from about 0.71 upwards.
                                         double fwd = back ? 0 : look.bellyFwd * std::sin(pi * std::min(1.0, t * 1.4));
                                         Vec p = pelvis + axis * (t * look.spine) + Vec{kx * w0, 0, fz * d0 + fwd};
                                         Vec normal = Yaw(Vec{kx, 0, fz}, yaw);
                                         visible = visible || normal.z > 0.05;
                                         pts.push_back(P(p));
                                     }
                                     Vec probe = Yaw(Vec{0, 0, back ? -1.0 : 1.0}, yaw);
                                     // Drops the front straps once the figure is turned well past
                                     // side-on, and the back ones until it is nearly so. Close to
                                     // a side view both pairs may be drawn.
                                     if (!visible || probe.z < -0.2)
                                         continue;
                                     StrokeChain(cr, pts, 3.5, look.brace, ol, s * 0.6);
                                 }
                         }
                         cairo_restore(cr);
                     }});

    // Arms.
    Vec shoulderBase = neckBase - axis * 5;
    for (int i = 0; i < 2; ++i)
    {
        double sx = i == 0 ? 1 : -1;
        const Arm& arm = pose.arms[i];
        Vec shoulder = shoulderBase + Vec{sx * look.shoulderHalf, 0, 0};
        Vec elbow = shoulder + ArmDir(arm.swing, arm.raise, sx) * look.upperArm;
        // The forearm's angles are measured from hanging straight down, just like the upper arm's,
        // and not from the elbow's bend.
        Vec hand = elbow + ArmDir(arm.foreSwing, arm.foreRaise, sx) * look.forearm;
        double dn = nearness({shoulder, elbow, hand}) - bodyNear;
        bool far = dn < -2;
        // A hand raised in front of the face comes over the head.
        double depth = bodyNear + dn + (P(hand).near > P(headCentre).near + look.head * 0.6 ? 40 : 0);
        parts.push_back({depth, [=, &look] {
                             Colour skin = far ? look.skin.Shade(0.82) : look.skin;
                             StrokeChain(cr, {P(shoulder), P(elbow), P(hand)}, look.arm, skin, ol, s);
                             if (look.sleeves)
                             {
                                 Vec sleeveEnd = shoulder + (elbow - shoulder) * 0.55;
                                 Colour sh = far ? look.shirt.Shade(0.82) : look.shirt;
                                 // Wider than the arm by 4 units, so the sleeve hides the arm's
                                 // outline under its own.
                                 StrokeChain(cr, {P(shoulder), P(sleeveEnd)}, look.arm + 4, sh, ol, s);
                             }
                             Screen h = P(hand);
                             double r = look.hand * (arm.fist ? 1.3 : 1.0);
                             Disc(cr, h.x, h.y, r, skin, ol, s);
                             if (arm.fist)
                             {
                                 SetSource(cr, ol);
                                 cairo_set_line_width(cr, 1.5 * s);
                                 for (int k = -1; k <= 1; ++k)
                                 {
                                     // Disc scales the radius itself, so r is unscaled and each
                                     // offset here needs its own factor s.
                                     cairo_move_to(cr, h.x + k * r * 0.45 * s, h.y - r * 0.7 * s);
                                     cairo_line_to(cr, h.x + k * r * 0.45 * s, h.y - r * 0.1 * s);
                                 }
                                 cairo_stroke(cr);
                             }
                         }});
    }

    // Neck and head.
    double headNear = P(headCentre).near;
    // Taking the larger of the two depths keeps the head above the torso even when the body leans
    // away from the viewer.
    parts.push_back({std::max(headNear, bodyNear) + 8, [=, &look, &pose] {
                         StrokeChain(cr, {P(neckBase - axis * 3), P(neckBase + axis * (look.neck + 4))},
                                     look.head * 0.55, look.skin.Shade(0.9), ol, s);
                         Screen h = P(headCentre);
                         // The head takes on 40 percent of the body's lean: leaning by 20 degrees
                         // adds 8 to its pitch.
                         double headPitch = Rad(pose.headPitch) + lean * 0.4;
                         DrawHead(cr, h.x, h.y, look, pose.face, yaw + Rad(pose.headYaw), headPitch, s);
                     }});

    // Pieces of equal depth stay in the order they were queued, so a tie looks the same on every
    // run.
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.depth < b.depth; });
    for (const Part& p : parts)
        p.draw();
}

}  // namespace

double StandingHeight(const Look& look)
{
    // The last term is the 0.78 head radii from the neck to the head's centre plus one radius up
    // to the crown. The result is in body units, before any pose scale or camera tilt.
    return (look.thigh + look.shin) * 0.985 + look.ankle + look.spine + look.neck + look.head * 1.78;
}

void DrawFigure(CairoCanvas& canvas, double ax, double ay, const Look& look, const Pose& pose)
{
    // An invisible figure also skips its overlay.
    if (pose.alpha <= 0)
        return;
    // The figure is drawn on a layer of its own, then laid on the canvas with
    // its opacity, darkness and clip.
    CairoCanvas layer(canvas.Width(), canvas.Height());
    cairo_t* cr = layer.Cr();
    DrawBody(cr, ax, ay, look, pose);
    if (pose.dark > 0)
    {
        // Tints only where the figure already has pixels and leaves its alpha unchanged, so the
        // empty part of the layer stays clear.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 0.02, 0.02, 0.05, std::min(1.0, pose.dark));
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_surface_flush(layer.Surface());
    cairo_t* out = canvas.Cr();
    cairo_save(out);
    // The clip edges are relative to the anchor and limited to the canvas: with ax 100, clipLeft
    // -30 and clipRight 20, x runs from 70 to 120. Edges that cross give an empty clip, and
    // nothing of the figure appears.
    double left = std::max(0.0, ax + pose.clipLeft);
    double right = std::min<double>(canvas.Width(), ax + pose.clipRight);
    double bottom = std::min<double>(canvas.Height(), ay + pose.clipBottom);
    cairo_rectangle(out, left, 0, std::max(0.0, right - left), std::max(0.0, bottom));
    cairo_clip(out);
    cairo_set_source_surface(out, layer.Surface(), 0, 0);
    cairo_paint_with_alpha(out, std::clamp(pose.alpha, 0.0, 1.0));
    cairo_restore(out);
    // Called after the restore, so the overlay is not clipped, darkened or faded with the figure.
    if (pose.overlay)
        pose.overlay(canvas, ax, ay);
}

}  // namespace tools::figures
