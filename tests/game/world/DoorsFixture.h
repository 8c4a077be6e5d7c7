#pragma once

// Doors on small files: a "res" folder in a temp folder with the locations
// of season 0 and test animations, the engine's resources started as the
// kernel does, and fresh location and door managers for every test.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Creater.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Graphics.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/LocationManager.h"
#include "tests/support/TestSupport.h"

namespace doorstest {

// An animation of given frame durations and size whose every frame is one
// untextured white quad over the animation's rectangle.
class BoxAnimation : public Animation
{
public:
    BoxAnimation(const ResourceCP& description, const std::vector<double>& durations, const Point2DF& boxSize)
        : Animation(description), size(boxSize)
    {
        double end = 0;
        for (double d : durations)
            ends.push_back(end += d);
    }

    Point2DF GetDimention() const override { return size; }
    double GetFrameDuration(int i) const override { return IsValidFrame(i) ? ends[i] - Start(i) : -1; }
    double GetFrameStart(int i) const override { return IsValidFrame(i) ? Start(i) : -1; }
    double GetFrameEnd(int i) const override { return IsValidFrame(i) ? ends[i] : -1; }
    int GetFrameCount() const override { return static_cast<int>(ends.size()); }
    int GetLastFrame() const override { return GetFrameCount() - 1; }
    TransformImage GetFrameImage(int) const override { return TransformImage(); }
    bool IsValidFrame(int i) const override { return i >= 0 && i < GetFrameCount(); }
    void DrawFrame(int, Graphics* list) const override
    {
        list->SetSize(size);
        list->AddItem(DrawItem(Rect2D(Point2DF(), size), 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), Point2DF());
    }

private:
    double Start(int i) const { return i == 0 ? 0 : ends[i - 1]; }

    Point2DF size;
    std::vector<double> ends;
};

// Makes a BoxAnimation from <Box durations="0.1 0.2" w="16" h="8"/>.
class BoxCreater : public Creater<Animation, ResourceCP>
{
public:
    Animation* Create(const ResourceCP& description) override
    {
        const TiXmlElement* e = description.GetElement("Box");
        if (!e)
            throw QFString("no Box element");
        std::vector<double> durations;
        std::istringstream in(e->Attribute("durations") ? e->Attribute("durations") : "");
        for (double d; in >> d;)
            durations.push_back(d);
        float w = 16, h = 8;
        e->QueryFloatAttribute("w", &w);
        e->QueryFloatAttribute("h", &h);
        return new BoxAnimation(description, durations, Point2DF(w, h));
    }

    // Registered in the program-wide loader, so it lives as long.
    static BoxCreater& Instance()
    {
        static BoxCreater creater;
        return creater;
    }
};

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
        dir.Write("res/engine_animation_guarantee.boxanim", "<Box durations=\"5\"/>");
        dir.Write("res/open_anim.boxanim", "<Box durations=\"0.1 0.1 0.1\" w=\"40\" h=\"100\"/>");
        dir.Write("res/lock_anim.boxanim", "<Box durations=\"0.1 0.1\" w=\"40\" h=\"100\"/>");
        dir.Write("res/pass_anim.boxanim", "<Box durations=\"0.1 0.1\" w=\"20\" h=\"60\"/>");
        dir.Write("res/Season0/locations.xml", kLocations);
        dir.Write("EngineSettings.xml", "<Settings/>");
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        testsupport::StartResources(true);
        ResourceRegistry::GI().RegisterLoader("boxanim", &AnimationLoader::GI());
        AnimationLoader::GI().RegisterCreater("boxanim", &BoxCreater::Instance());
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
