#pragma once

#include <cmath>

class Matrix2x2;

// A position, size or offset in canvas pixels (x to the right, y downwards).
// Scripts see Point2D<float> as "Point2DF".
template <class T>
struct Point2D
{
    T x = 0;
    T y = 0;

    Point2D() = default;
    Point2D(T px, T py) : x(px), y(py) {}

    Point2D operator+(const Point2D& o) const { return Point2D(x + o.x, y + o.y); }
    Point2D operator-(const Point2D& o) const { return Point2D(x - o.x, y - o.y); }
    Point2D& operator+=(const Point2D& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point2D& operator-=(const Point2D& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Componentwise product and quotients.
    Point2D& operator*=(const Point2D& o)
    {
        x *= o.x;
        y *= o.y;
        return *this;
    }
    Point2D operator/(const Point2D& o) const { return Point2D(x / o.x, y / o.y); }
    Point2D operator/(T d) const { return Point2D(x / d, y / d); }
    Point2D operator*(T f) const { return Point2D(x * f, y * f); }
    // Row vector times matrix, in place.
    Point2D& operator*=(const Matrix2x2& m);

    bool operator==(const Point2D& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point2D& o) const { return !(*this == o); }

    T Length() const { return static_cast<T>(std::sqrt(x * x + y * y)); }
    bool IsZero() const { return x == 0 && y == 0; }
};

using Point2DF = Point2D<float>;

// Whole pixels (width, height) where the device wants them.
struct IntSize
{
    int width = 0;
    int height = 0;
};

// Left, top, right, bottom.
struct Rect2D
{
    float x_s = 0;
    float y_s = 0;
    float x_e = 0;
    float y_e = 0;

    Rect2D() = default;
    Rect2D(float xs, float ys, float xe, float ye) : x_s(xs), y_s(ys), x_e(xe), y_e(ye) {}
    Rect2D(const Point2DF& start, const Point2DF& end) : x_s(start.x), y_s(start.y), x_e(end.x), y_e(end.y) {}

    Point2DF GetSize() const { return Point2DF(x_e - x_s, y_e - y_s); }
    Point2DF GetLeftTop() const { return Point2DF(x_s, y_s); }
    Point2DF GetLeftBottom() const { return Point2DF(x_s, y_e); }
    Point2DF GetRightTop() const { return Point2DF(x_e, y_s); }
    Point2DF GetRightBottom() const { return Point2DF(x_e, y_e); }
};

// Linear map applied to row vectors: (x, y) * M = (x*a11 + y*a21, x*a12 + y*a22).
class Matrix2x2
{
public:
    float a11 = 0;
    float a21 = 0;
    float a22 = 0;
    float a12 = 0;

    Matrix2x2() = default;  // zero
    Matrix2x2(float m11, float m21, float m12, float m22) : a11(m11), a21(m21), a22(m22), a12(m12) {}
    explicit Matrix2x2(const Point2DF& scale) : a11(scale.x), a22(scale.y) {}

    static Matrix2x2 Identity() { return Matrix2x2(1, 0, 0, 1); }

    // this := this * m, so that p * (this * m) = (p * this) * m.
    Matrix2x2& Multiply(const Matrix2x2& m)
    {
        Matrix2x2 r(a11 * m.a11 + a12 * m.a21, a21 * m.a11 + a22 * m.a21, a11 * m.a12 + a12 * m.a22,
                    a21 * m.a12 + a22 * m.a22);
        return *this = r;
    }

    float Determinant() const { return a11 * a22 - a12 * a21; }

    bool operator==(const Matrix2x2& o) const
    {
        return a11 == o.a11 && a21 == o.a21 && a22 == o.a22 && a12 == o.a12;
    }
};

template <class T>
Point2D<T>& Point2D<T>::operator*=(const Matrix2x2& m)
{
    T nx = static_cast<T>(x * m.a11 + y * m.a21);
    T ny = static_cast<T>(x * m.a12 + y * m.a22);
    x = nx;
    y = ny;
    return *this;
}
