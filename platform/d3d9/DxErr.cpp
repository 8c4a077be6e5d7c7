/*
 * Maps result codes to their names: listed codes return string literals, any other is formatted
 * into a buffer.
 */
#include "platform/d3d9/DxErr.h"

#include <cstdio>

const char* DXGetErrorString(HRESULT result)
{
    switch (result)
    {
    case D3D_OK: return "S_OK";
    case D3DERR_DRIVERINTERNALERROR: return "D3DERR_DRIVERINTERNALERROR";
    case D3DERR_OUTOFVIDEOMEMORY: return "D3DERR_OUTOFVIDEOMEMORY";
    case D3DERR_DEVICELOST: return "D3DERR_DEVICELOST";
    case D3DERR_DEVICENOTRESET: return "D3DERR_DEVICENOTRESET";
    case D3DERR_NOTAVAILABLE: return "D3DERR_NOTAVAILABLE";
    case D3DERR_INVALIDCALL: return "D3DERR_INVALIDCALL";
    case D3DXERR_INVALIDDATA: return "D3DXERR_INVALIDDATA";
    default: break;
    }
    // The buffer is per thread, and the next unknown code on the same thread overwrites the text
    // returned earlier.
    thread_local char unknown[32];
    std::snprintf(unknown, sizeof unknown, "Unknown error 0x%08X", static_cast<unsigned>(result));
    return unknown;
}
