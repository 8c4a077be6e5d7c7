#pragma once

// Character states on small files: two rooms joined by a pair of doors, test
// animations of whole-second frames, and one character built in code with
// the bindings the states use, standing at the in point of the hall's door.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "game/characters/Man.h"
#include "game/characters/ManChangeLocation.h"
#include "game/characters/ManStates.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "tests/game/world/WorldTestSupport.h"
#include "tests/support/TestSupport.h"

namespace statestest {

// A little more than one frame: every update steps one frame on.
inline constexpr double kStep = 1.01;

// "Hall" (anchor 0, 0) and "Kitchen" (anchor 1000, 0); floor line 500 in
// both.
inline const char* const kLocations =
    "<Locations>"
    "<Location name=\"Hall\" anchor_pos_x=\"0\" anchor_pos_y=\"0\" x=\"0\" y=\"0\" z=\"0\""
    " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
    "<Location name=\"Kitchen\" anchor_pos_x=\"1000\" anchor_pos_y=\"0\" x=\"0\" y=\"0\" z=\"0\""
    " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
    "</Locations>";

// The hall's right door into the kitchen and the kitchen's left door back,
// both turning who comes out; "Hero", "Other" and "Boss" go in 40 to the
// room's side of a door and come out 60 to it (x mirrored for the left
// door). A third door
// names a partner that is not there.
inline std::string DoorsXml(int dangerIn = 0, int dangerOut = 0)
{
    const std::string zones =
        " danger_zone_in=\"" + std::to_string(dangerIn) + "\" danger_zone_out=\"" + std::to_string(dangerOut) + "\"";
    std::string entries;
    for (const char* man : {"Hero", "Other", "Boss"})
        entries += std::string("<ManInfo name=\"") + man +
                   "\" in_pos_x=\"-40\" in_pos_y=\"0\" out_pos_x=\"-60\" out_pos_y=\"0\""
                   " anim_in=\"door_in\" anim_out=\"door_out\"" + zones + "/>";
    const std::string common = " type=\"wood\" z=\"0\" mouse_x=\"0\" mouse_y=\"-50\" dimention_x=\"40\" dimention_y=\"100\""
                               " anim_close=\"door_anim\" anim_lock=\"door_anim\"";
    return "<Doors>"
           "<Door name=\"hall_door\" loc=\"Hall\" x=\"700\" y=\"500\" to_loc=\"Kitchen\" to_door=\"kitchen_door\""
           " is_rotate_man=\"true\" direction=\"Right\"" + common + ">" + entries + "</Door>"
           "<Door name=\"kitchen_door\" loc=\"Kitchen\" x=\"100\" y=\"500\" to_loc=\"Hall\" to_door=\"hall_door\""
           " is_rotate_man=\"true\" direction=\"Left\"" + common + ">" + entries + "</Door>"
           "<Door name=\"broken_door\" loc=\"Hall\" x=\"300\" y=\"500\" to_loc=\"Kitchen\" to_door=\"nowhere\""
           " direction=\"Up\"" + common + ">" + entries + "</Door>"
           "</Doors>";
}

class StatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Write("res/engine_animation_guarantee.testanim", "<TestAnim durations=\"5\"/>");
        dir.Write("res/Season0/locations.xml", kLocations);
        dir.Write("EngineSettings.xml", "<Settings/>");
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        testsupport::StartResources(true);
        ResourceRegistry::GI().RegisterLoader("testanim", &AnimationLoader::GI());
        AnimationLoader::GI().RegisterCreater("testanim", &worldtest::QuadCreater::Instance());
        EngineSettings::GI().Load("EngineSettings.xml");

        for (const char* name : {"a_stand", "a_turn_right_left", "a_turn_left_up", "a_turn_left_up_special",
                                 "a_turn_up_down", "a_turn_up_left", "a_box_in", "a_box", "a_box_out", "a_once"})
            PutAnimation(name, "1 1 1");
        PutAnimation("a_walk", "1 1 1 1");
        PutAnimation("a_wait", "1 1");
        PutAnimation("a_pass_in", "1 1 1");
        PutAnimation("a_pass_out", "1 1 1");
        PutAnimation("door_in", "1 1");
        PutAnimation("door_out", "1 1");
        PutAnimation("door_anim", "1");
        PutAnimation("a_empty", "");

        ThingsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        LocationManager::GI().Load("locations");
        LoadDoors(DoorsXml());

        hero = MakeMan("Hero");
        hero->position = LocationPoint(Point2DF(660, 500), "Hall");
    }

    void TearDown() override
    {
        others.clear();
        hero.reset();
        DrawList::GI().Clear();
        ThingsManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        testsupport::ResetResources();
    }

    // A file in "res", listed at once.
    void Put(const std::string& name, const std::string& bytes)
    {
        dir.Write("res/" + name, bytes);
        FileLoader::GI().ScanFolder("res");
    }
    void PutAnimation(const std::string& name, const std::string& durations)
    {
        Put(name + ".testanim", "<TestAnim durations=\"" + durations + "\"/>");
    }
    static void LoadDoors(const std::string& doorsElement)
    {
        TiXmlDocument document;
        document.Parse(doorsElement.c_str());
        DoorsManager::GI().LoadDoors(document.FirstChildElement("Doors"));
    }

    // A character without turns, facing right, walking (5, 5) and running
    // (10, 10) a pixel per frame, with every binding the states use.
    static std::unique_ptr<Man> MakeMan(const char* name)
    {
        auto man = std::make_unique<Man>(name);
        man->walkSpeed = Point2DF(5, 5);
        man->runSpeed = Point2DF(10, 10);
        man->crouchingSpeed = Point2DF(2, 2);
        man->speed = man->walkSpeed;
        man->useRotation = false;
        man->direction = Man::Right;
        man->upDownDpos = Point2DF(1, 10);
        man->leftRightDpos = Point2DF(30, 2);
        man->frontAlongDpos = Point2DF(14, 11);
        man->alongFrontDpos = Point2DF(15, 12);
        for (const char* gait : {"walk_", "run_", "crouch_"})
            for (const char* facing : {"up", "down", "along"})
                man->animBindings[QFString(gait) + facing] = "a_walk";
        man->animBindings["stand_front"] = "a_stand";
        man->animBindings["stand_along"] = "a_stand";
        man->animBindings["wait_door_front"] = "a_wait";
        man->animBindings["wait_door_along"] = "a_wait";
        for (const char* turn : {"turn_right_left", "turn_left_up", "turn_left_up_special", "turn_up_down", "turn_up_left"})
            man->animBindings[turn] = QFString("a_") + turn;
        man->animBindings["wood_door_along_in"] = "a_pass_in";
        man->animBindings["wood_door_along_out"] = "a_pass_out";
        return man;
    }

    // Another character of the level, kept until the test ends.
    Man* AddMan(const char* name)
    {
        others.push_back(MakeMan(name));
        return others.back().get();
    }

    void Step(int updates = 1, Man* man = nullptr)
    {
        for (int i = 0; i < updates; ++i)
            (man ? man : hero.get())->Update(kStep);
    }

    static Door* GetDoor(const char* name) { return DoorsManager::GI().Get(name); }
    static std::string StateOf(Man* man) { return man->GameStateManager<Man>::GetStateName().str(); }
    std::string State() const { return StateOf(hero.get()); }
    // The name of the animation the player plays; "" for none.
    static std::string Playing(const AnimPlayer& player)
    {
        return player.GetAnimation() ? player.GetAnimation()->GetName().str() : std::string();
    }

    // Log lines from here on are the ones Errors and Infos answer.
    void MarkLog() { logMark = log.Lines().size(); }
    std::vector<std::string> Errors() const { return LinesSinceMark("Err->"); }
    // The information lines, without their indent.
    std::vector<std::string> Infos() const { return LinesSinceMark("   "); }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    testsupport::LogCapture log;
    std::unique_ptr<Man> hero;
    std::vector<std::unique_ptr<Man>> others;

private:
    std::vector<std::string> LinesSinceMark(const std::string& prefix) const
    {
        std::vector<std::string> found;
        const std::vector<std::string> lines = log.Lines();
        for (size_t i = logMark; i < lines.size(); ++i)
            // Detail lines have a longer indent than information lines.
            if (lines[i].rfind(prefix, 0) == 0 && (prefix != "   " || lines[i].rfind("      ", 0) != 0))
                found.push_back(lines[i].substr(prefix.size()));
        return found;
    }

    size_t logMark = 0;
};

}  // namespace statestest
