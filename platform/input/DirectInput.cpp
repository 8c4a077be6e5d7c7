/*
 * Hands out a reference-counted mouse device that turns what happened since the last read into
 * motion, wheel and button state. A caller gets the DirectInput object, asks it for the device,
 * sets data format and cooperative level in either order, then acquires and polls. Reads come from
 * the active MouseFeed if there is one; otherwise motion and held buttons are polled from SDL,
 * while wheel turns and presses arrive through an event watch. That watch is added by a successful
 * SDL acquire and removed by Unacquire, which the last Release also calls.
 */
#include "platform/input/DirectInput.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "platform/input/MouseFeed.h"
#include "platform/window/WindowRecords.h"

const GUID IID_IDirectInput8 = {0x44490001, 0x0008, 0x0000, {'I', 'N', 'P', 'U', 'T', '8', 0, 0}};
const GUID GUID_SysMouse = {0x44490002, 0x0008, 0x0000, {'M', 'O', 'U', 'S', 'E', 0, 0, 0}};
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), sizeof(DIMOUSESTATE)};

bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof(a.Data4)) == 0;
}

namespace {

// Wheel notches and button presses reach us only as events: an event watch
// gathers them between reads, so a click that starts and ends within one
// frame is still seen as a press.
struct EventGatherer
{
    // Atomic because SDL runs an event watch on the thread that adds the event, which need not be
    // the one reading the device.
    std::atomic<LONG> wheel{0};
    std::atomic<Uint32> pressed{0};

    static int Watch(void* self, SDL_Event* event)
    {
        auto* gatherer = static_cast<EventGatherer*>(self);
        if (event->type == SDL_MOUSEWHEEL)
        {
            // A flipped wheel reports the opposite sign, so it is turned back first: a flipped y
            // of -2 becomes 2 notches and adds 240.
            LONG notches = event->wheel.y;
            if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            gatherer->wheel += notches * 120;
        }
        else if (event->type == SDL_MOUSEBUTTONDOWN)
            gatherer->pressed |= SDL_BUTTON(event->button.button);
        return 0;
    }
};

class SystemMouse final : public IDirectInputDevice8
{
public:
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        if (acquired)
            return DIERR_ACQUIRED;
        if (!format || format->dwDataSize != c_dfDIMouse.dwDataSize)
            return DIERR_INVALIDPARAM;
        formatSet = true;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND target, DWORD flags) override
    {
        // Unacquire decides by exclusive whether to leave relative mode, so the level must not
        // change in between.
        if (acquired)
            return DIERR_ACQUIRED;
        bool exclusiveBit = flags & DISCL_EXCLUSIVE;
        bool foregroundBit = flags & DISCL_FOREGROUND;
        // Each pair needs exactly one bit, so equal answers within a pair mean both or neither
        // were given: 0x5 (exclusive, foreground) passes, 0x3 and 0x1 are refused.
        if (exclusiveBit == bool(flags & DISCL_NONEXCLUSIVE) || foregroundBit == bool(flags & DISCL_BACKGROUND))
            return DIERR_INVALIDPARAM;
        if (!target || !platform::windowdetail::FindWindowRecord(target))
            return DIERR_INVALIDPARAM;
        // The system keeps an exclusive mouse from programs in the background.
        if (exclusiveBit && !foregroundBit)
            return DIERR_UNSUPPORTED;
        window = target;
        exclusive = exclusiveBit;
        foreground = foregroundBit;
        return DI_OK;
    }

