/*
 * Reads a placed object from XML, draws and hit-tests it, and answers questions and commands about
 * it by character name. Load runs once on a new object, before ThingsManager takes the snapshot.
 * Drawing and hit testing both pass the stored position through the location's ToScreen, so they
 * agree on where the object is. The per-character queries read manInfos, while the script calls
 * change the same fields that drawing, lookup and sound use. Those changes stay until another
 * object is assigned over this one.
 */
#include "game/world/Thing.h"

#include <tinyxml.h>

#include <algorithm>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Transform.h"
#include "engine/kernel/Log.h"
#include "engine/media/SoundFiles.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/GameNames.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"

namespace {

const uint32_t DebugColour = 0xFF0000;
const float DebugMarkHalf = 2.5f;

// Shared by all things and null until SetCharacterLookup is called, so GetManInfo tests it before
// calling.
Thing::CharacterLookup characterLookup = nullptr;

void Trace(const QFString& text) { LogInfo("FsT->" + text); }

}  // namespace

Thing::Thing() = default;

Thing::Thing(const QFString& thingName) : NamedObj(thingName) {}

// The fields are listed by hand: one added to the class must be added here too, or an assignment
// leaves its old value in place. The ScriptObject base is not assigned.
Thing& Thing::operator=(const Thing& other)
{
    if (this == &other)
        return *this;
    DrawObject::operator=(other);
    NamedObj::operator=(other);
    Restored<Thing>::operator=(other);
    player = other.player;
    dimention = other.dimention;
    active = other.active;
    showName = other.showName;
    info = other.info;
    backpackAnimation = other.backpackAnimation;
    contents = other.contents;
    manInfos = other.manInfos;
    soundHandle = other.soundHandle;
    soundStart = other.soundStart;
    return *this;
}

void Thing::SetCharacterLookup(CharacterLookup lookup) { characterLookup = lookup; }

// Expects a newly constructed thing. A second call would append to contents again and keep the
// ManInfo records already present.
void Thing::Load(const QFString& key)
{
    TiXmlDocument document;
    XmlUtils::LoadDocument(document, key);
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "Thing")
    {
        // Nothing is read: the thing keeps its defaults and stands nowhere.
        LogError(MakeMessage("cannot find Thing element in " + key));
        return;
    }

    QFString locationName;
    if (const char* text = root->Attribute("loc"))
        locationName = text;
    else
        LogError("ellement->Attribute(loc)");
    // The locations must be registered before things are loaded. The check precedes the
    // assignment, so a throw leaves position.location unchanged.
    if (!LocationManager::GI().Get(locationName))
        throw "illegal location = " + locationName;
    position.location = locationName;

    // Read into a local, so a missing or non-numeric attribute leaves z as it was.
    float depthKey = 0;
    if (root->QueryFloatAttribute("z", &depthKey) == TIXML_SUCCESS)
        z = depthKey;
    else
        LogError("ellement->Attribute(z)");

    // Starts from the current position, so a coordinate that LoadPoint does not write keeps its
    // value.
    Point2DF at(position.x, position.y);
    if (XmlUtils::LoadPoint(root, at) != 0)
        LogError("pos");
    position.x = at.x;
    position.y = at.y;

    if (XmlUtils::LoadPoint(root, "dimention", dimention) != 0)
        LogError("dimention");

    // The attribute holds a string key in the GameLevel group, not the text itself. Without it the
    // thing's own name is shown; info below has no such fallback and stays empty.
    if (const char* text = root->Attribute("show_name"))
        showName = StringManager::GI().GetString(GameNames::GameLevel, text);
    else
    {
        showName = name;
        LogError("ellement->Attribute(show_name)");
    }
    if (const char* text = root->Attribute("info"))
        info = StringManager::GI().GetString(GameNames::GameLevel, text);
    else
        LogError("ellement->Attribute(info)");

    // Only the first child is sought by name; after it, every sibling element counts whatever its
    // tag. The names are not checked against ThingsManager, as AddThing does, and duplicates are
    // kept.
    if (const TiXmlElement* list = root->FirstChildElement("Things"))
        for (const TiXmlElement* e = list->FirstChildElement("Thing"); e; e = e->NextSiblingElement())
        {
            if (const char* text = e->Attribute("name"))
                contents.push_back(text);
            else
                LogError("ellement->Attribute(name)");
        }

    if (const TiXmlElement* list = root->FirstChildElement("ManInfos"))
        for (const TiXmlElement* e = list->FirstChildElement("ManInfo"); e; e = e->NextSiblingElement())
        {
            ManInfo record;
            record.Load(e);
            // A second record of the same character is dropped.
            manInfos.emplace(record.GetName(), record);
        }
}

