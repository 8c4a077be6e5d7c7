// Dialogs shown for real, on an X display of the test's own (nobody answers
// them there): skipped without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "engine/kernel/Log.h"
#include "platform/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace {

// A dialog open (the crash dialog, say) and a termination signal sent while
// nobody answers it: the signal ends the program as closing its window does,
// with the log's buffered lines written out.
void SignalWhileTheDialogIsOpen(int signal, const std::string& folder)
{
    // SDL's video puts in its own handlers for both signals when it starts,
    // those that only queue a quit event, unless the signal is ignored (as a
    // shell's background job inherits SIGINT): started again on the
    // defaults, as a program started from a terminal has them. (Without
    // SDL's handler a signal that the box let through would end the child
    // by its default action, which fails the test all the same.)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    testsupport::ScopedCurrentDir here(folder);
    Log log("z_log.log", 2, 0);  // no safe mode: its lines wait in a buffer
    log.Write("before the dialog");
    std::thread([signal] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(getpid(), signal);
        std::this_thread::sleep_for(std::chrono::seconds(15));
        std::fprintf(stderr, "the dialog kept the program from ending\n");
        _exit(3);
    }).detach();
    platform::ShowMessageBox("Error   Kernel Init   C++   char", "Can't acquire mouse\n Terminate process ?",
                             platform::MessageBoxButtons::YesNoCancel);
    std::fprintf(stderr, "the dialog closed by itself (can SDL show one here? it needs X fonts)\n");
    _exit(4);
}

}  // namespace

TEST(DialogOpen, ATerminationSignalStillEndsTheProgram)
{
    if (!platform::HasDisplay())
        GTEST_SKIP() << "needs an X display";
    // The child is a fresh run of this program (its X connection its own),
    // told the folder for its log by the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGTERM, SIGINT})
    {
        // One name a signal: the child passes the earlier cases without
        // running them.
        std::string name = "DIALOG_SIGNAL_TEST_DIR_" + std::to_string(signal);
        const char* variable = name.c_str();
        std::unique_ptr<testsupport::TempDir> made;
        std::string folder;
        if (const char* given = std::getenv(variable))
            folder = given;
        else
        {
            made = std::make_unique<testsupport::TempDir>();
            folder = made->Path();
            setenv(variable, folder.c_str(), 1);
        }
        EXPECT_EXIT(SignalWhileTheDialogIsOpen(signal, folder), ::testing::ExitedWithCode(0), "")
            << strsignal(signal);
        unsetenv(variable);
        EXPECT_EQ(testsupport::ReadFile(folder + "/z_log.log"), "before the dialog\n") << strsignal(signal);
    }
}
