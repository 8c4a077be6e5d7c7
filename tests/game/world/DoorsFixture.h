#pragma once

// Doors on small files: a "res" folder in a temp folder with the locations
// of season 0 and the world tests' animations, the engine's resources
// started as the kernel does, and fresh location and door managers for
// every test.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/LocationManager.h"
#include "tests/game/world/WorldTestSupport.h"
#include "tests/support/TestSupport.h"

namespace doorstest {

// "Room" (anchor 100, 100; open), "Cellar" (anchor 0, 500; closed).
inline const char* const kLocations =
    "<Locations>"
    "<Location name=\"Room\" anchor_pos_x=\"100\" anchor_pos_y=\"100\" x=\"0\" y=\"0\" z=\"0\""
    " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
    "<Location name=\"Cellar\" anchor_pos_x=\"0\" anchor_pos_y=\"500\" x=\"0\" y=\"0\" z=\"0\""
    " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
    "</Locations>";

class DoorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Write("res/engine_animation_guarantee.testanim", "<TestAnim durations=\"5\"/>");
        dir.Write("res/open_anim.testanim", "<TestAnim durations=\"0.1 0.1 0.1\" w=\"40\" h=\"100\"/>");
        dir.Write("res/lock_anim.testanim", "<TestAnim durations=\"0.1 0.1\" w=\"40\" h=\"100\"/>");
        dir.Write("res/pass_anim.testanim", "<TestAnim durations=\"0.1 0.1\" w=\"20\" h=\"60\"/>");
        dir.Write("res/Season0/locations.xml", kLocations);
        dir.Write("EngineSettings.xml", "<Settings/>");
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        testsupport::StartResources(true);
        ResourceRegistry::GI().RegisterLoader("testanim", &AnimationLoader::GI());
        AnimationLoader::GI().RegisterCreater("testanim", &worldtest::QuadCreater::Instance());
        EngineSettings::GI().Load("EngineSettings.xml");

        LocationManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        LocationManager::GI().Load("locations");
        LocationManager::GI().Get("Room")->SetOpenFlag(true);
    }

    void TearDown() override
    {
        DrawList::GI().Clear();
        DoorsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        SetDebugDrawing(false);
        testsupport::ResetResources();
    }

    void SetDebugDrawing(bool on)
    {
        dir.Write("EngineSettings.xml", on ? "<Settings show_debug_info=\"true\"/>" : "<Settings/>");
        EngineSettings::GI().Load("EngineSettings.xml");
    }

    // Reads the entries of a Doors element given as text.
    static void LoadDoors(const std::string& doorsElement)
    {
        TiXmlDocument document;
        document.Parse(doorsElement.c_str());
        DoorsManager::GI().LoadDoors(document.FirstChildElement("Doors"));
    }

    // One door read from the text of its element, not registered.
    static std::unique_ptr<Door> ReadDoor(const std::string& doorElement)
    {
        TiXmlDocument document;
        document.Parse(doorElement.c_str());
        auto door = std::make_unique<Door>();
        door->Load(document.FirstChildElement("Door"));
        return door;
    }

    static Door* Get(const char* name) { return DoorsManager::GI().Get(name); }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    testsupport::LogCapture log;
};

}  // namespace doorstest
