// Level files: the input is the level file of season 0, level 0. It is read
// as the loading screen has the level read it, over a small season (two
// locations, two doors, string tables, one thing file), then the record is
// used as the play loop and the scripts use it: the roles, the script
// methods, tricks counted and scored, the thing-info window without a GUI.
// Every animation the file names comes out as the loader's fallback.
#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <string>

#include "engine/core/Creater.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "game/characters/MansManager.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "script/ProcessManager.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/WorldFuzzSupport.h"

namespace {

const char* const Doors =
    "<Doors>"
    "<Door name=\"d1\" type=\"wood\" x=\"200\" y=\"300\" loc=\"Hall\" z=\"1\" mouse_x=\"0\" mouse_y=\"0\""
    " dimention_x=\"40\" dimention_y=\"100\" to_loc=\"Attic\" to_door=\"d2\" anim_close=\"door\""
    " anim_lock=\"door\" is_rotate_man=\"true\" direction=\"Right\"/>"
    "<Door name=\"d2\" type=\"wood\" x=\"200\" y=\"300\" loc=\"Attic\" z=\"1\" mouse_x=\"0\" mouse_y=\"0\""
    " dimention_x=\"40\" dimention_y=\"100\" to_loc=\"Hall\" to_door=\"d1\" anim_close=\"door\""
    " anim_lock=\"door\" is_rotate_man=\"true\" direction=\"Left\"/>"
    "</Doors>";

const char* const Strings = "<Strings><String name=\"text\" value=\"T\"/></Strings>";

const char* const Thing =
    "<Thing loc=\"Hall\" x=\"10\" y=\"20\" z=\"0\" dimention_x=\"10\" dimention_y=\"10\" show_name=\"text\""
    " info=\"text\"/>";

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzzsupport::StartWorld("<Settings/>", 2);
    boost::filesystem::create_directories("res/Season0/Levels/Level0/Things");
    fuzzsupport::WriteText("res/Season0/locations.xml", fuzzsupport::TwoLocations);
    fuzzsupport::WriteText("res/Season0/doors.xml", Doors);
    fuzzsupport::WriteText("res/Season0/strings.xml", Strings);
    fuzzsupport::WriteText("res/Season0/Levels/Level0/strings.xml", Strings);
    fuzzsupport::WriteText("res/Season0/Levels/Level0/Things/cup.xml", Thing);
    LevelNumbers::GI().SetSeason(0);
    LevelNumbers::GI().SetLevel(0);
}

void Exercise(Level& level)
{
    level.bonusList = {0.1f, 0.5f};
    level.minPoints = 20;
    level.maxPoints = 100;
    level.timeSinceLastTrick = level.bonusTime = 20;
    level.waitTime = 5;
    level.angerDecay = 0.1f;
    level.automaticEnd = true;
    level.SetMan("Pilko");
    level.SetManEnemy("Kelmo");
    level.GetBackpack();
    level.GetNumTricksDone();
    level.GetNumTricks();
    level.GetLevelFolder();
    level.EnableCommonLevelEndBehavior(false);
    for (int i = 0; i < 3; ++i)
    {
        level.SubNumTricks();
        level.UpdateTrickBonus(3.0);
    }
    level.UpdateTrickBonus(30.0);
    level.FinishGame(true, "");
    level.FinishGame(false, "");
    for (const Point2DF& p : {Point2DF(0, 0), Point2DF(500, 400), Point2DF(-1e30f, 1e30f)})
        level.ShowThingInfo(level.info, &p);
    for (auto& entry : LocationManager::GI())
        entry.second->IsOpen();
    for (auto& entry : DoorsManager::GI())
        entry.second->IsOpen();
    ThingsManager::GI().UpdateAll(0.1);
    level.background.Update(0.15);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    static bool scanned = false;
    fuzzsupport::WriteFile("res/Season0/Levels/Level0/level.xml", data, size);
    if (!scanned)
    {
        FileLoader::GI().ScanFolder("res");
        scanned = true;
    }

    Level& level = Level::GI();
    try
    {
        level.Load("Season0\\Levels\\Level0\\level.xml");
        Exercise(level);
    }
    catch (const QFString&)
    {
    }
    // The record lets go of the world and of its background before they go.
    Level fresh;
    level = fresh;
    DrawList::GI().Clear();
    ProcessManager::DeleteInstance();
    MansManager::DeleteInstance();
    ThingsManager::DeleteInstance();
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
