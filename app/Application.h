#pragma once

#include "engine/core/Singleton.h"
#include "engine/kernel/IApplication.h"

// The game as the kernel drives it: Init once to set up everything the game
// needs before the first frame, then Update and Draw every frame. It wires
// the engine's services to the Game's state machine, polls the keyboard and
// draws the frame-rate and version texts and the hidden pictures. It has no
// state of its own.
class Application : public IApplication, public SimpleSingleton<Application>
{
public:
    // The GUI, the layers "Game" (0), "MiniMap" (1) and "GuiThird" (9), the
    // cursor's descriptions, the start level from "bag.xml", the Game and
    // its balance settings, the global string table "Game" from "strings",
    // the group "StatusBar", the sound, every screen's windows and links,
    // and then the start sequence of movies. A failure ends the start
    // through the kernel's crash guard.
    void Init() override;
    // The hidden time-scale keys when the settings allow them, the keyboard,
    // the GUI's mouse, then the game.
    void Update(double dt) override;
    // The game's top state, the GUI, the frame-rate and version texts when
    // the settings ask for them, and the hidden pictures.
    void Draw(GraphicsLayerManager* layers) override;
    // Deactivated: the sounds stop and the music is muted; reactivated: both
    // come back.
    void OnPause(bool paused) override;

    // Ends the main loop after this frame.
    void Quit();

    // Ctrl with NumPad1 to NumPad7 sets the timer's speed; it stays until
    // changed again.
    static void UpdateTimeScaleKeys();
    // The hidden picture held with F1 and F8, drawn into "GuiThird" at its
    // centre for as long as the keys are held.
    static void DrawHiddenImages();
};
