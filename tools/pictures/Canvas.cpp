/*
 * Draws shapes pixel by pixel into a row-by-row RGBA buffer and saves it as a PNG through
 * SDL_image. The filled shapes and lines go through Plot, which clips and blends, while the
 * checkerboard and the gradient overwrite the whole buffer.
 */
#include "tools/pictures/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace tools {

Canvas::Canvas(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

void Canvas::Plot(int x, int y, Rgba c)
{
    // A clear colour changes nothing, and leaving early also keeps oa above zero for the division
    // in mix.
    if (x < 0 || y < 0 || x >= width || y >= height || c.a == 0)
        return;
    Rgba& d = pixels[static_cast<size_t>(y) * width + x];
    float sa = c.a / 255.0f;
    float da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t t) {
        // Each colour is weighted by its share of the final alpha. White at alpha 128 over opaque
        // black gives sa = 0.502 and oa = 1, so the channel becomes 128.
        return static_cast<uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
    };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, Rgba c)
{
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            Plot(x, y, c);
}

void Canvas::FillCircle(float cx, float cy, float radius, Rgba c)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // The distance inside the rim, in pixels, softens a band one pixel wide: a centre
            // exactly on the rim has edge 0 and gets half the alpha.
            float edge = radius - std::sqrt(dx * dx + dy * dy);
            if (edge <= -0.5f)
                continue;
            Rgba p = c;
            if (edge < 0.5f)
                p.a = static_cast<uint8_t>(c.a * (edge + 0.5f));
            Plot(x, y, p);
        }
}

void Canvas::FillPolygon(const std::vector<std::pair<float, float>>& points, Rgba c)
{
    // Even-odd rule, sampled at pixel centres.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float px = x + 0.5f, py = y + 0.5f;
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
            {
                auto [xi, yi] = points[i];
                auto [xj, yj] = points[j];
                // The first test passes only if the edge crosses this row, which also rules out yj
                // == yi and a division by zero.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                    inside = !inside;
            }
            if (inside)
                Plot(x, y, c);
        }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float thickness, Rgba c)
{
    float length = std::hypot(x1 - x0, y1 - y0);
    // Two steps per pixel of length place the discs close enough to leave no gaps. They overlap,
    // and full alpha keeps the overlaps from building up; c.a plays no part.
    int steps = std::max(1, static_cast<int>(length * 2));
    for (int i = 0; i <= steps; ++i)
    {
        float t = static_cast<float>(i) / steps;
        float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        for (int yy = static_cast<int>(y - thickness); yy <= static_cast<int>(y + thickness); ++yy)
            for (int xx = static_cast<int>(x - thickness); xx <= static_cast<int>(x + thickness); ++xx)
                if (std::hypot(xx + 0.5f - x, yy + 0.5f - y) <= thickness / 2)
                    Plot(xx, yy, Rgba{c.r, c.g, c.b, 255});
    }
}

void Canvas::Checker(int cell, Rgba a, Rgba b)
{
    // The cell indices are summed, so neighbouring cells differ in parity; cell must not be zero.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = ((x / cell + y / cell) % 2) ? b : a;
}

void Canvas::Gradient(Rgba top, Rgba bottom)
{
    for (int y = 0; y < height; ++y)
    {
        // Dividing by height - 1 makes the last row exactly bottom; a single row takes top.
        float t = height > 1 ? static_cast<float>(y) / (height - 1) : 0;
        auto lerp = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
        Rgba c{lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), lerp(top.a, bottom.a)};
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = c;
    }
}

bool Canvas::SavePng(const std::string& path) const
{
    // The surface borrows the pixel buffer without copying it, so freeing the surface leaves the
    // canvas intact. The pitch relies on Rgba being four bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace tools
