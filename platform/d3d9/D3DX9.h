#pragma once

// The D3DX helpers the engine calls: matrices for the world transform and
// texture creation from pixels or from image files in memory.

#include "platform/d3d9/D3D9.h"

constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr uint32_t D3DX_DEFAULT_NONPOW2 = 0xFFFFFFFEu;
constexpr uint32_t D3DX_FILTER_NONE = 1;
constexpr uint32_t D3DX_FILTER_POINT = 2;
constexpr uint32_t D3DX_FILTER_LINEAR = 3;

struct D3DXMATRIX : D3DMATRIX
{
    float& operator()(int row, int column) { return m[row][column]; }
    float operator()(int row, int column) const { return m[row][column]; }
};

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
// Maps [left, right] x [bottom, top] x [zNear, zFar] to [-1, 1] x [-1, 1] x [0, 1].
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom,
                                       float top, float zNear, float zFar);
// out = first * second (first applied first); out may be either operand.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* first, const D3DXMATRIX* second);

enum D3DXIMAGE_FILEFORMAT : uint32_t
{
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
};

struct D3DXIMAGE_INFO
{
    uint32_t Width;  // of the picture in the file
    uint32_t Height;
    uint32_t Depth;
    uint32_t MipLevels;  // in the file
    D3DFORMAT Format;    // of the file's pixels
    D3DRESOURCETYPE ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

// A texture of one level. Sides are rounded up to powers of two; formats the
// device does not hold become the nearest it does (R8G8B8 -> X8R8G8B8, every
// other -> A8R8G8B8), so rows are always 4 bytes a pixel. The contents start
// as zeros.
HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height,
                          uint32_t mipLevels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture);

// Decodes a png, jpg, bmp or dds file (dds: uncompressed 32- or 24-bit, DXT1,
// DXT3, DXT5) into a texture of one level with the picture in its top-left
// corner and zeros elsewhere. width and height: D3DX_DEFAULT (or 0) for the
// picture's size rounded up to powers of two, D3DX_DEFAULT_NONPOW2 for the
// picture's size, else the texture's size (the picture is cut, never scaled,
// so the filters do not matter). format D3DFMT_UNKNOWN takes the file's: with
// alpha A8R8G8B8, without X8R8G8B8; block-compressed files are decoded to
// A8R8G8B8. Pixels equal to a non-zero colorKey become transparent black.
// Only the first level of a file is read. palette must be null. Undecodable
// bytes, and a header without a size, give D3DXERR_INVALIDDATA. A picture or
// texture larger than the device's largest texture (GetDeviceCaps) gives
// D3DERR_INVALIDCALL, as the device's CreateTexture would, but before the
// file is decoded.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data,
                                            uint32_t dataSize, uint32_t width, uint32_t height,
                                            uint32_t mipLevels, uint32_t usage, D3DFORMAT format,
                                            D3DPOOL pool, uint32_t filter, uint32_t mipFilter,
                                            D3DCOLOR colorKey, D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture9** texture);
