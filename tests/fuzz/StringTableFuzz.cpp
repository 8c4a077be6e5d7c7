// String tables: the input is a table file, loaded into a fresh group and
// then looked up by every name it may hold.
#include "engine/files/FileLoader.h"
#include "engine/resources/StringManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool scanned = false;
    fuzzsupport::WriteFile("res/strings.xml", data, size);
    if (!scanned)
    {
        FileLoader::GI().ScanFolder("res");
        StringManager::GI().SetErrorMode(0);
        scanned = true;
    }
    try
    {
        StringGroup* group = StringManager::GI().RecreateGroup("Fuzz");
        group->Load("strings");
        group->GetString("a");
        StringManager::GI().GetString("Fuzz", "b");
    }
    catch (const QFString&)
    {
    }
    return 0;
}
