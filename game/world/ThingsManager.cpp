#include "game/world/ThingsManager.h"

#include <tinyxml.h>

#include <memory>

#include "engine/core/XmlUtils.h"
#include "engine/kernel/Log.h"
#include "game/app/GameNames.h"
#include "game/world/DrawList.h"
#include "game/world/LevelNumbers.h"
#include "game/world/LocationPoint.h"

ThingsManager::ThingsManager() : NamedObj(GameNames::ThingsManager), things(GameNames::ThingsManager)
{
    things.SetPolicy(true, 0, 0, NamedObjManager<Thing>::LogIt, NamedObjManager<Thing>::LogIt, false, this);
}

void ThingsManager::DeleteInstance()
{
    if (!HasInstance())
        return;
    delete &GI();
    ResetInstance();
}

void ThingsManager::LoadThings(const TiXmlNode* node)
{
    if (!node)
        return;
    // Every node from the first "Thing" on counts, comments too (their empty
    // name names no file, so their creation fails and is logged).
    for (const TiXmlNode* entry = node->FirstChild("Thing"); entry; entry = entry->NextSibling())
    {
        const QFString thingName = XmlUtils::GetText(entry);
        LogInfo("Load thing from file " + thingName);
        things.CreateAndAdd(thingName);
    }
}

Thing* ThingsManager::Create(const QFString& thingName)
{
    // Held until it is whole: a file that throws leaves nothing behind.
    auto thing = std::make_unique<Thing>(thingName);
    thing->Load(LevelNumbers::GI().GetLevelFolder() + "Things\\" + thingName);
    thing->Save();
    return thing.release();
}

Thing* ThingsManager::Get(const QFString& thingName) { return things.Get(thingName); }

void ThingsManager::UpdateAll(double dt)
{
    for (auto& entry : things)
        entry.second->Update(dt);
}

void ThingsManager::AddToDrawList()
{
    for (auto& entry : things)
        // A thing whose file named no location has no depth and is never drawn.
        if (!entry.second->GetPosition().location.IsEmpty())
            DrawList::GI().Add(entry.second);
}

Thing* ThingsManager::GetThingAtPoint(const Point2DF& levelPoint)
{
    Thing* best = nullptr;
    int bestDepth = 0;
    for (auto& entry : things)
    {
        Thing* thing = entry.second;
        if (!thing->HitTest(levelPoint))
            continue;
        const int depth = thing->GetDepth();
        if (!best || depth > bestDepth)
        {
            best = thing;
            bestDepth = depth;
        }
    }
    return best;
}

Thing* ThingsManager::GetThingForManAt(const QFString& manName, const LocationPoint& point,
                                       const Point2DF& tolerance)
{
    for (auto& entry : things)
        if (entry.second->IsManAtDestination(manName, point, tolerance))
            return entry.second;
    return nullptr;
}

void ThingsManager::RestoreAll()
{
    for (auto& entry : things)
        entry.second->Restore();
}
