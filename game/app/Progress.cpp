/*
 * Keeps each level's results as attributes in an XML tree held in memory; saving it to disk is
 * left to the caller. Recording a result goes straight to one level by its numbers and builds the
 * path if needed, while opening and clearing run over the list from Walk. Both ways build element
 * names through the same two helpers, so the numbering must stay in step with them.
 */
#include "game/app/Progress.h"

#include <tinyxml.h>

#include <string>

#include "engine/core/XmlUtils.h"

namespace Progress {

namespace {

const char* const RootName = "Game";

std::string SeasonName(int season) { return "Season" + std::to_string(season); }
std::string LevelName(int level) { return "Level" + std::to_string(level); }

// Among children of the same name the first one is used. A new element belongs to the parent once
// linked, so the reference lasts as long as the tree keeps it.
TiXmlElement& MakeChild(TiXmlNode& parent, const std::string& name)
{
    if (TiXmlElement* found = parent.FirstChildElement(name.c_str()))
        return *found;
    return *parent.LinkEndChild(new TiXmlElement(name.c_str()))->ToElement();
}

}  // namespace

TiXmlElement* FindLevelElement(TiXmlDocument& document, int season, int level)
{
    TiXmlElement* game = document.FirstChildElement(RootName);
    TiXmlElement* seasonElement = game ? game->FirstChildElement(SeasonName(season).c_str()) : nullptr;
    return seasonElement ? seasonElement->FirstChildElement(LevelName(level).c_str()) : nullptr;
}

TiXmlElement& MakeLevelElement(TiXmlDocument& document, int season, int level)
{
    TiXmlElement& game = MakeChild(document, RootName);
    TiXmlElement& seasonElement = MakeChild(game, SeasonName(season));
    return MakeChild(seasonElement, LevelName(level));
}

// A gap hides what follows: with Level0, Level1 and Level3 only the first two are listed. A season
// without Level0 adds nothing, but the next season is still tried. The pointers are borrowed from
// the document.
std::vector<LevelRef> Walk(TiXmlDocument& document)
{
    std::vector<LevelRef> levels;
    TiXmlElement* game = document.FirstChildElement(RootName);
    if (!game)
        return levels;
    for (int s = 0;; ++s)
    {
        TiXmlElement* seasonElement = game->FirstChildElement(SeasonName(s).c_str());
        if (!seasonElement)
            break;
        for (int l = 0;; ++l)
        {
            TiXmlElement* levelElement = seasonElement->FirstChildElement(LevelName(l).c_str());
            if (!levelElement)
                break;
            levels.push_back({s, l, levelElement});
        }
    }
    return levels;
}

int ReadCount(const TiXmlElement& element, const char* name)
{
    int value = 0;
    // A text that is no number leaves the 0.
    element.QueryIntAttribute(name, &value);
    return value;
}

bool ReadTruth(const TiXmlElement& element, const char* name)
{
    bool value = false;
    XmlUtils::LoadBool(&element, name, value);
    return value;
}

// If Level0 is completed and Level1 is not, Level1 is opened and Level2 keeps its stored flag. The
// condition carries across seasons, so completing a season's last level opens the next season's
// first.
std::vector<LevelMark> ApplyOpeningRule(TiXmlDocument& document)
{
    std::vector<LevelMark> marks;
    bool openNext = true;
    for (const LevelRef& ref : Walk(document))
    {
        TiXmlElement& element = *ref.element;
        if (openNext)
            XmlUtils::SaveBool(&element, "is_open", true);
        const bool completed = ReadTruth(element, "is_completed");
        // Read after the write above, so the mark includes an opening made just now.
        marks.push_back(
            {ref.season, ref.level, ReadTruth(element, "is_open"), completed, ReadCount(element, "points")});
        openNext = completed;
    }
    return marks;
}

// Points and tricks are compared separately: stored 300 and 5 with a new 250 and 7 become 300 and
// 7. A lost replay leaves an earlier completion in place.
void RecordResult(TiXmlDocument& document, int season, int level, int points, int tricksDone, bool won)
{
    TiXmlElement& element = MakeLevelElement(document, season, level);
    // Only a better value is written; an equal one is left as it is.
    if (ReadCount(element, "points") < points)
        element.SetAttribute("points", points);
    if (ReadCount(element, "tricks") < tricksDone)
        element.SetAttribute("tricks", tricksDone);
    if (won && !ReadTruth(element, "is_completed"))
        XmlUtils::SaveBool(&element, "is_completed", true);
}

void Clear(TiXmlDocument& document)
{
    for (const LevelRef& ref : Walk(document))
    {
        TiXmlElement& element = *ref.element;
        element.SetAttribute("points", 0);
        element.SetAttribute("tricks", 0);
        XmlUtils::SaveBool(&element, "is_completed", false);
        if (ref.season != 0 || ref.level != 0)
            XmlUtils::SaveBool(&element, "is_open", false);
    }
}

}  // namespace Progress
