/*
 * Keeps the playing screen's bar in step with the level. Init finds the layout's windows and
 * connects their events, Reset prepares a level entry, and during play Update turns the level's
 * state into texts, pop-up and lamp brightness while Draw puts the pictures into the layer.
 * Entering a slot only records the thing and its place; Update does the waiting and opens the
 * pop-up. Several window pointers are kept from Init, so Init has to come before Reset, and again
 * once the GUI has been rebuilt. Hide drops the pictures that Reset loads, while HideForMenu and
 * Show keep them across the in-game menu.
 */
#include "game/hud/StatusBar.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/graphics/Transform.h"
#include "engine/gui/GuiSetup.h"
#include "engine/kernel/Log.h"
#include "engine/media/SoundFiles.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/KeyboardState.h"
#include "game/characters/Man.h"
#include "game/hud/StatusBarLevel.h"
#include "game/world/Backpack.h"
#include "game/world/LevelNumbers.h"
#include "game/world/Thing.h"

namespace {

// These are full window names. Init appends to BarWindow for the slots, which gives
// Root/StatusBar/Slot0, Root/StatusBar/Slot1 and so on.
const char* const BarWindow = "Root/StatusBar";
const char* const LampWindow = "Root/StatusBar/Lamp";
const char* const PopUpWindow = "Root/StatusbarThingInfoWindow";
const char* const PopUpText = "Root/StatusbarThingInfoWindow/Text";
const char* const TimeWindow = "Root/StatusBar/Time";
const char* const PointsWindow = "Root/StatusBar/NumTricksToTheEnd";
const char* const TricksWindow = "Root/StatusBar/NumTricks";
const char* const ActionWindow = "Root/StatusBar/ActionString";

const char* const InterfaceGroup = "GameInterface";
const char* const CircleTexture = "Image\\StatusBar\\circle";
const char* const DartTexture = "Image\\StatusBar\\dart";
const char* const CoilAnimations[2] = {"Anim\\StatusBar\\Coil0\\Coil0", "Anim\\StatusBar\\Coil1\\Coil1"};
// The descriptions of the bar's animations (coils, thought bubbles).
const char* const AnimationDescriptions = "statusbar_resourse_description";

// "Дорник забыл написать информацию о этой вещи" in code page 1251.
const char* const NoThingInfo =
    "\xC4\xEE\xF0\xED\xE8\xEA \xE7\xE0\xE1\xFB\xEB \xED\xE0\xEF\xE8\xF1\xE0\xF2\xFC "
    "\xE8\xED\xF4\xEE\xF0\xEC\xE0\xF6\xE8\xFE \xEE \xFD\xF2\xEE\xE9 \xE2\xE5\xF9\xE8";

constexpr int EscapeKey = 0x1B;
// Sizes DartPositions and also caps the loop in Draw, so no index runs past the array. A higher
// value needs as many new positions in the table.
constexpr int MaxDarts = 9;
const Point2DF DartPositions[MaxDarts] = {
    {174, 685}, {104, 640}, {50, 620}, {30, 635}, {60, 700}, {180, 720}, {120, 590}, {174, 640}, {145, 650},
};
const Point2DF CoilPositions[2] = {{222, 650}, {698, 650}};
// The centre of the circle, which Draw anchors with CENTER; the portrait and the darts are placed
// by their top-left corner instead.
const Point2DF CirclePosition(118, 668);
const Point2DF PortraitPosition(30, 650);
const Point2DF ThinkPosition(7, 550);

// The window of that full name below the GUI sheet, or null.
CEGUI::Window* FindWindow(const char* name) { return FindNamedWindow(name); }

void SetVisible(CEGUI::Window* window, bool visible)
{
    if (window)
        window->setVisible(visible);
}

// The connections made by Init, cut when Init runs again.
std::vector<CEGUI::Event::Connection>& Connections()
{
    // A function's static is made on first use, so the list exists whenever Init first asks for
    // it.
    static std::vector<CEGUI::Event::Connection> connections;
    return connections;
}

template <class Handler>
void Subscribe(const char* name, const CEGUI::String& event, Handler handler)
{
    CEGUI::Window* window = FindWindow(name);
    if (!window)
    {
        LogError(QFString("StatusBar: no window ") + name);
        return;
    }
    // The connection is kept because a subscription outlasts the handle given back; without it a
    // second Init could not cut the old handler.
    Connections().push_back(window->subscribeEvent(event, CEGUI::Event::Subscriber(handler)));
}

Texture* LoadPicture(const QFString& name) { return TextureLoader::GI().LoadToGroup(name, InterfaceGroup); }

}  // namespace

