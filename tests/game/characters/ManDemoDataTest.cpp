#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/XmlUtils.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/TextureDevice.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/characters/Kelmo.h"
#include "game/characters/Pilko.h"
#include "game/world/DoorsManager.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/platform/d3d9/D3D9TestSupport.h"
#include "tests/support/TestSupport.h"

using Strings = std::vector<std::string>;

namespace {

// The demo's characters read from the staged runtime folder with the
// demo's rooms, doors and things of the first level and the graphics
// loaders on a recording device; a name that does not load is an error line.
class ManDemoDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        try
        {
            Start();
        }
        catch (const QFString& e)
        {
            FAIL() << e.str();
        }
        catch (const char* e)
        {
            FAIL() << e;
        }
        catch (const std::exception& e)
        {
            FAIL() << e.what();
        }
    }
    void Start()
    {
        testsupport::StartResources(true, "InternalEngineResources\\resourse_description");
        D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(1024, 768);
        ASSERT_EQ(platform::d3d9::RecordingDevice::Create(recording, params, &device), D3D_OK);
        SetTextureDevice(device);
        StringManager::GI().RecreateGroup("GameLevel");
        LocationManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        ThingsManager::DeleteInstance();
        LocationManager::GI().Load("locations");
        DoorsManager::GI().Load("doors");

        // The level's open doors and things, as its file lists them.
        TiXmlDocument level;
        XmlUtils::LoadDocument(level, "Season0\\Levels\\Level0\\level");
        const TiXmlElement* root = level.FirstChildElement("Level");
        ASSERT_NE(root, nullptr);
        for (const TiXmlElement* e = root->FirstChildElement("Doors")->FirstChildElement("Door"); e;
             e = e->NextSiblingElement())
            DoorsManager::GI().Get(e->Attribute("name"))->SetOpen(true);
        ThingsManager::GI().LoadThings(root->FirstChildElement("Things"));
    }
    void TearDown() override
    {
        men.clear();
        ThingsManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        SetTextureDevice(nullptr);
        if (device)
            device->Release();
        testsupport::ResetResources();
    }

    template <class T>
    T* Make(const char* name)
    {
        const QFString typeKey = QFString("Season0\\Mans\\") + name;
        EXPECT_EQ(FileLoader::GI().GetExtension(typeKey), name);  // the class
        Man* man = Man::LoadNew(std::make_unique<T>(name), typeKey, QFString("Season0\\Levels\\Level0\\Mans\\") + name);
        men.emplace_back(man);
        return static_cast<T*>(man);
    }

    testsupport::RuntimeView view{RUNTIME_DIR};
    testsupport::LogCapture log;
    std::shared_ptr<platform::d3d9::Recording> recording = std::make_shared<platform::d3d9::Recording>();
    IDirect3DDevice9* device = nullptr;
    std::vector<std::unique_ptr<Man>> men;
};

}  // namespace

TEST_F(ManDemoDataTest, BothCharactersReadWithoutErrorLinesAndWalk)
{
    const size_t before = log.Errors().size();
    Pilko* hero = Make<Pilko>("Pilko");
    Kelmo* neighbour = Make<Kelmo>("Kelmo");
    const Strings all = log.Errors();
    const Strings errors(all.begin() + static_cast<long>(before), all.end());
    // A walk order between rooms looks its target door "NoName" up, which
    // the door registry reports; every backpack asks for the status bar's
    // slot animations, which are not the characters' art. Nothing else may
    // be said.
    Strings unexpected;
    for (const std::string& e : testsupport::WithoutWayTargetMisses(errors))
        if (e.rfind("Load->Anim\\StatusBar\\", 0) != 0 && e.rfind("Load->backpack_", 0) != 0)
            unexpected.push_back(e);
    EXPECT_EQ(unexpected, Strings{});

    EXPECT_EQ(hero->position, LocationPoint(Point2DF(300, 560), "Bedroom"));
    EXPECT_TRUE(hero->useRotation);
    EXPECT_EQ(hero->walkSpeed, Point2DF(9, 3));
    EXPECT_FALSE(hero->wayActive);
    EXPECT_EQ(hero->GetStateName().str(), "Stand");

    EXPECT_EQ(neighbour->position.location, "Hall");
    ASSERT_EQ(neighbour->controlPoints.size(), 4u);
    // He is sent to his first control point, in the kitchen, through a door.
    EXPECT_TRUE(neighbour->wayActive);
    EXPECT_EQ(neighbour->destination, neighbour->controlPoints[0]);
    ASSERT_EQ(neighbour->way.size(), 1u);
    EXPECT_EQ(neighbour->way[0]->GetName(), "hall_to_kitchen");

    // Every gait and facing binding the walk needs is there.
    for (Man* man : {static_cast<Man*>(hero), static_cast<Man*>(neighbour)})
        for (int type : {Man::Walk, Man::Run, Man::Crouch})
            for (int d : {Man::Up, Man::Down, Man::Left})
            {
                man->moveType = type;
                EXPECT_EQ(man->animBindings.count(man->GetGaitAnimName(d)), 1u) << man->GetGaitAnimName(d).str();
                EXPECT_EQ(man->soundFrames.count(man->GetGaitAnimName(d)), 1u) << man->GetGaitAnimName(d).str();
            }
}
