/*
 * Draws a set of pictures in code and writes them as PNG files under a resource folder.
 * AllPictures builds a table that pairs each relative path with a function that draws it, and
 * WritePictures walks the table, drawing and saving one picture at a time. The level cursors and
 * the hidden pictures share a frame function each, which draws the common parts and calls a
 * passed-in function for the rest. Shapes are laid down back to front, so the order of the calls
 * decides what stays visible.
 */
#include "tools/pictures/Pictures.h"

#include <boost/filesystem.hpp>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/art/CairoCanvas.h"

namespace tools
{
namespace
{

using art::CairoCanvas;
using art::Colour;

const Colour black = Colour::Rgb(0, 0, 0);
const Colour white = Colour::Rgb(255, 255, 255);

// The fallback texture: a loud checkerboard that shows where a picture is
// missing.
CairoCanvas GuaranteeTexture()
{
    CairoCanvas c(64, 64);
    c.Checker(8, Colour::Rgb(255, 0, 255, 255), black);
    return c;
}

// The default cursor: an arrow whose tip glows a little brighter in each
// frame.
CairoCanvas Arrow(int frame)
{
    CairoCanvas c(32, 32);
    const art::Points outline = {{1, 1}, {1, 24}, {7, 19}, {11, 29}, {15, 27}, {11, 18}, {19, 18}};
    const art::Points inner = {{3, 5}, {3, 20}, {7.5f, 16}, {11.5f, 25.5f}, {12.5f, 25}, {8.5f, 16}, {14.5f, 16}};
    // The white shape lies inside the black one, so drawing it second leaves a dark rim that shows
    // on light backgrounds.
    c.FillPolygon(outline, black);
    c.FillPolygon(inner, white);
    // Frames 0 to 3 give green values of 120, 160, 200 and 240. A fifth frame would ask for 280,
    // more than a byte holds.
    c.FillCircle(4.5f, 7.5f, 2.2f, Colour::Rgb(255, 120 + 40 * frame, 0));
    return c;
}

// The cursors of the level, 32 x 32 with the hot spot at the top left: each
// a small arrow tip at the corner and a sign of what a click does, which
// pulses between the two frames.
using Sign = std::function<void(CairoCanvas&, Colour)>;

CairoCanvas LevelCursor(int frame, Colour colour, const Sign& sign)
{
    CairoCanvas c(32, 32);
    c.FillPolygon({{0, 0}, {0, 12}, {3.5f, 9}, {6, 14}, {8, 13}, {5.5f, 8}, {10, 8}}, black);
    c.FillPolygon({{1.5f, 2.5f}, {1.5f, 9.5f}, {4, 7.5f}, {6.5f, 12}, {6.5f, 11.5f}, {4.5f, 7}, {7.5f, 7}}, white);
    Colour pulsed = colour;
    // The pulse replaces the alpha of the given colour: frame 0 is opaque and frame 1 is at about
    // 0.75. The arrow tip is drawn with the fixed colours and stays steady.
    pulsed.a = frame == 0 ? 1.0 : 190 / 255.0;
    sign(c, pulsed);
    return c;
}

void WalkSign(CairoCanvas& c, Colour colour)
{
    // Two footprints.
    c.FillCircle(16, 24, 3.5f, black);
    // The radius is 1 smaller than that of the black circle below, which leaves a rim one pixel
    // wide.
    c.FillCircle(16, 24, 2.5f, colour);
    c.FillCircle(24, 17, 3.5f, black);
    c.FillCircle(24, 17, 2.5f, colour);
}

void HandSign(CairoCanvas& c, Colour colour)
{
    // The palm comes first and the fingers start inside it, so that they join without a gap.
    c.FillCircle(20, 23, 7, black);
    c.FillCircle(20, 23, 6, colour);
    for (int finger = 0; finger < 4; ++finger)
    {
        // The four fingers stand at x = 14.5, 18, 21.5 and 25.
        float x = 14.5f + 3.5f * finger;
        c.Line(x, 21, x, 11, 3.5f, black);
        c.Line(x, 20, x, 12, 2, colour);
    }
}

void SparkSign(CairoCanvas& c, Colour colour)
{
    const float cx = 21, cy = 21;
    art::Points star;
    for (int i = 0; i < 10; ++i)
    {
        // Ten points lie 36 degrees apart, at radius 10 and 4 in turn, which makes five spikes.
        // Since y grows downwards, the minus before the cosine puts the first spike at the top, at
        // (21, 11).
        float angle = static_cast<float>(i) * 3.14159265f / 5;
        float r = (i % 2 == 0) ? 10.0f : 4.0f;
        star.push_back({cx + r * std::sin(angle), cy - r * std::cos(angle)});
    }
    c.FillPolygon(star, colour);
    c.FillCircle(cx, cy, 2, white);
}

void HideSign(CairoCanvas& c, Colour colour)
{
    // A closed eye.
    c.Line(11, 20, 31, 20, 3, black);
    c.Line(12, 20, 30, 20, 1.5f, colour);
    for (int lash = 0; lash < 4; ++lash)
    {
        // The lashes start at x = 14, 19, 24 and 29, just under the lid, and lean one pixel to the
        // left.
        float x = 14 + 5.0f * lash;
        c.Line(x, 21, x - 1, 26, 2, colour);
    }
}

void DoorSign(CairoCanvas& c, Colour colour)
{
    // FillRect takes a width and a height here, not a far corner as in tools::Canvas. The black
    // panel spans x 13 to 29 and y 8 to 31, and the coloured one is inset by one pixel on each
    // side.
    c.FillRect(13, 8, 16, 23, black);
    c.FillRect(14, 9, 14, 21, colour);
    c.FillCircle(25, 20, 1.5f, black);
}

void EyeSign(CairoCanvas& c, Colour colour)
{
    // Circles of shrinking radius make the rim, the white, the iris and the pupil. Only the iris
    // uses the passed colour, so it alone pulses.
    c.FillCircle(21, 21, 9, black);
    c.FillCircle(21, 21, 8, white);
    c.FillCircle(21, 21, 4.5f, colour);
    c.FillCircle(21, 21, 2, black);
}

// The name becomes part of the file name, and the colour is the base that LevelCursor pulses.
struct LevelCursorLook
{
    const char* name;
    Colour colour;
    Sign sign;
};

std::vector<LevelCursorLook> LevelCursorLooks()
{
    return {
        {"normal", Colour::Rgb(255, 200, 0, 255),
         [](CairoCanvas& c, Colour colour) { c.FillCircle(18, 18, 3, colour); }},
        {"move", Colour::Rgb(90, 200, 90, 255), WalkSign},
        {"take", Colour::Rgb(240, 190, 150, 255), HandSign},
        {"apply", Colour::Rgb(255, 220, 40, 255), SparkSign},
        {"hide", Colour::Rgb(120, 120, 220, 255), HideSign},
        {"door", Colour::Rgb(170, 110, 60, 255), DoorSign},
        {"look", Colour::Rgb(60, 140, 230, 255), EyeSign},
    };
}

// The hidden pictures: 384 x 288 scenes of plain shapes over a gradient.
CairoCanvas HiddenPicture(Colour top, Colour bottom, const std::function<void(CairoCanvas&)>& draw)
{
    CairoCanvas c(384, 288);
    c.LinearGradient(0, 0, 0, 288, {{0, top}, {1, bottom}});
    // Painting fills the whole surface with the current source, so the gradient has to be set
    // before it.
    cairo_paint(c.Cr());
    draw(c);
    // The border is drawn after the scene, so that it covers shapes that run to the edge. Each bar
    // is 4 thick, and the lower one starts at 288 - 4 = 284.
    c.FillRect(0, 0, 384, 4, black);
    c.FillRect(0, 284, 384, 4, black);
    c.FillRect(0, 0, 4, 288, black);
    c.FillRect(380, 0, 4, 288, black);
    return c;
}

void Bird(CairoCanvas& c)
{
    c.FillCircle(300, 70, 30, Colour::Rgb(255, 230, 120, 255));
    // Both wings share the point (200, 150), where the body's circle then covers the joint.
    c.FillPolygon({{120, 150}, {190, 110}, {200, 150}}, black);
    c.FillPolygon({{200, 150}, {210, 105}, {280, 145}}, black);
    c.FillCircle(200, 155, 14, black);
    c.FillPolygon({{212, 150}, {232, 156}, {212, 160}}, Colour::Rgb(240, 140, 20, 255));
}

void Hills(CairoCanvas& c)
{
    // The hills are circles centred below the picture, so only their tops show: the first peaks at
    // y = 330 - 150 = 180 and the second at 360 - 170 = 190.
    c.FillCircle(90, 330, 150, Colour::Rgb(60, 140, 60, 255));
    c.FillCircle(300, 360, 170, Colour::Rgb(40, 110, 50, 255));
    c.FillCircle(70, 60, 22, white);
}

void House(CairoCanvas& c)
{
    c.FillRect(120, 140, 150, 120, Colour::Rgb(200, 90, 70, 255));
    // The roof reaches 15 beyond the walls on both sides, and its base at y = 145 overlaps their
    // top at 140, so no sky shows between them.
    c.FillPolygon({{105, 145}, {195, 70}, {285, 145}}, Colour::Rgb(90, 50, 40, 255));
    c.FillRect(180, 200, 32, 60, Colour::Rgb(90, 60, 30, 255));
    c.FillRect(135, 165, 30, 25, Colour::Rgb(250, 240, 170, 255));
    c.FillRect(225, 165, 30, 25, Colour::Rgb(250, 240, 170, 255));
}

void Waves(CairoCanvas& c)
{
    for (int row = 0; row < 5; ++row)
        for (int x = 0; x < 384; x += 48)
        {
            float y = 120.0f + 30.0f * row;
            c.Line(static_cast<float>(x), y, x + 24.0f, y - 12, 5, white);
            c.Line(x + 24.0f, y - 12, x + 48.0f, y, 5, white);
        }
}

void Face(CairoCanvas& c)
{
    c.FillCircle(192, 150, 90, Colour::Rgb(250, 210, 170, 255));
    c.FillCircle(160, 125, 12, black);
    c.FillCircle(224, 125, 12, black);
    // The two halves of the mouth meet at (192, 205), lower than their outer ends, which makes a
    // smile.
    c.Line(150, 190, 192, 205, 6, black);
    c.Line(192, 205, 234, 190, 6, black);
}

void Warning(CairoCanvas& c)
{
    c.FillPolygon({{192, 40}, {320, 250}, {64, 250}}, black);
    // The smaller yellow triangle leaves the black one showing as a border.
    c.FillPolygon({{192, 62}, {300, 238}, {84, 238}}, Colour::Rgb(250, 200, 0, 255));
    c.FillRect(184, 110, 16, 80, black);
    c.FillCircle(192, 214, 10, black);
}

// The path is relative to the resource folder. The drawing is kept as a function, so no picture is
// made until WritePictures asks for it.
struct Picture
{
    std::string path;
    std::function<CairoCanvas()> draw;
};

std::vector<Picture> AllPictures()
{
    std::vector<Picture> pictures = {
        {"InternalEngineResources/Guarantee/texture.png", GuaranteeTexture},
    };
    static const char* arrows[] = {
        "InternalEngineResources/Cursor/arrow_0.png", "InternalEngineResources/Cursor/arrow_1.png",
        "InternalEngineResources/Cursor/arrow_2.png", "InternalEngineResources/Cursor/arrow_3.png"};
    // The index is captured by value because the function is called long after the loop has ended.
    for (int i = 0; i < 4; ++i)
        pictures.push_back({arrows[i], [i] { return Arrow(i); }});

    // Two frames for each of the seven looks give 14 files, such as Image/Cursor/move_0.png. Each
    // function keeps its own copy of the look, since the list lasts only as long as this loop.
    for (const LevelCursorLook& look : LevelCursorLooks())
        for (int frame = 0; frame < 2; ++frame)
            pictures.push_back({"Image/Cursor/" + std::string(look.name) + "_" + std::to_string(frame) + ".png",
                                [look, frame] { return LevelCursor(frame, look.colour, look.sign); }});

    const std::vector<std::pair<const char*, std::function<CairoCanvas()>>> hidden = {
        {"bird", [] { return HiddenPicture(Colour::Rgb(110, 170, 240, 255), Colour::Rgb(220, 240, 255, 255), Bird); }},
        {"oswy", [] { return HiddenPicture(Colour::Rgb(150, 200, 250, 255), Colour::Rgb(240, 250, 255, 255), Hills); }},
        {"dornik",
         [] { return HiddenPicture(Colour::Rgb(250, 180, 120, 255), Colour::Rgb(255, 240, 200, 255), House); }},
        {"tapsel", [] { return HiddenPicture(Colour::Rgb(20, 60, 140, 255), Colour::Rgb(60, 140, 200, 255), Waves); }},
        {"me", [] { return HiddenPicture(Colour::Rgb(90, 40, 120, 255), Colour::Rgb(200, 120, 200, 255), Face); }},
        {"beware",
         [] { return HiddenPicture(Colour::Rgb(40, 40, 40, 255), Colour::Rgb(120, 120, 120, 255), Warning); }},
    };
    for (const auto& picture : hidden)
        pictures.push_back({"Image/Hidden/" + std::string(picture.first) + ".png", picture.second});
    return pictures;
}

}  // namespace

// Returns the paths relative to resFolder, in table order. The first failure throws, and the
// pictures saved before it stay on disk.
std::vector<std::string> WritePictures(const std::string& resFolder)
{
    std::vector<std::string> written;
    for (const Picture& picture : AllPictures())
    {
        boost::filesystem::path path = boost::filesystem::path(resFolder) / picture.path;
        // The folders are made first, because saving a PNG doesn't create them.
        boost::filesystem::create_directories(path.parent_path());
        if (!picture.draw().SavePng(path.string()))
            throw std::runtime_error("cannot write " + path.string());
        written.push_back(picture.path);
    }
    return written;
}

}  // namespace tools
