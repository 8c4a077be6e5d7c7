/*
 * Reads a door from XML, tests clicks on it, draws it and answers where and how a given character
 * passes it. Load fills the fields in an order that matters, because later steps use earlier ones,
 * and ends in ApplyOpenState, the same step SetOpen uses to match the animation to the state.
 * Positions are kept in location coordinates; the location is looked up by name on every use and
 * converts them for hit tests and drawing. The per-character getters go through GetManInfo and
 * return neutral values when there is no entry.
 */
#include "game/world/Door.h"

#include <tinyxml.h>

#include <cstdint>
#include <memory>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/kernel/Log.h"
#include "game/app/EngineSettings.h"
#include "game/app/GameNames.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"

namespace {

// Debug colours (the drawing makes them opaque).
const uint32_t kRectColor = 0xFFFF00;
const uint32_t kPointColor = 0x000000;
const uint32_t kInPointColor = 0x0077FF;
const uint32_t kOutPointColor = 0x7700FF;

// The size is the full side length: 10 reaches 5 to each side of the centre.
Rect2D Square(const Point2DF& centre, float size)
{
    Point2DF half(size / 2, size / 2);
    return Rect2D(centre - half, centre + half);
}

// A text attribute; the error line and the fallback when it is missing.
QFString ReadText(const TiXmlElement* element, const char* attribute, const QFString& fallback)
{
    if (const char* text = element->Attribute(attribute))
        return QFString(text);
    LogError(QFString("element->Attribute(") + attribute + ")");
    return fallback;
}

}  // namespace

Door::Door() = default;

void Door::Load(const TiXmlNode* node)
{
    // A null node or one that is not an element leaves the door unchanged, without a log line.
    const TiXmlElement* element = node ? node->ToElement() : nullptr;
    if (!element)
        return;

    if (const char* text = element->Attribute("name"))
        name = text;
    else
    {
        LogError("element->Attribute(name)");
        name = "Unknown";
    }
    LogInfo("Load Door " + name);

    if (const char* text = element->Attribute("type"))
        type = text;
    else
    {
        LogWrite("cannot find element->Attribute(type)");
        type = "Unknown";
    }

    // The point is read into a copy, so the position is replaced only when the reading succeeded.
    Point2DF point = position.GetPoint();
    if (XmlUtils::LoadPoint(element, point) != TIXML_SUCCESS)
        LogError("!XmlUtils::LoadPoint(ellement,pos)");
    else
        position.SetPoint(point);

    if (const char* text = element->Attribute("loc"))
    {
        // The name has to be stored before the check, since FindLocation reads it from the
        // position. Locations must be registered before doors are read, or the check reports doors
        // whose location merely comes later.
        position.location = text;
        // The hit test needs the location's open flag: such a door is never
        // hit, and it is said once here rather than on every frame.
        if (!FindLocation())
            LogError("Door(" + name + ")->unknown location " + position.location);
    }
    else
        LogError("element->Attribute(loc)");

    double depth = 0;
    if (element->QueryDoubleAttribute("z", &depth) != TIXML_SUCCESS)
    {
        LogError("element->Attribute(z)");
        depth = 0;
    }
    z = static_cast<float>(depth);

    if (XmlUtils::LoadPoint(element, "mouse", mouseOffset) != TIXML_SUCCESS)
        LogError("mouse_pos");
    if (XmlUtils::LoadPoint(element, "dimention", dimention) != TIXML_SUCCESS)
        LogError("dimention");
    // The fallback is the field's present value, so a missing attribute leaves it as it was.
    toLocation = ReadText(element, "to_loc", toLocation);
    toDoor = ReadText(element, "to_door", toDoor);
    animClose = ReadText(element, "anim_close", animClose);
    // The fallback is animClose as read one line above, so the two lines cannot be swapped. A door
    // that gives only anim_close looks the same open and locked.
    animLock = ReadText(element, "anim_lock", animClose);
    XmlUtils::LoadBool(element, "is_rotate_man", isRotateMan);

    // A missing or unknown direction keeps the present value, which is Left in a new door, so such
    // a door is treated as mirrored below.
    if (const char* text = element->Attribute("direction"))
    {
        const QFString value(text);
        if (value == "Left")
            direction = Left;
        else if (value == "Right")
            direction = Right;
        else if (value == "Up")
            direction = Up;
        else if (value == "Down")
            direction = Down;
        else
            LogError("unknown direction");
    }
    else
        LogError("element->Attribute(direction)");

    // This has to follow the reading of both the direction and the mouse offset. On a left door an
    // offset of (30, -20) becomes (-30, -20); the entries below get the same flag and negate their
    // own points.
    const bool mirror = direction == Left;
    if (mirror)
        mouseOffset.x = -mouseOffset.x;

    for (const TiXmlElement* entry = element->FirstChildElement("ManInfo"); entry; entry = entry->NextSiblingElement())
    {
        // The unique_ptr owns the entry until the registry accepts it, and release then keeps it
        // from being deleted twice. A refused duplicate is freed at the end of the loop pass.
        auto info = std::make_unique<DoorManInfo>();
        info->Load(entry, mirror);
        // A name already taken keeps the first entry.
        if (manInfos.Add(info.get()))
            info.release();
        else
            LogError(MakeMessage("Add-> cannon add obj " + info->GetName()));
    }

    ApplyOpenState();
}

