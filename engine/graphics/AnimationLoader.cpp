/*
 * Names the one animation that stands in as the loader's fallback.
 */
#include "engine/graphics/AnimationLoader.h"

Animation* AnimationLoader::GetGuarantee() { return LoadGuarantee("engine_animation_guarantee"); }
