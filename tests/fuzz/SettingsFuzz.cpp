// The settings document "GameSettings.xml": loaded as the Game loads it,
// every setting read, written back as the main menu writes it on leaving,
// and the document saved into a scratch folder and read back.
#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <cmath>
#include <cstdlib>

#include "engine/files/XmlFile.h"
#include "game/app/DocumentFile.h"
#include "game/app/SettingsDocument.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

const char* const Names[] = {"music_volume", "sound_volume", "mouse_sensitivity"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::WriteFile("GameSettings.xml", data, size);
    boost::filesystem::create_directories("saved");

    TiXmlDocument document;
    LoadXmlFile(document, "GameSettings.xml", TIXML_DEFAULT_ENCODING);
    float values[3];
    for (int i = 0; i < 3; ++i)
    {
        values[i] = SettingsDocument::Read(document, Names[i]);
        if (!std::isfinite(values[i]))
            std::abort();
    }
    for (int i = 0; i < 3; ++i)
        SettingsDocument::Write(document, Names[i], values[i] / 2);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(SettingsDocument::Read(document, Names[i])))
            std::abort();

    if (SaveDocumentReplacing(document, "saved/GameSettings.xml"))
    {
        TiXmlDocument again;
        LoadXmlFile(again, "saved/GameSettings.xml", TIXML_DEFAULT_ENCODING);
        for (const char* name : Names)
            if (!std::isfinite(SettingsDocument::Read(again, name)))
                std::abort();
    }
    return 0;
}
