/*
 * Answers the Direct3D 9 calls with success and backs textures and vertex buffers with plain
 * memory, so a caller can lock and fill them as usual. NullDirect3D hands out a NullDevice and
 * remembers it, which lets a benchmark reach the counters. The device remembers the last vertex
 * buffer created and the last texture set; DrawPrimitive counts the call and, while capture is on,
 * copies the triangles and the texture out of those two. A buffer therefore has to be created and
 * filled before a captured draw.
 */
#pragma once

// A Direct3D object and device that take every call and draw nothing: the
// engine's own CPU work of a frame, measured without a GPU. On request the
// device keeps the triangles of each draw call with the texture drawn, so
// that the same frame can be drawn again elsewhere (SdlRaster.h).

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "platform/d3d9/D3D9.h"

namespace bench {

struct CapturedDraw
{
    // When not negative, also the key into NullDevice::capturedTextures.
    int texture;  // creation index, -1 for none
    // Three per triangle, copied out of the buffer so that the next Lock can overwrite it.
    std::vector<DrawVertex> vertices;
};

// A texture's size and pixels (A8R8G8B8) when it was first drawn.
struct CapturedTexture
{
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

class NullTexture : public IDirect3DTexture9
{
public:
    NullTexture(uint32_t w, uint32_t h, int index) : width(w), height(h), id(index), pixels(size_t(w) * h) {}
    uint32_t GetLevelCount() override { return 1; }
    HRESULT GetLevelDesc(uint32_t, D3DSURFACE_DESC* desc) override
    {
        std::memset(desc, 0, sizeof(*desc));
        desc->Format = D3DFMT_A8R8G8B8;
        desc->Width = width;
        desc->Height = height;
        desc->Pool = D3DPOOL_MANAGED;
        return D3D_OK;
    }
    // Level, rectangle and flags are ignored: the caller gets the start of the whole picture.
    HRESULT LockRect(uint32_t, D3DLOCKED_RECT* locked, const D3DRECT*, uint32_t) override
    {
        // Rows follow each other without padding, four bytes a pixel: a width of 128 gives a pitch
        // of 512.
        locked->Pitch = static_cast<int32_t>(width * 4);
        locked->pBits = pixels.data();
        return D3D_OK;
    }
    HRESULT UnlockRect(uint32_t) override { return D3D_OK; }
    const std::vector<uint32_t>& Pixels() const { return pixels; }

    uint32_t width, height;
    int id;

private:
    std::vector<uint32_t> pixels;
};

class NullBuffer : public IDirect3DVertexBuffer9
{
public:
    explicit NullBuffer(uint32_t length) : bytes(length) {}
    // Hands out the front of the buffer whatever offset is asked for; the capture in DrawPrimitive
    // reads from the front as well, so the two agree.
    HRESULT Lock(uint32_t, uint32_t, void** data, uint32_t) override
    {
        *data = bytes.data();
        return D3D_OK;
    }
    HRESULT Unlock() override { return D3D_OK; }
    const DrawVertex* Vertices() const { return reinterpret_cast<const DrawVertex*>(bytes.data()); }

private:
    std::vector<uint8_t> bytes;
};

class NullDevice : public IDirect3DDevice9
{
public:
    HRESULT TestCooperativeLevel() override { return D3D_OK; }
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return D3D_OK; }
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t, uint32_t, D3DPOOL, IDirect3DVertexBuffer9** out,
                               void**) override
    {
        // Kept because SetStreamSource ignores its arguments: a captured draw reads the buffer
        // created last.
        buffer = new NullBuffer(length);
        *out = buffer;
        return D3D_OK;
    }
    HRESULT CreateTexture(uint32_t w, uint32_t h, uint32_t, uint32_t, D3DFORMAT, D3DPOOL, IDirect3DTexture9** out,
                          void**) override
    {
        *out = new NullTexture(w, h, textures++);
        return D3D_OK;
    }
    HRESULT BeginScene() override { return D3D_OK; }
    HRESULT EndScene() override { return D3D_OK; }
    HRESULT Clear(uint32_t, const D3DRECT*, uint32_t, D3DCOLOR, float, uint32_t) override { return D3D_OK; }
    HRESULT SetStreamSource(uint32_t, IDirect3DVertexBuffer9*, uint32_t, uint32_t) override { return D3D_OK; }
    HRESULT SetFVF(uint32_t) override { return D3D_OK; }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, uint32_t) override { return D3D_OK; }
    HRESULT SetSamplerState(uint32_t, D3DSAMPLERSTATETYPE, uint32_t) override { return D3D_OK; }
    HRESULT SetTextureStageState(uint32_t, D3DTEXTURESTAGESTATETYPE, uint32_t) override { return D3D_OK; }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) override { return D3D_OK; }
    HRESULT SetTexture(uint32_t, IDirect3DBaseTexture9* texture) override
    {
        // A null texture stays null through the cast and is captured as index -1.
        current = static_cast<NullTexture*>(texture);
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t, uint32_t count) override
    {
        ++draws;
        // Other primitive types are counted but not kept, since the copy below assumes three
        // vertices per primitive.
        if (capture && type == D3DPT_TRIANGLELIST)
        {
            const DrawVertex* v = buffer->Vertices();
            // A quad drawn as two triangles has a count of 2 and copies 6 vertices.
            captured.push_back({current ? current->id : -1, std::vector<DrawVertex>(v, v + 3 * count)});
            // The pixels are copied at the first captured draw of a texture; later draws skip the
            // copy, and later changes to the picture are not seen.
            if (current && !capturedTextures.count(current->id))
                capturedTextures[current->id] = {current->width, current->height, current->Pixels()};
        }
        return D3D_OK;
    }
    HRESULT Present(const D3DRECT*, const D3DRECT*, SDL_Window*, const void*) override { return D3D_OK; }

    // A running total that Present does not reset; a caller wanting one frame's count sets it to 0
    // first.
    int draws = 0;
    bool capture = false;
    std::vector<CapturedDraw> captured;
    std::map<int, CapturedTexture> capturedTextures;

private:
    // Both pointers are borrowed; the device does not delete what they point to.
    NullBuffer* buffer = nullptr;
    NullTexture* current = nullptr;
    int textures = 0;
};

class NullDirect3D : public IDirect3D9
{
public:
    HRESULT GetAdapterDisplayMode(uint32_t, D3DDISPLAYMODE* mode) override
    {
        std::memset(mode, 0, sizeof(*mode));
        mode->Width = 1024;
        mode->Height = 768;
        mode->Format = D3DFMT_X8R8G8B8;
        return D3D_OK;
    }
    HRESULT CreateDevice(uint32_t, D3DDEVTYPE, SDL_Window*, uint32_t, D3DPRESENT_PARAMETERS*,
                         IDirect3DDevice9** out) override
    {
        device = new NullDevice();
        *out = device;
        return D3D_OK;
    }
    // The device created last, null until CreateDevice has been called.
    NullDevice* device = nullptr;
};

}  // namespace bench
