// The backpack's pictures on the status bar: the frame round the chosen
// slot and the sparkle of a thing arriving in a slot. They belong to no
// season: every season's backpack shows them.
#include <cmath>

#include "tools/world_art/WorldArt.h"

namespace tools::world_art
{
namespace
{

const char* const ImageFolder = "Image/StatusBar/";

// The frame round the chosen slot (60 x 60), glowing brighter in frame 1.
CairoCanvas Choice(int frame)
{
    CairoCanvas c(60, 60);
    double glow = frame == 0 ? 0.55 : 0.85;
    c.Source(Colour{1, 0.85, 0.2, glow * 0.5});
    c.RoundedRectPath(2, 2, 56, 56, 10);
    c.Stroke(6);
    c.Source(Colour{1, 0.95, 0.5, glow});
    c.RoundedRectPath(3, 3, 54, 54, 9);
    c.Stroke(2.5);
    for (auto [x, y] : {std::pair{6.0, 6.0}, std::pair{54.0, 6.0}, std::pair{6.0, 54.0}, std::pair{54.0, 54.0}})
        c.FillCircle(x, y, frame == 0 ? 2.5 : 3.5, Colour{1, 1, 0.8, glow});
    return c;
}

// A four-pointed sparkle of the given size in the middle of a 60 x 60 slot.
CairoCanvas Sparkle(int step)
{
    CairoCanvas c(60, 60);
    double r = 6 + step * 4.5, alpha = step < 4 ? 0.9 : 0.9 - (step - 3) * 0.3;
    art::Points star;
    for (int i = 0; i < 8; ++i)
    {
        double a = i * M_PI / 4, len = (i % 2 == 0) ? r : r * 0.28;
        star.push_back({30 + len * std::sin(a), 30 - len * std::cos(a)});
    }
    c.FillPolygon(star, Colour{1, 1, 0.85, alpha});
    c.FillCircle(30, 30, r * 0.2, Colour{1, 1, 1, alpha});
    return c;
}

}  // namespace

std::vector<Picture> StatusBarPictures()
{
    std::string folder = ImageFolder;
    std::vector<Picture> pictures;
    for (int frame = 0; frame < 2; ++frame)
        pictures.push_back({folder + "choice_" + std::to_string(frame) + ".png", [frame] { return Choice(frame); }});
    for (int step = 0; step < 6; ++step)
        pictures.push_back({folder + "sparkle_" + std::to_string(step) + ".png", [step] { return Sparkle(step); }});
    pictures.push_back({folder + "blank.png", [] { return CairoCanvas(4, 4); }});
    return pictures;
}

}  // namespace tools::world_art
