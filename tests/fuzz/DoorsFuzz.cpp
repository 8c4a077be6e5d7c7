// Doors files: the input is the season's doors file. It is read as the level
// load reads it, then the doors are asked what the play loop, the characters
// and the scripts ask of them: opening and locking, hit tests, drawing with
// the debug marks, the per-character data, ways between the locations they
// name, a snapshot and a restart. Every animation the file names comes out
// as the loader's fallback, so every door is read to its end.
#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Creater.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/LocationManager.h"
#include "game/world/LocationPoint.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/WorldFuzzSupport.h"

namespace {

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzzsupport::StartWorld("<Settings show_debug_info=\"true\"/>", 2);
    boost::filesystem::create_directories("res/Season0");
}

void ExerciseDoor(Door* door)
{
    for (const Point2DF& p : {Point2DF(0, 0), Point2DF(1000, 0), Point2DF(1005, 5), Point2DF(-1e30f, 1e30f)})
        door->HitTest(p);
    door->GetMousePoint();
    door->GetDirectionName();
    door->GetDepth();
    GraphicsLayer layer("Fuzz");
    door->Draw(layer);
    for (const auto& entry : door->GetManInfos())
    {
        const QFString man = entry.first;
        door->GetAnimIn(man);
        door->GetAnimOut(man);
        door->GetDangerZoneIn(man);
        door->GetDangerZoneOut(man);
        door->GetOutPoint(man);
        door->IsAtInPoint(man, LocationPoint(door->GetInPoint(man), door->position.location), Point2DF(1, 1));
    }
    door->GetInPoint("Nobody");
    door->ScriptSetOpen(true);
    door->GetPassPlayer()->PlayAnimation(door->GetAnimIn("Bob"), "LevelCash");
    door->GetPlayer()->Update(0.15);
    door->GetPassPlayer()->Update(0.15);
    door->Draw(layer);
}

void ExerciseManager()
{
    DoorsManager& doors = DoorsManager::GI();
    doors.SaveAll();
    // The locations and doors the file names, a few of each.
    std::set<std::string> locations = {"Hall"};
    std::vector<QFString> doorNames = {"NoName"};
    for (auto& entry : doors)
    {
        if (locations.size() < 6)
        {
            locations.insert(entry.second->position.location.str());
            locations.insert(entry.second->GetToLocation().str());
        }
        if (doorNames.size() < 4)
            doorNames.push_back(entry.second->GetToDoor());
        ExerciseDoor(entry.second);
    }
    doors.GetDoorAtPoint(Point2DF(1000, 0));
    std::vector<Door*> way;
    for (const std::string& from : locations)
    {
        for (const std::string& to : locations)
            doors.FindWay(to.c_str(), "NoName", from.c_str(), way);
        for (const QFString& target : doorNames)
            doors.FindWay("NoName", target, from.c_str(), way);
    }
    for (const QFString& target : doorNames)
        doors.Get(target);
    GraphicsLayer layer("Fuzz");
    doors.AddToDrawList(&layer);
    DrawList::GI().DrawObjectsByDepth(layer);
    doors.RestoreAll();
    doors.RestoreAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    static bool scanned = false;
    fuzzsupport::WriteFile("res/Season0/doors.xml", data, size);
    if (!scanned)
    {
        FileLoader::GI().ScanFolder("res");
        scanned = true;
    }

    LocationManager::DeleteInstance();
    DoorsManager::DeleteInstance();
    TiXmlDocument locations;
    locations.Parse(fuzzsupport::TwoLocations);
    LocationManager::GI().LoadLocations(locations.FirstChild("Locations"));
    LocationManager::GI().Get("Hall")->SetOpenFlag(true);

    try
    {
        DoorsManager::GI().Load("doors");
        ExerciseManager();
    }
    catch (const QFString&)
    {
    }
    DrawList::GI().Clear();
    DoorsManager::DeleteInstance();
    LocationManager::DeleteInstance();
    try
    {
        fuzzsupport::DropAnimations();
    }
    catch (const QFString&)
    {
    }
    return 0;
}
