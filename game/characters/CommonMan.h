#pragma once

#include "game/characters/Man.h"

// An ordinary character: the mini-map marker of the "Game" group and wide
// door offsets across.
class CommonMan : public Man
{
public:
    CommonMan() = default;  // for snapshots
    explicit CommonMan(const QFString& manName);
};
