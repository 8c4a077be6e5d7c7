#pragma once

class IDirect3DDevice9;

// The device that textures are made on: the frame's device, registered by
// its owner when it is created and cleared when it is released. Textures
// reach it here rather than through the kernel, so that they can be made
// wherever a device exists (tests make their own).
IDirect3DDevice9* GetTextureDevice();
void SetTextureDevice(IDirect3DDevice9* device);
