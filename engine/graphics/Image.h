#pragma once

#include "engine/core/Point2D.h"
#include "engine/graphics/Color.h"
#include "engine/resources/Resource.h"

class Graphics;
class Transform;

// Something that draws itself as textured quads into a draw list: placed at
// a position by an anchor (AncherPoint), optionally mirrored (0 none, 1
// horizontal, 2 vertical, on the texture coordinates), through a transform
// and tinted by a colour.
class Image : public Resource
{
public:
    Image() = default;
    explicit Image(const ResourceCP& description) : Resource(description) {}

    // The drawn size in canvas pixels.
    virtual Point2DF GetSize() const = 0;
    virtual void Draw(const Point2DF& position, int anchor, int mirror, const Transform& transform, Color color,
                      Graphics* list) const = 0;
    // White.
    virtual void Draw(const Point2DF& position, int anchor, int mirror, const Transform& transform,
                      Graphics* list) const;
    // White, identity transform.
    virtual void Draw(const Point2DF& position, int anchor, int mirror, Graphics* list) const;
};