StatusBar& StatusBar::GI()
{
    static StatusBar statusBar;
    return statusBar;
}

void StatusBar::Init()
{
    // The windows found below may be new ones with the layout's own texts, so the next Update with
    // a level has to write all four texts again.
    shown.valid = false;
    // On windows that are still there, a second set of handlers beside the first would answer each
    // click twice, for instance scrolling the backpack by two steps.
    for (CEGUI::Event::Connection& connection : Connections())
        connection->disconnect();
    Connections().clear();

    lamp = FindWindow(LampWindow);
    bar = FindWindow(BarWindow);
    SetVisible(bar, false);

    for (int i = 0; i < Backpack::SlotCount; ++i)
    {
        QFString slot = QFString(BarWindow) + "/Slot" + i;
        // The slot number is captured by value, since the handler runs long after the loop
        // variable is gone. Capturing this works because GI holds the one instance in a static.
        Subscribe(slot.c_str(), CEGUI::PushButton::EventClicked,
                  [this, i](const CEGUI::EventArgs&) { return OnSlotClicked(i); });
        Subscribe(slot.c_str(), CEGUI::Window::EventMouseEntersSurface,
                  [this, i](const CEGUI::EventArgs&) { return OnSlotEntered(i); });
        Subscribe(slot.c_str(), CEGUI::Window::EventMouseLeavesSurface,
                  [this](const CEGUI::EventArgs& args) { return OnSlotLeft(args); });
    }
    Subscribe("Root/StatusBar/LeftArrow", CEGUI::PushButton::EventClicked,
              [this](const CEGUI::EventArgs& args) { return OnLeftArrow(args); });
    Subscribe("Root/StatusBar/RightArrow", CEGUI::PushButton::EventClicked,
              [this](const CEGUI::EventArgs& args) { return OnRightArrow(args); });
    Subscribe("Root/StatusBar/GameMenu", CEGUI::PushButton::EventClicked,
              [this](const CEGUI::EventArgs& args) { return OnGameMenu(args); });

    showButton = FindWindow(GameNames::ShowMiniMap);
    hideButton = FindWindow(GameNames::MiniMapHide);
    miniMap = FindWindow(GameNames::MiniMap);
    Subscribe(GameNames::ShowMiniMap, CEGUI::PushButton::EventClicked,
              [this](const CEGUI::EventArgs& args) { return OnShowMiniMap(args); });
    Subscribe(GameNames::MiniMapHide, CEGUI::PushButton::EventClicked,
              [this](const CEGUI::EventArgs& args) { return OnHideMiniMap(args); });

    popUp = FindWindow(PopUpWindow);
    SetVisible(popUp, false);

    // The names asked for in every season (the coils, the thought bubbles,
    // the backpack's animations and the characters' mini-map markers) are
    // described here, outside the seasons' lists, so that a season with
    // lists of its own still finds them. A missing list leaves them to the
    // loaders' fallback.
    try
    {
        LoadResourceDescriptions(AnimationDescriptions);
    }
    catch (const QFString& e)
    {
        LogError("StatusBar: " + e);
    }
}

