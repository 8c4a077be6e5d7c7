#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tools {

// An RGBA picture drawn by code, for the game's generated pictures.
class Canvas
{
public:
    struct Rgba
    {
        uint8_t r, g, b, a;
    };

    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int Width() const { return width; }
    int Height() const { return height; }
    Rgba Get(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // Blends c over the pixel (source-over); outside points are ignored.
    void Plot(int x, int y, Rgba c);
    void FillRect(int x0, int y0, int x1, int y1, Rgba c);  // x1, y1 excluded
    void FillCircle(float cx, float cy, float radius, Rgba c);
    void FillPolygon(const std::vector<std::pair<float, float>>& points, Rgba c);
    void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
    void Checker(int cell, Rgba a, Rgba b);
    // Vertical gradient from top to bottom colour.
    void Gradient(Rgba top, Rgba bottom);

    // Writes a PNG (folders must exist); false on failure.
    bool SavePng(const std::string& path) const;

private:
    int width;
    int height;
    std::vector<Rgba> pixels;
};

}  // namespace tools
