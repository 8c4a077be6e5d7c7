/*
 * Collects the descriptions of the demo's pictures part by part, then draws and saves them one at
 * a time in that same order. Drawing waits for the second pass, so just one finished canvas is
 * held at once. The paint helpers work on the caller's canvas; the two that change its clip or
 * transform wrap that in Save and Restore.
 */
#include "tools/world_art/WorldArt.h"

#include <cmath>
#include <stdexcept>

namespace tools::world_art
{

std::vector<std::string> WriteWorldArt(const std::string& resFolder)
{
    std::vector<Picture> pictures;
    for (auto part : {RoomPictures, DoorPictures, ThingPictures, StatusBarPictures, GardenLevelPictures,
                      WinterLevelPictures})
        for (Picture& picture : part())
            pictures.push_back(std::move(picture));

    std::vector<std::string> written;
    for (const Picture& picture : pictures)
    {
        std::string path = resFolder + "/" + picture.path;
        // The first failed save ends the run: pictures already saved stay on disk, but the caller
        // gets no list of them.
        if (!picture.draw().SavePng(path))
            throw std::runtime_error("cannot write " + path);
        written.push_back(picture.path);
    }
    return written;
}

namespace paint
{

void VerticalFill(CairoCanvas& c, double y0, double y1, const Colour& top, const Colour& bottom)
{
    // The gradient runs between y0 and y1 whatever the path's height, so the caller must set the
    // path first.
    c.LinearGradient(0, y0, 0, y1, {{0, top}, {1, bottom}});
    c.Fill();
}

void WoodGrain(CairoCanvas& c, double x, double y, double w, double h, const Colour& base, unsigned seed, bool vertical)
{
    art::Random random(seed);
    c.Save();
    c.RectPath(x, y, w, h);
    cairo_clip(c.Cr());
    double length = vertical ? h : w;
    double across = vertical ? w : h;
    int lines = std::max(2, static_cast<int>(across / 6));
    for (int i = 0; i < lines; ++i)
    {
        // Each line gets its own band, so lines spread evenly yet irregularly: 60 across gives 10
        // lines, the first centred between 1.2 and 4.8. The wave can push a line past the edge,
        // hence the clip.
        double offset = (i + random.Uniform(0.2, 0.8)) * across / lines;
        double wave = random.Uniform(1, 3), phase = random.Uniform(0, 6.28);
        Colour line = base.Shade(random.Uniform(0.72, 0.88)).WithAlpha(random.Uniform(0.35, 0.7));
        for (double t = 0; t <= length; t += 4)
        {
            double d = offset + wave * std::sin(phase + t / 23);
            double px = vertical ? x + d : x + t, py = vertical ? y + t : y + d;
            if (t == 0)
                cairo_move_to(c.Cr(), px, py);
            else
                cairo_line_to(c.Cr(), px, py);
        }
        c.Stroke(line, random.Uniform(0.6, 1.4));
    }
    c.Restore();
}

void FloorShadow(CairoCanvas& c, double cx, double cy, double rx, double ry, double alpha)
{
    c.Save();
    // Translating before scaling keeps the centre at (cx, cy); the unit circle and its gradient
    // then stretch together into an ellipse that fades out exactly at its rim.
    cairo_translate(c.Cr(), cx, cy);
    cairo_scale(c.Cr(), rx, ry);
    c.RadialGradient(0, 0, 0, 1, {{0, Colour{0, 0, 0, alpha}}, {1, Colour{0, 0, 0, 0}}});
    cairo_arc(c.Cr(), 0, 0, 1, 0, 2 * M_PI);
    c.Fill();
    c.Restore();
}

}  // namespace paint

}  // namespace tools::world_art
