// One frame of play: the mouse, the camera, the time-out and the two end
// sequences (the hero's joy, and the neighbour catching him).

#include <CEGUI/Window.h>

#include <cmath>

#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/Log.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/KeyboardState.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"
#include "game/characters/MansManager.h"
#include "game/hud/StatusBar.h"
#include "game/world/DoorsManager.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/window/KeyState.h"
#include "script/ProcessManager.h"

namespace {

// Cursor positions below this line belong to the status bar.
constexpr float kStatusBarLine = 630;
constexpr float kEdgeBand = 2;
// A mini-map click this close to the background's edge does not move the view.
constexpr float kMiniMapMargin = 100;

const char* const kMiniMapZone = "Root/StatusBar/MiniMap/ActiveZone";

void SetCursor(const char* name) { Cursor::GI().SetAnimation(name, "Cursor"); }

QFString GameText(const char* key) { return StringManager::GI().GetString(GameNames::Game, key); }

// text := first + middle + last, made anew only when it would differ: the
// hovered thing's action text is asked for every frame and seldom changes.
void SetJoined(QFString& text, const QFString& first, const char* middle, const QFString& last)
{
    // The equal length is tested first: it also keeps both offsets inside the text, since compare
    // throws when it starts past the end.
    const std::string& now = text.str();
    const size_t middleLength = std::char_traits<char>::length(middle);
    const size_t length = first.str().size() + middleLength + last.str().size();
    if (now.size() == length && now.compare(0, first.str().size(), first.str()) == 0 &&
        now.compare(first.str().size(), middleLength, middle) == 0 &&
        now.compare(first.str().size() + middleLength, std::string::npos, last.str()) == 0)
        return;
    text = first + middle + last;
}

// The character plays the animation and the sound bound to that name.
void PlayBound(Man* man, const char* bindName, int repeatMode)
{
    // The end sequences take the state name "PlayAnim" as the sign that this state still runs, and
    // go on when the name changes.
    auto* playing = new ManPlayAnim();
    playing->Setup(man->GetAnim(bindName), man->GetBodyTransform(), repeatMode, man->GetSound(bindName),
                   man->FindSoundInd(bindName));
    man->ChangeState(playing);
}

void PushScreen(GameState<Game>* screen, const char* what)
{
    if (!screen)
    {
        LogError(QFString("Level->Update-> no ") + what + " screen");
        return;
    }
    Game::GI().PushState(screen);
}

}  // namespace