Location* Thing::GetPlacedLocation() const
{
    if (position.location.IsEmpty())
        return nullptr;
    return position.GetLocation();
}

void Thing::Update(double dt) { player.Update(dt); }

void Thing::Draw(GraphicsLayer& layer)
{
    if (active)
        if (Location* location = GetPlacedLocation())
            layer.DrawAnimPlayer(&player, location->ToScreen(Point2DF(position.x, position.y)), CENTER, Transform(),
                                 Color());
    // Outside the active test, so an inactive thing still shows its debug rectangle.
    if (IsShowDebugInfo())
        DrawDebug(layer);
}

void Thing::DrawDebug(GraphicsLayer& layer) const
{
    Location* location = GetPlacedLocation();
    if (!location)
        return;
    // The size is applied after ToScreen, so it is in the converted units and does not scale with
    // the location. The default 10 by 10 at a converted centre of (100, 50) gives a rectangle from
    // (95, 45) to (105, 55).
    const Point2DF centre = location->ToScreen(Point2DF(position.x, position.y));
    const Point2DF half = dimention * 0.5f;
    layer.DrawRect(Rect2D(centre - half, centre + half), DebugColour);
    const Point2DF markHalf(DebugMarkHalf, DebugMarkHalf);
    for (const auto& entry : manInfos)
    {
        const Point2DF dest = location->ToScreen(entry.second.GetDest());
        layer.FillRect(Rect2D(dest - markHalf, dest + markHalf), DebugColour);
        layer.DrawLine(centre, dest, DebugColour);
    }
}

bool Thing::HitTest(const Point2DF& p) const
{
    if (!active)
        return false;
    Location* location = GetPlacedLocation();
    if (!location || !location->IsOpen())
        return false;
    // The same rectangle as in DrawDebug, so p must be in ToScreen's coordinates. With a centre of
    // (100, 50) and size 10 by 10, x = 105 hits and x = 105.5 misses.
    const Point2DF c = location->ToScreen(Point2DF(position.x, position.y));
    const Point2DF half = dimention * 0.5f;
    return c.x - half.x <= p.x && p.x <= c.x + half.x && c.y - half.y <= p.y && p.y <= c.y + half.y;
}

// The pointer leads into the map. It survives later insertions, but not an assignment to the
// thing, which replaces the records.
ManInfo* Thing::FindManInfo(const QFString& manName)
{
    auto it = manInfos.find(manName);
    return it == manInfos.end() ? nullptr : &it->second;
}

QFString Thing::GetScriptName(const QFString& manName) const
{
    auto it = manInfos.find(manName);
    if (it != manInfos.end())
        return it->second.GetScriptName();
    LogError(MakeMessage("Cannot find script man_name = " + manName));
    return QFString();
}

QFString Thing::GetCursorType(const QFString& manName) const
{
    auto it = manInfos.find(manName);
    return it == manInfos.end() ? QFString("normal") : it->second.GetCursorType();
}

LocationPoint Thing::GetDestination(const QFString& manName) const
{
    auto it = manInfos.find(manName);
    if (it == manInfos.end())
        throw MakeMessage("cannot find man_info");
    return LocationPoint(it->second.GetDest(), position.location);
}

bool Thing::IsManAtDestination(const QFString& manName, const LocationPoint& point, const Point2DF& tolerance) const
{
    // GetDestination throws without a record, and ThingsManager::GetThingForManAt asks thing after
    // thing, so a missing record has to be a plain "no" here.
    if (manInfos.find(manName) == manInfos.end())
        return false;
    return GetDestination(manName).IsNearInLocation(point, tolerance);
}

