#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/NamedObj.h"
#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/graphics/AnimPlayer.h"
#include "game/world/DrawObject.h"
#include "game/world/LocationPoint.h"
#include "game/world/ManInfo.h"
#include "game/world/Restored.h"
#include "script/ScriptObject.h"

class GraphicsLayer;
class Location;

// An object standing in a location of the level: something to hide in, to
// take or to play a trick with. It has an animation, a hit rectangle centred
// on its position, a display name and an info text, the names of the things
// inside it, and per character a ManInfo: where he must stand to use it,
// the script run on his arrival and the cursor shown over it. The name is
// the registry key. Assigning copies the whole state (the snapshot's use).
class Thing : public DrawObject, public NamedObj, public Restored<Thing>, public ScriptObject
{
public:
    // Records keyed by character name, compared byte by byte.
    using ManInfoMap = std::map<QFString, ManInfo>;
    // Called, for its own log line, with a character name that a script asks
    // a record for and that the thing has none of: the character manager's
    // lookup, set once that manager exists.
    using CharacterLookup = void (*)(const QFString& manName);

    Thing();  // for snapshots
    explicit Thing(const QFString& thingName);
    Thing(const Thing&) = delete;
    Thing& operator=(const Thing& other);
    ~Thing() override = default;

    // Reads the thing file of that key. A missing file throws (the file
    // source's text); a location that does not exist throws "illegal
    // location = " + its name, and nothing after it is read. Missing
    // attributes are logged and keep their defaults.
    void Load(const QFString& key);

    // Advances the animation, also while inactive.
    void Update(double dt);
    // When active, the current frame centred on the position; the debug
    // drawing on top when the engine's debug switch is on.
    void Draw(GraphicsLayer& layer) override;
    void DrawDebug(GraphicsLayer& layer) const;
    // Whether a level point lies in the hit rectangle (edges included); never
    // for an inactive thing or one in a closed location.
    bool HitTest(const Point2DF& levelPoint) const;

    QFString GetInfo() const { return info; }
    QFString GetShowName() const { return showName; }
    QFString GetBackpackAnimation() const { return backpackAnimation; }
    std::vector<std::string> GetContents() const { return contents; }
    const ManInfoMap& GetManInfos() const { return manInfos; }
    bool IsActive() const { return active; }
    const Point2DF& GetDimention() const { return dimention; }
    const AnimPlayer& GetPlayer() const { return player; }
    int GetSoundHandle() const { return soundHandle; }

    ManInfo* FindManInfo(const QFString& manName);
    // The record's script; without one an error line and "".
    QFString GetScriptName(const QFString& manName) const;
    // The record's cursor type; "normal" without one.
    QFString GetCursorType(const QFString& manName) const;
    // Where the character must stand, in the thing's location. Throws
    // name + "->cannot find man_info" without a record.
    LocationPoint GetDestination(const QFString& manName) const;
    bool IsManAtDestination(const QFString& manName, const LocationPoint& point, const Point2DF& tolerance) const;

    // Stops the thing's previous sound and starts this one at the thing's
    // place; 1.
    int PlaySound(const QFString& soundName, bool loop);

    // Script methods: each writes its trace line ("FsT->" ...) first.
    int FindThing(const QFString& thingName);
    int AddThing(const QFString& thingName);
    int DelThing(const QFString& thingName);
    int DelAllThings();
    int SetSound(const QFString& soundName);
    int SetSoundLoop(const QFString& soundName);
    int SetAnimation(const QFString& animationName);
    int SetAnimationLoop(const QFString& animationName);
    int SetInfo(const QFString& group, const QFString& key);
    int SetShowName(const QFString& group, const QFString& key);
    int SetBackpackAnimation(const QFString& animationName);
    void SetActiv(bool value);
    bool GetActiv();
    // The record of that character, made with the defaults when missing.
    ManInfo* GetManInfo(const QFString& manName);

    static void SetCharacterLookup(CharacterLookup lookup);

private:
    // The location the thing stands in; null, without a log line, for a
    // thing whose file named none.
    Location* GetPlacedLocation() const;

    AnimPlayer player;
    Point2DF dimention{10, 10};
    bool active = true;
    QFString showName;
    QFString info;
    QFString backpackAnimation;
    std::vector<std::string> contents;
    ManInfoMap manInfos;
    int soundHandle = -1;
    // The sound manager's start number of that handle's sound: the handle is
    // another sound's once the number differs.
    unsigned soundStart = 0;
};
