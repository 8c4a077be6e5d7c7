#include "engine/graphics/TextureDevice.h"

#include <atomic>

namespace {
// Read by the level loader thread while the window thread owns the device.
std::atomic<IDirect3DDevice9*> textureDevice{nullptr};
}  // namespace

IDirect3DDevice9* GetTextureDevice() { return textureDevice.load(); }

void SetTextureDevice(IDirect3DDevice9* device) { textureDevice.store(device); }