void StatusBar::SetLinks(Links newLinks) { links = std::move(newLinks); }

void StatusBar::SetLevel(StatusBarLevel* newLevel) { level = newLevel; }

void StatusBar::Reset()
{
    // Reset and the two mini-map handlers keep one rule: the show button is visible exactly while
    // the mini map is not, and miniMapShown tells which.
    miniMapShown = true;
    SetVisible(showButton, false);
    SetVisible(miniMap, true);

    if (links.resetInfoWindow)
        links.resetInfoWindow();

    SetVisible(popUp, false);
    hoveredThing = nullptr;
    popUpTimer = 0;
    shown.valid = false;

    SetVisible(bar, true);

    // Gives the coils their animations back after Hide has set their objects to null.
    for (int i = 0; i < 2; ++i)
        coils[i].SetAnimation(CoilAnimations[i], GameNames::Game);

    lampBrightness = 0;
    lampPulsing = false;
    lampTime = 0;

    circle = LoadPicture(CircleTexture);
    dart = LoadPicture(DartTexture);
    // The files count from 1 and the array from 0: munto_int_1 goes to portraits[0], munto_int_2
    // to portraits[1].
    for (int n = 1; n <= 2; ++n)
        portraits[n - 1] = LoadPicture(QFString("Image\\StatusBar\\munto_int_") + n);
}

void StatusBar::Update(double dt)
{
    if (level)
    {
        // A time-out leaves a moment of negative time before the level
        // clamps it: it shows as 00:00.
        const int t = std::max(0, static_cast<int>(level->GetTimeLeft()));
        const int m = t / 60, s = t % 60;
        // Made again only when what they show changes.
        const Shown now{t, level->GetPoints(), level->GetLevelComplitePoints(), level->GetNumTricksDone(),
                        level->GetNumTricksTotal(), level->GetActionString(), true};
        // The empty string in front turns each number into appended text; without it the digits
        // would be added up. 754 seconds give m = 12 and s = 34, so "12:34"; 65 seconds give
        // "01:05". From 100 minutes on, m / 10 has two digits and the text grows to "100:00".
        if (!shown.valid || now.seconds != shown.seconds)
            SetWindowText(TimeWindow, QFString() + m / 10 + m % 10 + ":" + s / 10 + s % 10);
        if (!shown.valid || now.points != shown.points || now.complete != shown.complete)
            SetWindowText(PointsWindow, QFString() + now.points + "/" + now.complete);
        if (!shown.valid || now.done != shown.done || now.total != shown.total)
            SetWindowText(TricksWindow, QFString() + now.done + "/" + now.total);
        if (!shown.valid || !(now.action == shown.action))
            SetWindowText(ActionWindow, now.action);
        shown = now;
    }

    // Comes after the texts, so they are current, but ends the frame here: while Esc is down the
    // pop-up timer, the lamp and the coils stand still.
    if (KeyboardState::GI().IsPressed(EscapeKey))
    {
        RequestGameMenu();
        return;
    }

    if (hoveredThing)
    {
        // The timer runs only over a filled slot. With frames of 0.125 s it reaches 0.375 on the
        // third and passes the delay of 0.3. The visibility test keeps the text and position from
        // being set again on later frames.
        popUpTimer += dt;
        if (popUpTimer > popUpDelay && popUp && !popUp->isVisible())
            ShowThingInfo(hoveredThing->GetInfo(), hoveredPosition);
    }
    else
        SetVisible(popUp, false);

    // The factor makes the lamp pulse before the anger is full: v passes 1 at an anger of about
    // 0.59. Without a level the lamp goes by an anger of 0.
    const double v = (level ? level->GetAnger() : 0.0) * 1.7;
    if (v > 1 || lampPulsing)
    {
        // A pulse that has begun goes on after v falls to 1 or below, until the brightness is back
        // above 0.9, so the lamp does not stop in a dark phase. While v stays above 1 the flag is
        // simply set again on the next frame.
        lampPulsing = true;
        // The cosine is moved from -1..1 to 0..1, and a pulse starts at full brightness because
        // lampTime is 0. The angle grows by v * 10 each second, so more anger pulses faster: at v
        // = 1.7 one round takes about 0.37 s.
        lampBrightness = (std::cos(v * 4 * (lampTime * 2.5)) + 1) * 0.5;
        if (lampBrightness > 0.9)
            lampPulsing = false;
        lampTime += dt;
    }
    else
    {
        // Below the threshold the lamp glows steadily, an anger of 0.5 giving 0.85. Setting the
        // time to 0 lets the next pulse start from its bright end.
        lampBrightness = v;
        lampPulsing = false;
        lampTime = 0;
    }

    for (AnimPlayer& coil : coils)
        coil.Update(dt);
}

