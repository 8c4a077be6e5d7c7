/*
 * Connects resource type keys to the singletons that load them, in two stages: creaters are given
 * to the animation and image loaders first, then the loaders go into the registry.
 */
#include "engine/graphics/GraphicsLoaders.h"

#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/ImageAnimation.h"
#include "engine/graphics/ImageCreaters.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/graphics/TransformImageLoader.h"
#include "engine/resources/ResourceRegistry.h"

void RegisterGraphicsLoaders()
{
    AnimationLoader::GI().RegisterCreater("ianim", &ImageAnimationCreater::GI());
    ImageLoader::GI().RegisterCreater("img", &CommonImageCreater::GI());
    ImageLoader::GI().RegisterCreater("cimg", &CompositeImageCreater::GI());

    ResourceRegistry& registry = ResourceRegistry::GI();
    registry.RegisterLoader("ianim", &AnimationLoader::GI());
    registry.RegisterLoader("timg", &TransformImageLoader::GI());
    registry.RegisterLoader("img", &ImageLoader::GI());
    // Shares the loader of "img", which was given a creater for each of the two keys above. A new
    // image type needs both a creater and a registry entry.
    registry.RegisterLoader("cimg", &ImageLoader::GI());
    for (const char* key : {"dds", "bmp", "png", "jpg"})
        registry.RegisterLoader(key, &TextureLoader::GI());
}
