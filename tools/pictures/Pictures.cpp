#include "tools/pictures/Pictures.h"

#include <boost/filesystem.hpp>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "tools/pictures/Canvas.h"

namespace tools {
namespace {

using Rgba = Canvas::Rgba;

const Rgba black{0, 0, 0, 255};
const Rgba white{255, 255, 255, 255};

// The fallback texture: a loud checkerboard that shows where a picture is
// missing.
Canvas GuaranteeTexture()
{
    Canvas c(64, 64);
    c.Checker(8, Rgba{255, 0, 255, 255}, black);
    return c;
}

// The default cursor: an arrow whose tip glows a little brighter in each
// frame.
Canvas Arrow(int frame)
{
    Canvas c(32, 32);
    const std::vector<std::pair<float, float>> outline = {
        {1, 1}, {1, 24}, {7, 19}, {11, 29}, {15, 27}, {11, 18}, {19, 18}};
    const std::vector<std::pair<float, float>> inner = {
        {3, 5}, {3, 20}, {7.5f, 16}, {11.5f, 25.5f}, {12.5f, 25}, {8.5f, 16}, {14.5f, 16}};
    c.FillPolygon(outline, black);
    c.FillPolygon(inner, white);
    uint8_t glow = static_cast<uint8_t>(120 + 40 * frame);
    c.FillCircle(4.5f, 7.5f, 2.2f, Rgba{255, glow, 0, 255});
    return c;
}

struct Picture
{
    const char* path;
    std::function<Canvas()> draw;
};

std::vector<Picture> AllPictures()
{
    std::vector<Picture> pictures = {
        {"InternalEngineResources/Guarantee/texture.png", GuaranteeTexture},
    };
    static const char* arrows[] = {"InternalEngineResources/Cursor/arrow_0.png",
                                   "InternalEngineResources/Cursor/arrow_1.png",
                                   "InternalEngineResources/Cursor/arrow_2.png",
                                   "InternalEngineResources/Cursor/arrow_3.png"};
    for (int i = 0; i < 4; ++i)
        pictures.push_back({arrows[i], [i] { return Arrow(i); }});
    return pictures;
}

}  // namespace

std::vector<std::string> WritePictures(const std::string& resFolder)
{
    std::vector<std::string> written;
    for (const Picture& picture : AllPictures())
    {
        boost::filesystem::path path = boost::filesystem::path(resFolder) / picture.path;
        boost::filesystem::create_directories(path.parent_path());
        if (!picture.draw().SavePng(path.string()))
            throw std::runtime_error("cannot write " + path.string());
        written.push_back(picture.path);
    }
    return written;
}

}  // namespace tools
