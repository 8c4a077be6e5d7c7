#pragma once

#include <map>

#include "engine/core/Creater.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/Image.h"
#include "engine/resources/Loader.h"

// Makes images through the creater registered for the description's type
// key ("img", "cimg"); its fallback is the image "engine_image_guarantee".
class ImageLoader final : public Loader<Image>, public SimpleSingleton<ImageLoader>
{
public:
    using ImageCreater = Creater<Image, ResourceCP>;
    // Keyed by the exact, case-sensitive type key; the creaters are not owned.
    using CreaterMap = std::map<QFString, ImageCreater*>;

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // A key already registered keeps its creater; null is ignored.
    void RegisterCreater(const QFString& key, ImageCreater* creater);

    // Null when no creater is registered for the type.
    Image* CreateResource(const ResourceCP& description) override;
    Image* GetGuarantee() override;

private:
    friend class SimpleSingleton<ImageLoader>;
    ImageLoader() = default;
    ~ImageLoader() = default;

    CreaterMap creaters;
};
