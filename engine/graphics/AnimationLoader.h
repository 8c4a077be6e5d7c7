#pragma once

#include "engine/core/Singleton.h"
#include "engine/graphics/Animation.h"
#include "engine/resources/CreaterLoader.h"

// Makes animations through the creater registered for the description's type
// key ("ianim"); its fallback is the animation "engine_animation_guarantee".
class AnimationLoader final : public CreaterLoader<Animation>, public SimpleSingleton<AnimationLoader>
{
public:
    using AnimationCreater = ResourceCreater;

    AnimationLoader(const AnimationLoader&) = delete;
    AnimationLoader& operator=(const AnimationLoader&) = delete;

    Animation* GetGuarantee() override;

private:
    friend class SimpleSingleton<AnimationLoader>;
    AnimationLoader() = default;
    ~AnimationLoader() = default;
};
