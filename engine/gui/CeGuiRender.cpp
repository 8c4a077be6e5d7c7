/*
 * Implements the library's renderer by turning GUI quads into draw items for an engine layer.
 * Between beginRendering and endRendering the quads gather in the renderer's own queue, which is
 * then copied into the layer and emptied; at other times DrawQuad adds them to the layer at once.
 * The renderer also creates and deletes geometry buffers and named textures, and counts how many
 * GUI textures hold each engine file name, so that the texture class knows when to unload one.
 */
#include "engine/gui/CeGuiRender.h"

#include <CEGUI/Exceptions.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Texture.h"
#include "engine/gui/CeGuiGeometryBuffer.h"
#include "engine/gui/CeGuiTexture.h"

namespace CEGUI {

namespace {

constexpr float kDisplayWidth = 1024;
constexpr float kDisplayHeight = 768;
constexpr float kDisplayDpi = 100;

}  // namespace

CeGuiRender::CeGuiRender()
    : queue(Point2DF(kDisplayWidth, kDisplayHeight)),
      defaultTarget(Rectf(0, 0, kDisplayWidth, kDisplayHeight)),
      displaySize(kDisplayWidth, kDisplayHeight),
      displayDpi(kDisplayDpi, kDisplayDpi),
      identifier("CeGuiRender - the GUI drawn through the engine's layers")
{
}

// The geometry goes; the textures stay with whoever holds them at exit: by
// then the engine's loaders may be gone, and releasing into them is unsafe.
CeGuiRender::~CeGuiRender() { destroyAllGeometryBuffers(); }

// The GUI's colours are final (the library has multiplied in the window's
// alpha already), and the engine's colour product does not leave a colour
// unchanged even by white (255 * 255 >> 8 = 254): so the quads are copied
// into the layer, and their colours laid on their corners, without it.
void CeGuiRender::doRender()
{
    // Without a layer nothing is copied; endRendering still empties the queue, so those quads are
    // lost and do not appear later.
    if (!graphicsLayer)
        return;
    Graphics* target = graphicsLayer->GetGraphics();
    for (size_t i = 0; i < queue.GetItemCount(); ++i)
        target->AddItem(queue.GetItem(i), Point2DF(0, 0));
}

void CeGuiRender::DrawQuad(::Texture* texture, const Rect2D& dest, const Rect2D& uv, const Color& colors)
{
    // While queueing is on the queue takes the quad even when no layer is set; the layer matters
    // only once doRender runs.
    Graphics* target = queueing ? &queue : (graphicsLayer ? graphicsLayer->GetGraphics() : nullptr);
    if (!target)
        return;
    const Point2DF picture = texture ? texture->GetSize() : Point2DF();
    // The image takes its source rectangle in pixels, so the fractions are scaled by the picture's
    // size: 0.25 of a picture 256 wide is pixel 64.
    quadImage.Set(texture, Rect2D(uv.x_s * picture.x, uv.y_s * picture.y, uv.x_e * picture.x, uv.y_e * picture.y),
                  Point2DF(0, 0), dest.GetSize());
    target->AddItem(DrawItem(texture, quadImage.GetUV(), 0, dest.GetSize(), dest.GetLeftTop(), colors), Point2DF(0, 0));
}

void CeGuiRender::AcquireFileTexture(const QFString& key) { ++fileTextureUsers[key]; }

// Each call must match one AcquireFileTexture. With two holders the first release returns false
// and the second true, which tells the caller to unload. A name that was never counted also
// returns true.
bool CeGuiRender::ReleaseFileTexture(const QFString& key)
{
    auto it = fileTextureUsers.find(key);
    if (it == fileTextureUsers.end())
        return true;
    if (--it->second > 0)
        return false;
    fileTextureUsers.erase(it);
    return true;
}

GeometryBuffer& CeGuiRender::createGeometryBuffer()
{
    // The vector holds pointers, so a buffer keeps its address when the vector grows and the
    // returned reference stays valid until the buffer is destroyed.
    buffers.push_back(new CeGuiGeometryBuffer(*this));
    return *buffers.back();
}

// Matches by address; a buffer not made here, or already removed from the list, is ignored.
void CeGuiRender::destroyGeometryBuffer(const GeometryBuffer& buffer)
{
    auto it = std::find(buffers.begin(), buffers.end(), &buffer);
    if (it == buffers.end())
        return;
    delete *it;
    buffers.erase(it);
}

void CeGuiRender::destroyAllGeometryBuffers()
{
    for (CeGuiGeometryBuffer* buffer : buffers)
        delete buffer;
    buffers.clear();
}

// The check comes before the allocation, so a duplicate name throws with the existing texture
// untouched and nothing leaked.
CeGuiTexture& CeGuiRender::AddTexture(const String& name)
{
    if (textures.count(name))
        CEGUI_THROW(AlreadyExistsException("A texture named '" + name + "' already exists."));
    CeGuiTexture* texture = new CeGuiTexture(*this, name);
    textures.emplace(name, texture);
    return *texture;
}

Texture& CeGuiRender::createTexture(const String& name) { return AddTexture(name); }

Texture& CeGuiRender::createTexture(const String& name, const String& filename, const String& resourceGroup)
{
    CeGuiTexture& texture = AddTexture(name);
    try
    {
        texture.loadFromFile(filename, resourceGroup);
    }
    catch (...)
    {
        // Without this the empty texture would keep its name, and a second attempt would fail as a
        // duplicate. Whatever was thrown goes on to the caller.
        destroyTexture(name);
        throw;
    }
    return texture;
}

Texture& CeGuiRender::createTexture(const String& name, const Sizef& size)
{
    CeGuiTexture& texture = AddTexture(name);
    // Negative sides become 0 before the conversion to size_t. Fractions are dropped here and in
    // loadFromMemory alike, so 10.5 x 4 gives 10 * 4 * 4 = 160 bytes for a 10 x 4 picture.
    const Sizef whole(std::max(0.0f, size.d_width), std::max(0.0f, size.d_height));
    try
    {
        std::vector<uint8_t> transparent(size_t(whole.d_width) * size_t(whole.d_height) * 4, 0);
        texture.loadFromMemory(transparent.data(), whole, Texture::PF_RGBA);
    }
    catch (...)
    {
        destroyTexture(name);
        throw;
    }
    return texture;
}

// The entry leaves the map before the object is deleted, so the map never holds a dangling
// pointer.
void CeGuiRender::DestroyTexture(std::map<String, CeGuiTexture*>::iterator it)
{
    CeGuiTexture* texture = it->second;
    textures.erase(it);
    delete texture;
}

void CeGuiRender::destroyTexture(Texture& texture) { destroyTexture(texture.getName()); }

void CeGuiRender::destroyTexture(const String& name)
{
    auto it = textures.find(name);
    if (it != textures.end())
        DestroyTexture(it);
}

void CeGuiRender::destroyAllTextures()
{
    // Each removal invalidates its iterator, so the loop takes the first entry afresh.
    while (!textures.empty())
        DestroyTexture(textures.begin());
}

Texture& CeGuiRender::getTexture(const String& name) const
{
    auto it = textures.find(name);
    if (it == textures.end())
        CEGUI_THROW(UnknownObjectException("No texture named '" + name + "'."));
    return *it->second;
}

bool CeGuiRender::isTextureDefined(const String& name) const { return textures.count(name) != 0; }

void CeGuiRender::beginRendering()
{
    // Drops whatever was queued outside a frame, so that only this rendering reaches the layer.
    clearRenderList();
    setQueueingEnabled(true);
}

void CeGuiRender::endRendering()
{
    doRender();
    clearRenderList();
    setQueueingEnabled(false);
}

void CeGuiRender::setDisplaySize(const Sizef& size)
{
    displaySize = size;
    // Set through setArea, so that listeners to the target's area event hear of the change.
    defaultTarget.setArea(Rectf(Vector2f(0, 0), size));
}

uint CeGuiRender::getMaxTextureSize() const
{
    const Point2DF size = graphicsLayer ? graphicsLayer->GetSize() : Point2DF(kDisplayWidth, kDisplayHeight);
    return static_cast<uint>(size.x * size.y);
}

}  // namespace CEGUI
