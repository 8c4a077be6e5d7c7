#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tools::art
{

// A colour with straight (not premultiplied) channels in 0..1.
struct Colour
{
    double r = 0, g = 0, b = 0, a = 1;

    // From 0..255 channels.
    static Colour Rgb(int r, int g, int b, int a = 255);
    // The colour scaled towards black (factor < 1) or white (factor > 1).
    Colour Shade(double factor) const;
    Colour WithAlpha(double alpha) const;
    // Linear mix: t = 0 gives *this, t = 1 gives other.
    Colour Mix(const Colour& other, double t) const;
};

// One stop of a gradient: offset in 0..1 along it.
struct Stop
{
    double offset;
    Colour colour;
};

using Points = std::vector<std::pair<double, double>>;

// An ARGB picture drawn with Cairo, for the pictures the build generates.
// Paths are made with the *Path helpers (or Cr() directly) and finished with
// Fill / Stroke / FillAndOutline; the Fill* / Stroke* shortcuts do both.
class CairoCanvas
{
public:
    CairoCanvas(int width, int height);
    ~CairoCanvas();
    CairoCanvas(CairoCanvas&& other) noexcept;
    CairoCanvas& operator=(CairoCanvas&& other) noexcept;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    cairo_t* Cr() { return cr; }
    cairo_surface_t* Surface() { return surface; }

    // Straight-alpha pixel in 0..255 channels; outside points read as clear.
    struct Rgba
    {
        uint8_t r, g, b, a;
    };
    Rgba Pixel(int x, int y) const;

    // Replaces every pixel (no blending).
    void Clear(const Colour& colour = {0, 0, 0, 0});

    // Sources for the next fill or stroke.
    void Source(const Colour& colour);
    void LinearGradient(double x0, double y0, double x1, double y1, const std::vector<Stop>& stops);
    void RadialGradient(double cx, double cy, double r0, double r1, const std::vector<Stop>& stops);

    // Paths (added to the current path).
    void RectPath(double x, double y, double w, double h);
    void RoundedRectPath(double x, double y, double w, double h, double radius);
    void EllipsePath(double cx, double cy, double rx, double ry);
    void PolygonPath(const Points& points);

    // Finishing the current path.
    void Fill();
    void Stroke(double lineWidth);
    void Stroke(const Colour& colour, double lineWidth);
    // Fills with the current source, then strokes the same path with outline.
    void FillAndOutline(const Colour& outline, double lineWidth);

    // Shortcuts: fill (and outline if lineWidth > 0) one shape.
    void FillRect(double x, double y, double w, double h, const Colour& fill);
    void FillRoundedRect(double x, double y, double w, double h, double radius, const Colour& fill,
                         const Colour& outline = {}, double lineWidth = 0);
    void FillEllipse(double cx, double cy, double rx, double ry, const Colour& fill, const Colour& outline = {},
                     double lineWidth = 0);
    void FillCircle(double cx, double cy, double radius, const Colour& fill)
    {
        FillEllipse(cx, cy, radius, radius, fill);
    }
    void FillPolygon(const Points& points, const Colour& fill, const Colour& outline = {}, double lineWidth = 0);
    void Line(double x0, double y0, double x1, double y1, double lineWidth, const Colour& colour);
    void Checker(int cell, const Colour& a, const Colour& b);

    // Text in the sans face; (x, y) is the baseline's left end for align 0,
    // its centre for 0.5 and its right end for 1.
    void Text(double x, double y, const std::string& text, double size, const Colour& colour, bool bold = false,
              double align = 0);

    // Saves and restores the drawing state (source, transform, clip).
    void Save() { cairo_save(cr); }
    void Restore() { cairo_restore(cr); }

    // Writes a PNG, making its folders on the way; false on failure.
    bool SavePng(const std::string& path);

private:
    void Release();

    int width = 0;
    int height = 0;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

// A small deterministic generator for texture noise, the same on every build.
class Random
{
public:
    explicit Random(uint32_t seed) : state(seed ? seed : 1) {}
    uint32_t Next();
    // Uniform in [lo, hi).
    double Uniform(double lo, double hi);

private:
    uint32_t state;
};

}  // namespace tools::art
