#pragma once

#include <functional>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/graphics/AnimPlayer.h"
#include "game/app/GameState.h"

namespace CEGUI {
class EventArgs;
class Window;
}  // namespace CEGUI

class Game;
class Texture;
class Thing;
class StatusBarLevel;

// The head-up bar of the playing screen: the hero's backpack in five slots
// with two arrows, the time left, points and tricks, the action text, the
// menu button, the mini-map switch, and the pictures drawn into the layer
// "GuiThird" (anger circle, portrait, darts, coils, the neighbour's thought
// bubble) with the anger lamp. Resting the mouse on a filled slot shows the
// thing's information after a moment.
//
// Its windows come from the layout "MainMenu.layout"; a window the layout
// lacks is skipped. Without a level, a hero or a neighbour the bar draws
// and handles what it still can.
class StatusBar
{
public:
    // How long the mouse rests on a filled slot before the pop-up shows.
    static constexpr double PopUpDelay = 0.3;

    // What the bar calls outside the level: the message window's reset and
    // hide, and the in-game menu that Esc and the menu button ask for (no
    // request while it gives null). Unset ones do nothing.
    struct Links
    {
        std::function<void()> resetInfoWindow;
        std::function<void()> hideInfoWindow;
        std::function<GameState<Game>*()> gameMenu;
    };

    static StatusBar& GI();

    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    // Once, after the layout is loaded: finds the windows and connects the
    // buttons; the bar and the pop-up start hidden. Calling it again
    // connects the windows of the current GUI afresh.
    void Init();
    void SetLinks(Links links);
    // The level read from now on; null for none.
    void SetLevel(StatusBarLevel* level);

    // At every level entry: visible, mini map shown, pop-up hidden, coils
    // rewound, lamp dark.
    void Reset();
    // Every frame of play.
    void Update(double dt);
    // Every frame of play, into the layer "GuiThird"; nothing while hidden.
    void Draw();
    // The level is left: also lets go of the level's things and of the
    // coils' animations and the pictures until the next reset.
    void Hide();
    // The in-game menu opens over the level; Show when it closes.
    void HideForMenu();
    void Show();

    bool IsMiniMapShown() const { return miniMapShown; }
    // The pop-up with the text (or the default text when it is empty), its
    // bottom-left corner near the slot at position.
    void ShowThingInfo(const QFString& text, const Point2DF& position);

    // For the tests and the level's drawing.
    double GetLampBrightness() const { return lampBrightness; }
    bool IsLampPulsing() const { return lampPulsing; }
    const AnimPlayer& GetCoil(int i) const { return coils[i]; }
    Thing* GetHoveredThing() const { return hoveredThing; }

private:
    StatusBar() = default;
    ~StatusBar() = default;

    void RequestGameMenu();
    void SetWindowText(const char* name, const QFString& text);
    void TurnCoils(int direction0);

    bool OnSlotClicked(int slot);
    bool OnSlotEntered(int slot);
    bool OnSlotLeft(const CEGUI::EventArgs&);
    bool OnLeftArrow(const CEGUI::EventArgs&);
    bool OnRightArrow(const CEGUI::EventArgs&);
    bool OnGameMenu(const CEGUI::EventArgs&);
    bool OnShowMiniMap(const CEGUI::EventArgs&);
    bool OnHideMiniMap(const CEGUI::EventArgs&);

    Thing* hoveredThing = nullptr;
    Point2DF hoveredPosition;
    double popUpDelay = PopUpDelay;
    double popUpTimer = 0;
    CEGUI::Window* bar = nullptr;
    CEGUI::Window* popUp = nullptr;
    CEGUI::Window* lamp = nullptr;
    double lampBrightness = 0;
    double lampTime = 0;
    bool lampPulsing = false;
    AnimPlayer coils[2];
    CEGUI::Window* miniMap = nullptr;
    CEGUI::Window* showButton = nullptr;
    CEGUI::Window* hideButton = nullptr;
    bool miniMapShown = false;

    // What the bar's texts were last made from.
    struct Shown
    {
        int seconds = 0, points = 0, complete = 0, done = 0, total = 0;
        QFString action;
        bool valid = false;
    };
    Shown shown;

    StatusBarLevel* level = nullptr;
    Links links;
    // The pictures of group "GameInterface", fetched at every reset.
    Texture* circle = nullptr;
    Texture* dart = nullptr;
    Texture* portraits[2] = {nullptr, nullptr};
};