    HRESULT Acquire() override
    {
        if (!formatSet || !window)
            return DIERR_INVALIDPARAM;
        if (platform::MouseFeed* feed = platform::MouseFeed::Active())
        {
            if (feed->NoMouse())
            {
                acquired = false;
                return DIERR_UNSUPPORTED;
            }
            if (feed->AcquireFails())
            {
                acquired = false;
                return DIERR_OTHERAPPHASPRIO;
            }
            if (acquired)
                return DI_NOEFFECT;
            // Throws away motion and finished presses from before the acquire; buttons still held
            // show up in the next read.
            feed->Take();
            acquired = true;
            return DI_OK;
        }
        // The system knows at once which window has the focus; SDL learns it
        // only while pumping its events (which stay queued for the message
        // pump). A device not yet ours must see a focus that has just come.
        if (!acquired)
            SDL_PumpEvents();
        // Applies to a device already acquired too, so a repeated Acquire after losing the focus
        // gives the mouse up instead of answering DI_NOEFFECT.
        if (foreground && !HasFocus())
        {
            Unacquire();
            return DIERR_OTHERAPPHASPRIO;
        }
        if (acquired)
            return DI_NOEFFECT;
        // Comes before the watch is added, so a refusal leaves nothing to undo.
        if (exclusive && SDL_SetRelativeMouseMode(SDL_TRUE) != 0)
            return DIERR_UNSUPPORTED;
        // Motion from before the device was ours is not handed over.
        SDL_GetRelativeMouseState(nullptr, nullptr);
        // Cleared before the watch goes in; afterwards it could wipe out an event that had just
        // arrived.
        gatherer.wheel = 0;
        gatherer.pressed = 0;
        SDL_AddEventWatch(&EventGatherer::Watch, &gatherer);
        acquired = true;
        systemHeld = true;
        return DI_OK;
    }

    HRESULT Unacquire() override
    {
        if (!acquired)
            return DI_NOEFFECT;
        acquired = false;
        if (systemHeld)
        {
            SDL_DelEventWatch(&EventGatherer::Watch, &gatherer);
            if (exclusive)
                SDL_SetRelativeMouseMode(SDL_FALSE);
            systemHeld = false;
        }
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, void* data) override
    {
        if (!data || size != sizeof(DIMOUSESTATE))
            return DIERR_INVALIDPARAM;
        platform::MouseFeed* feed = platform::MouseFeed::Active();
        // Checked before the read, so a lost mouse is reported in this same call as
        // DIERR_NOTACQUIRED; the caller must then Acquire again.
        if (acquired && (feed ? feed->AcquireFails() || feed->NoMouse() : foreground && !HasFocus()))
            Unacquire();
        if (!acquired)
            return DIERR_NOTACQUIRED;
        DIMOUSESTATE state{};
        if (feed)
            state = feed->Take();
        else
        {
            int dx = 0, dy = 0;
            // SDL's state shows what is down now, and the gathered presses add clicks already
            // over. The exchange reads and clears in one step, so a press arriving meanwhile is
            // kept for the next read.
            Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy) | gatherer.pressed.exchange(0);
            state.lX = dx;
            state.lY = dy;
            state.lZ = gatherer.wheel.exchange(0);
            const Uint32 masks[4] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK, SDL_BUTTON_X1MASK};
            for (int i = 0; i < 4; ++i)
                state.rgbButtons[i] = (buttons & masks[i]) ? 0x80 : 0;
        }
        std::memcpy(data, &state, sizeof(state));
        return DI_OK;
    }

    ULONG AddRef() override { return ++references; }

    ULONG Release() override
    {
        ULONG left = --references;
        if (left == 0)
        {
            // The watch holds a pointer into this object, so it has to be gone before the delete.
            Unacquire();
            delete this;
        }
        return left;
    }

private:
    bool HasFocus() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

    ULONG references = 1;
    bool formatSet = false;
    HWND window = nullptr;
    bool exclusive = false;
    bool foreground = false;
    bool acquired = false;
    bool systemHeld = false;  // acquired from SDL, not from a feed
    EventGatherer gatherer;
};

class DirectInput final : public IDirectInput8
{
public:
    HRESULT CreateDevice(const GUID& device, LPDIRECTINPUTDEVICE8* made, void* /*outer*/) override
    {
        if (!made)
            return DIERR_INVALIDPARAM;
        *made = nullptr;
        if (device != GUID_SysMouse)
            return DIERR_DEVICENOTREG;
        *made = new SystemMouse();
        return DI_OK;
    }

    ULONG AddRef() override { return ++references; }

    ULONG Release() override
    {
        ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ULONG references = 1;
};

}  // namespace

// Once made is known to be non-null, a refusal leaves *made null. On success it holds an
// IDirectInput8 pointer, the type to cast back to, with one reference that the caller gives up
// through Release.
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const GUID& interfaceId, void** made,
                           void* /*outer*/)
{
    if (!made)
        return DIERR_INVALIDPARAM;
    *made = nullptr;
    if (!instance)
        return DIERR_INVALIDPARAM;
    if (version != DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (interfaceId != IID_IDirectInput8)
        return DIERR_NOINTERFACE;
    *made = static_cast<IDirectInput8*>(new DirectInput());
    return DI_OK;
}
