#pragma once

// Plays the running level as a person at the mouse would: it looks where the
// things and doors are drawn, scrolls the view by resting the cursor on the
// screen's edge, moves the mouse there and clicks, and waits while the hero
// walks. Every input goes through the stand-in system mouse (MouseFeed) and
// the full-screen mouse device, and every frame is the one the kernel and
// the application run: mouse, cursor, keys, the GUI's mouse, the game's
// states. Nothing here calls into the level; it only reads what a player
// sees.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/input/MouseDevice.h"
#include "game/app/Game.h"
#include "game/app/KeyboardState.h"
#include "game/characters/Man.h"
#include "game/world/Backpack.h"
#include "game/world/Door.h"
#include "game/world/DoorsManager.h"
#include "game/world/Level.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/input/MouseFeed.h"
#include "platform/window/WinApi.h"

namespace playthrough {

class PlayerDriver
{
public:
    // The frame time of every step.
    static constexpr double Dt = 0.04;
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;
    // Cursor positions below this line are the status bar's.
    static constexpr float BarLine = 630;

    // The mouse device reads the feed on that window; the cursor adds up its
    // motion inside the screen, as with the full-screen mouse.
    explicit PlayerDriver(HWND window)
    {
        device.Init(GetModuleHandle(nullptr), window);
        Cursor::GI().Init(&device, Rect2D(0, 0, ScreenWidth, ScreenHeight), false);
        Frame();
    }
    ~PlayerDriver() { Cursor::GI().Init(nullptr, Rect2D(0, 0, ScreenWidth, ScreenHeight), true); }
    PlayerDriver(const PlayerDriver&) = delete;
    PlayerDriver& operator=(const PlayerDriver&) = delete;

    // Called after every frame (the tests' observers).
    std::function<void()> onFrame;

    // ---- The mouse ----

