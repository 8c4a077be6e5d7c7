/*
 * Checks the log by what ends up on disk. Most tests make a temporary folder the current one,
 * write through a Log in an inner scope and read the file back after that scope has closed the
 * log. The prefixes, the detail level, the flags given to the constructor, the global log and
 * writing from two threads are covered this way. The error box is caught by a hook instead of
 * being shown.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/kernel/Log.h"
#include "platform/MessageBox.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadFile;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

TEST(Log, LinesAndLevels)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    {
        Log log("z_log.log", 1, 0);
        log.Write("plain");
        log.Error("bad");
        log.Info("info");
        log.Detail("detail");
        // Longer than an error line may be: Error keeps the first 250 characters after its
        // five-character prefix, while Write passes the 300 through uncut.
        std::string longText(300, 'x');
        log.Error(longText.c_str());
        log.Write(longText.c_str());
    }
    std::string expected = "plain\nErr->bad\n   info\nErr->" + std::string(250, 'x') + "\n" +
                           std::string(300, 'x') + "\n";
    EXPECT_EQ(ReadFile(dir.Path() + "/z_log.log"), expected);
}

TEST(Log, DetailAtLevelTwoAndInfoNotAtZero)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    {
        // Level 0 drops both kinds of line, so the file exists but stays empty. The test above
        // shows level 1 letting Info through and dropping Detail.
        Log zero("zero.log", 0, Log::SafeMode);
        zero.Info("no");
        zero.Detail("no");
        Log two("two.log", 2, Log::SafeMode);
        two.Detail("yes");
    }
    EXPECT_EQ(ReadFile(dir.Path() + "/zero.log"), "");
    EXPECT_EQ(ReadFile(dir.Path() + "/two.log"), "      yes\n");
}

TEST(Log, FirstLogStaysGlobal)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    Log first("first.log", 2, Log::SafeMode);
    Log second("second.log", 2, Log::SafeMode);
    // The second log does not take over while the first is alive. This needs no other Log to be
    // global when the test begins.
    EXPECT_EQ(Log::Global(), &first);
    LogError("to global");
    // Both logs are still open here, so the line has to be on disk as soon as LogError returns.
    EXPECT_EQ(ReadFile(dir.Path() + "/first.log"), "Err->to global\n");
    EXPECT_EQ(ReadFile(dir.Path() + "/second.log"), "");
}

TEST(Log, NoFileSwitchEmptiesAndWritesNothing)
{
    TempDir dir;
    dir.Write("quiet.log", "old content\n");
    ScopedCurrentDir here(dir.Path());
    {
        // Opening the log is what empties the file; the two writes then leave it empty.
        Log log("quiet.log", 2, Log::NoFile);
        log.Write("hidden");
        log.Error("hidden");
    }
    EXPECT_EQ(ReadFile(dir.Path() + "/quiet.log"), "");
}

TEST(Log, AppendKeepsEarlierLines)
{
    TempDir dir;
    dir.Write("a.log", "before\n");
    ScopedCurrentDir here(dir.Path());
    {
        Log log("a.log", 0, Log::Append | Log::SafeMode);
        log.Write("after");
    }
    EXPECT_EQ(ReadFile(dir.Path() + "/a.log"), "before\nafter\n");
}

TEST(Log, ErrorBoxShowsTheLine)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    std::string caption, text;
    // The hook writes to this test's locals, so it has to be removed before they go out of scope.
    platform::SetMessageBoxHook([&](const std::string& c, const std::string& t, platform::MessageBoxButtons) {
        caption = c;
        text = t;
        return platform::MessageBoxAnswer::Ok;
    });
    {
        Log log("box.log", 0, Log::ShowErrors | Log::SafeMode);
        log.Error("shown");
    }
    platform::SetMessageBoxHook(nullptr);
    EXPECT_EQ(caption, "Log Show Error");
    EXPECT_EQ(text, "Err->shown");
}

TEST(Log, TwoThreadsWriteWholeLines)
{
    TempDir dir;
    ScopedCurrentDir here(dir.Path());
    {
        Log log("mt.log", 2, 0);
        auto writer = [&log](char c) {
            std::string line(100, c);
            for (int i = 0; i < 2000; ++i)
                log.Write(line.c_str());
        };
        std::thread a(writer, 'a'), b(writer, 'b');
        a.join();
        b.join();
    }
    std::string text = ReadFile(dir.Path() + "/mt.log");
    size_t lines = 0, start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1, ++lines)
    {
        std::string line = text.substr(start, nl - start);
        ASSERT_EQ(line.size(), 100u);
        // One repeated letter per line; letters of both threads in a line would mean that two
        // writes had mixed.
        ASSERT_EQ(line.find_first_not_of(line[0]), std::string::npos);
    }
    EXPECT_EQ(lines, 4000u);
}