int Thing::PlaySound(const QFString& soundName, bool loop)
{
    Trace("start_sound " + soundName + " " + loop);
    SoundManager& sound = SoundManager::GI();
    // A handle is free for any sound, or the music, once this one has ended:
    // it is stopped only while it still carries the sound started here.
    if (soundHandle != -1 && sound.GetStartNumber(soundHandle) == soundStart)
        sound.StopSound(soundHandle);
    sound.SetSoundPosition(position.ToScreen());
    soundHandle = sound.PlaySoundEx(SoundFiles::ResPath(soundName).str(), loop);
    // Stored together with the handle for the next call's comparison. If this sound got handle 3
    // with number 17 and handle 3 now reports 18, it belongs to another sound and is left playing.
    soundStart = sound.GetStartNumber(soundHandle);
    return 1;
}

int Thing::FindThing(const QFString& thingName)
{
    Trace("FindThing " + thingName);
    // An exact comparison in which case counts, although the registry that AddThing consults
    // ignores case. A name added as "Key" is not found as "key".
    return std::find(contents.begin(), contents.end(), thingName.str()) != contents.end() ? 1 : 0;
}

int Thing::AddThing(const QFString& thingName)
{
    Trace("AddThing " + thingName);
    if (!ThingsManager::GI().Get(thingName))
    {
        LogError("illegal thing name");
        return 0;
    }
    // Duplicates are allowed: a name added twice needs two DelThing calls to disappear.
    contents.push_back(thingName.str());
    return 1;
}

int Thing::DelThing(const QFString& thingName)
{
    Trace("DelThing " + thingName);
    // Erasing end() is undefined, so the name must be known to be present first. The call also
    // writes FindThing's trace line.
    if (!FindThing(thingName))
        return 0;
    contents.erase(std::find(contents.begin(), contents.end(), thingName.str()));
    return 1;
}

int Thing::DelAllThings()
{
    Trace("DelAllThings ");
    contents.clear();
    return 1;
}

int Thing::SetSound(const QFString& soundName) { return PlaySound(soundName, false); }

int Thing::SetSoundLoop(const QFString& soundName) { return PlaySound(soundName, true); }

int Thing::SetAnimation(const QFString& animationName)
{
    Trace("SetAnimation " + animationName);
    player.PlayAnimation(animationName, GameNames::LevelCash, IUnidirectionalPlayer::RepeatOnce);
    return 1;
}

int Thing::SetAnimationLoop(const QFString& animationName)
{
    Trace("SetAnimationLoop " + animationName);
    player.PlayAnimation(animationName, GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
    return 1;
}

int Thing::SetInfo(const QFString& group, const QFString& key)
{
    Trace("SetInfo " + group + " " + key);
    // The resolved text is stored, not the key. Unlike in Load, the caller chooses the group.
    info = StringManager::GI().GetString(group, key);
    return 1;
}

int Thing::SetShowName(const QFString& group, const QFString& key)
{
    Trace("SetShowName " + group + " " + key);
    showName = StringManager::GI().GetString(group, key);
    return 1;
}

int Thing::SetBackpackAnimation(const QFString& animationName)
{
    Trace("SetBackpackAnimation " + animationName);
    backpackAnimation = animationName;
    return 1;
}

void Thing::SetActiv(bool value)
{
    Trace(QFString("SetActiv ") + value);
    // Affects only drawing and hit testing: the animation still advances, and destinations,
    // scripts and cursors are still answered.
    active = value;
}

// Returns the same value as IsActive, but writes a trace line on each call.
bool Thing::GetActiv()
{
    Trace("GetActiv");
    return active;
}

ManInfo* Thing::GetManInfo(const QFString& manName)
{
    Trace("ScriptGetManInfo " + manName);
    if (ManInfo* found = FindManInfo(manName))
        return found;
    if (characterLookup)
        characterLookup(manName);
    // The new record stays in the map, so later calls change their answers: GetDestination no
    // longer throws for this character, and GetCursorType returns the record's type instead of the
    // fallback.
    return &manInfos.emplace(manName, ManInfo(manName)).first->second;
}
