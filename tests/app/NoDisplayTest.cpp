/*
 * Runs the program in a child process without a display and checks that it ends by itself with an
 * error, told on stderr and in its log. Parent and child share one folder, whose path travels in
 * an environment variable, so the parent can read the log afterwards.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/RunGame.h"
#include "platform/window/Process.h"
#include "tests/support/TestSupport.h"

namespace fs = boost::filesystem;

namespace {

// The exit code means something only after a normal exit, so death by a signal does not count.
bool ExitedWithAnError(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }

}  // namespace

TEST(ProgramEntry, WithoutADisplayEndsSayingSo)
{
    // In this style the child starts the test again from the top, so the lines before EXPECT_EXIT
    // run in both processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The program runs in a child process with no display named and no video
    // driver asked for, in a copy of the runtime folder made here and named
    // to the child.
    const char* const variable = "GAME_NO_DISPLAY_TEST_DIR";
    std::unique_ptr<testsupport::TempDir> made;
    std::string folder;
    if (const char* given = std::getenv(variable))
        folder = given;
    else
    {
        made = std::make_unique<testsupport::TempDir>();
        folder = made->Path();
        for (const char* name : {"EngineSettings.xml", "Game.xml", "GameSettings.xml", "res.xml", "res.pack"})
            fs::copy_file(fs::path(RUNTIME_DIR) / name, fs::path(folder) / name,
                          fs::copy_options::overwrite_existing);
        setenv(variable, folder.c_str(), 1);
    }
    auto runWithoutDisplay = [&folder] {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            unsetenv(name);
        testsupport::ScopedCurrentDir here(folder);
        // Ends a hanging child with code 0, which ExitedWithAnError rejects.
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(30));
            std::fprintf(stderr, "the program ran on without a display\n");
            std::_Exit(0);
        }).detach();
        int code = RunGame(GetModuleHandle(nullptr));
        std::fprintf(stderr, "the program returned %d\n", code);
        std::_Exit(code);
    };
    EXPECT_EXIT(runWithoutDisplay(), ExitedWithAnError, "cannot open the game window: no display");
    // A repeated run in this process must make its own folder.
    unsetenv(variable);

    std::string log = testsupport::ReadFile(folder + "/z_log.log");
    EXPECT_NE(log.find("Err->cannot open the game window: no display\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Start main loop"), std::string::npos) << log;
}
