// The main of the test programs: SDL's drivers are chosen before any test
// runs, unless the environment already names them. TEST_VIDEO_DRIVER is
// "dummy" for the unit tests and "x11" for the pixel tests (under xvfb-run).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/MessageBox.h"

namespace {

// Mesa's GL driver is unloaded when SDL's video last quits, and the memory
// its globals still point to then looks leaked. Keeping the video up for the
// whole run keeps the driver loaded until the leak check at exit.
class KeepVideoUp : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (std::strcmp(TEST_VIDEO_DRIVER, "dummy") != 0 && platform::HasDisplay())
            SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", TEST_VIDEO_DRIVER, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new KeepVideoUp);
    return RUN_ALL_TESTS();
}
