/*
 * Backs a GUI texture with an engine texture that comes in one of two ways. One loaded from a file
 * belongs to the engine's loader and is held by key in a resource group, with the renderer
 * counting the holders; one made from memory belongs to this object. Release tells them apart by
 * ownsTexture, and both loading methods call it before taking a new texture. The blit methods
 * reach the pixels through a scoped lock and convert between the two channel orders.
 */
#include "engine/gui/CeGuiTexture.h"

#include <CEGUI/Exceptions.h>
#include <CEGUI/Rect.h>

#include <cstdint>

#include "engine/files/FileNames.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/gui/CeGuiRender.h"
#include "engine/gui/CeGuiResourceProvider.h"
#include "engine/kernel/Log.h"
#include "engine/resources/ResourceCP.h"
#include "platform/d3d9/D3D9.h"

namespace CEGUI {

namespace {

// Loading and unloading must name the same group, or a texture would never be let go.
const char* const kEngineGroup = "Gui";

// The device holds A8R8G8B8 (0xAARRGGBB); the GUI's pixels are R, G, B, A.
uint32_t FromRgba(const uint8_t* p)
{
    // The bytes 11 22 33 FF (hex) become 0xFF112233.
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

void ToRgba(uint32_t argb, uint8_t* p)
{
    p[0] = uint8_t(argb >> 16);
    p[1] = uint8_t(argb >> 8);
    p[2] = uint8_t(argb);
    p[3] = uint8_t(argb >> 24);
}

// The texture's first level, locked; unlocked when the object goes.
class LockedTexture
{
public:
    // When this throws, the destructor does not run, so a texture that was not locked is not
    // unlocked either.
    explicit LockedTexture(IDirect3DTexture9* d3dTexture) : texture(d3dTexture)
    {
        if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) ||
            FAILED(texture->LockRect(0, &locked, nullptr, 0)))
            CEGUI_THROW(RendererException("The GUI texture cannot be locked."));
    }
    ~LockedTexture() { texture->UnlockRect(0); }
    LockedTexture(const LockedTexture&) = delete;
    LockedTexture& operator=(const LockedTexture&) = delete;

    uint32_t* Row(uint32_t y) const
    {
        // Pitch counts bytes and may exceed four times the width, so the row is found in bytes
        // before the cast to pixels.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + size_t(locked.Pitch) * y);
    }
    uint32_t Width() const { return desc.Width; }
    uint32_t Height() const { return desc.Height; }

private:
    IDirect3DTexture9* texture;
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
};

}  // namespace

CeGuiTexture::CeGuiTexture(CeGuiRender& owner, const String& textureName) : renderer(owner), name(textureName) {}

CeGuiTexture::~CeGuiTexture()
{
    // An exception leaving a destructor would end the program, so an engine error from unloading
    // is only logged.
    try
    {
        Release();
    }
    catch (const QFString& e)
    {
        LogError("CeGuiTexture::~CeGuiTexture->" + e);
    }
}

void CeGuiTexture::loadFromFile(const String& filename, const String& resourceGroup)
{
    // The old texture goes first: if loading then fails, this object is left empty and not with
    // its former picture.
    Release();
    CeGuiResourceProvider& provider = CeGuiResourceProvider::GI();
    const String& group = resourceGroup.empty() ? provider.getDefaultResourceGroup() : resourceGroup;
    const QFString folder(provider.getResourceGroupDirectory(group).c_str());
    const QFString file(filename.c_str());
    // Named by its key like every engine texture, but read from the file
    // asked for: by key alone a picture beside an imageset of the same name
    // ("TaharezLook.png", "TaharezLook.imageset") would be read as the
    // imageset.
    ResourceCP description;
    description.SetNames(folder + RemoveExtension(file), folder + file);
    description.SetLoaderType(GetFileExtension(file));
    ::Texture* loaded = nullptr;
    try
    {
        // The loader reports failure by throwing a QFString, or by returning null, which is
        // handled below; both reach the library as its own FileIOException.
        loaded = TextureLoader::GI().LoadToGroup(description, kEngineGroup);
    }
    catch (const QFString& e)
    {
        CEGUI_THROW(FileIOException(e.c_str()));
    }
    if (!loaded)
        CEGUI_THROW(FileIOException(("No texture for " + folder + file).c_str()));
    // Key and count are taken only after a successful load, so a failed one leaves nothing to
    // release. Every acquire here is paired with the one release in Release.
    key = description.GetName();
    renderer.AcquireFileTexture(key);
    SetEngineTexture(loaded);
}

