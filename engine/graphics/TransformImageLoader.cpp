/*
 * Makes transform images from descriptions and loads the fallback by its fixed name.
 */
#include "engine/graphics/TransformImageLoader.h"

TransformImage* TransformImageLoader::CreateResource(const ResourceCP& description)
{
    return new TransformImage(description);
}

TransformImage* TransformImageLoader::GetGuarantee() { return LoadGuarantee("engine_transform_image_guarantee"); }
