#pragma once

#include <CEGUI/Size.h>
#include <CEGUI/String.h>
#include <CEGUI/Texture.h>
#include <CEGUI/Vector.h>

#include "engine/core/QFString.h"

class Texture;

namespace CEGUI {

class CeGuiRender;

// A GUI texture over an engine texture. A picture file is the texture
// loader's texture of that key, held in the engine group "Gui" under the key
// (shared by every GUI texture of the same file; a missing picture gives the
// loader's fallback under its key); pixels handed over in memory make an
// engine texture of this object's own. Sizes are the picture's, in pixels.
class CeGuiTexture final : public Texture
{
public:
    CeGuiTexture(CeGuiRender& owner, const String& name);
    // Lets go of the engine texture.
    ~CeGuiTexture() override;
    CeGuiTexture(const CeGuiTexture&) = delete;
    CeGuiTexture& operator=(const CeGuiTexture&) = delete;

    const String& getName() const override { return name; }
    const Sizef& getSize() const override { return size; }
    const Sizef& getOriginalDataSize() const override { return size; }
    const Vector2f& getTexelScaling() const override { return texelScaling; }
    // Key: the resource group's folder + the file name without its last
    // extension; the bytes are those of that very file.
    void loadFromFile(const String& filename, const String& resourceGroup) override;
    // PF_RGB (three bytes a pixel) or PF_RGBA (four); any other format throws
    // "Failed to load texture from memory: Invalid pixelformat.".
    void loadFromMemory(const void* buffer, const Sizef& bufferSize, PixelFormat format) override;
    // Four bytes a pixel, R, G, B, A, in both directions.
    void blitFromMemory(const void* sourceData, const Rectf& area) override;
    void blitToMemory(void* targetData) override;
    bool isPixelFormatSupported(const PixelFormat format) const override;

    // Null until loaded.
    ::Texture* GetEngineTexture() const { return engineTexture; }
    // The engine key of a texture loaded from a file, empty otherwise.
    const QFString& GetKey() const { return key; }

private:
    void Release();
    void SetEngineTexture(::Texture* texture);

    CeGuiRender& renderer;
    String name;
    ::Texture* engineTexture = nullptr;
    QFString key;
    bool ownsTexture = false;
    Sizef size{0, 0};
    Vector2f texelScaling{0, 0};
};

}  // namespace CEGUI
