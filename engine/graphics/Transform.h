#pragma once

#include "engine/core/Point2D.h"

class TiXmlElement;

// A 2D placement: p becomes p * matrix + offset (row vector times matrix).
class Transform
{
public:
    Transform() : matrix(Matrix2x2::Identity()) {}
    explicit Transform(const Point2DF& o) : offset(o), matrix(Matrix2x2::Identity()) {}

    // offset += t.offset
    void Translate(const Transform& t) { offset += t.offset; }
    // m acts after this transform.
    void Multiply(const Matrix2x2& m);
    // This transform followed by t.
    void Multiply(const Transform& t);
    // 1 negates x, 2 negates y; any other kind changes nothing.
    void Mirror(int kind);
    void Scale(const Point2DF& s);

    Point2DF Apply(const Point2DF& p) const;

    // The offset from "offset_x"/"offset_y" and the matrix from "a11",
    // "a21", "a12", "a22"; what cannot be read comes from the default when
    // one is given, else stays as it was.
    void Load(const TiXmlElement* element, const Transform* defaultTransform);

    Point2DF offset;
    Matrix2x2 matrix;
};
