#pragma once

// Characters on small files: the world's fixture (locations "Hall" and
// "Attic", thing files, test animations) plus doors, type and placement
// files, and recording stand-ins for the script runner and the info window.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "game/characters/Man.h"
#include "game/characters/ScriptRunner.h"
#include "game/world/DoorsManager.h"
#include "tests/game/world/WorldTestSupport.h"

namespace mantest {

// Records the scripts handed over.
class RecordingRunner : public ScriptRunner
{
public:
    void RunManScript(const QFString& scriptName, const QFString& manName) override
    {
        runs.emplace_back(scriptName.str(), manName.str());
    }
    std::vector<std::pair<std::string, std::string>> runs;
};

// Records the texts shown.
class RecordingDisplay : public ThingInfoDisplay
{
public:
    void ShowThingInfo(const QFString& text, const Point2DF& levelPoint) override
    {
        shown.emplace_back(text.str(), levelPoint);
    }
    std::vector<std::pair<std::string, Point2DF>> shown;
};

// A state that counts its exits and deletions.
class CountingState : public GameState<Man>
{
public:
    CountingState(int* exitsCount, int* deletedCount) : GameState<Man>("Counting"), exits(exitsCount), deleted(deletedCount)
    {
    }
    ~CountingState() override { ++*deleted; }
    void Exit() override { ++*exits; }

private:
    int* exits;
    int* deleted;
};

// A type file binding every name the tests use: stand and walk animations
// of 4 frames of 0.1 s (16 by 8), speeds (5, 5) for every gait.
inline std::string PlainTypeFile(const std::string& extra = "use_rotation=\"false\"", const std::string& more = "")
{
    return "<Man walk_speed_x=\"5\" walk_speed_y=\"5\" run_speed_x=\"10\" run_speed_y=\"10\""
           " crouching_speed_x=\"2\" crouching_speed_y=\"2\" " +
           extra +
           ">"
           "<Animations>"
           "<Animation name=\"stand_front\" res_name=\"a_stand_front\"/>"
           "<Animation name=\"stand_along\" res_name=\"a_stand_along\"/>"
           "<Animation name=\"walk_up\" res_name=\"a_walk\"/>"
           "<Animation name=\"walk_down\" res_name=\"a_walk\"/>"
           "<Animation name=\"walk_along\" res_name=\"a_walk\"/>"
           "<Animation name=\"run_along\" res_name=\"a_run\"/>"
           "<Animation name=\"unknown\" res_name=\"a_unknown\"/>" +
           more + "</Animations></Man>";
}

class ManTest : public worldtest::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        DoorsManager::DeleteInstance();
        for (const char* name : {"man_shadow", "Anim/ManMapPointer/CommonMan/Anim", "Anim/ManMapPointer/Kelmo/Anim",
                                 "Anim/ManMapPointer/Pilko/Anim", "a_door"})
            PutAnimation(name, "0.5");
        // What every backpack plays.
        for (int slot = 0; slot < Backpack::SlotCount; ++slot)
        {
            PutAnimation("Anim/StatusBar/Choice" + std::to_string(slot) + "/Choice", "0.5");
            PutAnimation("backpack_noise" + std::to_string(slot), "0.5");
            PutAnimation("backpack_flash" + std::to_string(slot), "0.5");
        }
        PutAnimation("Anim/StatusBar/Pause/Pause", "0.5");
        PutAnimation("a_stand_front", "0.1 0.1");
        PutAnimation("a_stand_along", "0.1 0.1");
        PutAnimation("a_walk", "0.1 0.1 0.1 0.1");
        PutAnimation("a_run", "0.1 0.1 0.1 0.1");
        PutAnimation("a_unknown", "0.1 0.1 0.1");
        ScriptRunner::Set(&runner);
        ThingInfoDisplay::Set(&display);
        MarkLog();
    }

    void TearDown() override
    {
        men.clear();
        ScriptRunner::Set(nullptr);
        ThingInfoDisplay::Set(nullptr);
        DoorsManager::DeleteInstance();
        WorldTest::TearDown();
    }

    static QFString TypeKey(const std::string& name) { return QFString("Season0\\Mans\\") + name.c_str(); }
    static QFString PlacementKey(const std::string& name)
    {
        return QFString("Season0\\Levels\\Level0\\Mans\\") + name.c_str();
    }
    void PutType(const std::string& name, const std::string& className, const std::string& xml)
    {
        Put("Season0/Mans/" + name + "." + className, xml);
    }
    void PutPlacement(const std::string& name, const std::string& xml)
    {
        Put("Season0/Levels/Level0/Mans/" + name + ".xml", xml);
    }

    // A character of class T read from his two files, as the manager makes
    // him: snapshot taken, standing; owned by the fixture.
    template <class T>
    T* Make(const std::string& name)
    {
        Man* made = Man::LoadNew(std::make_unique<T>(name.c_str()), TypeKey(name), PlacementKey(name));
        men.emplace_back(made);
        return static_cast<T*>(made);
    }
    // A character of class T standing at (x, y) of a location, with the
    // plain type file.
    template <class T = Man>
    T* MakeAt(const std::string& name, const std::string& location, float x, float y,
              const std::string& typeExtra = "use_rotation=\"false\"", const std::string& placementBody = "")
    {
        PutType(name, "Man", PlainTypeFile(typeExtra));
        PutPlacement(name, "<Man loc=\"" + location + "\" x=\"" + Num(x) + "\" y=\"" + Num(y) + "\">" +
                               placementBody + "</Man>");
        return Make<T>(name);
    }

    static std::string Num(float v)
    {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    // Reads the entries of a Doors element given as text.
    static void LoadDoors(const std::string& doorsElement)
    {
        TiXmlDocument document;
        document.Parse(doorsElement.c_str());
        DoorsManager::GI().LoadDoors(document.FirstChildElement("Doors"));
    }
    // A door element: at (x, y) of loc, leading to to_loc through to_door,
    // with one entry for the character man (in and out points relative to
    // the door).
    static std::string DoorXml(const std::string& name, const std::string& loc, float x, float y,
                               const std::string& toLoc, const std::string& toDoor, const std::string& direction,
                               const std::string& man, const Point2DF& in, const Point2DF& out)
    {
        return "<Door name=\"" + name + "\" type=\"wood\" x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" loc=\"" + loc +
               "\" z=\"0\" mouse_x=\"0\" mouse_y=\"-50\" dimention_x=\"40\" dimention_y=\"100\" to_loc=\"" + toLoc +
               "\" to_door=\"" + toDoor + "\" anim_close=\"a_door\" anim_lock=\"a_door\" direction=\"" + direction +
               "\"><ManInfo name=\"" + man + "\" in_pos_x=\"" + Num(in.x) + "\" in_pos_y=\"" + Num(in.y) +
               "\" out_pos_x=\"" + Num(out.x) + "\" out_pos_y=\"" + Num(out.y) +
               "\" anim_in=\"a_door\" anim_out=\"a_door\" danger_zone_in=\"0\" danger_zone_out=\"0\"/></Door>";
    }
    // A pair of open doors between Hall (HallDoor at 700, 500, facing right)
    // and Attic (AtticDoor at 100, 500, facing left), with entries for man.
    void LoadDoorPair(const std::string& man)
    {
        LoadDoors("<Doors>" +
                  DoorXml("HallDoor", "Hall", 700, 500, "Attic", "AtticDoor", "Right", man, Point2DF(-20, 0),
                          Point2DF(-30, 0)) +
                  DoorXml("AtticDoor", "Attic", 100, 500, "Hall", "HallDoor", "Left", man, Point2DF(20, 0),
                          Point2DF(30, 0)) +
                  "</Doors>");
        DoorsManager::GI().Get("HallDoor")->SetOpen(true);
        DoorsManager::GI().Get("AtticDoor")->SetOpen(true);
    }
    static Door* GetDoor(const char* name) { return DoorsManager::GI().GetRegistry().Find(name); }

    // The error lines since the mark, less the door registry's report of the
    // target door "NoName" that every way search between locations makes.
    std::vector<std::string> Errors() const { return testsupport::WithoutWayTargetMisses(WorldTest::Errors()); }

    // Frames of dt seconds.
    static void Run(Man* man, int frames, double dt = 0.1)
    {
        for (int i = 0; i < frames; ++i)
            man->Update(dt);
    }

    RecordingRunner runner;
    RecordingDisplay display;
    std::vector<std::unique_ptr<Man>> men;
};

}  // namespace mantest
