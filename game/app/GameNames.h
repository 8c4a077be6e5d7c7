#pragma once

// Names that several parts of the game share: resource groups, string
// groups, layers, the world's managers and the mini-map's GUI windows.
namespace GameNames {

// The Game object's own name; seen only in its messages.
inline constexpr const char* GameObject = "ResourceGroupManager";
// The resource group of the lasting resources, the string group of the
// global table and the graphics layer that the screens draw into.
inline constexpr const char* Game = "Game";
// Resource groups of the current level and season, and the one emptied at
// every level load.
inline constexpr const char* GameLevel = "GameLevel";
inline constexpr const char* GameSeason = "GameSeason";
inline constexpr const char* LevelCash = "LevelCash";
// The name that stands for no thing.
inline constexpr const char* NoThing = "None";

inline constexpr const char* MansManager = "MansManager";
inline constexpr const char* ThingsManager = "ThingsManager";
inline constexpr const char* LocationManager = "LocationManager";
inline constexpr const char* DoorsManager = "DoorsManager";

// The character name of script processes that belong to no character.
inline constexpr const char* NoControl = "NO_CONTROL";

inline constexpr const char* MiniMapActiveZone = "Root/StatusBar/MiniMap/ActiveZone";
inline constexpr const char* MiniMap = "Root/StatusBar/MiniMap";
inline constexpr const char* ShowMiniMap = "Root/StatusBar/ShowMiniMap";
inline constexpr const char* MiniMapHide = "Root/StatusBar/MiniMap/Hide";

}  // namespace GameNames
