#pragma once

#include "game/characters/Man.h"

// The neighbour: his own mini-map marker and door offsets.
class Kelmo : public Man
{
public:
    Kelmo() = default;  // for snapshots
    explicit Kelmo(const QFString& manName);
};