// The order matters: the mouse may move the camera, UpdateCamera then limits it, and the info
// window is placed with the result. The end sequences come last, so they see the characters as
// they are after this frame's updates.
void Level::Update(double dt)
{
    if (EngineSettings::GI().IsUseHiddenControlKey())
    {
        // F1 to F8 stand for levels 0 to 7: F3 is i = 2 and loads level 2. The return leaves the
        // frame at once, since the rest of it belongs to the level being replaced.
        for (int i = 0; i < 8; ++i)
        {
            if (!IsKeyDown(VK_F1 + i))
                continue;
            LevelNumbers::GI().SetLevel(i);
            if (GetResultScreens().levelLoad)
                Game::GI().ChangeState(GetResultScreens().levelLoad);
            else
                LoadAndEnterCurrentLevel();
            return;
        }
    }

    timeLeft -= dt;

    if (hero && enemy)
    {
        if (control)
            UpdateMouse();
        hero->GetBackpack().Update(dt);
    }

    // A trick that a script counts during the ProcessManager update below is scored here in the
    // next frame.
    UpdateTrickBonus(dt);
    UpdateCamera(dt);

    ThingsManager::GI().UpdateAll(dt);
    MansManager::GI().UpdateAll(dt);
    StatusBar::GI().Update(dt);
    InfoWindow::GI()->Update(dt);
    ProcessManager::GI().Update(dt);
    background.Update(dt);

    if (thingInfoWindow)
    {
        // The stored position is a level point, so subtracting the camera gives pixels on the
        // screen: 900 with the camera at 400 gives 500.
        const CEGUI::UVector2 at(CEGUI::UDim(0, thingInfoPosition.x - camera.x),
                                 CEGUI::UDim(0, thingInfoPosition.y - camera.y));
        // The same position set again still lays the window out anew.
        if (thingInfoWindow->getPosition() != at)
            thingInfoWindow->setPosition(at);
    }

    if (timeLeft < 0)
    {
        // The return puts the time-out before both end sequences, even one already under way.
        timeLeft = 0;
        InfoWindow::GI()->Show(GameText("time_out"));
        PushScreen(GetResultScreens().lose, "lose");
        return;
    }

    if (!hero || !enemy)
        return;

    const Point2DF heroAt = hero->GetVirtualPosition();
    const Point2DF enemyAt = enemy->GetVirtualPosition();

    if (winStage != 0 || caughtStage != 0)
        thingInfoShown = false;

    if (winStage == 0)
    {
        // Once winStage leaves 0, UpdateCatch is no longer called, so the last trick also breaks
        // off a catch that has begun. With automaticEnd off, running out of tricks starts nothing
        // here.
        if (automaticEnd && tricksLeft <= 0)
        {
            winStage = 1;
            return;
        }
        UpdateCatch(heroAt, enemyAt);
        return;
    }

    if (winStage == 1)
    {
        won = true;
        if (hero->GetStateName() == "ManInBox")
        {
            // A hero in the box is sent to the place he already has, and the joy waits until he
            // stands or moves. The state is read again below because this order may have changed
            // it.
            LocationPoint here = hero->position;
            hero->GoToPoint(here, Man::NoAction, false);
        }
        const QFString state = hero->GetStateName();
        if (state == "Stand" || state == "Move")
        {
            PlayBound(hero, "happy", IUnidirectionalPlayer::RepeatOnce);
            winStage = 2;
        }
        return;
    }

    if (winStage == 2 && hero->GetStateName() != "PlayAnim")
        PushScreen(GetResultScreens().win, "win");
}

