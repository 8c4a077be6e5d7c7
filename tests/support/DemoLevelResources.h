#pragma once

// The demo level's resources as the level loader reads them, for the test
// programs and benchmarks that build parts of the level by hand.

#include <vector>

#include "engine/core/QFString.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringGroup.h"
#include "engine/resources/StringManager.h"
#include "game/world/LevelNumbers.h"
#include "script/ScriptLoader.h"

namespace testsupport {

// Makes season 0, level 0 current and loads their resource lists and string
// tables as the level loader does. The lists name the level's scripts, whose
// loader the Game registers in the program. The names every season asks for
// (the backpack's animations, the mini-map markers) are described as the
// status bar describes them at the program's start.
inline void LoadDemoLevelResources()
{
    LevelNumbers::GI().SetSeason(0);
    LevelNumbers::GI().SetLevel(0);
    const QFString season = LevelNumbers::GI().GetSeasonFolder(), level = LevelNumbers::GI().GetLevelFolder();
    ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
    ResourceRegistry::GI().ReadDescriptionFile("statusbar_resourse_description");
    int counter = 0;
    std::vector<ResourceCP> seasonList, levelList;
    ResourceGroup* seasonGroup = ResourceGroupManager::GI().GetGroup("GameSeason");
    ResourceGroup* levelGroup = ResourceGroupManager::GI().GetGroup("GameLevel");
    seasonGroup->ReadResourceList(season + "Res\\res.xml", seasonList);
    levelGroup->ReadResourceList(level + "Res\\res.xml", levelList);
    seasonGroup->LoadAll(seasonList, &counter);
    levelGroup->LoadAll(levelList, &counter);
    StringManager::GI().RecreateGroup("GameSeason")->Load(season + "strings.xml");
    StringManager::GI().RecreateGroup("GameLevel")->Load(level + "strings.xml");
}

}  // namespace testsupport
