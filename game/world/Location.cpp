/*
 * Reads a room from its XML entry and answers where a level point lies in it. Load fills the
 * geometry that the other methods use, and the hit tests bring the point and the rectangle into
 * the same coordinates through anchor_pos. Scripts can later change the shown name and the open
 * flag.
 */
#include "game/world/Location.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/kernel/Log.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/world/DrawObject.h"

namespace {

// Opaque blue once the layer draws it.
constexpr uint32_t kDebugBlue = 0x000000FF;

}  // namespace

void Location::Load(const TiXmlNode* node)
{
    // Not an element: every attribute is missing.
    const TiXmlElement* element = node ? node->ToElement() : nullptr;

    const char* nameText = element ? element->Attribute("name") : nullptr;
    if (nameText)
        name = nameText;
    else
        LogError("ellement->Attribute(name)");
    LogInfo("Load Location " + name);
    // Stands until a script calls SetShowName, so the name has to be read first.
    showName = name;

    if (XmlUtils::LoadPoint(element, "anchor_pos", anchor_pos) != TIXML_SUCCESS)
        LogError("!XmlUtils::LoadPoint(ellement,anchor_pos)");
    if (XmlUtils::LoadPoint(element, pos) != TIXML_SUCCESS)
        LogError("!XmlUtils::LoadPoint(ellement,pos)");

    // A missing or non-numeric value keeps the default.
    double zValue = 0;
    if (element && element->QueryDoubleAttribute("z", &zValue) == TIXML_SUCCESS)
        z = static_cast<float>(zValue);
    else
        LogError("ellement->Attribute(z)");

    if (XmlUtils::LoadPoint(element, "dimention", dimention) != TIXML_SUCCESS)
        LogError("dimention");

    // Shared by both reads below, but copied only after a success, so a failed read cannot take
    // over the other's number.
    int value = 0;
    if (element && element->QueryIntAttribute("floor_height", &value) == TIXML_SUCCESS)
        floor_height = value;
    else
        LogError("ellement->Attribute(floor_height)");
    if (element && element->QueryIntAttribute("floor_offset_y", &value) == TIXML_SUCCESS)
        floor_offset_y = value;
    else
        LogError("ellement->Attribute(floor_offset_y)");
}

// Added as double before the cut: z 100.5 and y 20 give 120, while z -100.5 gives -80.
int Location::GetDepth(int y) const
{
    return TruncateDepth(static_cast<double>(z) + y);
}

bool Location::ContainsPoint(const Point2DF& p) const
{
    // Written as "inside" so that a NaN anywhere never counts as inside.
    Point2DF a = pos + anchor_pos;
    // Level coordinates: anchor (1200, 100), pos (0, 0) and size (800, 500) cover x 1200 to 2000.
    // A point on an edge shared by two rooms is in both.
    Point2DF b = a + dimention;
    return a.x <= p.x && p.x <= b.x && a.y <= p.y && p.y <= b.y;
}

// Here the point is moved into room coordinates instead. With floor_height 400 and a bottom edge
// at 600, y 400 to 600 is floor; a floor_height below the bottom edge leaves none.
bool Location::IsOnFloor(const Point2DF& p) const
{
    Point2DF q = p - anchor_pos;
    return pos.x <= q.x && q.x <= pos.x + dimention.x && floor_height <= q.y && q.y <= pos.y + dimention.y;
}

void Location::Draw(GraphicsLayer* layer)
{
    if (!IsShowDebugInfo() || !layer)
        return;
    // A failure in this debug drawing must not break the frame.
    try
    {
        layer->DrawRect(Rect2D(ToScreen(pos), ToScreen(pos + dimention)), kDebugBlue);
        float xs = pos.x;
        float xe = pos.x + dimention.x;
        for (int y : {floor_height, floor_offset_y})
            layer->DrawLine(ToScreen(Point2DF(xs, static_cast<float>(y))), ToScreen(Point2DF(xe, static_cast<float>(y))),
                            kDebugBlue);
    }
    catch (...)
    {
        LogError("Location.draw");
    }
}

int Location::SetShowName(const QFString& group, const QFString& key)
{
    // Written before the lookup, so the call is in the log even if the lookup fails.
    LogInfo(QFString("FsL->") + "SetShowName " + group + " " + key);
    showName = StringManager::GI().GetString(group, key);
    return 1;
}

void Location::SetOpen(bool value)
{
    LogInfo(QFString("FsL->") + "ScriptSetOpen " + (value ? "1" : "0"));
    open = value;
}