// Each call does the work of one stage: 0 waits until the enemy sees the hero, 1 waits for both to
// reach their places and plays fear and fist, 2 lets the enemy run up to the hero, 3 waits for the
// beating to end and asks for the lose screen.
void Level::UpdateCatch(const Point2DF& heroAt, const Point2DF& enemyAt)
{
    switch (caughtStage)
    {
    case 0:
    {
        const QFString& where = hero->GetVirtualLocation();
        if (!enemySeesHero || where == "None" || where != enemy->GetVirtualLocation() || !hero->visibleForMans)
            return;
        // Without the location there is no floor line to walk to: the
        // sequence falls back on the enemy's own location, and without
        // that it does not start.
        Location* location = LocationManager::GI().Get(where);
        if (!location)
            location = LocationManager::GI().Get(enemy->position.location);
        if (!location)
            return;
        // Stage 1 takes "PlayAnim" to mean that the hero's fear already plays; an animation left
        // over from before would hold it back.
        for (Man* man : {hero, enemy})
            if (man->GetStateName() == "PlayAnim")
                man->ChangeState(new ManStand());
        // Without control Update skips UpdateMouse, so no click can send the hero elsewhere during
        // the sequence.
        control = false;
        ProcessManager::GI().RemoveManSlots({hero->GetName(), enemy->GetName()});
        ProcessManager::GI().ClearFreeProcesses();

        const float d = std::fabs(heroAt.x - enemyAt.x);
        const float width = location->GetDimention().x;
        if (d > catchDistance)
        {
            // Far enough apart, the hero keeps his x, moved only to stay edgeMargin away from
            // either end of the location.
            heroCatchTarget = heroAt;
            if (heroAt.x < edgeMargin)
                heroCatchTarget.x = edgeMargin;
            if (heroAt.x > width - edgeMargin)
                heroCatchTarget.x = width - edgeMargin;
        }
        else
        {
            // Too close, the hero goes to catchDistance from the enemy on the side where he is.
            // With catchDistance 100, the enemy at 400 and the hero at 370, side is -1 and the
            // target 300. Equal x counts as the right side.
            const float side = heroAt.x - enemyAt.x < 0 ? -1.0f : 1.0f;
            heroCatchTarget = Point2DF(enemyAt.x + side * catchDistance, enemyAt.y);
            // Near an end of the location the hero is sent to the inner side of the enemy instead:
            // with edgeMargin 50 and catchDistance 100, the hero at 30 and the enemy at 60 give
            // 160.
            if (heroAt.x < edgeMargin)
                heroCatchTarget.x = enemyAt.x + catchDistance;
            if (heroAt.x > width - edgeMargin)
                heroCatchTarget.x = enemyAt.x - catchDistance;
        }
        enemyCatchTarget = enemyAt;
        heroCatchTarget.y = static_cast<float>(location->GetFloorOffsetY());
        enemyCatchTarget.y = static_cast<float>(location->GetFloorOffsetY());

        LocationPoint heroTarget(heroCatchTarget, location->GetName());
        LocationPoint enemyTarget(enemyCatchTarget, location->GetName());
        hero->GoToFloorPoint(heroTarget, false);
        enemy->GoToFloorPoint(enemyTarget, false);
        caughtStage = 1;
        // AddPoints may already have set won for the points; being caught takes that back.
        won = false;
        return;
    }
    case 1:
        // IsSamePosition compares exactly, so the fear starts only when the hero is on the very
        // target point. The state test keeps the endless animation from being started anew in each
        // frame.
        if (hero->position.IsSamePosition(heroCatchTarget) && hero->GetStateName() != "PlayAnim")
        {
            hero->SetDirection(enemyCatchTarget.x <= heroCatchTarget.x ? Man::Left : Man::Right);
            PlayBound(hero, "afraid", IUnidirectionalPlayer::RepeatForever);
        }
        if (enemy->position.IsSamePosition(enemyCatchTarget) && !fistShown)
        {
            enemy->SetDirection(enemyCatchTarget.x <= heroCatchTarget.x ? Man::Right : Man::Left);
            fistShown = true;
            PlayBound(enemy, "show_kulak", IUnidirectionalPlayer::RepeatOnce);
        }
        // Both tests are needed: fistShown says that the gesture has begun, the state name that it
        // is over. The run goes to the hero's position at this moment.
        if (enemy->GetStateName() != "PlayAnim" && fistShown)
        {
            enemy->SetMoveType(Man::Run);
            LocationPoint heroHere = hero->position;
            enemy->GoToPoint(heroHere, Man::NoAction, false);
            caughtStage = 2;
        }
        return;
    case 2:
        if (std::fabs(heroAt.x - enemyAt.x) <= catchDistance)
        {
            caughtStage = 3;
            hero->SetVisible(false);
            PlayBound(enemy, "beating", IUnidirectionalPlayer::RepeatOnce);
        }
        return;
    case 3:
        if (enemy->GetStateName() != "PlayAnim")
            PushScreen(GetResultScreens().lose, "lose");
        return;
    default:
        return;
    }
}

