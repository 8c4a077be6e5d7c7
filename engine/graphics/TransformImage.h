#pragma once

#include "engine/core/Point2D.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/Transform.h"
#include "engine/resources/Resource.h"

class Graphics;
class Image;

// An image placed with an anchor and a transform of its own: the frames of
// animations and the parts of composite images. Made from a
// "TransformImage" element by its loader:
//
//   <TransformImage ancher_point="CENTER" offset_x="4" offset_y="0"
//                   a11="1" a21="0" a12="0" a22="1" Image_name="Image\hero"/>
//
// What the element leaves out comes from the description's default object
// (a transform image of the same type) when there is one: the anchor
// (else TOP_LEFT), the offset, the matrix (else identity) and the image.
class TransformImage : public Resource
{
public:
    // No image, identity transform, TOP_LEFT; type "timg".
    TransformImage();
    // Image, transform and anchor of other; named "NoName", type "timg".
    TransformImage(const TransformImage& other);
    explicit TransformImage(const ResourceCP& description);
    TransformImage& operator=(const TransformImage&) = delete;

    // Not owned; null when none.
    Image* GetImage() const { return image; }
    const Transform& GetTransform() const { return transform; }
    int GetAncherPoint() const { return anchor; }

    // The image at position with the own anchor and transform, unmirrored
    // and white. Without an image nothing is drawn.
    void Draw(const Point2DF& position, Graphics* list) const;

    void CollectDependencies(std::set<Resource*>& dependencies) override;

private:
    Image* image = nullptr;
    Transform transform;
    int anchor = TOP_LEFT;
};
