/*
 * Checks that the data the game ships with can be loaded through the game's own loaders. The
 * fixture enters the runtime folder, opens its pack and puts a recording device in place of a real
 * one, so no graphics hardware is needed. One test loads the described resources and the hidden
 * pictures, the other reads the files needed at the start. Both also require that no error was
 * logged, which covers problems that do not throw.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/XmlUtils.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/TextureDevice.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/resources/DescriptionList.h"
#include "engine/resources/LoaderI.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringGroup.h"
#include "game/app/LevelBalance.h"
#include "game/app/StartLevel.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/platform/d3d9/D3D9TestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// The tests load under this one group name, so that TearDown can unload everything with one call.
const char* const group = "RuntimeTest";

// The staged runtime folder read through its pack, with the graphics
// loaders on a recording device and the fallbacks off: anything that cannot
// be loaded throws instead of being replaced.
class RuntimePack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_THROW(FileLoader::GI().OpenPack("res.xml"));
        ASSERT_TRUE(FileLoader::GI().IsPackMode());
        ResourceRegistry::GI().Clear();
        ResourceRegistry::GI().SetUseGuarantee(false);
        RegisterGraphicsLoaders();
        ResourceGroupManager::GI().SetAutoCreate(true);
        D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(1024, 768);
        ASSERT_EQ(platform::d3d9::RecordingDevice::Create(recording, params, &device), D3D_OK);
        SetTextureDevice(device);
    }
    void TearDown() override
    {
        // Textures belong to the device, so they are unloaded before it is taken away from the
        // loaders and released.
        ResourceGroupManager::GI().GetGroup(group)->UnloadAll();
        SetTextureDevice(nullptr);
        // TearDown also runs when an assertion in SetUp has failed, possibly before the device was
        // created.
        if (device)
            device->Release();
        ResourceRegistry::GI().Clear();
    }

    // Members are built before SetUp runs, so the relative name "res.xml" is already looked up in
    // the runtime folder.
    testsupport::ScopedCurrentDir here{RUNTIME_DIR};
    testsupport::LogCapture log;
    std::shared_ptr<platform::d3d9::Recording> recording = std::make_shared<platform::d3d9::Recording>();
    IDirect3DDevice9* device = nullptr;
};

}  // namespace

TEST_F(RuntimePack, EveryDescribedResourceLoads)
{
    for (const char* list : {"InternalEngineResources\\resourse_description", "cursor_resourse_description"})
    {
        ResourceRegistry::GI().ReadDescriptionFile(list);
        std::vector<ResourceCP> descriptions;
        // The list is read a second time to get at its entries; the call above hands it to the
        // registry.
        ReadDescriptionList(list, [&](const ResourceCP& d) { descriptions.push_back(d); });
        EXPECT_FALSE(descriptions.empty()) << list;
        for (const ResourceCP& d : descriptions)
        {
            SCOPED_TRACE(d.GetName().str());
            // Catching per resource lets the loop go on and report each one that fails, not just
            // the first.
            try
            {
                LoaderI* loader = ResourceRegistry::GI().FindLoader(d.GetType());
                EXPECT_NE(loader->LoadToGroup(d, group), nullptr);
            }
            catch (const QFString& e)
            {
                ADD_FAILURE() << e.str();
            }
        }
    }
    // These are loaded by file name through the texture loader, not through a description list.
    // They are the pictures that KeyboardStateTest expects from the hidden keys.
    for (const char* picture : {"bird", "oswy", "dornik", "tapsel", "me", "beware"})
    {
        QFString name = QFString("Image\\Hidden\\") + picture;
        try
        {
            EXPECT_NE(TextureLoader::GI().LoadToGroup(name, group), nullptr);
        }
        catch (const QFString& e)
        {
            ADD_FAILURE() << e.str();
        }
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(RuntimePack, TheStartFilesRead)
{
    StartLevel start;
    EXPECT_NO_THROW(start.Load("bag"));

    TiXmlDocument settings;
    XmlUtils::LoadDocument(settings, "settings");
    const TiXmlElement* game = settings.FirstChildElement("Game");
    ASSERT_NE(game, nullptr);
    LevelBalance balance;
    balance.Load(game->FirstChildElement("Level"));
    // Reading without an exception is not enough: an empty table would mean that nothing was found
    // in the Level element.
    EXPECT_FALSE(balance.bonuses.empty());

    StringGroup strings("Game");
    EXPECT_NO_THROW(strings.Load("strings"));
    EXPECT_GT(strings.Size(), 0u);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
