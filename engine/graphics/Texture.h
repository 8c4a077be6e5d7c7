#pragma once

#include "engine/core/Point2D.h"
#include "engine/resources/Resource.h"

class IDirect3DTexture9;

// The smallest power of two not below n (1 for n of 1 or less).
int NextPow2(int n);

// One Direct3D texture and the size of the picture inside it. Textures made
// from files are rounded up to powers of two with the picture in their
// top-left corner, so images map their rectangles against the power-of-two
// size. A texture made from pixels or by the default constructor has no
// loader: its owner deletes it.
class Texture : public Resource
{
public:
    // No Direct3D texture yet, sizes 0 (filled later with SetData).
    Texture();
    // Decodes the description's file ("dds", "bmp", "png", "jpg") on the
    // texture device; throws "TextureCreate->" + the DirectX error text when
    // four attempts fail.
    explicit Texture(const ResourceCP& description);
    // A texture of width x height from a pixel buffer, row after row without
    // gaps, or uninitialised when pixels is null. format is a Direct3D format
    // number: 21 and 32 take 32-bit values whose red and blue bytes are
    // exchanged on the way in, 20 takes three bytes a pixel (R, G, B), any
    // other 32-bit values copied as they are.
    Texture(const void* pixels, int width, int height, int format);
    ~Texture() override;

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    IDirect3DTexture9* GetD3DTexture() const { return texture; }
    // The picture's size in pixels.
    const Point2DF& GetSize() const { return size; }
    // The size rounded up to powers of two: the size of a texture from a file.
    const Point2DF& GetPow2Size() const { return pow2Size; }

    // Takes over one reference of d3dTexture (releasing a different one held
    // before) and sets the sizes from the picture's width and height.
    void SetData(IDirect3DTexture9* d3dTexture, int width, int height);

    // What waits between two attempts at decoding a file (the thread's sleep
    // by default); tests put in one that does not wait. Null restores it.
    using RetrySleep = void (*)(int milliseconds);
    static void SetRetrySleep(RetrySleep sleep);

private:
    Point2DF size;
    Point2DF pow2Size;
    IDirect3DTexture9* texture = nullptr;
};
