/*
 * Reads one character's record from XML and lets scripts change it later. Load treats the
 * attributes separately, so a missing one does not keep the others from being read.
 */
#include "game/world/ManInfo.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/kernel/Log.h"

namespace {

void Trace(const QFString& text) { LogInfo("FsT->" + text); }

}  // namespace

void ManInfo::Load(const TiXmlElement* element)
{
    if (!element)
        return;
    // The result is ignored here, so a missing value brings no log line from this method, unlike
    // dest below.
    XmlUtils::LoadPoint(element, "distanse", distanse);
    if (const char* text = element->Attribute("man_name"))
        name = text;
    else
        LogError("ellement->Attribute(man_name)");
    if (const char* text = element->Attribute("script_name"))
        scriptName = text;
    else
        LogError("ellement->Attribute(script_name)");
    if (const char* text = element->Attribute("cursor_type"))
        cursorType = text;
    else
        LogError("ellement->Attribute(cursor_type)");
    if (XmlUtils::LoadPoint(element, "dest", dest) != 0)
        LogError("dest_pos");
}

void ManInfo::SetDestPos(const Point2DF& p)
{
    // Starting from a QFString makes + append text; a bare literal plus a float would not compile.
    Trace(QFString("SetDestPos") + p.x + " " + p.y);
    dest = p;
}

void ManInfo::SetScript(const QFString& script)
{
    Trace("SetScript" + script);
    scriptName = script;
}

void ManInfo::SetCursorType(const QFString& type)
{
    Trace("SetCursorType" + type);
    cursorType = type;
}