// The first match takes the cursor, in this order: status bar, mini map, closed location, thing,
// door, floor. Each sets the cursor and returns, so one click gives the hero at most one order.
void Level::UpdateMouse()
{
    Cursor& cursor = Cursor::GI();
    Backpack& backpack = hero->GetBackpack();
    if (cursor.IsButtonPressed(1))
        backpack.ClearChoice();
    const Point2DF p = cursor.GetPosition();
    const bool leftPress = cursor.IsButtonPressed(0);

    if (p.y > kStatusBarLine || CursorInsideWindow("Root/StatusBar/ShowMiniMap"))
    {
        SetCursor("cursor_normal");
        return;
    }
    if (CursorInsideWindow("Root/StatusBar/MiniMap"))
    {
        SetCursor("cursor_normal");
        if (!CursorInsideWindow(kMiniMapZone) || !leftPress)
            return;
        const float scale = MiniMapScale();
        if (scale <= 0)
            return;
        // The click's offset in the zone divided by the scale is a background point, which becomes
        // the middle of the view. At scale 0.05, 50 pixels give 1000, and a view 1024 wide then
        // starts at 1000 - 512 = 488. UpdateCamera limits the result in the same frame.
        const Point2DF w = (p - GetWindowDrawPosition(kMiniMapZone)) * (1.0f / scale);
        if (w.x >= kMiniMapMargin && w.x <= backgroundSize.x - kMiniMapMargin && w.y >= kMiniMapMargin &&
            w.y <= backgroundSize.y - kMiniMapMargin)
            camera = w - cursor.GetBounds().GetSize() * 0.5f;
        return;
    }

    if (leftPress)
        thingInfoShown = false;
    const Point2DF w = p + camera;

    Location* location = LocationManager::GI().GetLocationAtPoint(w);
    // A closed location swallows the click before things and doors are looked up. A point outside
    // every location goes on to them.
    if (location && !location->IsOpen())
    {
        SetCursor("cursor_normal");
        return;
    }

    // A thing with another cursor type does not block the point: the door and floor tests below
    // still get it.
    if (Thing* thing = ThingsManager::GI().GetThingAtPoint(w))
    {
        const QFString type = thing->GetCursorType(hero->GetName());
        const bool chosen = backpack.GetChosenThingName() != "None";
        const QFString name = thing->GetShowName();
        if (type == "take")
        {
            if (leftPress)
                hero->GoToThing(thing, Man::Use, false);
            SetCursor(chosen ? "cursor_apply" : "cursor_take");
            SetJoined(actionText, GameText(chosen ? "action_take_thing_chouse" : "action_take"), "", name);
            return;
        }
        if (type == "apply")
        {
            // With nothing chosen from the backpack, a click only makes him look.
            if (leftPress)
                hero->GoToThing(thing, chosen ? Man::Use : Man::Look, false);
            SetCursor(chosen ? "cursor_apply" : "cursor_look");
            SetJoined(actionText, GameText(chosen ? "action_apply_thing_chouse" : "action_apply"), " ", name);
            return;
        }
        if (type == "hide")
        {
            if (leftPress && hero->GetStateName() != "ManInBox")
                hero->GoToThing(thing, Man::Use, false);
            SetCursor("cursor_hide");
            SetJoined(actionText, GameText("action_hide"), "", name);
            return;
        }
    }

    if (Door* door = DoorsManager::GI().GetDoorAtPoint(w))
    {
        if (leftPress)
            hero->GoThroughDoor(door);
        SetCursor("cursor_door");
        actionText = GameText("action_door");
        return;
    }

    if (location && location->IsOnFloor(w))
    {
        if (leftPress)
        {
            // LocationPoint wants location coordinates: with the anchor at 1200, level x 1500
            // becomes 300.
            LocationPoint target(w - location->GetAnchorPos(), location->GetName());
            hero->GoToFloorPoint(target, false);
        }
        SetCursor("cursor_move");
        actionText = QFString();
        return;
    }

    SetCursor("cursor_normal");
    actionText = GameText("action_none");
}

void Level::UpdateCamera(double dt)
{
    // Scaled by dt, so the speed does not depend on the frame rate. Edge and key together still
    // move one step, since they share one test.
    const Point2DF step = scrollSpeed * static_cast<float>(dt);
    const Cursor& cursor = Cursor::GI();
    const Point2DF c = cursor.GetPosition();
    const Rect2D& bounds = cursor.GetBounds();
    if (c.x < bounds.x_s + kEdgeBand || IsKeyDown(VK_LEFT))
        camera.x -= step.x;
    if (c.x > bounds.x_e - kEdgeBand || IsKeyDown(VK_RIGHT))
        camera.x += step.x;
    if (c.y < bounds.y_s + kEdgeBand || IsKeyDown(VK_UP))
        camera.y -= step.y;
    if (c.y > bounds.y_e - kEdgeBand || IsKeyDown(VK_DOWN))
        camera.y += step.y;
    // The upper limit last: a background smaller than the screen gives a
    // negative camera.
    camera.x = std::min(std::max(camera.x, 0.0f), backgroundSize.x - bounds.x_e);
    camera.y = std::min(std::max(camera.y, 0.0f), backgroundSize.y - bounds.y_e);
    // Set after the limits, so the listener sits in the middle of the view as it is shown.
    SoundManager::GI().SetListenerPosition(camera + bounds.GetSize() * 0.5f);
}

// The scale comes from the widths alone, and UpdateMouse uses it for both axes.
float Level::MiniMapScale() const
{
    // Without a background there is nothing to scale: 0, and the mini map
    // takes no click.
    if (backgroundSize.x <= 0)
        return 0;
    return GetWindowDimention(kMiniMapZone).x / backgroundSize.x;
}
