#pragma once

#include "engine/core/Singleton.h"
#include "engine/graphics/Image.h"
#include "engine/resources/CreaterLoader.h"

// Makes images through the creater registered for the description's type
// key ("img", "cimg"); its fallback is the image "engine_image_guarantee".
class ImageLoader final : public CreaterLoader<Image>, public SimpleSingleton<ImageLoader>
{
public:
    using ImageCreater = ResourceCreater;

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    Image* GetGuarantee() override;

private:
    friend class SimpleSingleton<ImageLoader>;
    ImageLoader() = default;
    ~ImageLoader() = default;
};
