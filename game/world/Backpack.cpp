/*
 * Keeps an ordered list of thing names, at most one choice, and a five-slot window over the list
 * that it animates and draws. Clicks, updates and drawing turn a slot number into a list index
 * through SlotIndex, so the first visible index is what ties the screen to the list. AddThing
 * starts a fade on the slot's flash player, Update advances that player, and Draw reads its
 * progress back as the alpha of the slot's picture. Once the fade has ended, Update puts the same
 * player on a random idle cycle.
 */
#include "game/world/Backpack.h"

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Transform.h"
#include "engine/kernel/Log.h"
#include "engine/media/SoundFiles.h"
#include "game/app/EngineSettings.h"
#include "game/app/GameNames.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"

namespace {

const Point2DF SlotPositions[Backpack::SlotCount] = {
    {360, 675}, {421, 673}, {483, 674}, {542, 673}, {604, 673},
};
const char* const PauseAnimation = "Anim\\StatusBar\\Pause\\Pause";
const Point2DF DebugSlotSize(60, 60);
const uint32_t DebugSlotColour = 0xFF8000;

QFString ChoiceAnimation(int slot) { return QFString("Anim\\StatusBar\\Choice") + slot + "\\Choice"; }
QFString NoiseAnimation(int slot) { return QFString("backpack_noise") + slot; }
QFString FlashAnimation(int slot) { return QFString("backpack_flash") + slot; }

void Empty(AnimPlayer& player)
{
    player.SetObject(nullptr);
    player.SetRepeatMode(IUnidirectionalPlayer::RepeatForever);
}

}  // namespace

