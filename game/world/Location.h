#pragma once

#include "engine/core/NamedObj.h"
#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "game/world/Restored.h"
#include "script/ScriptObject.h"

class GraphicsLayer;
class TiXmlNode;

// One room of the level: a rectangle of the level's background with its own
// coordinates (anchor_pos is where its origin lies in level coordinates), a
// floor band on which characters walk, a floor line on which they stand, a
// depth z added to the y of everything drawn in it, and an open flag (a
// closed room cannot be clicked into; its things and doors cannot be used).
// Assignment copies every member except the snapshot.
class Location : public NamedObj, public Restored<Location>, public ScriptObject
{
public:
    Location() = default;
    Location(const Location&) = default;
    Location& operator=(const Location&) = default;
    ~Location() override = default;

    // Reads one entry of the locations file. A missing attribute is logged
    // and keeps its default; the show name becomes the name.
    void Load(const TiXmlNode* node);

    // trunc(z + y), toward zero: the draw depth of something at that y.
    int GetDepth(int y) const;

    bool IsOpen() const { return open; }
    // Sets the flag without a trace (the level load).
    void SetOpenFlag(bool value) { open = value; }

    int GetFloorOffsetY() const { return floor_offset_y; }
    int GetFloorHeight() const { return floor_height; }
    Point2DF GetDimention() const { return dimention; }
    Point2DF GetPos() const { return pos; }
    Point2DF GetAnchorPos() const { return anchor_pos; }
    float GetZ() const { return z; }
    // pos + dimention, in location coordinates.
    Point2DF GetEnd() const { return pos + dimention; }
    const QFString& GetShowName() const { return showName; }

    // Location point to level point and back.
    Point2DF ToScreen(const Point2DF& p) const { return p + anchor_pos; }
    Point2DF FromScreen(const Point2DF& p) const { return p - anchor_pos; }

    // The level point lies in the rectangle, bounds included.
    bool ContainsPoint(const Point2DF& p) const;
    // The level point lies in the floor band, bounds included: x from pos.x
    // to pos.x + dimention.x, y from floor_height to pos.y + dimention.y
    // (location coordinates).
    bool IsOnFloor(const Point2DF& p) const;

    // The debug outline (rectangle, floor band top and floor line in blue)
    // when show_debug_info is on. Errors are logged, never thrown.
    void Draw(GraphicsLayer* layer);

    // Script methods; each writes its trace line first.
    // Show name := the string key of the string group; returns 1.
    int SetShowName(const QFString& group, const QFString& key);
    void SetOpen(bool value);

private:
    Point2DF anchor_pos;
    Point2DF pos;
    float z = 0;
    Point2DF dimention;
    int floor_height = 100;
    int floor_offset_y = 50;
    bool open = false;
    QFString showName;
};
