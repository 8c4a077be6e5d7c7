#pragma once

#include "engine/core/QFString.h"

// Where the game's sounds, music and movies lie, and its click: the files
// under "res_\" relative to the current directory, which the sound manager
// is given by their path. The things, the characters and the backpack play
// their sounds through this rather than through the Game.
class SoundFiles
{
public:
    // "res_\" + name.
    static QFString ResPath(const QFString& name);
    // "Sound\click.wav" once, through the sound manager.
    static void PlayClick();
};
