#pragma once

#include <CEGUI/Event.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/AnimPlayer.h"
#include "game/app/GameState.h"
#include "screens/states/AlphaPulse.h"
#include "screens/states/MagicRegistry.h"

namespace CEGUI {
class Window;
}

class Game;
class GraphicsLayer;

// The main menu: the way to the level choice (the note pad), the credits
// movie, quitting, and the three settings, each a scroll bar read every
// frame: music volume, sound volume and mouse sensitivity, kept in
// "GameSettings.xml" and saved whenever the menu is left. The cursor over an
// item lights it, plays its animation over the menu and, over a setting,
// pulses the thumbs of its scroll bars.
//
// Its one-time Init also loads the layout that holds every screen's windows,
// makes the interface resource groups and preloads the music.
class StateMainMenuMain : public GameState<Game>, public SimpleSingleton<StateMainMenuMain>
{
public:
    // Scroll positions from this one up are the far end of a bar.
    static constexpr float SliderEnd = 0.85f;

    // The screens this one leads to that are set from outside.
    struct Links
    {
        // The movie screen set to play the movie and then go to next; the
        // state to change to. Unset, the credits button does nothing but
        // log.
        std::function<GameState<Game>*(const QFString& movie, GameState<Game>* next)> intro;
    };
    // What ends the program's main loop (the application's quit). Unset,
    // the quit button only leaves the menu.
    void SetQuit(std::function<void()> quitProgram) { quit = std::move(quitProgram); }

    StateMainMenuMain();
    ~StateMainMenuMain() override;
    StateMainMenuMain(const StateMainMenuMain&) = delete;
    StateMainMenuMain& operator=(const StateMainMenuMain&) = delete;

    // Once, after the GUI is set up and before every other screen's Init:
    // the hover registry, the music, the layout under the GUI sheet, the
    // buttons, the groups "MainInterface" and "GameInterface", the settings.
    // Calling it again connects the windows of the current GUI afresh.
    void Init();
    void SetLinks(Links links);

    // The settings document into the scroll bars, the sound manager and the
    // mouse.
    void LoadSettings();
    // The mouse sensitivity setting: as stored until the player moves its
    // bar, and kept (shown and saved) also while the mouse in use takes
    // none; every mouse that takes one gets it.
    float GetMouseSensitivity() const { return mouseSensitivity; }

    // Applies the scroll bars to the volumes, the mouse and the lamps.
    void Update(double dt) override;
    // The hover animations into the layer "GuiThird"; the given layer is not
    // used.
    void Draw(GraphicsLayer* layer) override;
    // Saves the settings.
    void Exit() override;
    void Enter() override;

    // Volume 1 at position 0 down to 0 at the far end.
    static float VolumeFromSlider(float position);
    // Sensitivity 2 at position 0 down to 0.5 at the far end.
    static float SensitivityFromSlider(float position);
    static float SliderFromVolume(float volume);
    static float SliderFromSensitivity(float sensitivity);

    // The hover effects the listeners play: the item animation of group
    // "MainInterface" forward once, its last frame kept, drawn at the
    // position; reversing plays it back to its first frame, where it goes.
    void PlayHover(const QFString& animation, const Point2DF& position);
    void ReverseHover();
    void PlaySlider(const QFString& animation, const Point2DF& position);
    void ReverseSlider();
    // Pulse 1 (index 0) and pulse 2 (index 1).
    AlphaPulse& GetPulse(int index) { return pulses[index]; }

    const AnimPlayer& GetHoverPlayer() const { return hoverPlayer; }
    const AnimPlayer& GetSliderPlayer() const { return sliderPlayer; }
    const Point2DF& GetHoverPosition() const { return hoverPosition; }
    const Point2DF& GetSliderPosition() const { return sliderPosition; }
    const MagicRegistry& GetRegistry() const { return registry; }

private:
    void OnCredits();
    void OnQuit();
    void SaveSettings();
    // The setting to the cursor's mouse.
    void ApplyMouseSensitivity() const;

    AnimPlayer hoverPlayer;
    AnimPlayer sliderPlayer;
    Point2DF hoverPosition{0, 0};
    Point2DF sliderPosition{0, 0};
    CEGUI::Window* window = nullptr;

    float mouseSensitivity = 1.0f;
    // The sensitivity bar's position when the setting was last given to it
    // or taken from it; none without the bar.
    std::optional<float> mouseBarPosition;

    MagicRegistry registry;
    AlphaPulse pulses[2];
    Links links;
    std::function<void()> quit;
    // The connections made by Init, cut when Init runs again.
    std::vector<CEGUI::Event::Connection> connections;
};
