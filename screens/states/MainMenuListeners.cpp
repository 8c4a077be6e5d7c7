/*
 * Turns the cursor entering or leaving a main menu item into changes on the screen. Light windows
 * are switched by name, while animations and pulsing thumbs are run through the menu object that
 * the listeners share. MagicRegistry::Poll makes the calls, and they come in pairs: what
 * MouseEntered starts, MouseLeft has to undo. ReverseHover and ReverseSlider take no item, so a
 * leave must reach the menu before the next item's enter plays its own animation.
 */
#include "screens/states/MainMenuListeners.h"

#include "screens/states/ScreenWindows.h"
#include "screens/states/StateMainMenuMain.h"

namespace {

// A name the sheet lacks comes back null and is skipped unlogged, so a missing light window costs
// only its own effect.
void Show(const char* name, bool visible) { screenwindows::SetVisible(screenwindows::Find(name), visible); }

}  // namespace

void NotePadEventListener::MouseEntered()
{
    Show("Root/MainMenuMain/NotePadLight", true);
    menu->PlayHover("Anim\\MainMenu\\Start\\start", Point2DF(390, -90));
}

void NotePadEventListener::MouseLeft()
{
    Show("Root/MainMenuMain/NotePadLight", false);
    menu->ReverseHover();
}

void QuitEventListener::MouseEntered()
{
    Show("Root/MainMenuMain/QuitLight", true);
    menu->PlayHover("Anim\\MainMenu\\Exit\\exit", Point2DF(100, 510));
}

void QuitEventListener::MouseLeft()
{
    Show("Root/MainMenuMain/QuitLight", false);
    menu->ReverseHover();
}

void SoundEventListener::MouseEntered()
{
    Show("Root/MainMenuMain/SoundLight", true);
    menu->PlayHover("Anim\\MainMenu\\Sound\\sound", Point2DF(511, 245));
    // Pulse 0 also serves the mouse item, so it has to be stopped on leaving before that item
    // starts it.
    menu->GetPulse(0).Start("Root/MainMenuMain/ScrollkBarRight");
    menu->GetPulse(1).Start("Root/MainMenuMain/ScrollkBarLeft");
}

void SoundEventListener::MouseLeft()
{
    Show("Root/MainMenuMain/SoundLight", false);
    menu->ReverseHover();
    menu->GetPulse(0).Stop();
    menu->GetPulse(1).Stop();
}

void MouseEventListener::MouseEntered()
{
    Show("Root/MainMenuMain/MouseLight", true);
    // The common window gives way to the light one, and MouseLeft swaps them back.
    Show("Root/MainMenuMain/MouseCommon", false);
    menu->PlayHover("Anim\\MainMenu\\Mouse\\mouse", Point2DF(210, 110));
    menu->GetPulse(0).Start("Root/MainMenuMain/MouseSensitivity");
}

void MouseEventListener::MouseLeft()
{
    Show("Root/MainMenuMain/MouseLight", false);
    Show("Root/MainMenuMain/MouseCommon", true);
    menu->ReverseHover();
    menu->GetPulse(0).Stop();
}

void AuthorsEventListener::MouseEntered()
{
    Show("Root/MainMenuMain/AuthorsLight", true);
    Show("Root/MainMenuMain/AuthorsCommon", false);
    menu->PlayHover("Anim\\MainMenu\\Authors\\authors", Point2DF(510, 490));
}

void AuthorsEventListener::MouseLeft()
{
    Show("Root/MainMenuMain/AuthorsLight", false);
    Show("Root/MainMenuMain/AuthorsCommon", true);
    menu->ReverseHover();
}

// The slider animation is played and reversed apart from the hover one, so neither call here
// disturbs an item's hover.
void MusicEventListener::MouseEntered() { menu->PlaySlider("Anim\\MainMenu\\Music\\music", Point2DF(770, 370)); }

void MusicEventListener::MouseLeft() { menu->ReverseSlider(); }

void VolumeEventListener::MouseEntered() { menu->PlaySlider("Anim\\MainMenu\\Volume\\volume", Point2DF(670, 360)); }

void VolumeEventListener::MouseLeft() { menu->ReverseSlider(); }
