#include "game/characters/MansManager.h"

#include <tinyxml.h>

#include <memory>

#include "engine/core/XmlUtils.h"
#include "engine/files/FileLoader.h"
#include "engine/kernel/Log.h"
#include "game/app/GameNames.h"
#include "game/characters/ManCreaters.h"
#include "game/characters/ManStates.h"
#include "game/world/DrawList.h"
#include "game/world/LevelNumbers.h"
#include "game/world/Thing.h"

namespace {

// A thing asked for the record of a character it has none of: the lookup
// logs a name that no character of the level has.
void LookUpCharacter(const QFString& manName) { MansManager::GI().Get(manName); }

}  // namespace

MansManager::MansManager() : NamedObj(GameNames::MansManager), mans(GameNames::MansManager)
{
    mans.SetPolicy(true, 0, 0, Registry::LogIt, Registry::LogIt, false, this);
    creaters.emplace("Pilko", &PilkoCreater::GI());
    creaters.emplace("Kelmo", &KelmoCreater::GI());
    creaters.emplace("CommonMan", &CommonManCreater::GI());
    Thing::SetCharacterLookup(&LookUpCharacter);
}

void MansManager::DeleteInstance()
{
    if (!HasInstance())
        return;
    delete &GI();
    ResetInstance();
}

void MansManager::Load(const TiXmlNode* node)
{
    if (!node)
        return;
    // Every node from the first "Man" on counts, comments too (their empty
    // name names no file, so their creation fails and is logged).
    for (const TiXmlNode* entry = node->FirstChild("Man"); entry; entry = entry->NextSibling())
    {
        const QFString manName = XmlUtils::GetText(entry);
        LogInfo("Load man from file " + manName);
        mans.CreateAndAdd(manName);
    }
}

Man* MansManager::Create(const QFString& manName)
{
    const QFString typeKey = LevelNumbers::GI().GetSeasonFolder() + "Mans\\" + manName;
    const QFString className = FileLoader::GI().GetExtension(typeKey);
    // Held until it is whole: a file that throws leaves nothing behind.
    std::unique_ptr<Man> man(CreateByType(className, manName));
    if (!man)
        throw QFString("factory cannot find query object type");
    return Man::LoadNew(std::move(man), typeKey, LevelNumbers::GI().GetLevelFolder() + "Mans\\" + manName);
}

Man* MansManager::CreateByType(const QFString& className, const QFString& manName)
{
    auto found = creaters.find(className.str());
    return found == creaters.end() ? nullptr : found->second->Create(manName);
}

Man* MansManager::Get(const QFString& manName) { return mans.Get(manName); }

void MansManager::UpdateAll(double dt)
{
    for (auto& entry : mans)
        entry.second->Update(dt);
}

void MansManager::DrawMapPointers(GraphicsLayer& layer)
{
    for (auto& entry : mans)
        entry.second->DrawMapPointer(layer);
}

void MansManager::AddToDrawList()
{
    for (auto& entry : mans)
        DrawList::GI().Add(entry.second);
}

void MansManager::RestoreAll()
{
    for (auto& entry : mans)
    {
        Man* man = entry.second;
        man->Restore();
        man->PushState(new ManStand());
    }
}
