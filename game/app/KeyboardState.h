#pragma once

#include <map>

// The polled keyboard. The watched keys keep their state at the last two
// updates, so that a screen can tell a key held from a key pressed in this
// frame; the application updates it once a frame, before the game. Only
// Escape is watched. Keys are Windows virtual-key codes.
class KeyboardState
{
public:
    // Made on first use, destroyed at exit.
    static KeyboardState& GI();

    KeyboardState(const KeyboardState&) = delete;
    KeyboardState& operator=(const KeyboardState&) = delete;

    // For every watched key, in key-code order: the state before becomes the
    // old one, and the key is asked anew.
    void Update();

    // Down at the last update; false for a key that is not watched.
    bool IsDown(int virtualKey) const;
    // Down at the last update and up at the one before: true in one frame per
    // press. False for a key that is not watched.
    bool IsPressed(int virtualKey) const;

private:
    struct Key
    {
        bool down = false;
        bool wasDown = false;
        int virtualKey = 0;
    };

    KeyboardState();

    std::map<int, Key> keys;
};

// Whether the key is held right now, asked of the system directly: for the
// keys that KeyboardState does not watch.
bool IsKeyDown(int virtualKey);
