/*
 * Reads the starting season and level into the one shared record.
 */
#include "game/app/StartLevel.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"

StartLevel& StartLevel::GI()
{
    static StartLevel instance;
    return instance;
}

void StartLevel::Load(const QFString& key)
{
    TiXmlDocument document;
    XmlUtils::LoadDocument(document, key);
    // The numbers are collected in locals and stored only at the end, so an exception halfway
    // leaves the record with its earlier pair.
    int newSeason = 0;
    int newLevel = 0;
    if (const TiXmlElement* settings = document.FirstChildElement("Settings"))
    {
        if (settings->QueryIntAttribute("season", &newSeason) != TIXML_SUCCESS)
            throw QFString("cannot find season parameter");
        if (settings->QueryIntAttribute("level", &newLevel) != TIXML_SUCCESS)
            throw QFString("cannot find level parameter");
    }
    season = newSeason;
    level = newLevel;
}
