/*
 * Fills in defaults step by step: without a transform the identity is passed on, without a colour
 * white, ending in the Draw that subclasses implement.
 */
#include "engine/graphics/Image.h"

#include "engine/graphics/Transform.h"

void Image::Draw(const Point2DF& position, int anchor, int mirror, const Transform& transform, Graphics* list) const
{
    Draw(position, anchor, mirror, transform, Color(), list);
}

void Image::Draw(const Point2DF& position, int anchor, int mirror, Graphics* list) const
{
    Draw(position, anchor, mirror, Transform(), list);
}
