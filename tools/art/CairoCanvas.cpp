/*
 * Draws shapes, gradients and text into an in-memory ARGB32 image through Cairo, reads pixels back
 * and saves the picture as PNG. The image surface and its drawing context are created and released
 * together, and a move hands over both. The drawing calls share the context's state: a source is
 * set, a path is built, and a fill or stroke paints the path and clears it. Separate from this,
 * colours are plain values and a seeded generator yields repeatable numbers.
 */
#include "tools/art/CairoCanvas.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools::art
{

Colour Colour::Rgb(int r, int g, int b, int a)
{
    return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
}

Colour Colour::Shade(double factor) const
{
    // Above 1 the excess is the share of the way to white: factor 1.25 turns a channel of 0.4 into
    // 0.4 + 0.6 * 0.25 = 0.55, and 2 or more gives full white.
    if (factor <= 1)
        return {r * factor, g * factor, b * factor, a};
    double t = std::min(1.0, factor - 1);
    return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
}

Colour Colour::WithAlpha(double alpha) const
{
    return {r, g, b, alpha};
}

Colour Colour::Mix(const Colour& o, double t) const
{
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

CairoCanvas::CairoCanvas(int w, int h) : width(w), height(h)
{
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo reports failure through the status and still returns an object, which has to be
    // destroyed here because a throwing constructor skips the destructor.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " picture");
    }
    cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

CairoCanvas::~CairoCanvas()
{
    Release();
}

CairoCanvas::CairoCanvas(CairoCanvas&& other) noexcept
    : width(other.width), height(other.height), surface(other.surface), cr(other.cr)
{
    // The emptied source then has nothing for its destructor to release.
    other.surface = nullptr;
    other.cr = nullptr;
}

CairoCanvas& CairoCanvas::operator=(CairoCanvas&& other) noexcept
{
    if (this != &other)
    {
        Release();
        width = other.width;
        height = other.height;
        surface = std::exchange(other.surface, nullptr);
        cr = std::exchange(other.cr, nullptr);
    }
    return *this;
}

void CairoCanvas::Release()
{
    if (cr)
        cairo_destroy(cr);
    if (surface)
        cairo_surface_destroy(surface);
    cr = nullptr;
    surface = nullptr;
}

CairoCanvas::Rgba CairoCanvas::Pixel(int x, int y) const
{
    if (!surface || x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // Finishes pending drawing before the memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    uint32_t p = *reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride + x * 4);
    uint8_t a = p >> 24;
    if (a == 0)
        return {0, 0, 0, 0};
    // Cairo stores channels multiplied by alpha, so this divides it out with rounding: 64 at alpha
    // 128 becomes (16320 + 64) / 128 = 128.
    auto straight = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return {straight((p >> 16) & 0xff), straight((p >> 8) & 0xff), straight(p & 0xff), a};
}

void CairoCanvas::Clear(const Colour& colour)
{
    cairo_save(cr);
    // Plain painting would blend, so a transparent colour would change nothing; the restore below
    // brings back the former operator and source.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    Source(colour);
    cairo_paint(cr);
    cairo_restore(cr);
}

void CairoCanvas::Source(const Colour& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void CairoCanvas::LinearGradient(double x0, double y0, double x1, double y1, const std::vector<Stop>& stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    cairo_set_source(cr, pattern);
    // The context holds its own reference, so this one can go.
    cairo_pattern_destroy(pattern);
}

void CairoCanvas::RadialGradient(double cx, double cy, double r0, double r1, const std::vector<Stop>& stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void CairoCanvas::RectPath(double x, double y, double w, double h)
{
    cairo_rectangle(cr, x, y, w, h);
}

void CairoCanvas::RoundedRectPath(double x, double y, double w, double h, double radius)
{
    // Corners cannot overlap: a 40 by 10 box with radius 8 gets 5.
    double r = std::max(0.0, std::min({radius, w / 2, h / 2}));
    if (r <= 0)
    {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path the first arc would be joined by a line to any earlier current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void CairoCanvas::EllipsePath(double cx, double cy, double rx, double ry)
{
    // A zero scale would put the context into a lasting error state.
    if (rx <= 0 || ry <= 0)
        return;
    // The unit circle is stretched by the transform, which is undone before any stroke so that the
    // line width stays even; the path itself survives the restore.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void CairoCanvas::PolygonPath(const Points& points)
{
    if (points.empty())
        return;
    cairo_move_to(cr, points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].first, points[i].second);
    cairo_close_path(cr);
}

void CairoCanvas::Fill()
{
    cairo_fill(cr);
}

void CairoCanvas::Stroke(double lineWidth)
{
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void CairoCanvas::Stroke(const Colour& colour, double lineWidth)
{
    Source(colour);
    Stroke(lineWidth);
}

void CairoCanvas::FillAndOutline(const Colour& outline, double lineWidth)
{
    if (lineWidth <= 0)
    {
        cairo_fill(cr);
        return;
    }
    // Keeps the path, which a plain fill would clear before the outline is stroked.
    cairo_fill_preserve(cr);
    Stroke(outline, lineWidth);
}

void CairoCanvas::FillRect(double x, double y, double w, double h, const Colour& fill)
{
    Source(fill);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void CairoCanvas::FillRoundedRect(double x, double y, double w, double h, double radius, const Colour& fill,
                                  const Colour& outline, double lineWidth)
{
    Source(fill);
    RoundedRectPath(x, y, w, h, radius);
    FillAndOutline(outline, lineWidth);
}

void CairoCanvas::FillEllipse(double cx, double cy, double rx, double ry, const Colour& fill, const Colour& outline,
                              double lineWidth)
{
    Source(fill);
    EllipsePath(cx, cy, rx, ry);
    FillAndOutline(outline, lineWidth);
}

void CairoCanvas::FillPolygon(const Points& points, const Colour& fill, const Colour& outline, double lineWidth)
{
    Source(fill);
    PolygonPath(points);
    FillAndOutline(outline, lineWidth);
}

void CairoCanvas::Line(double x0, double y0, double x1, double y1, double lineWidth, const Colour& colour)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Stroke(colour, lineWidth);
}

void CairoCanvas::Checker(int cell, const Colour& a, const Colour& b)
{
    Clear(a);
    Source(b);
    // The cell size must be above zero, as it is both step and divisor. Odd rows start one cell
    // in: with 8, row 8 has squares at 8, 24 and 40.
    for (int y = 0; y < height; y += cell)
        for (int x = ((y / cell) % 2) * cell; x < width; x += 2 * cell)
            cairo_rectangle(cr, x, y, cell, cell);
    cairo_fill(cr);
}

void CairoCanvas::Text(double x, double y, const std::string& text, double size, const Colour& colour, bool bold,
                       double align)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    Source(colour);
    cairo_move_to(cr, x - (extents.x_advance * align), y);
    cairo_show_text(cr, text.c_str());
    // Showing text moves the current point to the text's end, and a later line must not start from
    // there.
    cairo_new_path(cr);
}

bool CairoCanvas::SavePng(const std::string& path)
{
    boost::system::error_code error;
    boost::filesystem::path parent = boost::filesystem::path(path).parent_path();
    if (!parent.empty())
        boost::filesystem::create_directories(parent, error);
    if (error)
        return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Zero would stay zero forever, which is why the constructor swaps a zero seed for 1; the shifts
// keep a non-zero state non-zero. Seed 1 gives 270369 first.
uint32_t Random::Next()
{
    // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double Random::Uniform(double lo, double hi)
{
    // Dividing by 2 to the power 32 keeps the fraction below 1.
    return lo + (hi - lo) * (Next() / 4294967296.0);
}

}  // namespace tools::art
