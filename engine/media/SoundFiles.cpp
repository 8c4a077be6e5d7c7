/*
 * Builds resource paths and hands the click's path to the sound manager.
 */
#include "engine/media/SoundFiles.h"

#include "engine/media/SoundManager.h"

QFString SoundFiles::ResPath(const QFString& name) { return "res_\\" + name; }

void SoundFiles::PlayClick() { SoundManager::GI().PlaySound(ResPath("Sound\\click.wav").str()); }
