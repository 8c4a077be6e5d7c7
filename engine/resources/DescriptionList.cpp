/*
 * Turns an XML list into calls of found, one description at a time, building each afresh so that
 * no value carries over from the element before.
 */
#include "engine/resources/DescriptionList.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/kernel/Log.h"

void ReadDescriptionList(const QFString& key, const std::function<void(const ResourceCP&)>& found)
{
    TiXmlDocument document;
    XmlUtils::LoadDocument(document, key);
    const TiXmlElement* root = document.FirstChildElement("Resources");
    if (!root)
    {
        // A missing root is only logged: found is never called.
        LogError("ReadDescriptionList-> cannot find Resources element in " + key);
        return;
    }
    for (const TiXmlElement* e = root->FirstChildElement("Resource"); e; e = e->NextSiblingElement())
    {
        ResourceCP description;
        if (XmlUtils::LoadResourceDescription(e, description) == 0)
            found(description);
    }
}
