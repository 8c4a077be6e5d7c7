#pragma once

#include <CEGUI/Renderer.h>
#include <CEGUI/Size.h>
#include <CEGUI/String.h>
#include <CEGUI/Vector.h>

#include <map>
#include <vector>

#include "engine/core/NameCompare.h"
#include "engine/core/Point2D.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/gui/CeGuiRenderTarget.h"

class GraphicsLayer;
class Texture;

namespace CEGUI {

class CeGuiGeometryBuffer;
class CeGuiTexture;

// The GUI library's renderer over the engine: every GUI quad becomes an
// engine image drawn into an engine layer, every GUI texture an engine
// texture. The display is 1024 x 768 pixels at 100 dots per inch.
//
// Quads drawn while queueing is on go to the renderer's own draw list, which
// doRender copies into the layer; otherwise they go straight into the layer.
// The library's rendering of its contexts (between beginRendering and
// endRendering) queues; anything drawn outside it (text drawn by hand) does
// not.
class CeGuiRender final : public Renderer, public SimpleSingleton<CeGuiRender>
{
public:
    CeGuiRender(const CeGuiRender&) = delete;
    CeGuiRender& operator=(const CeGuiRender&) = delete;

    // The layer that quads are drawn into; not owned.
    void SetGraphicsLayer(GraphicsLayer* layer) { graphicsLayer = layer; }
    GraphicsLayer* GetGraphicsLayer() const { return graphicsLayer; }

    void setQueueingEnabled(bool enabled) { queueing = enabled; }
    bool isQueueingEnabled() const { return queueing; }
    // Copies the queue into the layer at (0, 0), colours as they are.
    void doRender();
    void clearRenderList() { queue.Clear(); }
    const Graphics& GetQueue() const { return queue; }

    // One GUI quad: dest in display pixels, uv in fractions of the texture's
    // picture, corner colours 0 top-left, 1 top-right, 2 bottom-right, 3
    // bottom-left, drawn as they are. A null texture draws the colours alone.
    void DrawQuad(::Texture* texture, const Rect2D& dest, const Rect2D& uv, const Color& colors);

    // GUI textures loaded from a file, counted per engine name (compared as
    // the resource groups compare them), since that is what each one holds
    // in the engine group "Gui": the last holder of a name releases it there.
    // Names count apart even when they share one engine texture, as missing
    // pictures share the fallback.
    void AcquireFileTexture(const QFString& key);
    // True when no GUI texture holds the name any longer.
    bool ReleaseFileTexture(const QFString& key);

    size_t GetTextureCount() const { return textures.size(); }

    RenderTarget& getDefaultRenderTarget() override { return defaultTarget; }
    GeometryBuffer& createGeometryBuffer() override;
    void destroyGeometryBuffer(const GeometryBuffer& buffer) override;
    void destroyAllGeometryBuffers() override;
    // No render-to-texture: windows draw straight into the display.
    TextureTarget* createTextureTarget() override { return nullptr; }
    void destroyTextureTarget(TextureTarget*) override {}
    void destroyAllTextureTargets() override {}
    Texture& createTexture(const String& name) override;
    Texture& createTexture(const String& name, const String& filename, const String& resourceGroup) override;
    // A real texture of that size, transparent: fonts make their glyph
    // pages with it.
    Texture& createTexture(const String& name, const Sizef& size) override;
    // The renderer owns the textures it makes; these delete them.
    void destroyTexture(Texture& texture) override;
    void destroyTexture(const String& name) override;
    void destroyAllTextures() override;
    Texture& getTexture(const String& name) const override;
    bool isTextureDefined(const String& name) const override;
    // The library's rendering of its contexts: queued, then drawn.
    void beginRendering() override;
    void endRendering() override;
    void setDisplaySize(const Sizef& size) override;
    const Sizef& getDisplaySize() const override { return displaySize; }
    const Vector2f& getDisplayDPI() const override { return displayDpi; }
    // The layer's width x height (the display's without a layer).
    uint getMaxTextureSize() const override;
    const String& getIdentifierString() const override { return identifier; }

private:
    friend class SimpleSingleton<CeGuiRender>;
    CeGuiRender();
    ~CeGuiRender() override;

    CeGuiTexture& AddTexture(const String& name);
    void DestroyTexture(std::map<String, CeGuiTexture*>::iterator it);

    bool queueing = false;
    GraphicsLayer* graphicsLayer = nullptr;
    Graphics queue;
    CommonImage quadImage;  // reused for every quad: one image at a time
    CeGuiRenderTarget defaultTarget;
    std::vector<CeGuiGeometryBuffer*> buffers;
    std::map<String, CeGuiTexture*> textures;
    std::map<QFString, int, NameLess> fileTextureUsers;
    Sizef displaySize;
    Vector2f displayDpi;
    String identifier;
};

}  // namespace CEGUI
