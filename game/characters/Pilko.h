#pragma once

#include "game/characters/Man.h"

// The hero: his mini-map marker (of the "LevelCash" group), and a reaction
// when the player's use of a thing failed.
class Pilko : public Man
{
public:
    Pilko() = default;  // for snapshots
    explicit Pilko(const QFString& manName);

    // Plays the "unknown" reaction when the use failed.
    void ReactToFailedUse(bool used) override;
};
