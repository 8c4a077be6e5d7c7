/*
 * Reads the locations of a season's file into the registry, which owns them from then on, and
 * serves lookups by name or by point. Drawing, saving and restoring walk the same registry, so
 * RestoreAll changes only locations that were loaded before a SaveAll.
 */
#include "game/world/LocationManager.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "game/world/LevelNumbers.h"

LocationManager::LocationManager() : NamedObj("LocationManager"), registry("LocationManager")
{
    registry.SetGetMode(Registry::LogIt);
}

void LocationManager::DeleteInstance()
{
    // Tested first, because GI() would otherwise create an instance just to delete it.
    if (!HasInstance())
        return;
    delete &GI();
    ResetInstance();
}

void LocationManager::Load(const QFString& fileName)
{
    TiXmlDocument document;
    XmlUtils::LoadDocument(document, LevelNumbers::GI().GetSeasonFolder() + fileName);
    LoadLocations(document.FirstChildElement("Locations"));
}

void LocationManager::LoadLocations(const TiXmlNode* node)
{
    if (!node)
        return;
    for (const TiXmlNode* entry = node->FirstChildElement("Location"); entry; entry = entry->NextSibling())
    {
        // Comments and text among the entries are no locations.
        if (!entry->ToElement())
            continue;
        Location* location = new Location();
        // Load comes before Add, because the registry files the location under the name that Load
        // sets.
        location->Load(entry);
        if (!registry.Add(location))
        {
            // The first location of a name stays; the later one is dropped.
            registry.LogError("Add-> cannon add obj " + location->GetName());
            // A refused location is not owned by the registry, so it is freed here, after its name
            // has been logged.
            delete location;
        }
    }
}

Location* LocationManager::Get(const QFString& locationName)
{
    return registry.Get(locationName);
}

Location* LocationManager::GetLocationAtPoint(const Point2DF& p)
{
    for (auto& entry : registry)
        if (entry.second->ContainsPoint(p))
            return entry.second;
    return nullptr;
}

void LocationManager::DrawAll(GraphicsLayer* layer)
{
    for (auto& entry : registry)
        entry.second->Draw(layer);
}

void LocationManager::SaveAll()
{
    for (auto& entry : registry)
        entry.second->Save();
}

void LocationManager::RestoreAll()
{
    for (auto& entry : registry)
        entry.second->Restore();
}
