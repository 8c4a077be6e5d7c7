/*
 * Samples the watched keys at each Update and compares the last two samples to tell a new press
 * from a held key. The constructor decides what is watched, as neither Update nor the queries add
 * an entry to the map.
 */
#include "game/app/KeyboardState.h"

#include "platform/window/KeyState.h"

KeyboardState& KeyboardState::GI()
{
    static KeyboardState instance;
    return instance;
}

KeyboardState::KeyboardState()
{
    // Both samples start equal, so an Escape already held at this moment does not count as a
    // press.
    bool escapeDown = IsKeyDown(VK_ESCAPE);
    keys[VK_ESCAPE] = Key{escapeDown, escapeDown, VK_ESCAPE};
}

void KeyboardState::Update()
{
    for (auto& entry : keys)
    {
        Key& key = entry.second;
        key.wasDown = key.down;
        key.down = IsKeyDown(key.virtualKey);
    }
}

bool KeyboardState::IsDown(int virtualKey) const
{
    auto it = keys.find(virtualKey);
    return it != keys.end() && it->second.down;
}

bool KeyboardState::IsPressed(int virtualKey) const
{
    auto it = keys.find(virtualKey);
    return it != keys.end() && it->second.down && !it->second.wasDown;
}

bool IsKeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }
