/*
 * Builds 4x4 matrices for row vectors and creates one-level textures, either empty or filled from
 * an image file in memory. The matrix builders start from the identity and overwrite only the
 * cells they need. The file loader first reads the size in the header and checks it against the
 * device's limits, and only then decodes, creates the texture and copies the pixels under a lock.
 * Both texture functions reduce the requested format to one of the two 4-byte formats that the
 * device holds.
 */
#include "platform/d3d9/D3DX9.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/d3d9/ImageDecoder.h"

namespace {

// Gives 1 for 0 and 1, 128 for 100 and 128 for 128. The loop stops at 0x80000000, because one more
// shift would make p 0 and the loop would never end.
uint32_t NextPowerOfTwo(uint32_t n)
{
    uint32_t p = 1;
    while (p < n && p < 0x80000000u)
        p <<= 1;
    return p;
}

// The device keeps 4-byte pixels only: the nearest of those to what is asked.
D3DFORMAT DeviceFormatFor(D3DFORMAT format)
{
    switch (format)
    {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
    case D3DFMT_X8B8G8R8:
        return D3DFMT_X8R8G8B8;
    default:
        return D3DFMT_A8R8G8B8;
    }
}

}  // namespace

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX();
    for (int i = 0; i < 4; ++i)
        out->m[i][i] = 1;
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz)
{
    D3DXMatrixIdentity(out);
    out->m[0][0] = sx;
    out->m[1][1] = sy;
    out->m[2][2] = sz;
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    D3DXMatrixIdentity(out);
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

// With left 0 and right 800, x = 800 gives 800 * 2/800 - 1 = 1 and x = 0 gives -1. With top 0 and
// bottom 600, y = 0 gives 1 and y = 600 gives -1, so y may run downwards. The two bounds of each
// pair must differ, since their difference is a divisor.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom,
                                       float top, float zNear, float zFar)
{
    D3DXMatrixIdentity(out);
    out->m[0][0] = 2 / (right - left);
    out->m[1][1] = 2 / (top - bottom);
    out->m[2][2] = 1 / (zFar - zNear);
    out->m[3][0] = (left + right) / (left - right);
    out->m[3][1] = (top + bottom) / (bottom - top);
    out->m[3][2] = zNear / (zNear - zFar);
    return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* first, const D3DXMATRIX* second)
{
    // Collected apart from out, which may be one of the operands still being read.
    D3DXMATRIX product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += first->m[r][k] * second->m[k][c];
            product.m[r][c] = sum;
        }
    *out = product;
    return out;
}

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height, uint32_t,
                          uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture)
{
    if (!device || !texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // Rounded up to powers of two, as the hardware the engine was made for
    // required; callers map their pictures against that size.
    return device->CreateTexture(NextPowerOfTwo(width ? width : 1),
                                 NextPowerOfTwo(height ? height : 1), 1, usage,
                                 DeviceFormatFor(format), pool, texture, nullptr);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data,
                                            uint32_t dataSize, uint32_t width, uint32_t height,
                                            uint32_t, uint32_t usage, D3DFORMAT format,
                                            D3DPOOL pool, uint32_t, uint32_t, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture9** texture)
{
    if (!device || !data || dataSize == 0 || !texture || palette)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // For a picture side of 100, 0 or D3DX_DEFAULT gives 128 and D3DX_DEFAULT_NONPOW2 gives 100.
    // An explicit side such as 50 is taken as it is, without rounding.
    auto side = [](uint32_t asked, uint32_t pictureSide) {
        if (asked == 0 || asked == D3DX_DEFAULT)
            return NextPowerOfTwo(pictureSide);
        return asked == D3DX_DEFAULT_NONPOW2 ? pictureSide : asked;
    };

    // Decoding takes memory for the whole picture as its header gives it: a
    // few bytes may claim gigabytes. What the device cannot hold is refused
    // as the device would refuse it, before anything is decoded.
    std::string error;
    uint32_t claimedWidth = 0, claimedHeight = 0;
    if (!platform::d3d9::ReadImageSize(data, dataSize, claimedWidth, claimedHeight, error))
        return D3DXERR_INVALIDDATA;
    D3DCAPS9 caps{};
    // The picture's own size counts even if a smaller texture was asked for, because it is decoded
    // whole before it is cut. A device that does not tell its limits skips this check.
    if (SUCCEEDED(device->GetDeviceCaps(&caps)) &&
        (claimedWidth > caps.MaxTextureWidth || claimedHeight > caps.MaxTextureHeight ||
         side(width, claimedWidth) > caps.MaxTextureWidth || side(height, claimedHeight) > caps.MaxTextureHeight))
        return D3DERR_INVALIDCALL;

    platform::d3d9::DecodedImage image;
    if (!platform::d3d9::DecodeImage(data, dataSize, image, error))
        return D3DXERR_INVALIDDATA;
    const platform::d3d9::Picture& picture = image.picture;
    if (format == D3DFMT_UNKNOWN)
        format = image.fileFormat == D3DFMT_R8G8B8 || image.fileFormat == D3DFMT_X8R8G8B8 ||
                         image.fileFormat == D3DFMT_X8B8G8R8
                     ? D3DFMT_X8R8G8B8
                     : D3DFMT_A8R8G8B8;
    // Held here until the pixels are in, so the caller's pointer stays null on every failure.
    IDirect3DTexture9* made = nullptr;
    HRESULT result = device->CreateTexture(side(width, picture.width), side(height, picture.height),
                                           1, usage, DeviceFormatFor(format), pool, &made, nullptr);
    if (FAILED(result))
        return result;

    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT locked;
    made->GetLevelDesc(0, &desc);
    // A 100 x 60 picture in a 64 x 64 texture copies 64 columns and 60 rows.
    const uint32_t rows = std::min(desc.Height, picture.height);
    const uint32_t columns = std::min(desc.Width, picture.width);
    // The rest of a texture rounded up stays zeros: the device need not
    // keep it.
    made->SetContentSize(columns, rows);
    const D3DRECT picturePart{0, 0, int32_t(columns), int32_t(rows)};
    result = made->LockRect(0, &locked, &picturePart, 0);
    if (FAILED(result))
    {
        made->Release();
        return result;
    }
    for (uint32_t y = 0; y < rows; ++y)
    {
        // Pitch counts bytes, so the row is found through a byte pointer. Source rows lie
        // picture.width pixels apart, even when fewer columns are copied.
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) +
                                                    size_t(y) * locked.Pitch);
        const uint32_t* source = &picture.argb[size_t(y) * picture.width];
        // The key is compared with all 32 bits, alpha included: 0xFFFF00FF matches only fully
        // opaque magenta. A key of 0 turns the test off.
        for (uint32_t x = 0; x < columns; ++x)
            row[x] = colorKey && source[x] == colorKey ? 0 : source[x];
    }
    made->UnlockRect(0);

    // Filled on success only, with the file's own size and format, which can differ from the
    // texture's.
    if (info)
    {
        info->Width = picture.width;
        info->Height = picture.height;
        info->Depth = 1;
        info->MipLevels = image.mipLevels;
        info->Format = image.fileFormat;
        info->ResourceType = D3DRTYPE_TEXTURE;
        info->ImageFileFormat = image.fileType;
    }
    *texture = made;
    return D3D_OK;
}