void CeGuiTexture::loadFromMemory(const void* buffer, const Sizef& bufferSize, PixelFormat format)
{
    int engineFormat = 0;
    switch (format)
    {
    case PF_RGB:
        engineFormat = D3DFMT_R8G8B8;
        break;
    case PF_RGBA:
        // Direct3D names channels from the highest bits down, so this format lies in memory as the
        // bytes R, G, B, A.
        engineFormat = D3DFMT_A8B8G8R8;
        break;
    default:
        // Thrown before Release, so an unsupported format leaves the current texture in place.
        CEGUI_THROW(InvalidRequestException("Failed to load texture from memory: Invalid pixelformat."));
    }
    Release();
    ::Texture* made = nullptr;
    try
    {
        made = new ::Texture(buffer, static_cast<int>(bufferSize.d_width), static_cast<int>(bufferSize.d_height),
                             engineFormat);
    }
    catch (const QFString& e)
    {
        CEGUI_THROW(RendererException(e.c_str()));
    }
    // Set only once the texture exists; it makes Release delete it instead of asking the loader.
    ownsTexture = true;
    SetEngineTexture(made);
}

// sourceData holds the whole area tightly packed, four bytes a pixel. Parts outside the texture
// are skipped, yet still count in the source index: with left at -2, source column 2 lands in
// texture column 0.
void CeGuiTexture::blitFromMemory(const void* sourceData, const Rectf& area)
{
    if (!engineTexture)
        return;
    LockedTexture target(engineTexture->GetD3DTexture());
    const int left = static_cast<int>(area.left()), top = static_cast<int>(area.top());
    const int width = static_cast<int>(area.getWidth()), height = static_cast<int>(area.getHeight());
    const auto* source = static_cast<const uint8_t*>(sourceData);
    for (int y = 0; y < height; ++y)
    {
        const int ty = top + y;
        if (ty < 0 || ty >= static_cast<int>(target.Height()))
            continue;
        uint32_t* row = target.Row(static_cast<uint32_t>(ty));
        for (int x = 0; x < width; ++x)
        {
            const int tx = left + x;
            if (tx >= 0 && tx < static_cast<int>(target.Width()))
                row[tx] = FromRgba(source + 4 * (size_t(y) * width + x));
        }
    }
}

// targetData must have room for width * height * 4 bytes of the picture's size. Rows are packed to
// the picture's width, whatever the surface's pitch.
void CeGuiTexture::blitToMemory(void* targetData)
{
    if (!engineTexture)
        return;
    LockedTexture source(engineTexture->GetD3DTexture());
    const uint32_t width = static_cast<uint32_t>(size.d_width), height = static_cast<uint32_t>(size.d_height);
    auto* target = static_cast<uint8_t*>(targetData);
    for (uint32_t y = 0; y < height && y < source.Height(); ++y)
        for (uint32_t x = 0; x < width && x < source.Width(); ++x)
            ToRgba(source.Row(y)[x], target + 4 * (size_t(y) * width + x));
}

bool CeGuiTexture::isPixelFormatSupported(const PixelFormat format) const
{
    return format == PF_RGB || format == PF_RGBA;
}

void CeGuiTexture::Release()
{
    ::Texture* held = engineTexture;
    const bool owned = ownsTexture;
    const QFString heldKey = key;
    // The fields are cleared before anything is freed, so if unloading throws, the object is
    // already empty and a later Release does nothing.
    SetEngineTexture(nullptr);
    ownsTexture = false;
    key = QFString();
    // A file texture is unloaded only by the last holder of its key; until then the others still
    // draw with it.
    if (owned)
        delete held;
    else if (held && renderer.ReleaseFileTexture(heldKey))
        TextureLoader::GI().UnloadFromGroup(heldKey, kEngineGroup);
}

// Keeps size and texel scaling in step with the texture; ownership and key are left to the
// callers. A width of 256 gives a scaling of 1/256, and an empty side gives 0 to avoid dividing by
// zero.
void CeGuiTexture::SetEngineTexture(::Texture* texture)
{
    engineTexture = texture;
    const Point2DF picture = texture ? texture->GetSize() : Point2DF();
    size = Sizef(static_cast<uint16_t>(picture.x), static_cast<uint16_t>(picture.y));
    texelScaling = Vector2f(size.d_width > 0 ? 1.0f / size.d_width : 0.0f,
                            size.d_height > 0 ? 1.0f / size.d_height : 0.0f);
}

}  // namespace CEGUI
