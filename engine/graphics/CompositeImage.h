#pragma once

#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"

class TransformImage;

// A fixed picture assembled once from transform images, drawn in order at
// (0, 0) into a draw list of its own. Made from a "CompositeImage" element:
//
//   <CompositeImage dimention_x="64" dimention_y="32">
//     <SubImages>
//       <SubImage TransformImage_name="Image\left"/>
//       <SubImage><TransformImage offset_x="32" offset_y="0" Image_name="Image\right"/></SubImage>
//     </SubImages>
//   </CompositeImage>
//
// The size ("dimention") is required. Drawing places the picture with its
// top-left corner at the position whatever the anchor (the own list has no
// size to anchor by); mirror and colour are not applied.
class CompositeImage : public Image
{
public:
    explicit CompositeImage(const ResourceCP& description);

    Point2DF GetSize() const override { return size; }
    const Graphics& GetDrawList() const { return picture; }
    const std::vector<TransformImage*>& GetSubImages() const { return subImages; }

    void CollectDependencies(std::set<Resource*>& dependencies) override;

    using Image::Draw;
    void Draw(const Point2DF& position, int anchor, int mirror, const Transform& transform, Color color,
              Graphics* list) const override;

private:
    void Prepare();

    Graphics picture;
    std::vector<TransformImage*> subImages;  // not owned
    Point2DF size;
};
