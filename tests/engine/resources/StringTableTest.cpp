/*
 * Runs string table files through StringManager and its groups and pins down what lookups return,
 * what gets logged and which load errors are thrown. The fixture supplies a temporary folder as
 * current directory and a log capture; LoadTable writes one file there, scans it in and loads it
 * into a recreated group. The manager is reached through GI() and outlives a single test, so the
 * tests keep to group names of their own.
 */
#include <gtest/gtest.h>

#include "engine/files/FileLoader.h"
#include "engine/resources/StringManager.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

class StringTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        here = std::make_unique<ScopedCurrentDir>(dir.Path());
        // A mode left at 1 by another test would make a missing string throw instead of logging
        // and returning an empty one.
        StringManager::GI().SetErrorMode(0);
    }

    // Writes a table file and loads it into a fresh group; the error, if any.
    std::string LoadTable(const char* group, const std::string& strings)
    {
        dir.Write(std::string("res/") + group + ".xml", "<Strings>" + strings + "</Strings>");
        // Load below gives only the bare name, so the scan has to follow the write.
        FileLoader::GI().ScanFolder("res");
        try
        {
            // Recreating empties the group; otherwise the name "a", used again and again in T2,
            // would clash with the case before.
            StringManager::GI().RecreateGroup(group)->Load(group);
        }
        catch (const QFString& e)
        {
            return e.str();
        }
        return "";
    }

    // Members are destroyed in reverse order, so the current directory is given up before the
    // folder object it points into.
    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> here;
    LogCapture log;
};

}  // namespace

TEST_F(StringTables, ReadsAndLooksUpExactly)
{
    EXPECT_EQ(LoadTable("T1", "<String name=\"hello\" value=\"Hi\"/><String name=\"empty\" value=\"\"/>"
                              "<Other name=\"Hello\" value=\"sibling counts\"/>"),
              "");
    StringManager& m = StringManager::GI();
    EXPECT_EQ(m.GetString("t1", "hello"), "Hi");  // group names ignore case
    EXPECT_EQ(m.GetString("T1", "Hello"), "sibling counts");
    EXPECT_EQ(m.GetString("T1", "empty"), "");
    // A stored empty value and a missing string both return "", so only the log tells them apart.
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_EQ(m.GetString("T1", "HELLO"), "");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"StringGroup->T1->cannot find string name = HELLO"});
}

TEST_F(StringTables, FileErrors)
{
    struct Case
    {
        const char* strings;
        const char* error;
    };
    // A repeated name gives the same message as a missing value. A nameless element is reported by
    // the last string read before it: none in the second case, b in the third.
    const Case cases[] = {
        {"<String name=\"a\" value=\"1\"/><String name=\"a\" value=\"2\"/>",
         "StringGroup->T2->cannot find string(name = a) value param"},
        {"<String value=\"1\"/>", "StringGroup->T2->cannot find string name param last correct string (name = )"},
        {"<String name=\"a\" value=\"1\"/><String name=\"b\" value=\"2\"/><String value=\"3\"/>",
         "StringGroup->T2->cannot find string name param last correct string (name = b)"},
        {"<String name=\"a\"/>", "StringGroup->T2->cannot find string(name = a) value param"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadTable("T2", c.strings), c.error) << c.strings;

    // Strings read before the error stay; the duplicate keeps its first value.
    LoadTable("T2", "<String name=\"a\" value=\"1\"/><String name=\"a\" value=\"2\"/>");
    EXPECT_EQ(StringManager::GI().GetString("T2", "a"), "1");

    dir.Write("res/NoRoot.xml", "<Other/>");
    FileLoader::GI().ScanFolder("res");
    try
    {
        StringManager::GI().RecreateGroup("T3")->Load("NoRoot");
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "StringGroup->T3->cannot find Strings element");
    }
}

TEST_F(StringTables, LoadingASecondFileAddsToTheGroup)
{
    dir.Write("res/a.xml", "<Strings><String name=\"x\" value=\"1\"/></Strings>");
    dir.Write("res/b.xml", "<Strings><String name=\"y\" value=\"2\"/><String name=\"x\" value=\"3\"/></Strings>");
    FileLoader::GI().ScanFolder("res");
    StringGroup* g = StringManager::GI().RecreateGroup("T4");
    g->Load("a");
    // y stands before the repeated x in b.xml, so it is already stored when the load throws.
    EXPECT_THROW(g->Load("b.xml"), QFString);
    EXPECT_EQ(g->GetString("x"), "1");
    EXPECT_EQ(g->GetString("y"), "2");
    EXPECT_EQ(StringManager::GI().RecreateGroup("T4")->Size(), 0u);
}

TEST_F(StringTables, MissingGroupIsLoggedOnceThenEmpty)
{
    StringManager& m = StringManager::GI();
    EXPECT_EQ(m.GetString("NeverFilled", "key"), "");
    EXPECT_EQ(m.GetString("NeverFilled", "key"), "");
    // The first lookup logs the missing group and then the missing string; the second finds the
    // group made by the first and logs only the string.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "StringManager->Get-> cannot find obj name = NeverFilled",
                                "StringGroup->NeverFilled->cannot find string name = key",
                                "StringGroup->NeverFilled->cannot find string name = key"}));
    EXPECT_NE(m.GetOrCreateGroup("Quiet"), nullptr);
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(StringTables, StrictModeThrows)
{
    StringManager::GI().SetErrorMode(1);
    // With the group already made, the throw can only come from the missing string.
    StringManager::GI().GetOrCreateGroup("T5");
    EXPECT_THROW(StringManager::GI().GetString("T5", "nothing"), QFString);
    StringManager::GI().SetErrorMode(0);
}
