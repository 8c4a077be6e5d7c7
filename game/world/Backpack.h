#pragma once

#include <string>
#include <vector>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/graphics/AnimPlayer.h"

class GraphicsLayer;
class Thing;

// The things a character carries, by name in the order they were added
// (a name may be held more than once), and at most one chosen thing. Only
// the hero's backpack is shown: five slots at fixed screen places show the
// things from the first visible one on; a thing that arrives in a visible
// slot fades in. A plain value: a character's snapshot copies it whole.
class Backpack
{
public:
    static constexpr int SlotCount = 5;

    Backpack();

    // 1 when added; 0, with the error line "illegal thing id", when no thing
    // of the level has that name.
    int AddThing(const QFString& thingName);
    // 1 when every entry of that name was removed (the choice is cleared,
    // whatever was chosen); 0 when the name is not held.
    int RemoveThing(const QFString& thingName);
    // 1 when the exact name is held.
    int Find(const QFString& thingName) const;

    void ClearChoice();
    // "None" when nothing is chosen.
    QFString GetChosenThingName() const { return chosenName; }

    // The player's click on visible slot 0..4: the click sound, then the
    // thing of a filled slot is chosen, or unchosen when it was chosen.
    void SelectSlot(int slot);
    // The thing shown in the slot and the slot's screen position; null, and
    // the position untouched, for an empty slot.
    Thing* GetSlotThing(int slot, Point2DF& position) const;

    void ScrollLeft();
    void ScrollRight();

    // Every frame, for the hero's backpack: the slots follow the things and
    // the players advance.
    void Update(double dt);
    // The slots into the layer, at their screen positions.
    void Draw(GraphicsLayer& layer) const;

    const std::vector<std::string>& GetThings() const { return things; }
    int GetFirstVisible() const { return firstVisible; }
    int GetChosen() const { return chosen; }
    static Point2DF GetSlotPosition(int slot);

private:
    // First visible held to 0 .. count - 5 (0 with five things or fewer).
    void ClampFirstVisible();
    // The index in things of the slot's thing, or -1 for an empty slot.
    int SlotIndex(int slot) const;

    Point2DF slotPositions[SlotCount];
    std::vector<std::string> things;
    int firstVisible = 0;
    int chosen = -1;
    QFString chosenName = "None";
    AnimPlayer slotPlayers[SlotCount];
    AnimPlayer choicePlayers[SlotCount];
    // Never drawn: each times the fade-in of its slot, and otherwise runs a
    // random idle cycle.
    AnimPlayer flashPlayers[SlotCount];
};
