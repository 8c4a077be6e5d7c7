#pragma once

#include "engine/core/NamedObj.h"
#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/Transform.h"
#include "game/world/DoorManInfo.h"
#include "game/world/DrawObject.h"
#include "game/world/Restored.h"
#include "script/ScriptObject.h"

class GraphicsLayer;
class Location;
class TiXmlNode;

// A passage from its location (the position's location) to another one
// (to_loc), paired with the door by which one comes back (to_door, in to_loc).
// It has a clickable rectangle (dimention, centred at the door's point plus
// the mouse offset), a player showing whether it is usable or locked, a
// second player on which a character's passage is shown, and, per
// character, the points and animations of his passage.
//
// Directions: 0 up, 1 down, 2 left, 3 right. A door facing left is drawn
// mirrored; its mouse offset and the in and out points of its entries were
// mirrored in x when they were read. A door starts locked.
//
// Assignment copies everything but the snapshot, the entries deeply.
class Door : public DrawObject, public NamedObj, public Restored<Door>, public ScriptObject
{
public:
    enum Direction
    {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
    };

    Door();
    Door(const Door&) = default;
    Door& operator=(const Door&) = default;
    ~Door() override = default;

    // Reads one entry of the doors file. A missing or unreadable attribute is
    // logged and keeps its default, and a location that no location has is
    // logged once. At the end the door plays the animation of its state, so
    // a freshly read door plays anim_lock (an animation that cannot be had
    // is the animation loader's to report or throw).
    void Load(const TiXmlNode* node);

    // open := value, then ApplyOpenState.
    void SetOpen(bool value);
    // Plays anim_close (open) or anim_lock (locked) from its start, from the
    // group "LevelCash", repeated forever; the passage transform becomes the
    // identity.
    void ApplyOpenState();
    // The script's SetOpen: a trace line, then as SetOpen.
    void ScriptSetOpen(bool value);

    // The level point lies in the clickable rectangle, bounds included;
    // never while the door's location is closed or unknown.
    bool HitTest(const Point2DF& levelPoint) const;
    // The centre of the clickable rectangle, location coordinates.
    Point2DF GetMousePoint() const { return position.GetPoint() + mouseOffset; }

    void Draw(GraphicsLayer& layer) override;

    bool IsBusy() const { return busy; }
    void SetBusy(bool value) { busy = value; }
    bool IsOpen() const { return open; }
    int GetDirection() const { return direction; }
    // "up", "down", or "along" for left and right (and anything else).
    QFString GetDirectionName() const;
    bool IsRotateMan() const { return isRotateMan; }
    QFString GetType() const { return type; }
    QFString GetToLocation() const { return toLocation; }
    QFString GetToDoor() const { return toDoor; }
    QFString GetAnimClose() const { return animClose; }
    QFString GetAnimLock() const { return animLock; }
    Point2DF GetDimention() const { return dimention; }
    Point2DF GetMouseOffset() const { return mouseOffset; }

    AnimPlayer* GetPlayer() { return &player; }
    AnimPlayer* GetPassPlayer() { return &passPlayer; }
    const Transform& GetPassTransform() const { return passTransform; }
    void SetPassTransform(const Transform& transform) { passTransform = transform; }

    // Per-character data; a character without an entry gets null, "None",
    // (0, 0) and 0.
    DoorManInfo* GetManInfo(const QFString& manName) const;
    DoorManInfoManager& GetManInfos() { return manInfos; }
    QFString GetAnimIn(const QFString& manName) const;
    QFString GetAnimOut(const QFString& manName) const;
    // Door point + in_pos / out_pos, location coordinates.
    Point2DF GetInPoint(const QFString& manName) const;
    Point2DF GetOutPoint(const QFString& manName) const;
    int GetDangerZoneIn(const QFString& manName) const;
    int GetDangerZoneOut(const QFString& manName) const;
    // The in point, in the door's location, is within size of p: the same
    // location name (case-sensitive) and |dx| < size.x, |dy| < size.y.
    bool IsAtInPoint(const QFString& manName, const LocationPoint& p, const Point2DF& size) const;

private:
    // The door's location without the registry's report; null when the
    // name is unknown.
    Location* FindLocation() const;
    // A location point in level coordinates; (0, 0) in an unknown location.
    Point2DF ToLevel(const Point2DF& p) const;
    void DrawDebug(GraphicsLayer& layer) const;

    QFString type;
    int direction = Left;
    Point2DF dimention;
    Point2DF mouseOffset;
    QFString toLocation;
    QFString toDoor;
    bool busy = false;
    bool open = false;
    bool isRotateMan = false;
    // Mutable: lookups by name do not change the entries, but the
    // registry's lookup is not const.
    mutable DoorManInfoManager manInfos;
    AnimPlayer player;
    AnimPlayer passPlayer;
    Transform passTransform;
    QFString animClose;
    QFString animLock;
};
