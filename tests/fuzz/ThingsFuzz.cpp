// Thing files: the input is the file of one thing of the level. The thing is
// loaded through the level's list as the level load does, then asked what
// the play loop and the scripts ask of it: hit tests, depth, drawing with the
// debug marks, the records of characters, the contents, a restart.
#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <string>

#include "engine/files/FileLoader.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/app/EngineSettings.h"
#include "game/world/DrawList.h"
#include "game/world/LocationManager.h"
#include "game/world/LocationPoint.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/WorldFuzzSupport.h"

namespace {

// The working folder with the level's thing folder and the debug drawing on.
void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzzsupport::StartWorld("<Settings show_debug_info=\"true\"/>", 2);
    boost::filesystem::create_directories("res/Season0/Levels/Level0/Things");
}

void Exercise(Thing* thing)
{
    for (const Point2DF& p : {Point2DF(0, 0), Point2DF(1000, 0), Point2DF(1005, 5), Point2DF(-1e30f, 1e30f)})
        thing->HitTest(p);
    thing->GetDepth();
    GraphicsLayer layer("Fuzz");
    thing->Draw(layer);
    thing->SetActiv(false);
    thing->Draw(layer);
    for (const auto& entry : thing->GetManInfos())
    {
        const QFString man = entry.first;
        thing->GetScriptName(man);
        thing->GetCursorType(man);
        thing->IsManAtDestination(man, LocationPoint(Point2DF(0, 0), "Hall"), Point2DF(5, 5));
        thing->GetDestination(man);
    }
    for (const std::string& name : thing->GetContents())
        thing->DelThing(name.c_str());
    thing->GetManInfo("Bob")->SetScript("s");
    ThingsManager::GI().GetThingAtPoint(Point2DF(1000, 0));
    ThingsManager::GI().AddToDrawList();
    DrawList::GI().DrawObjectsByDepth(layer);
    ThingsManager::GI().RestoreAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    static bool scanned = false;
    fuzzsupport::WriteFile("res/Season0/Levels/Level0/Things/Fuzz.xml", data, size);
    if (!scanned)
    {
        FileLoader::GI().ScanFolder("res");
        scanned = true;
    }

    LocationManager::DeleteInstance();
    ThingsManager::DeleteInstance();
    TiXmlDocument locations;
    locations.Parse(fuzzsupport::TwoLocations);
    LocationManager::GI().LoadLocations(locations.FirstChild("Locations"));
    LocationManager::GI().Get("Hall")->SetOpenFlag(true);

    TiXmlDocument list;
    list.Parse("<Things><Thing>Fuzz</Thing></Things>");
    try
    {
        ThingsManager::GI().LoadThings(list.FirstChild("Things"));
        if (Thing* thing = ThingsManager::GI().GetThings().Find("Fuzz"))
            Exercise(thing);
    }
    catch (const QFString&)
    {
    }
    DrawList::GI().Clear();
    ThingsManager::DeleteInstance();
    LocationManager::DeleteInstance();
    return 0;
}
