/*
 * Declares the loader for transform images, a single shared instance built on the generic loader.
 * It supplies the two type-specific steps: making an object from a description and providing the
 * fallback.
 */
#pragma once

#include "engine/core/Singleton.h"
#include "engine/graphics/TransformImage.h"
#include "engine/resources/Loader.h"

// Makes transform images ("timg"); its fallback is the transform image
// "engine_transform_image_guarantee".
class TransformImageLoader final : public Loader<TransformImage>, public SimpleSingleton<TransformImageLoader>
{
public:
    TransformImageLoader(const TransformImageLoader&) = delete;
    TransformImageLoader& operator=(const TransformImageLoader&) = delete;

    TransformImage* CreateResource(const ResourceCP& description) override;
    TransformImage* GetGuarantee() override;

private:
    // The constructor and destructor are private, so the singleton base needs friendship to create
    // the instance.
    friend class SimpleSingleton<TransformImageLoader>;
    TransformImageLoader() = default;
    ~TransformImageLoader() = default;
};
