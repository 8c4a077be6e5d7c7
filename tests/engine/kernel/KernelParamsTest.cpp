/*
 * Checks which settings KernelParams takes from its constructor arguments, which get defaults, and
 * what a default-constructed object holds.
 */
#include <gtest/gtest.h>

#include "engine/kernel/KernelParams.h"
#include "platform/window/Process.h"

TEST(KernelParams, ConstructorsAndDefaults)
{
    KernelParams params(GetModuleHandle(nullptr), nullptr, Point2DF(1024, 768), true);
    EXPECT_EQ(params.instance, GetModuleHandle(nullptr));
    // The single size argument serves as window, canvas and back buffer size alike.
    EXPECT_EQ(params.windowSize, Point2DF(1024, 768));
    EXPECT_EQ(params.canvasSize, Point2DF(1024, 768));
    EXPECT_EQ(params.backBufferSize, Point2DF(1024, 768));
    EXPECT_TRUE(params.fullScreen);
    EXPECT_EQ(params.mouseType, "WindowsMouse");
    EXPECT_TRUE(params.title.IsEmpty());
    EXPECT_EQ(params.fps, 60);
    // Only the lower bound is checked, so the default itself may change.
    EXPECT_GE(params.deviceAttempts, 1);
    EXPECT_TRUE(params.vsync);
    EXPECT_TRUE(params.pauseWhenInactive);

    // Without arguments even the mouse type stays empty, so it has to be filled in separately.
    KernelParams empty;
    EXPECT_TRUE(empty.windowSize.IsZero());
    EXPECT_TRUE(empty.canvasSize.IsZero());
    EXPECT_TRUE(empty.backBufferSize.IsZero());
    EXPECT_TRUE(empty.mouseType.IsEmpty());
    EXPECT_TRUE(empty.title.IsEmpty());
    EXPECT_EQ(empty.application, nullptr);
}
