/*
 * Builds zeroed SDL events, fills in the fields for one kind of input and hands them to Push,
 * which stamps and queues them. The message pump later polls them like real input and finds the
 * target window by the ID stored here.
 */
#include "platform/window/EventInjector.h"

namespace platform {
namespace {

bool Push(SDL_Event& event)
{
    event.common.timestamp = SDL_GetTicks();
    // SDL answers 0 when an event filter drops the event and a negative value on failure, so only
    // 1 counts as taken.
    return SDL_PushEvent(&event) == 1;
}

Uint32 IdOf(HWND window) { return window ? SDL_GetWindowID(window) : 0; }

}  // namespace

bool PushWindowEvent(HWND window, SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = IdOf(window);
    event.window.event = static_cast<Uint8>(id);
    return Push(event);
}

bool PushMouseMotion(HWND window, int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = IdOf(window);
    event.motion.x = x;
    event.motion.y = y;
    return Push(event);
}

bool PushMouseButton(HWND window, Uint8 button, bool down, int x, int y)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = IdOf(window);
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return Push(event);
}

bool PushKey(HWND window, SDL_Scancode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = IdOf(window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    // The symbol follows the current keyboard layout, while the pump reads only the scancode.
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    return Push(event);
}

bool PushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    return Push(event);
}

}  // namespace platform
