/*
 * Reads a table of name and value pairs from XML and answers lookups from it. The StringManager
 * decides what a miss in GetString does: its error mode turns it into a throw, otherwise its get
 * mode decides whether the empty answer is logged.
 */
#include "engine/resources/StringGroup.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/kernel/Log.h"
#include "engine/resources/StringManager.h"

StringGroup::StringGroup(const QFString& n) : NamedObj(n) {}

QFString StringGroup::MakeError(const QFString& message) const { return "StringGroup->" + name + "->" + message; }

void StringGroup::Throw(const QFString& message) const { throw MakeError(message); }

bool StringGroup::Add(const QFString& stringName, const QFString& value)
{
    return strings.emplace(stringName, value).second;
}

void StringGroup::Load(const QFString& key)
{
    TiXmlDocument document;
    XmlUtils::LoadDocument(document, key);
    const TiXmlElement* root = document.FirstChildElement("Strings");
    if (!root)
        Throw("cannot find Strings element");
    QFString lastName;
    for (const TiXmlElement* e = root->FirstChildElement("String"); e; e = e->NextSiblingElement())
    {
        const char* stringName = e->Attribute("name");
        // lastName still holds the previous string here, so the message points to the place just
        // after it.
        if (!stringName)
            Throw("cannot find string name param last correct string (name = " + lastName + ")");
        lastName = stringName;
        const char* value = e->Attribute("value");
        // Add returns false for a name already held, so a duplicate ends the load with the same
        // message as a missing value; strings added before the throw stay in the group.
        if (!value || !Add(lastName, value))
            Throw("cannot find string(name = " + lastName + ") value param");
    }
}

const QFString* StringGroup::FindString(const char* stringName) const
{
    auto it = strings.find(stringName);
    return it == strings.end() ? nullptr : &it->second;
}

QFString StringGroup::GetString(const QFString& stringName) const
{
    auto it = strings.find(stringName);
    if (it != strings.end())
        return it->second;
    QFString message = "cannot find string name = " + stringName;
    StringManager& manager = StringManager::GI();
    if (manager.GetErrorMode() != 0)
        Throw(message);
    if (manager.GetGetMode() != NamedObjManager<StringGroup>::Quiet)
        LogError(MakeError(message));
    return QFString();
}
