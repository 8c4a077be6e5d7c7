/*
 * Builds the characters' animations as lists of timed poses; drawing them is left to whoever
 * consumes the returned Motion. The builders start a frame from a neutral pose or from GaitPose,
 * bend it with curves of the frame number and append it together with its duration. Effects such
 * as stars or a dust cloud travel with a pose as a callback, which gets the canvas and the anchor
 * point when it is run. Door passages also carry one leaf position per pose when a leaf is shown,
 * so poses, times and that list must grow in step. No function keeps state between calls, and
 * random details are seeded from the frame number.
 */
#include "tools/figures/Motions.h"

#include <algorithm>
#include <cmath>

namespace tools::figures {
namespace {

const double pi = 3.14159265358979323846;

// Eases from 0 to 1 with zero slope at both ends. The clamp lets callers pass unbounded ramps:
// Smooth((t - 0.75) * 4) stays 0 until t is 0.75 and reaches 1 at t = 1, so no separate range test
// is needed there.
double Smooth(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Wraps a running phase into one cycle, for negative values too: 1.25 gives 0.25 and -0.25 gives
// 0.75. Callers can therefore pass phases beyond 1.
double Frac(double v)
{
    return v - std::floor(v);
}

// The neutral start of a pose: facing and usual mood are set, and the other fields keep their
// defaults. It returns a whole new pose, so assigning it to an existing one discards whatever was
// set there before.
Pose Base(const Body& body, View view)
{
    Pose p;
    p.yaw = YawOf(view);
    p.face = body.face;
    p.legs[0].x = 1;
    p.legs[1].x = 1;
    return p;
}

// Forearm angles are given in the same frame as the upper arm's, not relative to it; that is why
// other poses add the arm's swing when they want a forearm to follow it.
Arm HandOnHip()
{
    Arm a;
    a.swing = -18;
    a.raise = 42;
    a.foreSwing = 25;
    a.foreRaise = -55;
    return a;
}

Motion Make(const std::string& name, int width, int height)
{
    Motion m;
    m.name = name;
    m.width = width;
    m.height = height;
    return m;
}

// Poses and times are parallel lists, so frames are appended through here to keep them the same
// length. A motion with a door leaf must get its door entry separately, right beside this call.
void Add(Motion& m, const Pose& pose, double time)
{
    m.poses.push_back(pose);
    m.times.push_back(time);
}

// Text in a bold face, outlined, centred at (x, y).
void Label(CairoCanvas& c, double x, double y, const std::string& text, double size, const Colour& fill)
{
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the inked box rather than the text's advance: the bearings are the offset from the
    // pen position to that box, so they are subtracted along with half its size.
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgb(cr, 0.1, 0.08, 0.12);
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first and keeps the path for the fill. The fill then covers the inner half
    // of the stroke: at size 25 the line is 4 wide and 2 of it remain visible outside the letters.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it, which makes
// five points. At turn 0 the first point is straight up, since y grows downwards; a larger turn
// rotates the star clockwise.
void Star(CairoCanvas& c, double x, double y, double r, double turn, const Colour& fill)
{
    art::Points pts;
    for (int i = 0; i < 10; ++i)
    {
        double a = turn + i * pi / 5;
        double rr = i % 2 ? r * 0.45 : r;
        pts.push_back({x + rr * std::sin(a), y - rr * std::cos(a)});
    }
    c.FillPolygon(pts, fill, Colour::Rgb(30, 25, 30), 1.5);
}

// A puffy cloud of dust: overlapping discs round (x, y).
void Cloud(CairoCanvas& c, double x, double y, double rx, double ry, int frame)
{
    // The seed depends on the frame, so the cloud's shape changes from frame to frame but not with
    // earlier draws.
    art::Random rnd(7 + frame * 13);
    const Colour edge = Colour::Rgb(90, 80, 70);
    const Colour fill = Colour::Rgb(225, 215, 195);
    std::vector<std::pair<double, double>> puffs;
    for (int i = 0; i < 11; ++i)
    {
        double a = i * 2 * pi / 11 + rnd.Uniform(-0.2, 0.2);
        double k = rnd.Uniform(0.6, 0.95);
        puffs.push_back({x + std::cos(a) * rx * k, y + std::sin(a) * ry * k});
    }
    // The radii are drawn once and stored because two passes need the same ones: first all discs 3
    // larger in the edge colour, then all in the fill colour. Outlining disc by disc would leave
    // edge lines inside the cloud.
    std::vector<double> sizes;
    for (size_t i = 0; i < puffs.size(); ++i)
        sizes.push_back(ry * rnd.Uniform(0.3, 0.5));
    for (size_t i = 0; i < puffs.size(); ++i)
        c.FillCircle(puffs[i].first, puffs[i].second, sizes[i] + 3, edge);
    c.FillEllipse(x, y, rx * 0.8 + 3, ry * 0.8 + 3, edge);
    for (size_t i = 0; i < puffs.size(); ++i)
        c.FillCircle(puffs[i].first, puffs[i].second, sizes[i], fill);
    c.FillEllipse(x, y, rx * 0.8, ry * 0.8, fill);
}

}  // namespace

// Yaw 0 faces the viewer, 90 screen right and 180 away. The final return covers a value outside
// the enumerators.
double YawOf(View view)
{
    switch (view)
    {
    case View::Down:
        return 0;
    case View::Up:
        return 180;
    case View::Along:
        return 90;
    }
    return 0;
}

// Grows with the hip width and is rounded up to whole pixels before the spare 2 is added: a
// hipHalf of 10 gives 0.33 * 40 = 13.2, so 14 + 2 = 16.
double FootMargin(const Look& look)
{
    return std::ceil(0.33 * (look.hipHalf + 30)) + 2;
}

Pose GaitPose(const Body& body, const Gait& gait, double phase, View view)
{
    Pose p = Base(body, view);
    // With the default gait a cycle covers 10 * 9 = 90 pixels, and a foot is down for 0.6 of it,
    // 54 pixels. Reach is half of that, so the foot lands 27 ahead of the body and leaves the
    // ground 27 behind.
    double cycle = gait.frames * gait.step;
    double reach = cycle * gait.stance / 2;
    for (int i = 0; i < 2; ++i)
    {
        // The second leg runs half a cycle behind the first.
        double u = Frac(phase + (i == 0 ? 0 : 0.5));
        Leg& leg = p.legs[i];
        if (u < gait.stance)
        {
            // One frame advances u by 1 / frames, so z falls by exactly gait.step, the distance
            // the body moves. Changing either side alone makes the standing foot slide in the side
            // view.
            leg.z = reach - u * cycle;
            // The heel lifts over the last 0.18 of the cycle before take-off, bringing the foot's
            // height to 5. The toe starts at 14 degrees up on landing and is flat after 0.12.
            double heel = std::max(0.0, (u - (gait.stance - 0.18)) / 0.18);
            leg.toe = u < 0.12 ? 14 * (1 - u / 0.12) : -28 * heel;
            leg.y = 5 * heel;
        }
        else
        {
            double s = (u - gait.stance) / (1 - gait.stance);
            // The foot rises behind first, then swings through.
            leg.z = -reach + 2 * reach * Smooth(std::pow(s, 1.25));
            // The second term starts at 5, the height the stance ends with, and fades to 0, so the
            // foot does not jump at take-off and lands at height 0.
            leg.y = gait.lift * std::pow(std::sin(pi * s), 0.8) + 5 * (1 - s) * (1 - s);
            leg.toe = -25 * (1 - s) + 14 * s;
        }
    }
    if (view != View::Along)
    {
        // Seen from the front or behind the feet's travel hardly shows: the
        // steps are lifted higher and the body sways over the standing foot.
        for (Leg& leg : p.legs)
        {
            leg.y *= 1.7;
            leg.z *= 1.4;
        }
        p.side = 3 * std::sin(2 * pi * phase);
    }
    bool flight = gait.stance < 0.5;
    // The factor 4 pi gives two rises per cycle, one for each step. In a gait with a stance of at
    // least half the cycle the pelvis is lowest at phase 0 and 0.5, when a foot lands, and highest
    // midway between.
    double bobPhase = flight ? std::cos(4 * pi * (phase - (gait.stance + 0.5) / 2 + 0.25)) : -std::cos(4 * pi * phase);
    p.pelvisUp = -gait.crouch + gait.bob * bobPhase;
    p.lean = gait.lean;
    p.headPitch = gait.headPitch;
    for (int i = 0; i < 2; ++i)
    {
        // Arms oppose the leg of the same index: at phase 0 leg 0 is furthest forward while arm 0
        // is furthest back.
        double sign = i == 0 ? -1 : 1;
        Arm& a = p.arms[i];
        a.swing = sign * gait.armSwing * std::cos(2 * pi * phase) + gait.lean * 0.5;
        a.raise = 9;
        // The elbow bends further as the arm comes forward. Default gait, side view, phase 0: arm
        // 1 swings 22 + 1.5 = 23.5, so its forearm is at 23.5 + 15 + 9.4 = 47.9 degrees; arm 0 is
        // behind and gets just the fixed bend.
        a.foreSwing = a.swing + gait.elbow + std::max(0.0, a.swing) * (view == View::Along ? 0.4 : 1.6);
        a.foreRaise = view == View::Along ? 5 : 5 + std::max(0.0, a.swing) * 0.5;
    }
    return p;
}

// The last frame's phase is (frames - 1) / frames, not 1, because phase 1 equals phase 0 and would
// show the first pose twice when looped.
Motion Cycle(const Body& body, const Gait& gait, View view, const std::string& name)
{
    Motion m = Make(name, body.width, body.height);
    for (int i = 0; i < gait.frames; ++i)
        Add(m, GaitPose(body, gait, static_cast<double>(i) / gait.frames, view), gait.time);
    return m;
}

Motion Stand(const Body& body, View view, const std::string& name)
{
    Motion m = Make(name, body.width, body.height);
    const int n = 8;
    for (int i = 0; i < n; ++i)
    {
        // One full sine period over the eight frames, so the breathing loops without a jump: 8 *
        // 0.2 = 1.6 seconds per breath, with a one-frame blink at frame 5.
        double b = std::sin(2 * pi * i / n);
        Pose p = Base(body, view);
        p.legs[0].x = 3;
        p.legs[1].x = 3;
        if (view == View::Along)
        {
            p.legs[0].z = -4;
            p.legs[1].z = 5;
        }
        p.pelvisUp = -1 + 0.8 * b;
        p.lean = 1 + 0.8 * b;
        p.headPitch = -1.5 * b;
        for (int k = 0; k < 2; ++k)
        {
            p.arms[k].swing = (k ? 3 : -2) + 2 * b;
            p.arms[k].foreSwing = p.arms[k].swing + 12;
        }
        if (i == 5)
            p.face.lids = 1;
        Add(m, p, 0.2);
    }
    return m;
}

Motion WaitAtDoor(const Body& body, View view, const std::string& name)
{
    Motion m = Make(name, body.width, body.height);
    // One head angle in degrees per frame; the table must hold at least as many entries as the
    // loop has frames. Its largest value, 35, is also the divisor that brings the eyes' lookX into
    // -1 to 1.
    const double looks[] = {0, 20, 35, 35, 20, 0, -20, -35, -35, -20, 0, 0};
    for (int i = 0; i < 12; ++i)
    {
        Pose p = Base(body, view);
        p.legs[0].x = 4;
        p.legs[1].x = 4;
        if (view == View::Along)
        {
            p.legs[0].z = -5;
            p.legs[1].z = 6;
        }
        // The right foot taps: toe up on every other frame.
        if (i % 2 == 1)
        {
            p.legs[1].toe = 22;
            p.legs[1].z += 3;
        }
        p.arms[0] = HandOnHip();
        p.arms[1] = HandOnHip();
        p.headYaw = looks[i];
        p.face.smile = body.face.smile - 0.5;
        p.face.brows = body.face.brows + 0.3;
        p.face.lookX = looks[i] / 35;
        Add(m, p, 0.14);
    }
    return m;
}

namespace {

// A turn: the facing swings from one yaw to another while the feet shuffle and
// the figure moves by (dx, dy).
Motion Turn(const Body& body, const std::string& name, double yawFrom, double yawTo, double dx, double dy, int frames)
{
    // The anchor is the bottom centre, so a sideways move of dx needs room on both sides of the
    // frame, while a vertical move adds its height once.
    int extra = static_cast<int>(std::ceil(std::fabs(dx))) * 2;
    Motion m = Make(name, body.width + extra, body.height + static_cast<int>(std::ceil(std::fabs(dy))));
    for (int i = 0; i < frames; ++i)
    {
        // Runs from 1 / frames to 1, so the first frame has already begun to turn and the last has
        // the full yaw and offset. For six frames from -90 to 90 the first yaw is -90 + 180 *
        // 0.074, about -77.
        double t = static_cast<double>(i + 1) / frames;
        Pose p = Base(body, View::Down);
        p.yaw = yawFrom + (yawTo - yawFrom) * Smooth(t);
        p.x = dx * Smooth(t);
        p.y = dy * Smooth(t);
        // Peaks in mid-turn and is back to zero at the last frame, so the feet, pelvis, arms and
        // head end at rest. The feet take turns lifting by frame parity.
        double shuffle = std::sin(pi * t);
        p.legs[0].y = 7 * shuffle * (i % 2 == 0);
        p.legs[1].y = 7 * shuffle * (i % 2 == 1);
        p.legs[0].z = 4 * shuffle;
        p.legs[1].z = -4 * shuffle;
        p.pelvisUp = -2 * shuffle;
        p.arms[0].swing = 10 * shuffle;
        p.arms[1].swing = -10 * shuffle;
        p.arms[0].foreSwing = p.arms[0].swing + 20;
        p.arms[1].foreSwing = p.arms[1].swing + 20;
        // The head leads the body in the direction of the turn.
        p.headYaw = (yawTo - yawFrom) > 0 ? 12 * shuffle : -12 * shuffle;
        Add(m, p, 0.07);
    }
    return m;
}

}  // namespace

Motion TurnRightLeft(const Body& body)
{
    return Turn(body, "turn_right_left", -90, 90, body.turnAcross, 0, 6);
}

// The end is written -180 rather than the equivalent 180 because the yaw is interpolated linearly:
// from -90 to 180 the figure would swing three quarters of a circle past the viewer. The in-place
// form has the same turn and length but no travel.
Motion TurnLeftUp(const Body& body, bool inPlace)
{
    if (inPlace)
        return Turn(body, "turn_left_up_special", -90, -180, 0, 0, 4);
    return Turn(body, "turn_left_up", -90, -180, -body.turnToUpX, -body.turnToUpY, 4);
}

Motion TurnUpDown(const Body& body)
{
    return Turn(body, "turn_up_down", 0, 180, 0, -body.turnUpDown, 6);
}

// Ends at 270, the same facing as -90, to keep this a quarter turn.
Motion TurnUpLeft(const Body& body)
{
    return Turn(body, "turn_up_left", 180, 270, -body.turnFromUpX, -body.turnFromUpY, 4);
}

namespace {

// The frames of a passage's own movement, without the wait of a way out.
Motion PassageMoves(const Body& body, DoorKind kind, int direction, bool in, const DoorGeometry& g,
                    const std::string& name)
{
    // Directions 2 and 3 share one drawing, 0 is the back wall and any other value takes the
    // front-edge branch at the end.
    const Gait& gait = body.walk;
    const double half = body.width / 2.0;
    if (direction == 2 || direction == 3)
    {
        // Side doors, drawn as a door in the right wall: one goes in walking
        // right through the doorway, whose jamb hides what is past it; the way
        // out is drawn as from a door in the left wall, walking right into the
        // room (the game mirrors it for the right wall).
        double hide = half * 0.6 + 12;
        double fromX = in ? -g.inX : -(g.jamb + hide), toX = in ? g.jamb + hide : g.outX;
        double fromY = in ? g.inY : g.inY, toY = in ? g.inY : g.outY;
        // Rounded up, so a frame never covers more than the gait's step: from -70 to 77 is 147
        // pixels, which at 9 per frame makes 17 steps of about 8.6.
        int steps = static_cast<int>(std::ceil((toX - fromX) / gait.step));
        bool leaf = kind == DoorKind::Door;
        int reachFrames = leaf && in ? 3 : 0;
        // Half the frame must hold the farther end point plus half a figure, and it is doubled
        // because the anchor is in the centre. In the height, negative y lies above the door's
        // point, so the smaller of the two sets the extra room.
        int width = 2 * static_cast<int>(std::ceil(std::max(g.inX, g.outX) + half + 10));
        int height = body.height + static_cast<int>(std::ceil(-std::min(g.inY, g.outY))) + 4;
        if (leaf)
            height = std::max(height, static_cast<int>(std::ceil(g.leafHeight)) + 2);
        Motion m = Make(name, width, height);
        m.doorMirrored = !in;
        int shut = -1;  // on the way out: the frame from which the leaf swings shut
        for (int i = 0; i < steps + 1 + reachFrames; ++i)
        {
            // A door is opened first on the way in.
            int walkIndex = std::max(0, i - reachFrames);
            double t = std::min(1.0, static_cast<double>(walkIndex) / steps);
            Pose p = GaitPose(body, gait, static_cast<double>(walkIndex) / gait.frames, View::Along);
            if (i < reachFrames)
            {
                // Replaces the walking pose entirely, which is why position, clipping and darkness
                // are set further down, for both kinds of frame.
                p = Base(body, View::Along);
                p.legs[0].z = -5;
                p.legs[1].z = 6;
                Arm& hand = p.arms[0];  // the far hand, on the door's side
                hand.swing = 45 + 12 * i;
                hand.foreSwing = 75;
                hand.raise = 12;
            }
            p.x = fromX + (toX - fromX) * t;
            p.y = fromY + (toY - fromY) * t;
            // Past the jamb the wall hides him, and the doorway is dark.
            if (in)
            {
                p.clipRight = g.jamb;
                // Darkness grows across the doorway and stops at 0.7. With jamb 20 and hide 57 it
                // starts at x = -37, is 0.5 at the jamb and reaches the cap near 43.
                p.dark = std::clamp((p.x - (g.jamb - hide)) / (2 * hide), 0.0, 0.7);
            }
            else
            {
                p.clipLeft = -g.jamb;
                // The same ramp in reverse, held longer by 0.35. With those numbers he stays at
                // 0.7 until about x = -3, is at 0.35 at 37 and fully lit near 77.
                p.dark = std::clamp(((hide - g.jamb) - p.x) / (2 * hide) + 0.35, 0.0, 0.7);
            }
            Add(m, p, gait.time);
            if (leaf)
            {
                // In: the hand opens the leaf, which stays open while he walks
                // through. Out: open until he is clear of the doorway, then shut.
                if (in)
                    m.door.push_back(std::min(3, i + 1));
                else
                {
                    // Remembers the first frame in which he is clear, x = 37 in the example; from
                    // that frame on the leaf shows 3, 2, 1, 0 and then stays shut.
                    if (shut < 0 && p.x >= hide - g.jamb)
                        shut = i;
                    m.door.push_back(shut < 0 ? 3 : std::max(0, 3 - (i - shut)));
                }
            }
        }
        if (leaf && in)
        {
            // Through: the leaf swings shut behind him.
            for (int k = 2; k >= 0; --k)
            {
                // A copy of the last pose made invisible, so that these extra leaf positions have
                // a frame to belong to. Passage leaves such frames out when it counts how long he
                // is seen.
                Pose gone = m.poses.back();
                gone.alpha = 0;
                Add(m, gone, gait.time);
                m.door.push_back(k);
            }
        }
        return m;
    }
    if (direction == 0)
    {
        // A door in the back wall: one goes in walking away into the dark and
        // comes out walking towards the viewer.
        const double depth = 22;
        Motion m = Make(name, body.width, body.height + 8);
        const int frames = 11;
        for (int i = 0; i < frames; ++i)
        {
            double t = static_cast<double>(i) / (frames - 1);
            // Both ways share the formulas below through k. He darkens between k = 0.3 and 0.75
            // and fades from 0.7 to 1, so he is nearly black before he turns transparent, and the
            // innermost frame is empty. No leaf positions are recorded in this branch.
            double k = in ? t : 1 - t;  // how far inside
            Pose p = GaitPose(body, gait, static_cast<double>(i) / gait.frames, in ? View::Up : View::Down);
            if (kind == DoorKind::Door && in && i < 2)
            {
                p.arms[0].swing = 70;
                p.arms[0].foreSwing = 95;
            }
            p.y = -depth * k;
            p.scale = 1 - 0.14 * k;
            p.dark = std::clamp((k - 0.3) / 0.45, 0.0, 1.0);
            p.alpha = std::clamp((1 - k) / 0.3, 0.0, 1.0);
            Add(m, p, gait.time);
        }
        return m;
    }
    // A door at the front edge (one walks down into it): one goes in down the
    // steps out of sight and comes out up them.
    double fall = body.height * 0.8;
    double speed = 18;
    int steps = static_cast<int>(std::ceil((g.up + fall) / speed));
    Motion m = Make(name, body.width, body.height + static_cast<int>(std::ceil(g.up)) + 6);
    for (int i = 0; i <= steps; ++i)
    {
        double t = static_cast<double>(i) / steps;
        double y = in ? -g.up + (g.up + fall) * t : fall - (g.up + fall) * t;
        Pose p = GaitPose(body, gait, static_cast<double>(i) / gait.frames, in ? View::Down : View::Up);
        p.y = y;
        p.clipBottom = 0;
        // Fading depends on the depth below the edge: he is opaque down to 0.65 of the fall, 104
        // of 160 pixels, and gone at the bottom.
        double below = std::max(0.0, y) / fall;
        p.alpha = std::clamp((1 - below) / 0.35, 0.0, 1.0);
        Add(m, p, gait.time);
    }
    return m;
}

}  // namespace

Motion Passage(const Body& body, DoorKind kind, int direction, bool in, const DoorGeometry& g, const std::string& name)
{
    Motion moves = PassageMoves(body, kind, direction, in, g, name);
    if (in)
        return moves;
    // The way in and the way out play at the same time, at the two doors: the
    // way out first waits, empty, while he walks in at the other door.
    Motion enter = PassageMoves(body, kind, direction, true, g, name);
    Motion out = Make(name, moves.width, moves.height);
    out.doorMirrored = moves.doorMirrored;
    // Two frames fewer than he is visible on the way in, so the two movements overlap slightly.
    // Through a back wall 10 of the 11 frames are visible, giving a wait of 8. A count below 1
    // adds no waiting frames.
    int wait = -2;
    for (const Pose& p : enter.poses)
        wait += p.alpha > 0;
    for (int i = 0; i < wait; ++i)
    {
        Pose hidden = moves.poses.front();
        hidden.alpha = 0;
        Add(out, hidden, body.walk.time);
        // The leaf opens just before he steps out.
        if (!moves.door.empty())
            out.door.push_back(std::max(0, 3 - (wait - 1 - i)));
    }
    for (size_t i = 0; i < moves.poses.size(); ++i)
        Add(out, moves.poses[i], moves.times[i]);
    // With the entries added during the wait this keeps one leaf position per pose; for passages
    // without a leaf both lists are empty.
    out.door.insert(out.door.end(), moves.door.begin(), moves.door.end());
    return out;
}

Motion Unknown(const Body& body)
{
    Motion m = Make("unknown", body.width + 20, body.height + 50);
    const int frames = 12;
    const double top = StandingHeight(body.look);
    for (int i = 0; i < frames; ++i)
    {
        double t = static_cast<double>(i) / (frames - 1);
        // Product of a rise and a fall: the shrug is complete at a third of the time, held until
        // 0.75 and back to zero in the last frame.
        double up = Smooth(std::min(1.0, t * 3)) * (1 - Smooth((t - 0.75) * 4));
        Pose p = Base(body, View::Down);
        p.legs[0].x = 3;
        p.legs[1].x = 3;
        for (int k = 0; k < 2; ++k)
        {
            Arm& a = p.arms[k];
            a.swing = 10 + 15 * up;
            a.raise = 12 + 10 * up;
            a.foreSwing = 20 + 60 * up;
            a.foreRaise = 10 + 55 * up;
        }
        p.side = 6 * up;
        p.headPitch = -4 * up;
        p.face.smile = -0.35 * up;
        p.face.brows = -0.9 * up;
        p.face.lookX = -0.5 * up;
        p.face.lookY = 0.6 * up;
        double pop = Smooth((t - 0.15) * 4) * (1 - Smooth((t - 0.85) * 6));
        if (pop > 0)
        {
            // Everything is captured by value, since the callback may run long after this loop's
            // variables are gone. ay - top places the mark relative to the top of the standing
            // figure.
            p.overlay = [=](CairoCanvas& c, double ax, double ay) {
                Label(c, ax + 22, ay - top - 16 - 6 * std::sin(t * 2 * pi), "?", 22 + 14 * pop,
                      Colour::Rgb(255, 235, 90));
            };
        }
        Add(m, p, 0.09);
    }
    return m;
}

Motion Happy(const Body& body)
{
    const double jump = 42;
    Motion m = Make("happy", body.width + 30, body.height + static_cast<int>(jump) + 40);
    const double top = StandingHeight(body.look);
    const int frames = 16;
    for (int i = 0; i < frames; ++i)
    {
        // Two jumps: crouch, up, down.
        double u = Frac(i / 8.0);
        double air = u > 0.2 && u < 0.8 ? std::sin(pi * (u - 0.2) / 0.6) : 0;
        double squat = u <= 0.2 ? std::sin(pi * u / 0.2) : (u >= 0.8 ? std::sin(pi * (u - 0.8) / 0.2) : 0);
        Pose p = Base(body, View::Down);
        p.lift = jump * air;
        p.pelvisUp = -16 * squat;
        p.legs[0].x = 4 + 4 * air;
        p.legs[1].x = 4 + 4 * air;
        p.legs[0].y = 10 * air;
        p.legs[1].y = 10 * air;
        for (int k = 0; k < 2; ++k)
        {
            Arm& a = p.arms[k];
            a.swing = 10;
            a.raise = 60 + 95 * air;
            a.foreRaise = 80 + 90 * air;
            a.foreSwing = 10;
            a.fist = air > 0.5;
        }
        p.face.smile = 1;
        p.face.open = 0.4 + 0.5 * air;
        p.face.lids = 0.3 * air;
        double sparkle = air;
        p.overlay = [=](CairoCanvas& c, double ax, double ay) {
            if (sparkle <= 0.05)
                return;
            for (int k = 0; k < 3; ++k)
            {
                // Steps of 2.1 radians spread the three stars around a circle, and 0.4 per frame
                // turns the ring. Their height follows the jump, so they stay near the raised
                // head.
                double a = k * 2.1 + i * 0.4;
                Star(c, ax + std::cos(a) * 48, ay - top - jump * sparkle + 10 + std::sin(a) * 18, 5 + 4 * sparkle, a,
                     Colour::Rgb(255, 225, 60));
            }
        };
        Add(m, p, 0.07);
    }
    return m;
}

Motion Afraid(const Body& body)
{
    Motion m = Make("afraid", body.width, body.height);
    const double top = StandingHeight(body.look);
    const int frames = 8;
    for (int i = 0; i < frames; ++i)
    {
        Pose p = Base(body, View::Along);
        // Trembles between -1 and 1 on alternate frames. The even frame count keeps the
        // alternation going across the loop.
        double shake = (i % 2 ? 1.0 : -1.0);
        p.x = 1.5 * shake;
        p.pelvisUp = -24;
        p.pelvisFwd = -8;
        p.lean = -6 + 2 * shake;
        p.legs[0].z = 10;
        p.legs[1].z = 16;
        p.legs[0].x = 4;
        p.legs[1].x = 4;
        p.headPitch = 8;
        for (int k = 0; k < 2; ++k)
        {
            Arm& a = p.arms[k];
            a.swing = 95 + 4 * shake;
            a.raise = 15;
            a.foreSwing = 160 + 6 * shake;
            a.foreRaise = -25;
        }
        p.face.smile = -0.9;
        p.face.open = 0.45;
        p.face.brows = -1;
        p.face.lookX = 0.6;
        p.overlay = [=](CairoCanvas& c, double ax, double ay) {
            // Drops of sweat flying off.
            double drop = (i % 4) / 4.0;
            for (int k = 0; k < 2; ++k)
            {
                double x = ax - 26 - 10 * drop - k * 10, y = ay - top + 18 + 12 * drop + k * 8;
                c.FillEllipse(x, y, 3, 4.5, Colour::Rgb(140, 200, 255), Colour::Rgb(40, 60, 110), 1.2);
            }
        };
        Add(m, p, 0.06);
    }
    return m;
}

Motion ShowKulak(const Body& body)
{
    Motion m = Make("show_kulak", body.width + 20, body.height + 30);
    const double top = StandingHeight(body.look);
    const int frames = 14;
    for (int i = 0; i < frames; ++i)
    {
        double t = static_cast<double>(i) / (frames - 1);
        double up = Smooth(t * 4) * (1 - Smooth((t - 0.85) * 7));
        // Repeats every three frames as 0, 0.87, -0.87. With the arm fully up its swing therefore
        // goes through 105, about 115 and about 95 degrees.
        double shake = std::sin(i * pi / 1.5);
        Pose p = Base(body, View::Along);
        p.legs[0].z = -6;
        p.legs[1].z = 8;
        p.legs[0].x = 3;
        p.legs[1].x = 3;
        p.lean = 6 * up;
        p.arms[0] = HandOnHip();
        Arm& fist = p.arms[1];  // the near arm, facing right
        fist.fist = true;
        fist.raise = 10;
        fist.swing = 10 + up * (95 + 12 * shake);
        fist.foreSwing = 25 + up * (145 + 18 * shake);
        p.headPitch = -6 * up;
        p.face.smile = -1;
        p.face.open = 0.25 + 0.35 * up * (i % 2);
        p.face.brows = 0.3 * up;
        double steam = up;
        p.overlay = [=](CairoCanvas& c, double ax, double ay) {
            if (steam < 0.3)
                return;
            // A cross of veins: the sign of anger over his head.
            double x = ax - 14, y = ay - top + 4;
            Colour red = Colour::Rgb(230, 30, 30);
            for (int k = 0; k < 4; ++k)
            {
                double a = pi / 4 + k * pi / 2;
                c.Line(x + std::cos(a) * 3, y + std::sin(a) * 3, x + std::cos(a) * (8 + 2 * steam),
                       y + std::sin(a) * (8 + 2 * steam), 3.5, red);
            }
        };
        Add(m, p, 0.08);
    }
    return m;
}

Motion Beating(const Body& body)
{
    const double reach = 100;  // where the hero stands when the beating starts
    // The frame reaches as far to the left as to the right, because the anchor is its centre.
    int width = 2 * static_cast<int>(reach + body.width / 2.0 + 20);
    Motion m = Make("beating", width, body.height + 40);
    const int frames = 22;
    for (int i = 0; i < frames; ++i)
    {
        Pose p;
        double cloud = 0;
        if (i < 4)
        {
            // The lunge.
            p = GaitPose(body, body.run, i / 8.0, View::Along);
            p.x = 10.0 * i;
            p.arms[1].swing = 120;
            p.arms[1].foreSwing = 160;
            p.arms[1].fist = true;
        }
        else if (i < 18)
        {
            p = GaitPose(body, body.walk, i / 5.0, View::Along);
            p.x = 30 + 5 * std::sin(i * 1.7);
            p.lean = 18;
            p.arms[1].fist = true;
            p.arms[0].fist = true;
            p.arms[1].swing = i % 2 ? 110 : 40;
            p.arms[1].foreSwing = i % 2 ? 150 : 60;
            p.arms[0].swing = i % 2 ? 30 : 100;
            p.arms[0].foreSwing = i % 2 ? 50 : 140;
            // Fades in over two frames and out over the last two of the brawl: 0.5 at frame 4, 1
            // from frame 5 to 15, then 2/3 and 1/3.
            cloud = std::min(1.0, (i - 3) / 2.0) * (i > 15 ? (18 - i) / 3.0 : 1);
        }
        else
        {
            // Done: he stands back and dusts off his hands.
            p.yaw = 90;
            p.x = 30 - 5 * (i - 18);
            p.legs[0].z = -6;
            p.legs[1].z = 6;
            p.arms[0].swing = 45;
            p.arms[0].foreSwing = 80 + (i % 2) * 10;
            p.arms[1].swing = 45;
            p.arms[1].foreSwing = 85 - (i % 2) * 10;
        }
        // Applied after the branches because the last one starts from a bare pose. The usual face
        // must be copied before its smile and mouth are changed, or the copy would undo them.
        p.yaw = 90;
        p.face = body.face;
        p.face.smile = i >= 18 ? 0.3 : -1;
        p.face.open = i >= 4 && i < 18 ? 0.5 : 0;
        if (cloud > 0)
        {
            int frame = i;
            double cx = reach + 25, cy = -body.height * 0.3;
            double h = body.height;
            p.overlay = [=](CairoCanvas& c, double ax, double ay) {
                // Drawn whole, then laid on with the cloud's opacity.
                cairo_push_group(c.Cr());
                Cloud(c, ax + cx, ay + cy, 58 + 6 * std::sin(frame * 1.3), h * 0.28, frame);
                art::Random r(frame * 31 + 5);
                Colour outline = Colour::Rgb(30, 25, 30);
                // A sneaker, a fist and a cap fly out now and then.
                for (int k = 0; k < 3; ++k)
                {
                    double a = r.Uniform(0, 2 * pi);
                    double x = ax + cx + std::cos(a) * 54, y = ay + cy + std::sin(a) * h * 0.24;
                    if (k == 0)
                        c.FillEllipse(x, y, 11, 6, Colour::Rgb(245, 245, 245), outline, 2);
                    else if (k == 1)
                        c.FillEllipse(x, y, 8, 8, Colour::Rgb(250, 208, 172), outline, 2);
                    else
                        c.FillEllipse(x, y, 10, 7, Colour::Rgb(222, 38, 38), outline, 2);
                }
                for (int k = 0; k < 3; ++k)
                    Star(c, ax + cx + r.Uniform(-45, 45), ay + cy - h * 0.3 + r.Uniform(-15, 10), 7, r.Uniform(0, 1),
                         Colour::Rgb(255, 230, 70));
                cairo_pop_group_to_source(c.Cr());
                cairo_paint_with_alpha(c.Cr(), cloud);
            };
        }
        Add(m, p, 0.07);
    }
    return m;
}

}  // namespace tools::figures
