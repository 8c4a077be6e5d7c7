#include "engine/graphics/ImageLoader.h"

void ImageLoader::RegisterCreater(const QFString& key, ImageCreater* creater)
{
    if (creater)
        creaters.emplace(key, creater);
}

Image* ImageLoader::CreateResource(const ResourceCP& description)
{
    auto it = creaters.find(description.GetType());
    if (it == creaters.end())
        return nullptr;
    return it->second->Create(description);
}

Image* ImageLoader::GetGuarantee() { return LoadGuarantee("engine_image_guarantee"); }
