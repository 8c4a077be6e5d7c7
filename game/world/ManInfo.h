#pragma once

#include "engine/core/NamedObj.h"
#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "script/ScriptObject.h"

class TiXmlElement;

// What one character needs to use a thing: where he must stand (in the
// coordinates of the thing's location), the script that runs when he gets
// there and the cursor the player sees over the thing. The name is the
// character's name. A plain value, held by the thing.
class ManInfo : public NamedObj, public ScriptObject
{
public:
    ManInfo() = default;
    explicit ManInfo(const QFString& manName) : NamedObj(manName) {}
    ~ManInfo() override = default;

    // Reads one "ManInfo" element of a thing file; a missing attribute is
    // logged and leaves its default.
    void Load(const TiXmlElement* element);

    const Point2DF& GetDest() const { return dest; }
    const QFString& GetScriptName() const { return scriptName; }
    const QFString& GetCursorType() const { return cursorType; }
    const Point2DF& GetDistanse() const { return distanse; }

    // Script methods; each writes its trace line first.
    void SetDestPos(const Point2DF& p);
    void SetScript(const QFString& script);
    void SetCursorType(const QFString& type);

private:
    Point2DF dest;
    QFString scriptName = "NoScript";
    // "take", "apply" or "hide" give the player an action; anything else none.
    QFString cursorType = "Unknown";
    // Read and copied, used by nothing.
    Point2DF distanse;
};
