/*
 * Paints the floors, walls, windows and small pieces that rooms are put together from, and turns a
 * table of things into a list of pictures. The floor functions save the canvas, clip to the floor,
 * lay a ground colour, add detail and restore, so that the clip doesn't reach the caller's next
 * drawing. Later paint covers earlier, so a caller works from the back forward. ThingLookPictures
 * draws nothing itself: it stores functions that draw when they are called.
 */
#include "tools/world_art/RoomKit.h"

#include <algorithm>
#include <cmath>

namespace tools::world_art::kit
{

using namespace layout;

namespace
{

// The floor darker towards the back wall.
void BackShade(CairoCanvas& c, double alpha)
{
    // The paint covers the whole clip, so the caller must have clipped to the floor. With alpha
    // 0.4 the black is 0.4 at the back wall, 0.1 at 45% of the way forward and gone at the front
    // edge.
    c.LinearGradient(0, BackBottom, 0, RoomHeight,
                     {{0, Colour{0, 0, 0, alpha}}, {0.45, Colour{0, 0, 0, alpha * 0.25}}, {1, Colour{0, 0, 0, 0}}});
    cairo_paint(c.Cr());
}

}  // namespace

void Boards(CairoCanvas& c, const Colour& wood, art::Random& random)
{
    c.Source(wood);
    cairo_paint(c.Cr());
    const double step = 72;
    // The boards start 1200 pixels outside the picture because the depth lines draw together
    // towards the back: a board whose front end lies far off to the side can still cross the floor
    // near the wall.
    for (double front = -1200; front < RoomWidth + 1200; front += step)
    {
        c.FillPolygon({{DepthLineX(front, BackBottom), BackBottom},
                       {DepthLineX(front + step, BackBottom), BackBottom},
                       {front + step, RoomHeight},
                       {front, RoomHeight}},
                      wood.Shade(random.Uniform(0.88, 1.06)));
        // Only the left edge is drawn. The right one comes with the next board, whose fill would
        // cover half of a line drawn now.
        c.Line(DepthLineX(front, BackBottom), BackBottom, front, RoomHeight, 1.6, wood.Shade(0.6));
        // Joints of this board at a few depths.
        for (double n = random.Uniform(0, 3); n < 13; n += random.Uniform(3, 5))
        {
            double y = FloorRowY(n);
            // Leaving the loop here relies on FloorRowY growing with n. The random start and steps
            // keep the joints of neighbouring boards from lining up.
            if (y > RoomHeight)
                break;
            c.Line(DepthLineX(front, y), y, DepthLineX(front + step, y), y, 1.2, wood.Shade(0.62));
        }
    }
}

void BoardFloor(CairoCanvas& c, const Colour& wood, unsigned seed)
{
    art::Random random(seed);
    c.Save();
    ClipToFloor(c);
    Boards(c, wood, random);
    BackShade(c, 0.35);
    c.Restore();
}

void StoneFloor(CairoCanvas& c, const Colour& stone, const Colour& mortar, unsigned seed)
{
    art::Random random(seed);
    c.Save();
    ClipToFloor(c);
    c.Source(mortar);
    cairo_paint(c.Cr());
    for (int n = 0; n < 12; ++n)
    {
        // A row is 1.4 floor rows deep and ends where the next begins: n = 2 runs from 2.8 to 4.2.
        // The mortar painted beforehand shows in the gaps.
        double y0 = FloorRowY(n * 1.4), y1 = FloorRowY((n + 1) * 1.4);
        if (y0 > RoomHeight)
            break;
        double shift = random.Uniform(0, 110);
        for (double front = -1300 + shift; front < RoomWidth + 1300; front += random.Uniform(90, 150))
        {
            double w = random.Uniform(80, 140);
            // The gap shrinks with distance: 3 pixels at the front edge, 1.5 halfway up to the
            // vanishing height. Width and step are drawn separately, so a stone 140 wide followed
            // by a step of 90 is overlapped by 50 at the front.
            double gapTop = 3 * (y0 - VanishY) / (RoomHeight - VanishY), gapBottom = 3 * (y1 - VanishY) / (RoomHeight - VanishY);
            c.FillPolygon({{DepthLineX(front, y0) + gapTop, y0 + gapTop},
                           {DepthLineX(front + w, y0) - gapTop, y0 + gapTop},
                           {DepthLineX(front + w, y1) - gapBottom, y1 - gapBottom},
                           {DepthLineX(front, y1) + gapBottom, y1 - gapBottom}},
                          stone.Shade(random.Uniform(0.82, 1.1)));
        }
    }
    BackShade(c, 0.45);
    c.Restore();
}

void ConcreteFloor(CairoCanvas& c, const Colour& base, unsigned seed)
{
    art::Random random(seed);
    c.Save();
    ClipToFloor(c);
    c.Source(base);
    cairo_paint(c.Cr());
    for (int i = 0; i < 400; ++i)
        c.FillCircle(random.Uniform(0, RoomWidth), random.Uniform(BackBottom, RoomHeight), random.Uniform(0.6, 2),
                     base.Shade(random.Uniform(0.7, 1.2)).WithAlpha(0.6));
    // Expansion joints and an oil stain.
    for (double front : {-400.0, 220.0, 800.0, 1420.0})
        c.Line(DepthLineX(front, BackBottom), BackBottom, front, RoomHeight, 1.5, base.Shade(0.7));
    c.Line(0, FloorRowY(4), RoomWidth, FloorRowY(4), 1.5, base.Shade(0.7));
    c.FillEllipse(520, 520, 90, 14, Colour{0.1, 0.1, 0.12, 0.35});
    c.FillEllipse(560, 524, 40, 7, Colour{0.1, 0.1, 0.12, 0.3});
    BackShade(c, 0.4);
    c.Restore();
}

void GrassFloor(CairoCanvas& c, const Colour& grass, unsigned seed)
{
    art::Random random(seed);
    c.Save();
    ClipToFloor(c);
    // This gradient already darkens the back, so BackShade isn't used here.
    c.LinearGradient(0, BackBottom, 0, RoomHeight, {{0, grass.Shade(0.8)}, {1, grass.Shade(1.1)}});
    cairo_paint(c.Cr());
    // Mown stripes running into the garden.
    for (double front = -1300; front < RoomWidth + 1300; front += 160)
        c.FillPolygon({{DepthLineX(front, BackBottom), BackBottom},
                       {DepthLineX(front + 80, BackBottom), BackBottom},
                       {front + 80, RoomHeight},
                       {front, RoomHeight}},
                      grass.Shade(1.12).WithAlpha(0.5));
    for (int i = 0; i < 2600; ++i)
    {
        double y = random.Uniform(BackBottom, RoomHeight + 10);
        double x = random.Uniform(-20, RoomWidth + 20);
        // Blades grow from 0.4 at the back to 1.4 at the front edge, so a height of 5 becomes 2 or
        // 7 pixels. Roots may lie up to 10 pixels below the picture, so that tips still show along
        // its bottom edge.
        double scale = 0.4 + (y - BackBottom) / (RoomHeight - BackBottom);
        double lean = random.Uniform(-3, 3) * scale;
        c.Line(x, y, x + lean, y - random.Uniform(4, 9) * scale, 1.1 * scale,
               grass.Shade(random.Uniform(0.7, 1.3)).WithAlpha(0.8));
    }
    c.Restore();
}

void Walls(CairoCanvas& c, const Colour& paint, const std::function<void(CairoCanvas&)>& pattern)
{
    c.Save();
    BackWallPath(c);
    cairo_clip(c.Cr());
    c.Source(paint);
    cairo_paint(c.Cr());
    // An empty pattern is the default, and calling an empty std::function throws. The clip ends
    // with the Restore below, before the side walls are painted outside it.
    if (pattern)
        pattern(c);
    c.Restore();

    Colour side = paint.Shade(0.8);
    LeftWallPath(c);
    c.Source(side);
    c.Fill();
    RightWallPath(c);
    c.Source(side.Shade(0.92));
    c.Fill();
    // The side shadows are darkest at the picture's outer edges and fade out at the back corners.
    // The wall paths are laid again for them, since filling uses a path up.
    c.LinearGradient(0, 0, BackLeft, 0, {{0, Colour{0, 0, 0, 0.25}}, {1, Colour{0, 0, 0, 0}}});
    LeftWallPath(c);
    c.Fill();
    c.LinearGradient(RoomWidth, 0, BackRight, 0, {{0, Colour{0, 0, 0, 0.25}}, {1, Colour{0, 0, 0, 0}}});
    RightWallPath(c);
    c.Fill();
    c.Line(BackLeft, 0, BackLeft, BackBottom, 2, paint.Shade(0.55));
    c.Line(BackRight, 0, BackRight, BackBottom, 2, paint.Shade(0.55));
}

void Bricks(CairoCanvas& c, double x0, double y0, double x1, double y1, const Colour& brick, const Colour& mortar,
            unsigned seed)
{
    art::Random random(seed);
    c.FillRect(x0, y0, x1 - x0, y1 - y0, mortar);
    const double bw = 44, bh = 18;
    int row = 0;
    // Odd rows start 22 pixels further left for the bond. Bricks aren't cut to the rectangle and
    // can stick out left, right and below, so the caller's clip has to trim them.
    for (double y = y0; y < y1; y += bh, ++row)
        for (double x = x0 - (row % 2) * bw / 2; x < x1; x += bw)
            c.FillRect(x + 1.5, y + 1.5, bw - 3, bh - 3, brick.Shade(random.Uniform(0.8, 1.12)));
}

void Skirting(CairoCanvas& c, const Colour& wood)
{
    c.FillRect(BackLeft, BackBottom - 16, BackRight - BackLeft, 16, wood);
    c.FillRect(BackLeft, BackBottom - 16, BackRight - BackLeft, 3, wood.Shade(1.25));
    c.FillPolygon({{BackLeft, BackBottom - 16}, {BackLeft, BackBottom}, {0, FrontY}, {0, FrontY - 26}},
                  wood.Shade(0.85));
    c.FillPolygon(
        {{BackRight, BackBottom - 16}, {BackRight, BackBottom}, {RoomWidth, FrontY}, {RoomWidth, FrontY - 26}},
        wood.Shade(0.8));
}

void CutEdges(CairoCanvas& c, const Colour& colour)
{
    c.FillRect(0, 0, 7, RoomHeight, colour);
    c.FillRect(RoomWidth - 7, 0, 7, RoomHeight, colour);
}

void WindowBars(CairoCanvas& c, double x, double y, double w, double h, const Colour& frame)
{
    c.FillRect(x + w / 2 - 4, y, 8, h, frame);
    c.FillRect(x, y + h * 0.45 - 4, w, 8, frame);
    c.Source(frame);
    c.RectPath(x, y, w, h);
    c.Stroke(8);
}

void Window(CairoCanvas& c, double x, double y, double w, double h, const Colour& frame,
            const std::function<void()>& outside)
{
    c.FillRect(x - 10, y - 10, w + 20, h + 20, frame.Shade(0.8));
    c.Save();
    c.RectPath(x, y, w, h);
    cairo_clip(c.Cr());
    // The callback gets no canvas, so it must hold this one itself, and it draws in room
    // coordinates. What it leaves unpainted shows the shaded backing.
    outside();
    c.Restore();
    WindowBars(c, x, y, w, h, frame);
    c.Line(x + 14, y + h * 0.4, x + 30, y + 14, 3, Colour{1, 1, 1, 0.45});
    c.FillRect(x - 16, y + h + 8, w + 32, 10, frame.Shade(1.1));
    c.FillRect(x - 16, y + h + 18, w + 32, 4, frame.Shade(0.7));
}

void OutlinedRect(CairoCanvas& c, double x, double y, double w, double h, const Colour& fill, const Colour& outline,
                  double lineWidth)
{
    c.RectPath(x, y, w, h);
    c.Source(fill);
    c.FillAndOutline(outline, lineWidth);
}

void Glow(CairoCanvas& c, double x, double y, double radius, const Colour& light)
{
    c.Save();
    c.RadialGradient(x, y, radius * 0.05, radius, {{0, light}, {1, light.WithAlpha(0)}});
    cairo_paint(c.Cr());
    c.Restore();
}

void PeepingEyes(CairoCanvas& c, double x, double y, double gap, double size, double glance)
{
    for (double eye : {x, x + gap})
    {
        c.FillEllipse(eye, y, size, size - 1, Rgb(255, 255, 255));
        c.FillCircle(eye + glance, y + 1, size * 0.4, Rgb(40, 30, 30));
    }
}

CairoCanvas BackpackPicture(int width, int height, void (*draw)(CairoCanvas&))
{
    CairoCanvas c(60, 60);
    c.RadialGradient(30, 30, 4, 28, {{0, Colour{1, 1, 0.9, 0.45}}, {1, Colour{1, 1, 0.9, 0}}});
    cairo_paint(c.Cr());
    // The longer side fits 50 of the slot's 60 pixels: 100 x 40 gives 0.5, thus 50 x 20 placed at
    // (5, 20). Both sizes must be above zero. The move comes before the scale, otherwise the
    // offset would be scaled too.
    double scale = std::min(50.0 / width, 50.0 / height);
    cairo_translate(c.Cr(), 30 - width * scale / 2, 30 - height * scale / 2);
    cairo_scale(c.Cr(), scale, scale);
    draw(c);
    return c;
}

std::vector<Picture> ThingLookPictures(const std::string& imageFolder, const std::vector<ThingLook>& looks)
{
    std::vector<Picture> pictures;
    for (const ThingLook& look : looks)
    {
        // Each stored function keeps its own copy of look, since it runs after the loop variable
        // is gone. The two flags are tested apart, so a look gives two pictures, one or none.
        if (look.scene)
            pictures.push_back({imageFolder + "Things/" + look.name + ".png", [look]
                                {
                                    CairoCanvas c(look.width, look.height);
                                    look.draw(c);
                                    return c;
                                }});
        if (look.backpack)
            pictures.push_back({imageFolder + "Backpack/" + look.name + ".png",
                                [look] { return BackpackPicture(look.width, look.height, look.draw); }});
    }
    return pictures;
}

}  // namespace tools::world_art::kit
