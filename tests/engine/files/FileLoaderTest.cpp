/*
 * Checks the two sources behind the global FileLoader, a scanned folder and a pack, together with
 * the name helpers they rest on. Files are looked up by key, the name without its last extension,
 * regardless of case and separator; full names work as well. Because the loader is a singleton, a
 * test selects its source with ScanFolder or OpenPack before loading, after creating the files and
 * changing into the temporary folder. Failures arrive as thrown texts, which the tests compare
 * word for word, so changing a message in the loader means changing it here.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/files/FileLoader.h"
#include "engine/files/FileNames.h"
#include "engine/files/Unpacker.h"
#include "tests/support/TestSupport.h"
#include "tools/pack/PackWriter.h"

using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

std::string Loaded(const QFString& key)
{
    std::vector<char> bytes;
    FileLoader::GI().Load(key, bytes);
    // Built from the byte range, so the length comes from the vector and not from a closing zero.
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(FileNames, ExtensionsFoldersAndDotRelativeNames)
{
    struct Case
    {
        const char* name;
        const char* withoutExtension;
        const char* extension;
        const char* folder;
    };
    // The extension starts after the last dot, unless a separator follows that dot: "dir.d\\file"
    // has none, while "x.tar.gz" has "gz". The folder runs up to and including the last separator.
    const Case cases[] = {
        {"x.tar.gz", "x.tar", "gz", ""},
        {"dir.d\\file", "dir.d\\file", "", "dir.d\\"},
        {"a.b/c", "a.b/c", "", "a.b/"},
        {".x", ".x", "", ""},
        {"Image\\LevelLoader\\background", "Image\\LevelLoader\\background", "", "Image\\LevelLoader\\"},
        {"Image\\Foo\\bar.png", "Image\\Foo\\bar", "png", "Image\\Foo\\"},
        {"", "", "", ""},
        {"\\a", "\\a", "", ""},  // index 0 is never examined
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(RemoveExtension(c.name), c.withoutExtension) << c.name;
        EXPECT_EQ(GetFileExtension(c.name), c.extension) << c.name;
        EXPECT_EQ(GetFolder(c.name), c.folder) << c.name;
    }
    EXPECT_TRUE(IsDotRelative(".\\bar"));
    EXPECT_TRUE(IsDotRelative("./b"));
    // The prefix alone is not enough; a name has to follow it.
    EXPECT_FALSE(IsDotRelative("./"));
    EXPECT_FALSE(IsDotRelative("..\\b"));
    // The two characters of the prefix are dropped and the rest is appended to the folder. A name
    // without the prefix comes back unchanged, whatever the folder.
    EXPECT_EQ(ResolveDotRelative("Image\\Foo\\", ".\\bar"), "Image\\Foo\\bar");
    EXPECT_EQ(ResolveDotRelative("Image\\Foo\\", "bar"), "bar");
}

class FolderSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The files must exist before the scan, since the keys come from what the scan finds, and
        // the folder change must precede it because "res" is relative.
        dir.Write("res/Image/Foo/bar.png", "PNGDATA");
        dir.Write("res/Image/Foo/bar.xml", "XML");
        dir.Write("res/x.tar.gz", "archive");
        dir.Write("res/empty.txt", "");
        here = std::make_unique<ScopedCurrentDir>(dir.Path());
        FileLoader::GI().ScanFolder("res");
    }

    // Declared before the folder change, so it is destroyed after it.
    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> here;
};

TEST_F(FolderSource, KeysIgnoreCaseAndSeparators)
{
    EXPECT_FALSE(FileLoader::GI().IsPackMode());
    EXPECT_EQ(Loaded("image\\foo\\BAR"), "PNGDATA");  // bar.png is listed before bar.xml
    EXPECT_EQ(Loaded("Image/Foo/bar"), "PNGDATA");
    EXPECT_EQ(Loaded("Image\\Foo\\bar.xml"), "XML");  // not a key: opened as given
    // Dropping the last extension turns x.tar.gz into the key "x.tar", so the answer is "gz" and
    // not "tar.gz".
    EXPECT_EQ(FileLoader::GI().GetExtension("x.tar"), "gz");
    EXPECT_EQ(FileLoader::GI().GetExtension("IMAGE\\FOO\\BAR"), "png");
}

TEST_F(FolderSource, BuffersEndInZero)
{
    char* buffer = nullptr;
    int size = -1;
    FileLoader::GI().Load("empty", buffer, size);
    // The size leaves out the closing zero. Even an empty file therefore yields a real buffer with
    // one readable byte, which the caller frees with delete[].
    EXPECT_EQ(size, 0);
    EXPECT_EQ(buffer[0], 0);
    delete[] buffer;

    FileLoader::GI().Load("x.tar", buffer, size);
    EXPECT_EQ(size, 7);
    EXPECT_STREQ(buffer, "archive");
    delete[] buffer;

    std::vector<char> bytes;
    FileLoader::GI().Load("empty", bytes);
    EXPECT_TRUE(bytes.empty());
    FileLoader::GI().Load("x.tar", bytes);
    ASSERT_EQ(bytes.size(), 7u);
    EXPECT_EQ(bytes.data()[7], 0);
}

TEST_F(FolderSource, ReadOnlyFilesLoad)
{
    std::string path = dir.Write("res/locked.txt", "read only");
    // The file was added after the scan in SetUp, so a second scan is needed to make it a key.
    FileLoader::GI().ScanFolder("res");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(Loaded("locked"), "read only");
}

TEST_F(FolderSource, MissingFilesNameTheKey)
{
    EXPECT_EQ(testsupport::ThrownText([] { Loaded("No\\Such"); }), "FileLoader::Load-> cant open file No\\Such");
    EXPECT_EQ(testsupport::ThrownText([] { FileLoader::GI().GetExtension("No\\Such"); }),
              "FileLoader::GetExtension-> cant find file No\\Such");
    // GetExtension accepts keys alone. The same full name can be loaded, because Load falls back
    // to opening it as given.
    EXPECT_EQ(testsupport::ThrownText([] { FileLoader::GI().GetExtension("Image\\Foo\\bar.png"); }),
              "FileLoader::GetExtension-> cant find file Image\\Foo\\bar.png");
}

class PackSource : public ::testing::Test
{
protected:
    void SetUp() override { here = std::make_unique<ScopedCurrentDir>(dir.Path()); }

    void Pack(const std::vector<tools::PackEntry>& entries)
    {
        // Goes through the real writer, for tests that need a well-formed pack; Description below
        // builds the XML by hand for the odd ones.
        tools::WritePack(dir.Path() + "/res.xml", "res.dat", entries);
    }

    // The default data is ten digits, so a result shows where it was read: offset 3 with size 3
    // gives "345".
    void Description(const std::string& files, const std::string& dataBytes = "0123456789")
    {
        dir.Write("res.dat", dataBytes);
        dir.Write("res.xml", "<PackDescription res_file_name=\"res.dat\">" + files + "</PackDescription>");
    }

    // Gives an empty string when opening succeeds, which one test uses as its check for success.
    std::string OpenError() { return testsupport::ThrownText([] { FileLoader::GI().OpenPack("res.xml"); }); }

    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> here;
};

TEST_F(PackSource, KeysAndStoredNames)
{
    Pack({{"Image\\a.xml", "xml"}, {"Image\\a.png", "png"}, {"Image\\Foo\\bar.lua", "print(1)"},
          {"zero.bin", ""}});
    FileLoader::GI().OpenPack("res.xml");
    EXPECT_TRUE(FileLoader::GI().IsPackMode());
    EXPECT_EQ(Loaded("image/a"), "png");  // entries come in name order: a.png first
    // The stored name finds the entry that the key cannot reach, because a.png has already taken
    // "Image\\a".
    EXPECT_EQ(Loaded("Image\\a.xml"), "xml");
    EXPECT_EQ(Loaded("IMAGE\\FOO\\BAR"), "print(1)");
    EXPECT_EQ(Loaded("zero"), "");
    EXPECT_EQ(FileLoader::GI().GetExtension("image\\foo\\bar"), "lua");
    EXPECT_EQ(testsupport::ThrownText([] { Loaded("ghost"); }), "Unpacker::Load-> cant find file ghost");

    char* buffer = nullptr;
    int size = 0;
    FileLoader::GI().Load("Image\\Foo\\bar", buffer, size);
    EXPECT_EQ(size, 8);
    EXPECT_STREQ(buffer, "print(1)");
    delete[] buffer;
}

TEST_F(PackSource, FirstOfTwoSameNamesWins)
{
    Description("<File name=\"a.txt\" offset=\"0\" size=\"3\"/><File name=\"A.TXT\" offset=\"3\" size=\"3\"/>");
    FileLoader::GI().OpenPack("res.xml");
    // Both names match without case. The second entry, which would have read "345", is dropped,
    // and the list below holds one name.
    EXPECT_EQ(Loaded("a"), "012");
    std::vector<QFString> names;
    Unpacker::GI().ListNames(names);
    EXPECT_EQ(names.size(), 1u);
}

TEST_F(PackSource, ReadingStartsAtTheFirstFileElement)
{
    // Elements before the first File are passed over, but after it the element's name no longer
    // matters: Any is read like a File.
    Description("<Other name=\"skipped\"/><File name=\"a.txt\" offset=\"0\" size=\"2\"/>"
                "<Any name=\"b.txt\" offset=\"2\" size=\"2\"/>");
    FileLoader::GI().OpenPack("res.xml");
    EXPECT_EQ(Loaded("b"), "23");
    EXPECT_EQ(testsupport::ThrownText([] { Loaded("skipped"); }), "Unpacker::Load-> cant find file skipped");
}

TEST_F(PackSource, BrokenDescriptionsAreRefused)
{
    struct Case
    {
        const char* files;
        const char* error;
    };
    // The data holds 10 bytes, so offset 11 is refused, and so is offset 5 with size 6, which
    // would end at 11. In the last row offset plus size exceeds what a 32-bit int holds, so the
    // sum must not be allowed to wrap round into the legal range.
    const Case cases[] = {
        {"<File offset=\"0\" size=\"1\"/>", "Unpacker::Open-> cant find name attribute"},
        {"<File name=\"a\" size=\"1\"/>", "Unpacker::Open-> cant find offset attributea"},
        {"<File name=\"a\" offset=\"x\" size=\"1\"/>", "Unpacker::Open-> cant find offset attributea"},
        {"<File name=\"a\" offset=\"0\"/>", "Unpacker::Open-> cant find size attributea"},
        {"<File name=\"a\" offset=\"-1\" size=\"1\"/>", "Unpacker::Open-> cant find illegal offset attribute -1 a"},
        {"<File name=\"a\" offset=\"11\" size=\"0\"/>", "Unpacker::Open-> cant find illegal offset attribute 11 a"},
        {"<File name=\"a\" offset=\"5\" size=\"6\"/>", "Unpacker::Open-> cant find illegal size attribute 6 a"},
        {"<File name=\"a\" offset=\"0\" size=\"-3\"/>", "Unpacker::Open-> cant find illegal size attribute -3 a"},
        {"<File name=\"a\" offset=\"10\" size=\"2147483647\"/>",
         "Unpacker::Open-> cant find illegal size attribute 2147483647 a"},
    };
    for (const Case& c : cases)
    {
        Description(c.files);
        EXPECT_EQ(OpenError(), c.error) << c.files;
    }
    // The edge that is still legal: an entry of no bytes starting exactly at the end of the data.
    Description("<File name=\"end\" offset=\"10\" size=\"0\"/>");
    EXPECT_EQ(OpenError(), "");
    EXPECT_EQ(Loaded("end"), "");
}

TEST_F(PackSource, BrokenPackFilesAreRefused)
{
    EXPECT_EQ(OpenError(), "Unpacker::Open-> cant open description file res.xml");

    // Text that is not XML is reported with the same words as a missing description file.
    dir.Write("res.xml", "this is not xml <<<");
    EXPECT_EQ(OpenError(), "Unpacker::Open-> cant open description file res.xml");

    dir.Write("res.xml", "<Other/>");
    EXPECT_EQ(OpenError(), "Unpacker::Open-> cant find PackDescription element");

    // An element without res_file_name gets the same message as a missing element.
    dir.Write("res.xml", "<PackDescription/>");
    EXPECT_EQ(OpenError(), "Unpacker::Open-> cant find PackDescription element");

    dir.Write("res.xml", "<PackDescription res_file_name=\"missing.dat\"/>");
    EXPECT_EQ(OpenError(), "Unpacker::Open-> cant open Pack file missing.dat");
}

TEST_F(PackSource, DataFileCutShortAfterOpening)
{
    // Offset 4 plus size 6 is exactly 10, so opening accepts the entry; the shortage can show up
    // first when the bytes are read.
    Description("<File name=\"a.txt\" offset=\"4\" size=\"6\"/>");
    FileLoader::GI().OpenPack("res.xml");
    dir.Write("res.dat", "0123");  // truncated behind the reader's back
    EXPECT_EQ(testsupport::ThrownText([] { Loaded("a"); }), "Unpacker::Load-> read problems a.txt");
    char* buffer = nullptr;
    int size = 0;
    // The error carries the stored name, a.txt, although the key was "a". The buffer pointer stays
    // null, so the caller has nothing to free after the throw.
    EXPECT_EQ(testsupport::ThrownText([&] { FileLoader::GI().Load("a", buffer, size); }), "Unpacker::Load-> read problems a.txt");
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(PackSource, ReadOnlyPackOpens)
{
    Pack({{"a.txt", "abc"}});
    // Both files lose write permission, so neither may be opened for writing.
    ASSERT_EQ(chmod((dir.Path() + "/res.dat").c_str(), 0444), 0);
    ASSERT_EQ(chmod((dir.Path() + "/res.xml").c_str(), 0444), 0);
    FileLoader::GI().OpenPack("res.xml");
    EXPECT_EQ(Loaded("a"), "abc");
}

TEST(FileSourceOnDisk, NamesInAnotherCaseAreFoundInBothModes)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    dir.Write("Res/Season0/Strings.xml", "folder strings");
    // On disk the folder is "Res", so the scan itself has to match names without regard to case.
    FileLoader::GI().ScanFolder("res");
    EXPECT_EQ(Loaded("season0\\strings.xml"), "folder strings");  // not a key: opened as given
    EXPECT_EQ(Loaded("SEASON0/STRINGS"), "folder strings");
    EXPECT_EQ(FileLoader::GI().GetExtension("season0\\strings"), "xml");

    // The description and data file on disk in other cases than asked.
    tools::WritePack(dir.Path() + "/RES.XML", "res.dat", {{"Season0\\Strings.xml", "pack strings"}});
    // The description still says res.dat, so opening the pack has to find the data file under
    // another case as well.
    ASSERT_EQ(std::rename((dir.Path() + "/res.dat").c_str(), (dir.Path() + "/Res.Dat").c_str()), 0);
    FileLoader::GI().OpenPack("res.xml");
    EXPECT_EQ(Loaded("season0\\strings.xml"), "pack strings");
    EXPECT_EQ(Loaded("SEASON0/STRINGS"), "pack strings");
}

TEST(FileSourceOnDisk, WhatIsNoRegularFileFailsAsMissing)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    dir.Write("res/Image/Foo/bar.png", "PNG");
    ASSERT_EQ(symlink("/dev/null", (dir.Path() + "/res/null.txt").c_str()), 0);
    // Opening a pipe for reading normally waits for a writer, so its kind has to be known before
    // such an open, or this test would hang.
    ASSERT_EQ(mkfifo((dir.Path() + "/res/pipe.txt").c_str(), 0644), 0);
    FileLoader::GI().ScanFolder("res");
    // Covers a folder with and without a closing separator, a link to a device, and a pipe.
    for (const char* key : {"Image\\Foo", "image/foo/", "null", "pipe"})
        EXPECT_EQ(testsupport::ThrownText([key] { Loaded(key); }), std::string("FileLoader::Load-> cant open file ") + key);

    auto openError = [] { return testsupport::ThrownText([] { FileLoader::GI().OpenPack("res.xml"); }); };
    ASSERT_EQ(mkdir((dir.Path() + "/res.xml").c_str(), 0755), 0);
    EXPECT_EQ(openError(), "Unpacker::Open-> cant open description file res.xml");
    // The folder has to go before a file can be written under the same name.
    ASSERT_EQ(rmdir((dir.Path() + "/res.xml").c_str()), 0);
    dir.Write("res.xml", "<PackDescription res_file_name=\"data\"/>");
    ASSERT_EQ(mkdir((dir.Path() + "/data").c_str(), 0755), 0);
    EXPECT_EQ(openError(), "Unpacker::Open-> cant open Pack file data");
    dir.Write("res.xml", "<PackDescription res_file_name=\"res/pipe.txt\"/>");
    EXPECT_EQ(openError(), "Unpacker::Open-> cant open Pack file res/pipe.txt");
}

TEST(FileSourceOnDisk, LinkedFoldersAreListedOnceEach)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    dir.Write("res/a/x.txt", "x");
    dir.Write("res/c/z.txt", "z");
    dir.Write("elsewhere/y.txt", "y");
    // A link's target is relative to the folder the link is in: "a" at res/0first means res/a, and
    // "../elsewhere" at res/out means the folder beside res. Several of these lead back into
    // folders already reached, which would recurse without end if they were simply followed.
    const struct
    {
        const char* target;
        const char* link;
    } links[] = {
        {"a", "res/0first"},        // before the folder it names: the folder keeps its own name
        {"..", "res/a/up"},         // back to the top
        {".", "res/a/self"},
        {"../a", "res/c/deep"},
        {"../elsewhere", "res/out"},  // outside: listed under the link's name
        {"../res", "elsewhere/back"},
        {"missing", "res/dangling"},
    };
    for (const auto& l : links)
        ASSERT_EQ(symlink(l.target, (dir.Path() + "/" + l.link).c_str()), 0) << l.link;

    testsupport::LogCapture log;
    std::vector<QFString> names;
    ListFolder("res", names);
    // One line per real file. 0first, a/self and c/deep add nothing for x.txt, and y.txt appears
    // under "out" because its folder has no name of its own inside res.
    EXPECT_EQ(names, (std::vector<QFString>{"a/x.txt", "c/z.txt", "out/y.txt"}));
    // A link to nothing is logged and skipped; the rest of the listing still comes through.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Illegal file name res/dangling"});

    FileLoader::GI().ScanFolder("res");
    EXPECT_EQ(Loaded("a\\x"), "x");
    EXPECT_EQ(Loaded("OUT\\Y"), "y");
}