void Door::SetOpen(bool value)
{
    open = value;
    ApplyOpenState();
}

void Door::ApplyOpenState()
{
    player.PlayAnimation(open ? animClose : animLock, GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
    passTransform = Transform();
}

void Door::ScriptSetOpen(bool value)
{
    LogInfo(QFString("FsD->") + "ScriptSetOpen " + value);
    SetOpen(value);
}

bool Door::HitTest(const Point2DF& p) const
{
    const Location* location = FindLocation();
    if (!location || !location->IsOpen())
        return false;
    // The mouse offset is added after the conversion, while in and out points are added to the
    // door's point before it. With a centre of (100, 200) and a dimention of (40, 60), the hit
    // area runs from 80 to 120 in x and from 170 to 230 in y. The door's own open flag plays no
    // part, so a locked door can be hit.
    const Point2DF c = location->ToScreen(position.GetPoint()) + mouseOffset;
    const Point2DF h = dimention / 2.0f;
    return c.x - h.x <= p.x && p.x <= c.x + h.x && c.y - h.y <= p.y && p.y <= c.y + h.y;
}

void Door::Draw(GraphicsLayer& layer)
{
    const Point2DF at = ToLevel(position.GetPoint());
    const int mirror = direction == Left ? 1 : 0;

    Transform doorTransform;
    doorTransform.Mirror(mirror);
    layer.DrawAnimPlayer(&player, at, CENTER, doorTransform);

    // A passage transform that is mirrored itself comes out unmirrored on a
    // left door.
    Transform passage = passTransform;
    // The mirroring is done on a copy: applied to passTransform itself, it would flip the passage
    // again on every frame.
    passage.Mirror(mirror);
    layer.DrawAnimPlayer(&passPlayer, at, BOTTOM_WCENTER, passage);

    if (IsShowDebugInfo())
        DrawDebug(layer);
}

void Door::DrawDebug(GraphicsLayer& layer) const
{
    const Point2DF at = ToLevel(position.GetPoint());
    // The same centre and half size as in HitTest, so the outline shows the area that takes
    // clicks; a change to one belongs in the other.
    const Point2DF centre = at + mouseOffset;
    const Point2DF half = dimention / 2.0f;
    layer.DrawRect(Rect2D(centre - half, centre + half), kRectColor);
    layer.FillRect(Square(centre, 10), kRectColor);
    layer.FillRect(Square(at, 10), kPointColor);
    for (const auto& entry : manInfos)
    {
        layer.FillRect(Square(ToLevel(position.GetPoint() + entry.second->in_pos), 5), kInPointColor);
        layer.FillRect(Square(ToLevel(position.GetPoint() + entry.second->out_pos), 7), kOutPointColor);
    }
}

QFString Door::GetDirectionName() const
{
    switch (direction)
    {
    case Up:
        return "up";
    case Down:
        return "down";
    default:
        return "along";
    }
}

DoorManInfo* Door::GetManInfo(const QFString& manName) const { return manInfos.Get(manName); }

QFString Door::GetAnimIn(const QFString& manName) const
{
    const DoorManInfo* info = GetManInfo(manName);
    // DoorManInfo::Load also stores "None" for a missing attribute, so this answer does not tell
    // whether the character has an entry.
    return info ? info->anim_in : QFString("None");
}

QFString Door::GetAnimOut(const QFString& manName) const
{
    const DoorManInfo* info = GetManInfo(manName);
    return info ? info->anim_out : QFString("None");
}

Point2DF Door::GetInPoint(const QFString& manName) const
{
    const DoorManInfo* info = GetManInfo(manName);
    // For a door at (500, 300) and an in_pos of (-20, 10) the result is (480, 310). Without an
    // entry the result is the location's origin, not the door's point.
    return info ? position.GetPoint() + info->in_pos : Point2DF();
}

Point2DF Door::GetOutPoint(const QFString& manName) const
{
    const DoorManInfo* info = GetManInfo(manName);
    return info ? position.GetPoint() + info->out_pos : Point2DF();
}

int Door::GetDangerZoneIn(const QFString& manName) const
{
    const DoorManInfo* info = GetManInfo(manName);
    // A zero can mean a missing entry as well as a passage with no such frames.
    return info ? info->danger_zone_in : 0;
}

int Door::GetDangerZoneOut(const QFString& manName) const
{
    const DoorManInfo* info = GetManInfo(manName);
    return info ? info->danger_zone_out : 0;
}

bool Door::IsAtInPoint(const QFString& manName, const LocationPoint& p, const Point2DF& size) const
{
    // A character without an entry is measured from (0, 0), so callers that need to know should
    // ask GetManInfo first.
    return LocationPoint(GetInPoint(manName), position.location).IsNearInLocation(p, size);
}

// No pointer to the location is kept, so copies and snapshots of a door carry only its name.
Location* Door::FindLocation() const { return LocationManager::GI().GetRegistry().Find(position.location); }

Point2DF Door::ToLevel(const Point2DF& p) const
{
    const Location* location = FindLocation();
    return location ? location->ToScreen(p) : Point2DF();
}
