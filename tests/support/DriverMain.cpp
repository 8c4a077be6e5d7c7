// The main of the test programs: SDL's drivers are chosen before any test
// runs, unless the environment already names them. TEST_VIDEO_DRIVER is
// "dummy" for the unit tests and "x11" for the pixel tests (under xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", TEST_VIDEO_DRIVER, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
