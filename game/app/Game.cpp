#include "game/app/Game.h"

#include "engine/core/XmlUtils.h"
#include "engine/files/XmlFile.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/media/SoundFiles.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/DocumentFile.h"
#include "game/app/GameNames.h"
#include "game/scripting/ManScriptLink.h"
#include "game/world/Level.h"
#include "script/ScriptLoader.h"

namespace {

const char* const progressFile = "Game.xml";
const char* const settingsFile = "GameSettings.xml";

}  // namespace

Game::Game() : NamedGameStateManager<Game>(GameNames::GameObject)
{
    // Failures are not reported: a missing file, or a folder in its place,
    // leaves an empty document.
    LoadXmlFile(progressDocument, progressFile, TIXML_DEFAULT_ENCODING);
    LoadXmlFile(settingsDocument, settingsFile, TIXML_DEFAULT_ENCODING);

    // The registry ignores case in type keys, so the second key is a
    // duplicate that changes nothing; both are registered all the same.
    ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
    ResourceRegistry::GI().RegisterLoader("LUA", &ScriptLoader::GI());
    // Script processes find their characters, and characters hand their
    // scripts to the scheduler, through the character manager.
    ManScriptLink::Install();

    SetOwner(this);

    ResourceGroupManager& groups = ResourceGroupManager::GI();
    for (const char* group : {GameNames::GameLevel, GameNames::Game, GameNames::LevelCash, GameNames::GameSeason})
        groups.CreateGroup(group);
}

bool Game::SaveProgressDocument() { return SaveDocumentReplacing(progressDocument, progressFile); }

bool Game::SaveSettingsDocument() { return SaveDocumentReplacing(settingsDocument, settingsFile); }

void Game::LoadCommonSettings()
{
    TiXmlDocument document;
    XmlUtils::LoadDocument(document, "settings");
    const TiXmlElement* game = document.FirstChildElement("Game");
    if (!game)
        return;
    Level::GI().CommonLoad(game->FirstChildElement("Level"));
}

QFString Game::GetResPath(const QFString& name) { return SoundFiles::ResPath(name); }

void Game::PlayClickSound() { SoundFiles::PlayClick(); }

void Game::Draw()
{
    GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer(GameNames::Game);
    if (layer && GetCurrentState())
        GetCurrentState()->Draw(layer);
}
