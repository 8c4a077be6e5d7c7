#pragma once

#include "screens/states/MagicRegistry.h"

class StateMainMenuMain;

// The hover effects of the main menu's items: a light window, an animation
// over the menu and, for the settings, the thumbs of their scroll bars
// pulsing. Each undoes its effect when the cursor leaves.
class MenuEventListener : public IWindowEventListener
{
public:
    explicit MenuEventListener(StateMainMenuMain* menu) : menu(menu) {}

protected:
    StateMainMenuMain* menu;
};

// The note pad: the way to the level choice.
class NotePadEventListener : public MenuEventListener
{
public:
    using MenuEventListener::MenuEventListener;
    void MouseEntered() override;
    void MouseLeft() override;
};

class QuitEventListener : public MenuEventListener
{
public:
    using MenuEventListener::MenuEventListener;
    void MouseEntered() override;
    void MouseLeft() override;
};

// The sound item: both volume thumbs pulse.
class SoundEventListener : public MenuEventListener
{
public:
    using MenuEventListener::MenuEventListener;
    void MouseEntered() override;
    void MouseLeft() override;
};

// The mouse item: the sensitivity thumb pulses.
class MouseEventListener : public MenuEventListener
{
public:
    using MenuEventListener::MenuEventListener;
    void MouseEntered() override;
    void MouseLeft() override;
};

// The credits.
class AuthorsEventListener : public MenuEventListener
{
public:
    using MenuEventListener::MenuEventListener;
    void MouseEntered() override;
    void MouseLeft() override;
};

// The music volume scroll bar.
class MusicEventListener : public MenuEventListener
{
public:
    using MenuEventListener::MenuEventListener;
    void MouseEntered() override;
    void MouseLeft() override;
};

// The sound volume scroll bar.
class VolumeEventListener : public MenuEventListener
{
public:
    using MenuEventListener::MenuEventListener;
    void MouseEntered() override;
    void MouseLeft() override;
};
