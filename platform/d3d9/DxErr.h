#pragma once

#include "platform/d3d9/D3D9.h"

// The name of a result code ("D3DERR_DEVICELOST"), for error messages. Codes
// of no known name read "Unknown error 0x88760001".
const char* DXGetErrorString(HRESULT result);
