#pragma once

// The DirectInput 8 calls of the full-screen mouse, as our own small types.
// The system mouse device reads SDL's relative mouse motion: acquiring it
// with the exclusive level turns on SDL's relative mouse mode, and each
// GetDeviceState hands over the motion gathered since the previous read
// (SDL_GetRelativeMouseState), the wheel and the buttons. A MouseFeed
// (MouseFeed.h) stands in for the system mouse in tests.
// Only the window thread calls these.

#include "platform/window/WinTypes.h"

constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

constexpr HRESULT DI_OK = S_OK;
constexpr HRESULT DI_NOEFFECT = S_FALSE;  // e.g. Acquire of an acquired device
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047Eu);
constexpr HRESULT DIERR_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AAu);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT DIERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);

// Cooperative levels: one of exclusive / non-exclusive, one of foreground /
// background.
constexpr DWORD DISCL_EXCLUSIVE = 0x1;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
constexpr DWORD DISCL_FOREGROUND = 0x4;
constexpr DWORD DISCL_BACKGROUND = 0x8;

// Interface and device identities. The values are ours; only identity counts.
struct GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

extern const GUID IID_IDirectInput8;
extern const GUID GUID_SysMouse;

// The standard mouse state: motion since the previous read on x, y and the
// wheel (120 a notch), then left, right, middle and fourth button, 0x80
// while held. 16 bytes.
struct DIMOUSESTATE
{
    LONG lX;
    LONG lY;
    LONG lZ;
    BYTE rgbButtons[4];
};
static_assert(sizeof(DIMOUSESTATE) == 16, "the standard mouse state is 16 bytes");

// A device data format; only the standard mouse format is known here.
struct DIDATAFORMAT
{
    DWORD dwSize;
    DWORD dwDataSize;
};
extern const DIDATAFORMAT c_dfDIMouse;

class IDirectInputDevice8
{
public:
    // c_dfDIMouse only; not while acquired.
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    // A window of ours and a valid pair of levels; not while acquired.
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    // Needs the data format and the level; a foreground device only while
    // its window has the focus (losing the focus un-acquires it), else
    // DIERR_OTHERAPPHASPRIO. DIERR_UNSUPPORTED when the system cannot give
    // the mouse at all (SDL has no relative mode). DI_NOEFFECT when already
    // acquired.
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    // size must be that of the data format (sizeof(DIMOUSESTATE)).
    virtual HRESULT GetDeviceState(DWORD size, void* data) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IDirectInputDevice8() = default;
};
typedef IDirectInputDevice8* LPDIRECTINPUTDEVICE8;

class IDirectInput8
{
public:
    // GUID_SysMouse only.
    virtual HRESULT CreateDevice(const GUID& device, LPDIRECTINPUTDEVICE8* made, void* outer) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IDirectInput8() = default;
};
typedef IDirectInput8* LPDIRECTINPUT8;

// The DirectInput object: version DIRECTINPUT_VERSION, interface
// IID_IDirectInput8, a program instance (GetModuleHandle) and somewhere to
// put it are required.
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const GUID& interfaceId, void** made,
                           void* outer);
