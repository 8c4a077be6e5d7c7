#pragma once

class TiXmlDocument;
class TiXmlElement;

// The settings document "GameSettings.xml": one root element "Game" whose
// attributes "music_volume", "sound_volume" and "mouse_sensitivity" are
// decimal numbers.
namespace SettingsDocument {

// The value of a setting; 1.0 when the element or the attribute is missing,
// or the text is no finite number (a "nan" or "inf" would pass TinyXML's
// reader and then spread into the volumes and the mouse).
float Read(const TiXmlDocument& document, const char* name);

// Writes a setting on the "Game" element, which is made when the document
// lacks it so that the value is not lost.
void Write(TiXmlDocument& document, const char* name, float value);

// The "Game" element, made when missing.
TiXmlElement& MakeElement(TiXmlDocument& document);

}  // namespace SettingsDocument
