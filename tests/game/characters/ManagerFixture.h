#pragma once

// The character manager and the script operations on small files: the
// world's fixture (locations "Hall", open, and "Attic", closed, thing files,
// test animations) plus type and placement files of characters and a fresh
// manager for every test.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "game/characters/Man.h"
#include "game/characters/MansManager.h"
#include "game/characters/ScriptRunner.h"
#include "game/world/DoorsManager.h"
#include "tests/game/world/WorldTestSupport.h"

namespace managertest {

// A state that records its updates and counts its exits and deletions.
class RecordingState : public GameState<Man>
{
public:
    RecordingState(std::vector<std::string>* updatedBy, int* exitsCount, int* deletedCount)
        : GameState<Man>("Recording"), updated(updatedBy), exits(exitsCount), deleted(deletedCount)
    {
    }
    ~RecordingState() override
    {
        if (deleted)
            ++*deleted;
    }
    void Update(double) override
    {
        if (updated)
            updated->push_back(owner->GetName().str());
    }
    void Exit() override
    {
        if (exits)
            ++*exits;
    }

private:
    std::vector<std::string>* updated;
    int* exits;
    int* deleted;
};

// Walks (5, 5) and runs (10, 10) per frame, without turns, with stand and
// walk animations of 0.1 s frames.
inline std::string TypeFile()
{
    return "<Man walk_speed_x=\"5\" walk_speed_y=\"5\" run_speed_x=\"10\" run_speed_y=\"10\""
           " crouching_speed_x=\"2\" crouching_speed_y=\"2\" use_rotation=\"false\">"
           "<Animations>"
           "<Animation name=\"stand_front\" res_name=\"a_stand\"/>"
           "<Animation name=\"stand_along\" res_name=\"a_stand\"/>"
           "<Animation name=\"walk_up\" res_name=\"a_walk\"/>"
           "<Animation name=\"walk_down\" res_name=\"a_walk\"/>"
           "<Animation name=\"walk_along\" res_name=\"a_walk\"/>"
           "<Animation name=\"run_up\" res_name=\"a_walk\"/>"
           "<Animation name=\"run_down\" res_name=\"a_walk\"/>"
           "<Animation name=\"run_along\" res_name=\"a_run\"/>"
           "<Animation name=\"boom\" res_name=\"a_once\"/>"
           "</Animations></Man>";
}

class ManagerTest : public worldtest::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        MansManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        for (const char* name : {"man_shadow", "Anim/ManMapPointer/CommonMan/Anim", "Anim/ManMapPointer/Kelmo/Anim",
                                 "Anim/ManMapPointer/Pilko/Anim"})
            PutAnimation(name, "0.5");
        PutAnimation("a_stand", "0.1 0.1");
        PutAnimation("a_walk", "0.1 0.1 0.1 0.1");
        PutAnimation("a_run", "0.1 0.1 0.1 0.1");
        PutAnimation("a_once", "0.1 0.1 0.1");
        PutAnimation("a_think", "0.2 0.2");
        ScriptRunner::Set(nullptr);
        MarkLog();
    }

    void TearDown() override
    {
        MansManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        WorldTest::TearDown();
    }

    // The type file of a character, whose extension names his class.
    void PutType(const std::string& name, const std::string& className, const std::string& xml = TypeFile())
    {
        Put("Season0/Mans/" + name + "." + className, xml);
    }
    void PutPlacement(const std::string& name, const std::string& xml)
    {
        Put("Season0/Levels/Level0/Mans/" + name + ".xml", xml);
    }
    // Both files: standing at (x, y) of a location, with the route's points
    // written as "loc x y" each.
    void PutMan(const std::string& name, const std::string& className, const std::string& location, float x,
                float y, const std::vector<std::string>& route = {})
    {
        PutType(name, className);
        std::ostringstream placement;
        placement << "<Man loc=\"" << location << "\" x=\"" << x << "\" y=\"" << y << "\">";
        if (!route.empty())
        {
            placement << "<Way>";
            for (const std::string& point : route)
            {
                std::istringstream in(point);
                std::string loc;
                float px = 0, py = 0;
                in >> loc >> px >> py;
                placement << "<Point loc=\"" << loc << "\" x=\"" << px << "\" y=\"" << py << "\"/>";
            }
            placement << "</Way>";
        }
        placement << "</Man>";
        PutPlacement(name, placement.str());
    }

    // The level file's Mans element, given as text, loaded by the manager.
    static void LoadMans(const std::string& mansElement)
    {
        TiXmlDocument document;
        document.Parse(mansElement.c_str());
        MansManager::GI().Load(document.FirstChild("Mans"));
    }

    static Man* GetMan(const char* name) { return MansManager::GI().GetMans().Find(name); }
    static QFString StateOf(Man* man) { return man->GameStateManager<Man>::GetStateName(); }
    static void Frames(int count, double dt = 0.1)
    {
        for (int i = 0; i < count; ++i)
            MansManager::GI().UpdateAll(dt);
    }
};

}  // namespace managertest
