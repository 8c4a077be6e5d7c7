/*
 * Turns SDL events into Windows-style messages and delivers them to window procedures. PeekMessage
 * polls SDL when the queue is empty; Translate updates window records, held buttons and the key
 * table, and posts whatever messages result. DispatchMessage then looks up the window's record and
 * calls its procedure. The queue and the button state are shared by these functions without
 * locking, so they belong to one thread.
 */
#include "platform/window/MessagePump.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

#include "platform/window/KeyState.h"
#include "platform/window/WindowRecords.h"

namespace platform {
namespace windowdetail {
namespace {

std::deque<MSG> queue;
// Buttons held by the events seen, for the MK_ flags of button messages.
Uint32 buttonsHeld = 0;

void Post(HWND window, UINT message, WPARAM wparam, LPARAM lparam, Uint32 time)
{
    queue.push_back(MSG{window, message, wparam, lparam, time});
}

WORD Coordinate(Sint32 value) { return static_cast<WORD>(std::max<Sint32>(value, 0) & 0xFFFF); }

// The bits differ: SDL's right button mask is 4, while MK_RBUTTON is 2, so the state cannot be
// passed on unchanged.
WPARAM ButtonFlags(Uint32 state)
{
    WPARAM flags = 0;
    if (state & SDL_BUTTON_LMASK)
        flags |= MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK)
        flags |= MK_RBUTTON;
    return flags;
}

// Reads the record, so the caller must update focused and minimized first.
void PostActivation(WindowRecord& record, Uint32 time)
{
    WORD state = record.focused ? WA_ACTIVE : WA_INACTIVE;
    Post(record.window, WM_ACTIVATE, MAKEWPARAM(state, record.minimized ? 1 : 0), 0, time);
}

void TranslateWindowEvent(const SDL_WindowEvent& event)
{
    WindowRecord* record = FindWindowRecord(event.windowID);
    if (!record)
        return;
    switch (event.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        record->focused = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        record->focused = false;
        // Keys let go while another window has the focus are never seen.
        ReleaseAllKeys();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        record->minimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        record->minimized = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Post(record->window, WM_CLOSE, 0, 0, event.timestamp);
        // Returns instead of breaking, since a close must not also post an activation.
        return;
    default:
        return;
    }
    PostActivation(*record, event.timestamp);
}

void TranslateButton(const SDL_MouseButtonEvent& event)
{
    WindowRecord* record = FindWindowRecord(event.windowID);
    if (!record)
        return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    UINT message;
    // Other buttons leave here, before buttonsHeld is touched.
    if (event.button == SDL_BUTTON_LEFT)
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    else if (event.button == SDL_BUTTON_RIGHT)
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    else
        return;
    Uint32 mask = SDL_BUTTON(event.button);
    // Updated before the flags are made, so a press includes its own button and a release does
    // not. With the right button held, pressing left sends flags 3 and releasing it sends 2.
    buttonsHeld = down ? (buttonsHeld | mask) : (buttonsHeld & ~mask);
    Post(record->window, message, ButtonFlags(buttonsHeld),
         MAKELPARAM(Coordinate(event.x), Coordinate(event.y)), event.timestamp);
}

void Translate(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    case SDL_QUIT:
        // A quit names no window, so each of our own windows gets a close message.
        for (HWND window : OwnWindows())
            Post(window, WM_CLOSE, 0, 0, event.quit.timestamp);
        break;
    case SDL_MOUSEMOTION:
        if (WindowRecord* record = FindWindowRecord(event.motion.windowID))
            Post(record->window, WM_MOUSEMOVE, ButtonFlags(event.motion.state),
                 MAKELPARAM(Coordinate(event.motion.x), Coordinate(event.motion.y)), event.motion.timestamp);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event.button);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        SetScancodeDown(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        break;
    default:
        break;
    }
}

}  // namespace

// Removes a window's queued messages and keeps the others in order.
void ForgetMessages(HWND window)
{
    queue.erase(std::remove_if(queue.begin(), queue.end(), [window](const MSG& m) { return m.hwnd == window; }),
                queue.end());
}

}  // namespace windowdetail
}  // namespace platform

using namespace platform::windowdetail;

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    if (!message || window || first || last)
        return FALSE;
    SDL_Event event;
    // One event may give no message (a key), one, or several (a quit), so polling goes on until
    // something is queued or SDL runs dry. Stopping at the first message also keeps later key
    // changes out of the table until the messages before them are taken.
    while (queue.empty() && SDL_WasInit(SDL_INIT_EVENTS) && SDL_PollEvent(&event))
        Translate(event);
    if (queue.empty())
        return FALSE;
    *message = queue.front();
    // Without PM_REMOVE the message stays in front, and the next call returns it again.
    if (remove & PM_REMOVE)
        queue.pop_front();
    return TRUE;
}

BOOL TranslateMessage(const MSG* /*message*/) { return FALSE; }

LRESULT DispatchMessage(const MSG* message)
{
    if (!message)
        return 0;
    // Looked up at dispatch time, because the record may have gone since the message was taken.
    WindowRecord* record = FindWindowRecord(message->hwnd);
    if (!record || !record->procedure)
        return 0;
    return record->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}
