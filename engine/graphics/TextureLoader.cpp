/*
 * Makes textures from descriptions and loads the fallback texture by its fixed name.
 */
#include "engine/graphics/TextureLoader.h"

Texture* TextureLoader::CreateResource(const ResourceCP& description) { return new Texture(description); }

Texture* TextureLoader::GetGuarantee() { return LoadGuarantee("engine_texture_guarantee"); }