Backpack::Backpack()
{
    for (int i = 0; i < SlotCount; ++i)
    {
        slotPositions[i] = SlotPositions[i];
        Empty(slotPlayers[i]);
        choicePlayers[i].PlayAnimation(ChoiceAnimation(i), GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
        // Starting on the noise means no fade at first: Draw changes the alpha just while the
        // flash animation is the current one.
        flashPlayers[i].PlayAnimation(NoiseAnimation(i), GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
    }
}

// Static, so it reads the fixed table and not a backpack's own copy; a slot outside 0..4 gives a
// default-constructed point.
Point2DF Backpack::GetSlotPosition(int slot)
{
    return slot >= 0 && slot < SlotCount ? SlotPositions[slot] : Point2DF();
}

int Backpack::AddThing(const QFString& thingName)
{
    if (!ThingsManager::GI().Get(thingName))
    {
        LogError("illegal thing id");
        return 0;
    }
    things.push_back(thingName.str());
    // The new thing's place in the visible window; outside it nothing fades in.
    const int s = static_cast<int>(things.size()) - firstVisible - 1;
    // With 7 things after the push and the window starting at 2, s is 7 - 2 - 1 = 4, the last
    // slot; with the window at 0, s is 6 and no fade starts.
    if (s >= 0 && s < SlotCount)
    {
        flashPlayers[s].PlayAnimation(FlashAnimation(s), GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
        // The idle cycle runs this same player at speeds from 1/3 to 2.99, so the fade-in sets its
        // own.
        flashPlayers[s].SetSpeed(1.0);
    }
    return 1;
}

int Backpack::RemoveThing(const QFString& thingName)
{
    if (!Find(thingName))
        return 0;
    // The choice is an index into the list, and erasing shifts the later entries, so a kept index
    // could point at a different thing.
    ClearChoice();
    things.erase(std::remove(things.begin(), things.end(), thingName.str()), things.end());
    // The window may now reach past the end; held in range at once, so that
    // a fade-in started before the next update lands in the right slot.
    ClampFirstVisible();
    return 1;
}

int Backpack::Find(const QFString& thingName) const
{
    return std::find(things.begin(), things.end(), thingName.str()) != things.end() ? 1 : 0;
}

void Backpack::ClearChoice()
{
    chosen = -1;
    chosenName = GameNames::NoThing;
}

void Backpack::SelectSlot(int slot)
{
    // Played before the slot is checked, so a click on an empty slot is heard too.
    SoundFiles::PlayClick();
    const int k = SlotIndex(slot);
    if (k < 0)
        return;
    // Compares list indexes, not names: of two entries with the same name, a click on the second
    // moves the choice there instead of clearing it.
    if (k == chosen)
    {
        ClearChoice();
        return;
    }
    chosen = k;
    // The registered thing's own spelling of the name.
    Thing* thing = ThingsManager::GI().Get(things[k]);
    chosenName = thing ? thing->GetName() : QFString(things[k]);
}

Thing* Backpack::GetSlotThing(int slot, Point2DF& position) const
{
    const int k = SlotIndex(slot);
    if (k < 0)
        return nullptr;
    Thing* thing = ThingsManager::GI().Get(things[k]);
    // The position also stays untouched when the slot is filled but its name has no registered
    // thing.
    if (thing)
        position = slotPositions[slot];
    return thing;
}

// The arrows keep the window inside the list at once: without it a click
// could leave it outside until the next update, which runs only while the
// level has both of its characters.
void Backpack::ScrollLeft()
{
    --firstVisible;
    ClampFirstVisible();
}

void Backpack::ScrollRight()
{
    ++firstVisible;
    ClampFirstVisible();
}

void Backpack::ClampFirstVisible()
{
    const int count = static_cast<int>(things.size());
    // The upper bound goes first because it can be negative: with 3 things it sets the start to 3
    // - 5 = -2, and the check below lifts that to 0. In the other order -2 would remain.
    if (firstVisible > count - SlotCount)
        firstVisible = count - SlotCount;
    if (firstVisible < 0)
        firstVisible = 0;
}

int Backpack::SlotIndex(int slot) const
{
    if (slot < 0 || slot >= SlotCount)
        return -1;
    const int k = firstVisible + slot;
    // With 3 things and the window at 0, slot 2 gives index 2 and slot 3 gives -1.
    return k >= 0 && k < static_cast<int>(things.size()) ? k : -1;
}

void Backpack::Update(double dt)
{
    ClampFirstVisible();
    for (int i = 0; i < SlotCount; ++i)
    {
        const int k = SlotIndex(i);
        Thing* thing = k >= 0 ? ThingsManager::GI().Get(things[k]) : nullptr;
        // A thing without a backpack picture shows none (an empty name is no
        // animation the loader could make).
        if (thing && !thing->GetBackpackAnimation().IsEmpty())
            slotPlayers[i].ChangeAnimation(thing->GetBackpackAnimation(), GameNames::LevelCash);
        else
            Empty(slotPlayers[i]);

        slotPlayers[i].Update(dt);
        choicePlayers[i].Update(dt);
        AnimPlayer& flash = flashPlayers[i];
        flash.Update(dt);
        // The idle cycle waits for the running animation to end, so it does not cut a fade-in
        // short.
        if (!flash.IsAtEnd())
            continue;
        // Idle cycle: a pause at 1, 1/2 or 1/3 speed, or the noise at 1.00
        // to 2.99.
        if (std::rand() % 2 == 0)
        {
            flash.PlayAnimation(PauseAnimation, GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
            // The 1.0 keeps the division in floating point; in integers a divisor of 2 or 3 would
            // give speed 0.
            flash.SetSpeed(1.0 / (1 + std::rand() % 3));
        }
        else
        {
            flash.PlayAnimation(NoiseAnimation(i), GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
            flash.SetSpeed((100 + std::rand() % 200) / 100.0);
            flash.Restart();
        }
    }
}

void Backpack::Draw(GraphicsLayer& layer) const
{
    for (int i = 0; i < SlotCount; ++i)
    {
        const int k = SlotIndex(i);
        if (k < 0)
            continue;
        const Point2DF& p = slotPositions[i];
        Color colour;
        const AnimPlayer& flash = flashPlayers[i];
        const Animation* flashing = flash.GetAnimation();
        // The picture's alpha is the elapsed share of the flash: a boundary time of 0.5 in a total
        // of 2.0 gives 0.25. The test for a positive total guards the division, and during the
        // pause or the noise the colour keeps its default.
        if (flashing && flashing->GetName() == FlashAnimation(i) && flash.GetTotalTime() > 0)
            colour.SetAlpha(static_cast<float>(flash.GetBoundaryTime() / flash.GetTotalTime()));
        layer.DrawAnimPlayer(&slotPlayers[i], p, ANCHER_NONE, Transform(), colour);
        if (IsShowDebugInfo())
            layer.DrawRect(Rect2D(p, p + DebugSlotSize), DebugSlotColour);
        if (k == chosen)
            layer.DrawAnimPlayer(&choicePlayers[i], p, ANCHER_NONE);
    }
}