void StatusBar::ShowThingInfo(const QFString& text, const Point2DF& position)
{
    if (!popUp)
        return;
    // Only the pixel part of the height is read. For a slot at (300, 600) and a height of 150 the
    // window's corner goes to (340, 470), so its lower edge lies at 620, 20 below the slot's
    // point.
    const float h = popUp->getHeight().d_offset;
    const Point2DF p = position - Point2DF(0, h) + Point2DF(40, 20);
    popUp->setVisible(true);
    SetWindowText(PopUpText, text.IsEmpty() ? QFString(NoThingInfo) : text);
    popUp->setPosition(CEGUI::UVector2(CEGUI::UDim(0, p.x), CEGUI::UDim(0, p.y)));
}

void StatusBar::Draw()
{
    // The window's visibility is the bar's only shown or hidden state, so Hide and HideForMenu
    // stop the drawing without a flag of their own.
    if (!bar || !bar->isVisible())
        return;
    GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer("GuiThird");
    if (!layer)
        return;

    Backpack* backpack = level ? level->GetBackpack() : nullptr;
    if (backpack)
        backpack->Draw(*layer);

    for (int i = 0; i < 2; ++i)
        layer->DrawAnimPlayer(&coils[i], CoilPositions[i], ANCHER_NONE);

    // Season 0 or less takes the first portrait, and any later season the second.
    const int n = LevelNumbers::GI().GetSeason() > 0 ? 2 : 1;

    if (circle)
    {
        // The anger is the scale itself: at 0.5 the circle has half its size, and at 0 it
        // vanishes.
        const float a = level ? level->GetAnger() : 0.0f;
        Transform scale;
        scale.Scale(Point2DF(a, a));
        CommonImage image(circle);
        layer->DrawImage(&image, CirclePosition, CENTER, 0, scale);
    }
    if (Texture* portrait = portraits[n - 1])
    {
        CommonImage image(portrait);
        layer->DrawImage(&image, PortraitPosition, TOP_LEFT, 0);
    }
    if (dart && level)
    {
        CommonImage image(dart);
        // One dart for each trick done, up to the places there are: 4 tricks draw 4 darts, 12
        // tricks draw 9.
        const int d = std::min(level->GetNumTricksDone(), MaxDarts);
        for (int i = 0; i < d; ++i)
            layer->DrawImage(&image, DartPositions[i], TOP_LEFT, 0);
    }
    if (Man* enemy = level ? level->GetManEnemy() : nullptr)
        layer->DrawAnimPlayer(&enemy->GetThinkPlayer(), ThinkPosition, ANCHER_NONE);

    if (lamp)
        lamp->setAlpha(static_cast<float>(lampBrightness));
}

void StatusBar::Hide()
{
    if (links.hideInfoWindow)
        links.hideInfoWindow();
    SetVisible(bar, false);
    SetVisible(popUp, false);
    // The level's things, and any resources, may go before the next entry,
    // which sets everything again.
    hoveredThing = nullptr;
    popUpTimer = 0;
    for (AnimPlayer& coil : coils)
        coil.SetObject(nullptr);
    // Draw tests each picture for null, so none is drawn until Reset loads them again.
    circle = dart = portraits[0] = portraits[1] = nullptr;
}

