/*
 * Runs StartLevel::Load on a table of bag files, with a fresh folder for each case that becomes
 * the current directory before FileLoader scans it. Both fields are set to 7 beforehand, so a 7
 * afterwards shows that Load threw without writing them, while 0 shows that it returned quietly
 * for another root element or cut-off XML.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/files/FileLoader.h"
#include "game/app/StartLevel.h"
#include "tests/support/TestSupport.h"

TEST(StartLevel, ReadsBagXml)
{
    struct Case
    {
        const char* bag;  // null: no file
        int season, level;
        const char* error;  // null: none
    };
    const Case cases[] = {
        {"<Settings season=\"1\" level=\"6\"/>", 1, 6, nullptr},
        {"<Settings level=\"2\"/>", 7, 7, "cannot find season parameter"},
        {"<Settings season=\"one\" level=\"2\"/>", 7, 7, "cannot find season parameter"},
        {"<Settings season=\"1\"/>", 7, 7, "cannot find level parameter"},
        {"<Bag season=\"1\" level=\"2\"/>", 0, 0, nullptr},
        {"<Settings season=\"1\" level=", 0, 0, nullptr},
        {nullptr, 7, 7, "FileLoader::Load-> cant open file bag"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bag ? c.bag : "no file");
        testsupport::TempDir dir;
        // Keeps the res folder present for the scan even when the case writes no bag.
        dir.Write("res/other.xml", "<Other/>");
        if (c.bag)
            dir.Write("res/bag.xml", c.bag);
        testsupport::ScopedCurrentDir here(dir.Path());
        FileLoader::GI().ScanFolder("res");
        StartLevel start;
        start.season = start.level = 7;
        std::string error;
        try
        {
            start.Load("bag");
        }
        catch (const QFString& e)
        {
            error = e.str();
        }
        EXPECT_EQ(error, c.error ? c.error : "");
        EXPECT_EQ(start.season, c.season);
        EXPECT_EQ(start.level, c.level);
    }
}
