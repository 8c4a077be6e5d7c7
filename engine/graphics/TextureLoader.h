#pragma once

#include "engine/core/Singleton.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/Loader.h"

// Makes textures from picture files ("dds", "bmp", "png", "jpg"); its
// fallback is the texture "engine_texture_guarantee".
class TextureLoader final : public Loader<Texture>, public SimpleSingleton<TextureLoader>
{
public:
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    Texture* CreateResource(const ResourceCP& description) override;
    Texture* GetGuarantee() override;

private:
    friend class SimpleSingleton<TextureLoader>;
    TextureLoader() = default;
    ~TextureLoader() = default;
};
