/*
 * These tests check how the settings and the two game documents are found on disk when the name
 * belongs to a folder or the file is spelled in another case. Each test builds a temporary folder,
 * makes it the current directory and then loads by the usual name, since the lookups go through
 * the current directory. A folder in place of a file must read as a missing file and survive a
 * save, and a file in another case must be read and written back under its own spelling.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/filesystem.hpp>
#include <functional>
#include <memory>
#include <string>
#include <tinyxml.h>

#include "engine/files/FileLoader.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadFile;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// A failed assertion returns from this helper only, so the calling test is marked failed but runs
// on.
void MakeFolder(const TempDir& dir, const char* name) { ASSERT_EQ(mkdir((dir.Path() + "/" + name).c_str(), 0755), 0); }

// A fresh Game made in the current folder.
Game& MakeGame()
{
    FileLoader::GI().ScanFolder("res");
    if (Game::HasInstance())
    {
        // HasInstance is asked first because GI() makes a Game when there is none. After the
        // reset, the GI() below builds a new one, which reads its documents from the folder that
        // is current at that moment.
        delete &Game::GI();
        Game::ResetInstance();
    }
    return Game::GI();
}

}  // namespace

TEST(DocumentsOnDisk, EngineSettingsInAFolderOrAnotherCase)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    MakeFolder(dir, "EngineSettings.xml");
    EngineSettings asIfMissing;
    asIfMissing.Load("EngineSettings.xml");
    EXPECT_FALSE(asIfMissing.IsFullScreenMode());
    EXPECT_FALSE(asIfMissing.IsLoadResourcesFromPack());
    EXPECT_EQ(asIfMissing.GetWindowName(), "");

    TempDir other;
    // The two directory changes nest and are undone in reverse order at the end of the test.
    ScopedCurrentDir there(other.Path());
    other.Write("enginesettings.XML", "<Settings window_name=\"Found\"/>");
    EngineSettings found;
    found.Load("EngineSettings.xml");
    EXPECT_EQ(found.GetWindowName(), "Found");
}

TEST(DocumentsOnDisk, GameDocumentsInFoldersAreEmptyAndNotSaved)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    MakeFolder(dir, "Game.xml");
    MakeFolder(dir, "GameSettings.xml");
    Game& game = MakeGame();
    EXPECT_EQ(game.GetProgressDocument().FirstChild(), nullptr);
    EXPECT_EQ(game.GetSettingsDocument().FirstChild(), nullptr);
    // The added element gives the progress document something to write, so the refusal below comes
    // from the folder standing at the target path and not from an empty document.
    game.GetProgressDocument().LinkEndChild(new TiXmlElement("Game"));
    EXPECT_FALSE(game.SaveProgressDocument());
    EXPECT_FALSE(game.SaveSettingsDocument());
    for (const char* name : {"Game.xml", "GameSettings.xml"})
    {
        EXPECT_TRUE(boost::filesystem::is_directory(dir.Path() + "/" + name)) << name;
        EXPECT_FALSE(boost::filesystem::exists(dir.Path() + "/" + name + ".tmp")) << name;
    }
}

TEST(DocumentsOnDisk, GameDocumentsInAnotherCaseAreReadAndReplaced)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    dir.Write("game.XML", "<Game><Season0/></Game>");
    dir.Write("GAMESETTINGS.xml", "<Game music_volume=\"0.5\"/>");
    Game& game = MakeGame();
    ASSERT_NE(game.GetProgressDocument().FirstChildElement("Game"), nullptr);
    TiXmlElement* settings = game.GetSettingsDocument().FirstChildElement("Game");
    ASSERT_NE(settings, nullptr);
    EXPECT_STREQ(settings->Attribute("music_volume"), "0.5");

    settings->SetAttribute("music_volume", "0.25");
    ASSERT_TRUE(game.SaveSettingsDocument());
    ASSERT_TRUE(game.SaveProgressDocument());
    TiXmlDocument again;
    // The file is reloaded under its original spelling, which shows that the new value went into
    // the existing file.
    ASSERT_TRUE(again.LoadFile((dir.Path() + "/GAMESETTINGS.xml").c_str()));
    EXPECT_STREQ(again.FirstChildElement("Game")->Attribute("music_volume"), "0.25");
    EXPECT_FALSE(boost::filesystem::exists(dir.Path() + "/GameSettings.xml")) << "no second file beside the first";
    EXPECT_FALSE(boost::filesystem::exists(dir.Path() + "/Game.xml"));
}
