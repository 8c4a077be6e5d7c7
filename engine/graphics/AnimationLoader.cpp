#include "engine/graphics/AnimationLoader.h"

void AnimationLoader::RegisterCreater(const QFString& key, AnimationCreater* creater)
{
    if (creater)
        creaters.emplace(key, creater);
}

Animation* AnimationLoader::CreateResource(const ResourceCP& description)
{
    auto it = creaters.find(description.GetType());
    if (it == creaters.end())
        return nullptr;
    return it->second->Create(description);
}

Animation* AnimationLoader::GetGuarantee() { return LoadGuarantee("engine_animation_guarantee"); }
