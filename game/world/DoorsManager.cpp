/*
 * Owns the level's doors through a registry and passes lookups, hit tests, drawing and snapshots
 * on to them. Load finds the doors file and gives its Doors element to LoadDoors, which fills the
 * registry that the other methods query or walk.
 */
#include "game/world/DoorsManager.h"

#include <tinyxml.h>

#include <memory>

#include "engine/core/XmlUtils.h"
#include "game/app/GameNames.h"
#include "game/world/DrawList.h"
#include "game/world/LevelNumbers.h"

DoorsManager::DoorsManager() : NamedObj(GameNames::DoorsManager), registry(GameNames::DoorsManager)
{
    registry.SetGetMode(Registry::LogIt);
}

void DoorsManager::DeleteInstance()
{
    // GI() creates the instance on first use, so without this check a call with no instance would
    // build one just to delete it.
    if (!HasInstance())
        return;
    delete &GI();
    ResetInstance();
}

void DoorsManager::Load(const QFString& fileName)
{
    TiXmlDocument document;
    XmlUtils::LoadDocument(document, LevelNumbers::GI().GetSeasonFolder() + fileName);
    LoadDoors(document.FirstChildElement("Doors"));
}

void DoorsManager::LoadDoors(const TiXmlNode* node)
{
    if (!node)
        return;
    for (const TiXmlElement* entry = node->FirstChildElement("Door"); entry; entry = entry->NextSiblingElement())
    {
        // Held until it is registered: a door whose animation throws, or
        // whose name is taken, leaves nothing behind.
        auto door = std::make_unique<Door>();
        door->Load(entry);
        // Ownership moves to the registry only on success; after a refusal the door is still held
        // here, so its name can be logged before it is deleted.
        if (registry.Add(door.get()))
            door.release();
        else
            registry.LogError("Add-> cannon add obj " + door->GetName());
    }
}

Door* DoorsManager::Get(const QFString& doorName) { return registry.Get(doorName); }

Door* DoorsManager::GetDoorAtPoint(const Point2DF& levelPoint)
{
    for (auto& entry : registry)
        if (entry.second->HitTest(levelPoint))
            return entry.second;
    return nullptr;
}

void DoorsManager::AddToDrawList(GraphicsLayer* /*layer*/)
{
    // The list keeps bare pointers, so the doors must stay alive until it has been drawn.
    for (auto& entry : registry)
        DrawList::GI().Add(entry.second);
}

void DoorsManager::SaveAll()
{
    for (auto& entry : registry)
        entry.second->Save();
}

void DoorsManager::RestoreAll()
{
    for (auto& entry : registry)
        entry.second->Restore();
}
