#pragma once

// The Windows scalar and handle types that the engine's platform calls use,
// as our own definitions. A window handle is the SDL window itself, so the
// kernel hands the same value to the Direct3D stand-in.

#include <cstdint>

struct SDL_Window;

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef int16_t SHORT;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint16_t ATOM;
typedef int32_t HRESULT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

typedef SDL_Window* HWND;

// Opaque handles: only their identity matters here.
struct ProgramInstance;
struct IconResource;
struct CursorResource;
struct BrushResource;
struct MenuResource;
typedef ProgramInstance* HINSTANCE;
typedef IconResource* HICON;
typedef CursorResource* HCURSOR;
typedef BrushResource* HBRUSH;
typedef MenuResource* HMENU;
typedef void* HGDIOBJ;

#ifndef SUCCEEDED
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#endif

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

constexpr WORD LOWORD(uint64_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(uint64_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high)
{
    return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high)
{
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