    void Frame()
    {
        device.Update(Dt);
        Cursor::GI().Update(Dt);
        KeyboardState::GI().Update();
        InjectGuiMouse();
        Game::GI().Update(Dt);
        ++frames;
        if (onFrame)
            onFrame();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    // Frames until the test holds (true) or the seconds run out (false).
    bool WaitFor(const std::function<bool()>& test, double seconds)
    {
        for (int i = 0; i * Dt < seconds; ++i)
        {
            if (test())
                return true;
            Frame();
        }
        return test();
    }

    // Moves the mouse so that the cursor comes to that screen point; one
    // frame.
    void MoveTo(const Point2DF& screen)
    {
        const Point2DF at = Cursor::GI().GetPosition();
        feed.Move(static_cast<LONG>(screen.x - at.x), static_cast<LONG>(screen.y - at.y));
        Frame();
    }

    // Moves there, presses for one frame, lets go for one frame.
    void Click(const Point2DF& screen, int button = 0)
    {
        MoveTo(screen);
        feed.SetButton(button, true);
        Frame();
        feed.SetButton(button, false);
        Frame();
    }

    // ---- Looking ----

    Level& TheLevel() const { return Level::GI(); }
    Man& Hero() const { return *Level::GI().GetMan(); }

    // The view scrolled, by the cursor resting on the left or right edge,
    // until the level's x lies inside the middle of the screen or the view
    // goes no further.
    void ScrollToShow(float levelX)
    {
        // A frame first: the view the player sees is the one an update
        // left (the entry's view is only kept inside the background then).
        Frame();
        const float margin = 200;
        for (int i = 0; i < 400 && levelX - TheLevel().camera.x < margin; ++i)
        {
            const float before = TheLevel().camera.x;
            MoveTo(Point2DF(0, 300));
            if (TheLevel().camera.x == before && i > 0)
                break;
        }
        for (int i = 0; i < 400 && levelX - TheLevel().camera.x > ScreenWidth - margin; ++i)
        {
            const float before = TheLevel().camera.x;
            MoveTo(Point2DF(ScreenWidth - 1, 300));
            if (TheLevel().camera.x == before && i > 0)
                break;
        }
    }

    // A screen point over what the test picks, among the points of the view
    // above the bar whose room is open: the one nearest the middle of them.
    // False when the view shows none.
    bool Aim(const std::function<bool(const Point2DF& levelPoint)>& picks, Point2DF& screen) const
    {
        std::vector<Point2DF> hits;
        for (float y = 2; y < BarLine; y += 4)
            for (float x = 2; x < ScreenWidth - 2; x += 4)
            {
                const Point2DF w = Point2DF(x, y) + TheLevel().camera;
                Location* room = LocationManager::GI().GetLocationAtPoint(w);
                if (room && !room->IsOpen())
                    continue;
                if (picks(w))
                    hits.push_back(Point2DF(x, y));
            }
        if (hits.empty())
            return false;
        Point2DF middle;
        for (const Point2DF& p : hits)
            middle += p;
        middle = middle * (1.0f / hits.size());
        screen = hits.front();
        for (const Point2DF& p : hits)
            if (Distance(p, middle) < Distance(screen, middle))
                screen = p;
        return true;
    }

    // Where the thing is drawn on the screen, the view scrolled to it.
    bool AimAtThing(const std::string& name, Point2DF& screen)
    {
        Thing* thing = ThingsManager::GI().GetThings().Find(name);
        if (!thing)
            return false;
        ScrollToShow(thing->position.ToScreen().x);
        return Aim([thing](const Point2DF& w) { return ThingsManager::GI().GetThingAtPoint(w) == thing; }, screen);
    }

    // Where the door is drawn on the screen, the view scrolled to it.
    bool AimAtDoor(const std::string& name, Point2DF& screen)
    {
        Door* door = DoorsManager::GI().GetRegistry().Find(name);
        if (!door)
            return false;
        ScrollToShow(door->position.ToScreen().x);
        return Aim(
            [door](const Point2DF& w) {
                return !ThingsManager::GI().GetThingAtPoint(w) && DoorsManager::GI().GetDoorAtPoint(w) == door;
            },
            screen);
    }

    // The hero has nothing left to do: standing, no other state waiting.
    bool HeroIdle() const
    {
        Man* man = Level::GI().GetMan();
        return man && man->GetStateName() == "Stand" && !man->GetRequestedState();
    }

    // ---- The player's moves; each waits for the hero and answers whether
    // it came off ----

    // Clicks on the floor of the room at that x (the room's own
    // coordinates) and waits until he stands there.
    bool WalkTo(const std::string& room, float x, double seconds = 30)
    {
        Location* location = LocationManager::GI().Get(room);
        if (!location)
            return false;
        const float levelX = location->GetAnchorPos().x + x;
        ScrollToShow(levelX);
        Point2DF screen;
        const bool seen = Aim(
            [&](const Point2DF& w) {
                return std::abs(w.x - levelX) < 3 && LocationManager::GI().GetLocationAtPoint(w) == location &&
                       location->IsOnFloor(w) && !ThingsManager::GI().GetThingAtPoint(w) &&
                       !DoorsManager::GI().GetDoorAtPoint(w);
            },
            screen);
        if (!seen)
            return false;
        Click(screen);
        return WaitUntilIdle(seconds) && Hero().position.location == room &&
               std::abs(Hero().position.x - x) < 20;
    }

    // Clicks on a thing to take with empty hands; waits until it is in the
    // backpack.
    bool Take(const std::string& thing, double seconds = 30)
    {
        EmptyHands();
        Point2DF screen;
        if (!AimAtThing(thing, screen))
            return false;
        Click(screen);
        return WaitFor([&] { return Hero().GetBackpack().Find(thing) == 1; }, seconds) && WaitUntilIdle(seconds);
    }

    // Clicks on a thing to look at with empty hands; waits until the hero
    // stands by it with its information shown.
    bool LookAt(const std::string& thing, double seconds = 30)
    {
        EmptyHands();
        Point2DF screen;
        if (!AimAtThing(thing, screen))
            return false;
        Click(screen);
        return WaitFor([&] { return TheLevel().thingInfoShown; }, seconds) && WaitUntilIdle(seconds);
    }

    // Chooses the carried thing in its backpack slot and clicks on the
    // target with it; waits until the hero has used it up and stands again.
    bool UseOn(const std::string& carried, const std::string& target, double seconds = 30)
    {
        if (!Choose(carried))
            return false;
        Point2DF screen;
        if (!AimAtThing(target, screen))
            return false;
        Click(screen);
        return WaitFor([&] { return Hero().GetBackpack().Find(carried) == 0; }, seconds) && WaitUntilIdle(seconds);
    }

    // Clicks on the door and waits until the hero stands in the room it
    // leads to.
    bool GoThrough(const std::string& doorName, double seconds = 30)
    {
        Door* door = DoorsManager::GI().GetRegistry().Find(doorName);
        Point2DF screen;
        if (!door || !AimAtDoor(doorName, screen))
            return false;
        const QFString to = door->GetToLocation();
        Click(screen);
        return WaitFor([&] { return Hero().position.location == to && HeroIdle(); }, seconds);
    }

    // The mouse rests in the middle of the view for that long.
    void Wait(double seconds)
    {
        MoveTo(Point2DF(ScreenWidth / 2, 300));
        Frames(static_cast<int>(seconds / Dt) - 1);
    }

    bool WaitUntilIdle(double seconds)
    {
        Frame();
        return WaitFor([&] { return HeroIdle(); }, seconds);
    }

    // Picks the carried thing by a click on its backpack slot.
    bool Choose(const std::string& carried)
    {
        Backpack& backpack = Hero().GetBackpack();
        if (backpack.GetChosenThingName() == carried)
            return true;
        for (int slot = 0; slot < Backpack::SlotCount; ++slot)
        {
            Point2DF unused;
            Thing* thing = backpack.GetSlotThing(slot, unused);
            if (!thing || thing->GetName() != carried)
                continue;
            const QFString window = "Root/StatusBar/Slot" + std::to_string(slot);
            Click(GetWindowDrawPosition(window) + GetWindowDimention(window) * 0.5f);
            return backpack.GetChosenThingName() == carried;
        }
        return false;
    }

    // A right click above the bar drops the chosen thing.
    void EmptyHands()
    {
        if (Hero().GetBackpack().GetChosenThingName() != "None")
            Click(Point2DF(ScreenWidth / 2, 40), 1);
    }

    int frames = 0;

private:
    static float Distance(const Point2DF& a, const Point2DF& b)
    {
        return std::abs(a.x - b.x) + std::abs(a.y - b.y);
    }

    platform::MouseFeed feed;
    MouseDevice device;
};

}  // namespace playthrough
