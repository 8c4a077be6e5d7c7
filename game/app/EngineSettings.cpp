/*
 * Fills the program's one settings record from an XML file and serves it through GI. Load works in
 * two stages: without a Settings element it returns before touching a field, and with one it
 * overwrites them all, so a second read keeps nothing of the first.
 */
#include "game/app/EngineSettings.h"

#include "engine/core/XmlUtils.h"
#include "engine/files/XmlFile.h"

EngineSettings& EngineSettings::GI()
{
    static EngineSettings instance;
    return instance;
}

void EngineSettings::Load(const QFString& /*fileName*/)
{
    TiXmlDocument document;
    // A missing or unparsable file, or a folder of that name, counts as one
    // without elements (TinyXML keeps what it read before an error).
    if (!LoadXmlFile(document, "EngineSettings.xml"))
        return;
    const TiXmlElement* settings = document.FirstChildElement("Settings");
    if (!settings)
        return;

    // The default is stored first because a missing attribute leaves the value as it is. Without
    // full_screen_mode in the file the switch thus becomes true, although the field starts as
    // false.
    auto readBool = [settings](const char* name, bool& value, bool byDefault) {
        value = byDefault;
        XmlUtils::LoadBool(settings, name, value);
    };
    readBool("full_screen_mode", full_screen_mode, true);
    readBool("show_fps", show_fps, false);
    readBool("show_version", show_version, false);
    readBool("show_debug_info", show_debug_info, false);
    readBool("use_hidden_control_key", use_hidden_control_key, false);
    readBool("show_log_window", show_log_window, false);
    readBool("use_log_safe_mode", use_log_safe_mode, true);
    readBool("write_log_in_file", write_log_in_file, true);
    readBool("load_resources_from_pack", load_resources_from_pack, true);

    // Reset first, since QueryIntAttribute does not write to it when the attribute is missing or
    // not a number.
    code_page_id = 0;
    settings->QueryIntAttribute("code_page_id", &code_page_id);

    window_name = "Kelmo";
    if (const char* name = settings->Attribute("window_name"))
        window_name = name;
}

bool IsShowDebugInfo() { return EngineSettings::GI().IsShowDebugInfo(); }