// Unlike Hide, this leaves the coils' animations and the pictures in place, so that Show can bring
// the bar back without a Reset.
void StatusBar::HideForMenu()
{
    if (links.hideInfoWindow)
        links.hideInfoWindow();
    SetVisible(popUp, false);
    hoveredThing = nullptr;
    SetVisible(bar, false);
}

void StatusBar::Show()
{
    if (links.resetInfoWindow)
        links.resetInfoWindow();
    SetVisible(bar, true);
}

void StatusBar::RequestGameMenu()
{
    // The link is asked at each request, so it may give a menu at one time and null at another.
    // Esc and the menu button both come through here.
    GameState<Game>* menu = links.gameMenu ? links.gameMenu() : nullptr;
    if (menu)
        Game::GI().RequestPushState(menu);
}

void StatusBar::SetWindowText(const char* name, const QFString& text)
{
    // Looked up by name at each call, so no pointer to a text window is held between frames.
    CEGUI::Window* window = FindWindow(name);
    if (!window)
        return;
    // A text set again lays the window out and draws it anew even when it
    // is the same; the bar's texts are set every frame and seldom change.
    const CEGUI::String converted = ToCeGuiString(text);
    if (window->getText() != converted)
        window->setText(converted);
}

// The two coils turn against each other: +1 gives the left arrow's +1 and -1, and -1 from the
// right arrow swaps them.
void StatusBar::TurnCoils(int direction0)
{
    coils[0].SetDirection(direction0);
    coils[0].Restart();
    coils[1].SetDirection(-direction0);
    coils[1].Restart();
}

bool StatusBar::OnSlotClicked(int slot)
{
    if (Backpack* backpack = level ? level->GetBackpack() : nullptr)
        backpack->SelectSlot(slot);
    // True tells CEGUI that the event has been handled, here even when there was no backpack to
    // select from.
    return true;
}

bool StatusBar::OnSlotEntered(int slot)
{
    Backpack* backpack = level ? level->GetBackpack() : nullptr;
    // No other code in this class sets hoveredPosition, so the place of the pop-up comes from this
    // call. A null thing keeps the pop-up closed.
    hoveredThing = backpack ? backpack->GetSlotThing(slot, hoveredPosition) : nullptr;
    return true;
}

bool StatusBar::OnSlotLeft(const CEGUI::EventArgs&)
{
    hoveredThing = nullptr;
    // Each stay on a slot has to wait the full delay anew.
    popUpTimer = 0;
    SetVisible(popUp, false);
    return true;
}

bool StatusBar::OnLeftArrow(const CEGUI::EventArgs&)
{
    SoundFiles::PlayClick();
    if (Backpack* backpack = level ? level->GetBackpack() : nullptr)
        backpack->ScrollLeft();
    // The coils turn even when there is no backpack to scroll.
    TurnCoils(+1);
    return true;
}

bool StatusBar::OnRightArrow(const CEGUI::EventArgs&)
{
    SoundFiles::PlayClick();
    if (Backpack* backpack = level ? level->GetBackpack() : nullptr)
        backpack->ScrollRight();
    TurnCoils(-1);
    return true;
}

bool StatusBar::OnGameMenu(const CEGUI::EventArgs&)
{
    RequestGameMenu();
    return true;
}

bool StatusBar::OnShowMiniMap(const CEGUI::EventArgs&)
{
    miniMapShown = true;
    SetVisible(showButton, false);
    SetVisible(miniMap, true);
    return true;
}

bool StatusBar::OnHideMiniMap(const CEGUI::EventArgs&)
{
    miniMapShown = false;
    SetVisible(showButton, true);
    SetVisible(miniMap, false);
    return true;
}
