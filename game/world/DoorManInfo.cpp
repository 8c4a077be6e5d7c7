#include "game/world/DoorManInfo.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/kernel/Log.h"

namespace {

QFString ReadText(const TiXmlElement* element, const char* attribute, const QFString& fallback)
{
    if (const char* text = element->Attribute(attribute))
        return QFString(text);
    LogError(QFString("ellement->Attribute(") + attribute + ")");
    return fallback;
}

int ReadInt(const TiXmlElement* element, const char* attribute)
{
    int value = 0;
    if (element->QueryIntAttribute(attribute, &value) != TIXML_SUCCESS)
    {
        LogError(QFString("ellement->Attribute(") + attribute + ")");
        return 0;
    }
    return value;
}

}  // namespace

void DoorManInfo::Load(const TiXmlElement* element, bool mirror)
{
    if (!element)
        return;
    if (const char* text = element->Attribute("name"))
        name = text;
    else
    {
        LogError("ellement->Attribute(name)");
        name = NoName();
    }
    if (XmlUtils::LoadPoint(element, "in_pos", in_pos) != TIXML_SUCCESS)
        LogError("in_pos");
    if (XmlUtils::LoadPoint(element, "out_pos", out_pos) != TIXML_SUCCESS)
        LogError("out_pos");
    anim_in = ReadText(element, "anim_in", "None");
    anim_out = ReadText(element, "anim_out", "None");
    danger_zone_in = ReadInt(element, "danger_zone_in");
    danger_zone_out = ReadInt(element, "danger_zone_out");
    if (mirror)
    {
        in_pos.x = -in_pos.x;
        out_pos.x = -out_pos.x;
    }
}

DoorManInfoManager::DoorManInfoManager() : registry(NamedObj::NoName())
{
    registry.SetCreater(this);
    registry.SetExtraFlag(true);
}

DoorManInfoManager::DoorManInfoManager(const DoorManInfoManager& other) : DoorManInfoManager() { *this = other; }

DoorManInfoManager& DoorManInfoManager::operator=(const DoorManInfoManager& other)
{
    // The registry's copy deletes the own entries and inserts copies made by
    // the factory, so the two doors never share an entry. It takes over the
    // other's factory as well; this registry must go on deleting through its
    // own, which lives as long as it does (a door outlives its snapshot's
    // entries and the other way round).
    registry = other.registry;
    registry.SetCreater(this);
    registry.SetExtraFlag(true);
    return *this;
}

DoorManInfo* DoorManInfoManager::CreateCopy(DoorManInfo* info) { return info ? new DoorManInfo(*info) : nullptr; }
