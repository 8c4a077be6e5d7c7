// Locations files: the input is the season's locations file, read into a
// fresh manager, whose locations are then hit-tested, drawn with the debug
// outline, saved and restored.
#include <sys/stat.h>

#include "engine/files/FileLoader.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/kernel/Log.h"
#include "game/app/EngineSettings.h"
#include "game/world/LocationManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started)
    {
        // Makes "res" and moves into the scratch folder, so it must precede the relative mkdir.
        fuzzsupport::WorkDir();
        ::mkdir("res/Season0", 0755);
        static const uint8_t settings[] = "<Settings show_debug_info=\"true\"/>";
        // The size leaves out the literal's closing zero byte.
        fuzzsupport::WriteFile("EngineSettings.xml", settings, sizeof(settings) - 1);
        static Log log("fuzz.log", 2, Log::NoFile);
        EngineSettings::GI().Load("EngineSettings.xml");
    }
    fuzzsupport::WriteFile("res/Season0/locations.xml", data, size);
    if (!started)
    {
        // One scan is enough: later inputs overwrite the same file under the same name.
        FileLoader::GI().ScanFolder("res");
        started = true;
    }
    try
    {
        // Locations read from the previous input must not carry over into this one.
        LocationManager::DeleteInstance();
        LocationManager& manager = LocationManager::GI();
        manager.Load("locations");
        GraphicsLayer layer("Fuzz");
        manager.DrawAll(&layer);
        // The last point lies far outside any ordinary location, and a miss gives null.
        for (const Point2DF& p : {Point2DF(0, 0), Point2DF(100, 400), Point2DF(-1, 1e9f)})
        {
            if (Location* hit = manager.GetLocationAtPoint(p))
                hit->IsOnFloor(p);
        }
        for (auto& entry : manager)
        {
            entry.second->GetDepth(entry.second->GetFloorOffsetY());
            entry.second->SetOpenFlag(true);
        }
        // Saving comes after the open flags are set, so the restore works on that state.
        manager.SaveAll();
        manager.RestoreAll();
        // The input need not define a location named Hall.
        manager.Get("Hall");
    }
    catch (const QFString&)
    {
    }
    return 0;
}
