/*
 * Composes 2D placements and applies them to points. Mirror and Scale go through the matrix
 * Multiply, so they change the offset as well as the matrix.
 */
#include "engine/graphics/Transform.h"

#include "engine/core/XmlUtils.h"

void Transform::Multiply(const Matrix2x2& m)
{
    matrix.Multiply(m);
    // The offset has to follow the matrix, since (p * matrix + offset) * m is p * (matrix * m) +
    // offset * m.
    offset *= m;
}

void Transform::Multiply(const Transform& t)
{
    // The matrix goes first so that it acts on the old offset only: offset (4, 0) followed by a
    // scale of 2 with offset (1, 0) gives (9, 0), not (10, 0).
    Multiply(t.matrix);
    Translate(t);
}

void Transform::Mirror(int kind)
{
    if (kind == 1)
        Multiply(Matrix2x2(Point2DF(-1, 1)));
    else if (kind == 2)
        Multiply(Matrix2x2(Point2DF(1, -1)));
}

void Transform::Scale(const Point2DF& s) { Multiply(Matrix2x2(s)); }

Point2DF Transform::Apply(const Point2DF& p) const
{
    Point2DF r = p;
    r *= matrix;
    return r + offset;
}

void Transform::Load(const TiXmlElement* element, const Transform* defaultTransform)
{
    if (XmlUtils::LoadPoint(element, "offset", offset) != 0 && defaultTransform)
        offset = defaultTransform->offset;
    if (XmlUtils::LoadMatrix(element, matrix) != 0 && defaultTransform)
        matrix = defaultTransform->matrix;
}
