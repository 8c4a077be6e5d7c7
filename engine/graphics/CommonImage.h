#pragma once

#include "engine/graphics/Image.h"

class Texture;

// One rectangle of one texture, stretched to its drawn size. Made from an
// "Image" element by the image loader, or by code over a texture that the
// code holds (then owned by that code, type "img").
//
//   <Image Texture_name="Image\hero" x_s="0" y_s="0" x_e="32" y_e="32"
//          dimention_x="64" dimention_y="64" offset_x="0" offset_y="0"/>
//
// The rectangle is used only when all four sides are given; the drawn size
// defaults to the texture's picture size, the offset to (0, 0).
class CommonImage : public Image
{
public:
    CommonImage();
    explicit CommonImage(Texture* texture);
    CommonImage(Texture* texture, const Rect2D& source, const Point2DF& offset, const Point2DF& size);
    explicit CommonImage(const ResourceCP& description);

    // The whole picture at its own size, no offset.
    void SetTexture(Texture* texture);
    void Set(Texture* texture, const Rect2D& source, const Point2DF& offset, const Point2DF& size);

    Texture* GetTexture() const { return texture; }
    Point2DF GetSize() const override { return size; }
    // In texture pixels.
    const Rect2D& GetSourceRect() const { return source; }
    // The source rectangle against the texture's power-of-two size.
    const Rect2D& GetUV() const { return uv; }
    // Added to the position after the transform.
    const Point2DF& GetOffset() const { return offset; }

    void CollectDependencies(std::set<Resource*>& dependencies) override;

    using Image::Draw;
    // Anchored in the image's own coordinates, then transformed (so scaling
    // and rotation act about the anchor point), then moved to position +
    // offset.
    void Draw(const Point2DF& position, int anchor, int mirror, const Transform& transform, Color color,
              Graphics* list) const override;

private:
    void ComputeUV();

    Texture* texture = nullptr;
    Rect2D source;
    Rect2D uv;
    Point2DF size;
    Point2DF offset;
};
