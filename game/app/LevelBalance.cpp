/*
 * Fills the balance values from XML in such a way that a bad number does not stop the load: it is
 * logged and replaced by a default. The single values go through the ReadNumber overloads, while
 * the bonus list has its own loop with its own default.
 */
#include "game/app/LevelBalance.h"

#include <tinyxml.h>

#include "engine/kernel/Log.h"

namespace {

void MissingAttribute(const char* name) { LogError(QFString("ellement->Attribute(") + name + ")"); }

// A value that is missing or not a number keeps its default and is reported.
void ReadNumber(const TiXmlElement* element, const char* name, int& value, int byDefault)
{
    value = byDefault;
    if (element->QueryIntAttribute(name, &value) != TIXML_SUCCESS)
    {
        // Overwrites whatever the failed query may have left in value.
        value = byDefault;
        MissingAttribute(name);
    }
}

void ReadNumber(const TiXmlElement* element, const char* name, double& value, double byDefault)
{
    value = byDefault;
    if (element->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS)
    {
        value = byDefault;
        MissingAttribute(name);
    }
}

}  // namespace

void LevelBalance::Load(const TiXmlElement* level)
{
    LogWrite("Start Level->CommonLoad");
    if (level)
    {
        ReadNumber(level, "min_points", min_points, 20);
        ReadNumber(level, "max_points", max_points, 100);
        ReadNumber(level, "wait_time", wait_time, 5.0);
        ReadNumber(level, "bonus_time", bonus_time, 20.0);
        // ReadNumber takes an int or a double by reference and a float binds to neither, so the
        // number is read into a double and narrowed afterwards.
        double decay = 0;
        ReadNumber(level, "angry_speed", decay, 0.1);
        angry_speed = static_cast<float>(decay);

        const TiXmlElement* list = level->FirstChildElement("EnemyAngyBonus");
        const TiXmlElement* bonus = list ? list->FirstChildElement("Bonus") : nullptr;
        // Comments and text among the entries are passed over; every element
        // counts, whatever its name.
        for (; bonus; bonus = bonus->NextSiblingElement())
        {
            double value = 0;
            if (bonus->QueryDoubleAttribute("value", &value) != TIXML_SUCCESS)
            {
                // A bad entry still takes its place, so the later ones keep their position in the
                // series: 0.5, unreadable, 2 gives 0.5, 1.0, 2.0.
                value = 1.0;
                MissingAttribute("Bonus");
            }
            bonuses.push_back(static_cast<float>(value));
        }
    }
    LogWrite("End Level->CommonLoad");
}
