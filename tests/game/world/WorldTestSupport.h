#pragma once

// A level's world on small files: a "res" folder in a temp folder with the
// locations of season 0, thing files of level 0 and test animations, the
// engine's resources started as the kernel does, and fresh world managers
// for every test.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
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
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/world/DrawList.h"
#include "game/world/LevelNumbers.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "tests/support/TestSupport.h"

namespace worldtest {

// An animation of given frame durations and size; each frame draws one
// untextured white quad over the animation's rectangle, and the frames drawn
// are recorded.
class QuadAnimation : public Animation
{
public:
    QuadAnimation(const ResourceCP& description, const std::vector<double>& durations, const Point2DF& size)
        : Animation(description), size(size)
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
    void DrawFrame(int i, Graphics* list) const override
    {
        list->SetSize(size);
        list->AddItem(DrawItem(Rect2D(Point2DF(), size), 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), Point2DF());
        drawn.push_back(i);
    }

    mutable std::vector<int> drawn;

private:
    double Start(int i) const { return i == 0 ? 0 : ends[i - 1]; }

    Point2DF size;
    std::vector<double> ends;
};

// Makes a QuadAnimation from <TestAnim durations="0.1 0.2" w="16" h="8"/>.
class QuadCreater : public Creater<Animation, ResourceCP>
{
public:
    Animation* Create(const ResourceCP& description) override
    {
        const TiXmlElement* e = description.GetElement("TestAnim");
        if (!e)
            throw QFString("no TestAnim element");
        std::vector<double> durations;
        std::istringstream in(e->Attribute("durations") ? e->Attribute("durations") : "");
        for (double d; in >> d;)
            durations.push_back(d);
        float w = 16, h = 8;
        e->QueryFloatAttribute("w", &w);
        e->QueryFloatAttribute("h", &h);
        return new QuadAnimation(description, durations, Point2DF(w, h));
    }

    // Registered in the program-wide loader, so it lives as long.
    static QuadCreater& Instance()
    {
        static QuadCreater creater;
        return creater;
    }
};

// Two locations: "Hall" (anchor 1000, 0; z 10.5; open) and "Attic"
// (anchor 0, 0; z 0; closed).
inline const char* const Locations =
    "<Locations>"
    "<Location name=\"Hall\" anchor_pos_x=\"1000\" anchor_pos_y=\"0\" x=\"0\" y=\"0\" z=\"10.5\""
    " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
    "<Location name=\"Attic\" anchor_pos_x=\"0\" anchor_pos_y=\"0\" x=\"0\" y=\"0\" z=\"0\""
    " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
    "</Locations>";

class WorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Write("res/engine_animation_guarantee.testanim", "<TestAnim durations=\"5\"/>");
        dir.Write("res/Season0/locations.xml", Locations);
        dir.Write("EngineSettings.xml", "<Settings/>");
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        testsupport::StartResources(true);
        ResourceRegistry::GI().RegisterLoader("testanim", &AnimationLoader::GI());
        AnimationLoader::GI().RegisterCreater("testanim", &QuadCreater::Instance());
        EngineSettings::GI().Load("EngineSettings.xml");
        StringManager::GI().RecreateGroup("GameLevel");

        // The files above are season 0's, level 0's.
        LevelNumbers::GI().SetSeason(0);
        LevelNumbers::GI().SetLevel(0);
        LocationManager::DeleteInstance();
        ThingsManager::DeleteInstance();
        LocationManager::GI().Load("locations");
        LocationManager::GI().Get("Hall")->SetOpenFlag(true);
        MarkLog();
    }

    void TearDown() override
    {
        DrawList::GI().Clear();
        ThingsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        SetDebugDrawing(false);
        testsupport::ResetResources();
    }

    // A file in "res", listed at once.
    void Put(const std::string& name, const std::string& bytes)
    {
        dir.Write("res/" + name, bytes);
        FileLoader::GI().ScanFolder("res");
    }
    void PutThing(const std::string& name, const std::string& xml) { Put("Season0/Levels/Level0/Things/" + name + ".xml", xml); }
    void PutAnimation(const std::string& name, const std::string& durations, int w = 16, int h = 8)
    {
        Put(name + ".testanim", "<TestAnim durations=\"" + durations + "\" w=\"" + std::to_string(w) + "\" h=\"" +
                                    std::to_string(h) + "\"/>");
    }
    // The thing file of a thing at (x, y) of a location with depth key z.
    void PutPlainThing(const std::string& name, const std::string& location, float x, float y, float z = 0,
                       const std::string& more = "")
    {
        std::ostringstream s;
        s << "<Thing loc=\"" << location << "\" x=\"" << x << "\" y=\"" << y << "\" z=\"" << z << "\" " << more
          << "/>";
        PutThing(name, s.str());
    }
    // Creates and registers the things of the level's list.
    void LoadThings(const std::string& thingsElement)
    {
        TiXmlDocument document;
        document.Parse(thingsElement.c_str());
        ThingsManager::GI().LoadThings(document.FirstChild("Things"));
    }
    void SetDebugDrawing(bool on)
    {
        dir.Write("EngineSettings.xml", on ? "<Settings show_debug_info=\"true\"/>" : "<Settings/>");
        EngineSettings::GI().Load("EngineSettings.xml");
    }

    // Log lines from here on are the ones Errors and Infos answer.
    void MarkLog() { logMark = log.Lines().size(); }
    // The error lines ("Err->" + text) and the information lines ("   " +
    // text) since the mark, without their prefix.
    std::vector<std::string> Errors() const { return LinesSinceMark("Err->"); }
    std::vector<std::string> Infos() const { return LinesSinceMark("   "); }
    bool HasInfo(const std::string& text) const
    {
        auto infos = Infos();
        return std::find(infos.begin(), infos.end(), text) != infos.end();
    }
    bool HasError(const std::string& text) const
    {
        auto errors = Errors();
        return std::find(errors.begin(), errors.end(), text) != errors.end();
    }

    static Thing* Get(const char* name) { return ThingsManager::GI().Get(name); }
    static QuadAnimation* Played(const AnimPlayer& player) { return dynamic_cast<QuadAnimation*>(player.GetAnimation()); }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    testsupport::LogCapture log;

private:
    std::vector<std::string> LinesSinceMark(const std::string& prefix) const
    {
        std::vector<std::string> found;
        std::vector<std::string> lines = log.Lines();
        for (size_t i = logMark; i < lines.size(); ++i)
            // Detail lines have a longer indent than information lines.
            if (lines[i].rfind(prefix, 0) == 0 && (prefix != "   " || lines[i].rfind("      ", 0) != 0))
                found.push_back(lines[i].substr(prefix.size()));
        return found;
    }

    size_t logMark = 0;
};

}  // namespace worldtest
