/*
 * Keeps named decimal settings as attributes of one root element. Read leaves the document as it
 * is and falls back to 1.0, while Write makes the root when needed.
 */
#include "game/app/SettingsDocument.h"

#include <tinyxml.h>

#include <cmath>

namespace SettingsDocument {

namespace {

const char* const RootName = "Game";

}  // namespace

float Read(const TiXmlDocument& document, const char* name)
{
    const TiXmlElement* root = document.FirstChildElement(RootName);
    float value = 1.0f;
    // The order matters: the root is tested before it is used, and the value is checked only after
    // a successful query.
    if (!root || root->QueryFloatAttribute(name, &value) != TIXML_SUCCESS || !std::isfinite(value))
        return 1.0f;
    return value;
}

void Write(TiXmlDocument& document, const char* name, float value)
{
    MakeElement(document).SetDoubleAttribute(name, value);
}

TiXmlElement& MakeElement(TiXmlDocument& document)
{
    if (TiXmlElement* root = document.FirstChildElement(RootName))
        return *root;
    return *document.LinkEndChild(new TiXmlElement(RootName))->ToElement();
}

}  // namespace SettingsDocument
