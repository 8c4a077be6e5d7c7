#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Sound.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadFile;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// The whole file that OpenFile finds for name; null when it opens nothing.
const char* const None = "<none>";

std::string Read(const std::string& name)
{
    FILE* file = platform::OpenFile(name, "rb");
    if (!file)
        return None;
    std::string bytes;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

bool Write(const std::string& name, const char* mode, const std::string& bytes)
{
    FILE* file = platform::OpenFile(name, mode);
    if (!file)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    return std::fclose(file) == 0;
}

// Sets a path's modification time to a fixed moment long past.
void SetOldTime(const std::string& path)
{
    timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class CaseBlindFiles : public ::testing::Test
{
protected:
    CaseBlindFiles() : here(dir.Path())
    {
        dir.Write("Season0/Strings.xml", "strings");
        dir.Write("res_/Sound/Click.WAV", "click");
        dir.Write("twins/a.txt", "lower");
        dir.Write("twins/A.txt", "upper");
    }

    TempDir dir;
    ScopedCurrentDir here;
};

}  // namespace

TEST_F(CaseBlindFiles, NamesResolveWhateverTheirCaseAndSeparators)
{
    struct Case
    {
        const char* asked;
        const char* found;  // contents, or None
        const char* resolved;
    };
    const Case cases[] = {
        {"Season0/Strings.xml", "strings", "Season0/Strings.xml"},
        {"season0\\strings.xml", "strings", "Season0/Strings.xml"},
        {"SEASON0/STRINGS.XML", "strings", "Season0/Strings.xml"},
        {"./season0//strings.xml", "strings", "./Season0//Strings.xml"},
        {"res_\\sound\\click.wav", "click", "res_/Sound/Click.WAV"},
        {"season0/../Res_/SOUND/click.wav", "click", "Season0/../res_/Sound/Click.WAV"},
        // Of two names differing only in case, the exact one; else the least.
        {"twins/a.txt", "lower", "twins/a.txt"},
        {"twins/A.txt", "upper", "twins/A.txt"},
        {"TWINS/a.TXT", "upper", "twins/A.txt"},
        // What matches nothing is kept as written from there on.
        {"season0\\missing\\Strings.xml", None, "Season0/missing/Strings.xml"},
        {"season0/strings.xml/x", None, "Season0/Strings.xml/x"},
        {"nowhere/strings.xml", None, "nowhere/strings.xml"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Read(c.asked), c.found) << c.asked;
        EXPECT_EQ(platform::ResolvePath(c.asked), c.resolved) << c.asked;
    }
    // Absolute paths too.
    EXPECT_EQ(Read(dir.Path() + "/SEASON0/strings.XML"), "strings");
}

TEST_F(CaseBlindFiles, WritingUsesTheFileThatIsThereInAnyCase)
{
    ASSERT_TRUE(Write("season0\\STRINGS.xml", "w", "rewritten"));
    EXPECT_EQ(ReadFile(dir.Path() + "/Season0/Strings.xml"), "rewritten");
    ASSERT_TRUE(Write("SEASON0/strings.xml", "a", "+more"));
    EXPECT_EQ(ReadFile(dir.Path() + "/Season0/Strings.xml"), "rewritten+more");

    // A new file keeps the name as written, in the folder that is there.
    ASSERT_TRUE(Write("season0/New.txt", "w", "new"));
    EXPECT_EQ(ReadFile(dir.Path() + "/Season0/New.txt"), "new");
    EXPECT_EQ(platform::ResolvePath("SEASON0/new.TXT"), "Season0/New.txt");
    EXPECT_FALSE(Write("nowhere/new.txt", "w", "x"));
}

TEST_F(CaseBlindFiles, ListingsFollowChangesOfTheFolder)
{
    // A file made after its folder was listed is found.
    EXPECT_EQ(Read("season0/late.txt"), None);
    dir.Write("Season0/LATE.txt", "late");
    EXPECT_EQ(Read("season0/late.txt"), "late");

    // A name that the listing knew in another case and that was renamed.
    ASSERT_EQ(std::rename((dir.Path() + "/Season0/LATE.txt").c_str(), (dir.Path() + "/Season0/Late.TXT").c_str()), 0);
    EXPECT_EQ(Read("season0/late.txt"), "late");
    ASSERT_EQ(std::remove((dir.Path() + "/Season0/Late.TXT").c_str()), 0);
    EXPECT_EQ(Read("season0/late.txt"), None);
}

TEST_F(CaseBlindFiles, AListingIsKeptWhileItsFolderIsUnchanged)
{
    const std::string folder = dir.Path() + "/Season0";
    SetOldTime(folder);
    EXPECT_EQ(Read("season0/strings.xml"), "strings");
    // A file slipped in without the folder's time moving is not seen: the
    // lookup used the listing it had and read no folder again.
    dir.Write("Season0/Hidden.txt", "hidden");
    SetOldTime(folder);
    EXPECT_EQ(Read("season0/hidden.txt"), None);
    EXPECT_EQ(Read("Season0/Hidden.txt"), "hidden");  // exact names need no listing
    // Once the folder's time moves, it is listed again.
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), nullptr, 0), 0);
    EXPECT_EQ(Read("season0/hidden.txt"), "hidden");
}

TEST_F(CaseBlindFiles, OnlyRegularFilesOpen)
{
    ASSERT_EQ(mkfifo((dir.Path() + "/pipe.xml").c_str(), 0644), 0);
    ASSERT_EQ(symlink("Season0", (dir.Path() + "/folder-link.xml").c_str()), 0);
    ASSERT_EQ(symlink("Season0/Strings.xml", (dir.Path() + "/file-link.xml").c_str()), 0);
    for (const char* mode : {"rb", "r", "r+b", "a", "w"})
    {
        SCOPED_TRACE(mode);
        for (const char* name : {"Season0", "season0", "Season0/", "pipe.xml", "PIPE.XML", "folder-link.xml", "/dev/null"})
        {
            FILE* file = platform::OpenFile(name, mode);
            EXPECT_EQ(file, nullptr) << name;
            if (file)
                std::fclose(file);
        }
    }
    EXPECT_EQ(Read("FILE-LINK.xml"), "strings");  // a link to a file is that file
    EXPECT_EQ(platform::OpenFile("Season0/Strings.xml", "q"), nullptr);
}

TEST_F(CaseBlindFiles, SoundFilesAreFoundInAnyCaseAndFoldersReadAsNothing)
{
    std::vector<unsigned char> bytes = AIL_file_read("res_\\sound\\CLICK.wav");
    ASSERT_EQ(bytes.size(), 4u + 5u);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.end()), "click");
    EXPECT_TRUE(AIL_file_read("res_\\Sound").empty());
    EXPECT_TRUE(AIL_file_read("res_\\Sound\\none.wav").empty());
}
