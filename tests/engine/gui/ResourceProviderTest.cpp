/*
 * Reads files through the GUI library's resource provider, which puts a group's folder before the
 * name and asks the engine's FileLoader. Three files share one name but differ in content, so the
 * text read tells which folder was used.
 */
#include <gtest/gtest.h>

#include <CEGUI/DataContainer.h>
#include <CEGUI/Exceptions.h>

#include <string>

#include "engine/files/FileLoader.h"
#include "engine/gui/CeGuiResourceProvider.h"
#include "tests/support/TestSupport.h"

namespace {

class GuiResourceProvider : public ::testing::Test
{
protected:
    // The files must exist before ScanFolder runs. Names are then relative to res, which is why
    // the group folders leave it out; they end in a slash because the file name is appended
    // directly.
    void SetUp() override
    {
        CEGUI::Exception::setStdErrEnabled(false);
        dir.Write("res/datafiles/fonts/a.font", "fonts a");
        dir.Write("res/datafiles/layouts/a.font", "layouts a");
        dir.Write("res/a.font", "bare a");
        FileLoader::GI().ScanFolder("res");
        provider.setResourceGroupDirectory("fonts", "datafiles/fonts/");
        provider.setResourceGroupDirectory("layouts", "datafiles/layouts/");
    }
    // The provider is a singleton, so its default group would carry over into the next test.
    void TearDown() override { provider.setDefaultResourceGroup(""); }

    // Declared before here, which is initialised from its path.
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDir here{dir.Path()};
    CEGUI::CeGuiResourceProvider& provider = CEGUI::CeGuiResourceProvider::GI();
};

TEST_F(GuiResourceProvider, AFileIsReadFromItsGroupsFolder)
{
    const struct
    {
        const char* group;
        const char* defaultGroup;
        const char* expected;
    } cases[] = {
        {"fonts", "layouts", "fonts a"},
        {"", "layouts", "layouts a"},  // the default group's folder
        {"unknown", "fonts", "bare a"},  // no folder: the name alone
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.group);
        provider.setDefaultResourceGroup(c.defaultGroup);
        CEGUI::RawDataContainer data;
        provider.loadRawDataContainer("a.font", data, c.group);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.getDataPtr()), data.getSize()), c.expected);
        // The provider releases the bytes and leaves the container empty, ready for reuse.
        provider.unloadRawDataContainer(data);
        EXPECT_EQ(data.getDataPtr(), nullptr);
        EXPECT_EQ(data.getSize(), 0u);
    }
}

TEST_F(GuiResourceProvider, AMissingFileIsTheLibrarysErrorWithTheEnginesText)
{
    CEGUI::RawDataContainer data;
    try
    {
        provider.loadRawDataContainer("none.font", data, "fonts");
        ADD_FAILURE() << "no exception";
    }
    catch (const CEGUI::FileIOException& e)
    {
        EXPECT_EQ(std::string(e.getMessage().c_str()), "FileLoader::Load-> cant open file datafiles/fonts/none.font");
    }
    // A failed load leaves the container without data.
    EXPECT_EQ(data.getDataPtr(), nullptr);
}

}  // namespace
