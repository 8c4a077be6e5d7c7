#pragma once

#include <map>

#include "engine/core/Creater.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/Animation.h"
#include "engine/resources/Loader.h"

// Makes animations through the creater registered for the description's type
// key; its fallback is the animation "engine_animation_guarantee".
class AnimationLoader final : public Loader<Animation>, public SimpleSingleton<AnimationLoader>
{
public:
    using AnimationCreater = Creater<Animation, ResourceCP>;
    // Keyed by the exact, case-sensitive type key; the creaters are not owned.
    using CreaterMap = std::map<QFString, AnimationCreater*>;

    AnimationLoader(const AnimationLoader&) = delete;
    AnimationLoader& operator=(const AnimationLoader&) = delete;

    // A key already registered keeps its creater; null is ignored.
    void RegisterCreater(const QFString& key, AnimationCreater* creater);

    // Null when no creater is registered for the type.
    Animation* CreateResource(const ResourceCP& description) override;
    Animation* GetGuarantee() override;

private:
    friend class SimpleSingleton<AnimationLoader>;
    AnimationLoader() = default;
    ~AnimationLoader() = default;

    CreaterMap creaters;
};
