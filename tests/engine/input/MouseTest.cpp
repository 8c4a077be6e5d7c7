/*
 * Tests two mice: WindowsMouse, driven by window messages, and MouseDevice, driven by motion and
 * button states from a MouseFeed. Both gather input between frames, so the tests feed first, call
 * Update once for each frame, and then read position, buttons and idle time. MouseDevice must also
 * be given an instance and a window through Init, which throws a plain C string when it fails and
 * waits for a while when the mouse is held elsewhere.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/input/MouseDevice.h"
#include "engine/input/WindowsMouse.h"
#include "platform/input/MouseFeed.h"
#include "tests/platform/window/WindowTestSupport.h"

namespace {

// The time step given to each Update; the idle times expected below are multiples of it.
const double dt = 0.02;

// WM_MOUSEMOVE carries x in the low word and y in the high word, in window coordinates before any
// scaling.
void Move(WindowsMouse& mouse, int x, int y) { mouse.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

// Down, pressed, released of one button after an update.
struct ButtonSeen
{
    bool down, pressed, released;
    // Lets EXPECT_EQ compare the three flags in one go.
    bool operator==(const ButtonSeen& o) const
    {
        return down == o.down && pressed == o.pressed && released == o.released;
    }
};

ButtonSeen See(const IMouse& mouse, int button)
{
    return ButtonSeen{mouse.IsButtonDown(button), mouse.IsButtonPressed(button), mouse.IsButtonReleased(button)};
}

// Only C strings are caught, so an exception of another type fails the test. The text returned
// when nothing is thrown makes a missing exception show up in a comparison.
std::string ThrownText(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const char* text)
    {
        return text;
    }
    return "(nothing thrown)";
}

}  // namespace

TEST(WindowsMouse, PositionsAreScaledFromWindowToCanvas)
{
    struct Case
    {
        Point2DF window, canvas;
        WORD x, y;
        Point2DF expected;
    };
    // Each axis is multiplied by canvas over window: 100 in a window 512 wide becomes 200 on a
    // canvas of 1024, and 300 in one 2048 wide becomes 150.
    const Case cases[] = {
        {{1024, 768}, {1024, 768}, 1023, 767, {1023, 767}},
        {{512, 384}, {1024, 768}, 100, 50, {200, 100}},
        {{2048, 768}, {1024, 768}, 300, 300, {150, 300}},
        {{1024, 768}, {1024, 768}, 0xFFFF, 0x8000, {65535, 32768}},  // unsigned words
        {{0, 768}, {1024, 768}, 10, 10, {10, 10}},                   // no window width: unscaled
    };
    for (const Case& c : cases)
    {
        WindowsMouse mouse;
        mouse.SetScale(c.window, c.canvas);
        mouse.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
        mouse.Update(dt);
        EXPECT_EQ(mouse.GetPosition(), c.expected) << c.x << "," << c.y;
    }
}

TEST(WindowsMouse, HeldButtonIsPressedOnceAndReleasedOnce)
{
    WindowsMouse mouse;
    mouse.SetScale(Point2DF(1024, 768), Point2DF(1024, 768));
    struct Frame
    {
        UINT message;  // 0: none before this update
        ButtonSeen left;
        double idle;
    };
    // Pressed and released each last for a single update, while down lasts as long as the button
    // is held. The release frame is the third update after the press, so its idle time is 3 x 0.02
    // = 0.06.
    const Frame frames[] = {
        {0, {false, false, false}, 0.02},
        {WM_LBUTTONDOWN, {true, true, false}, 0.0},  // the press resets the idle time
        {0, {true, false, false}, 0.02},
        {0, {true, false, false}, 0.04},
        {WM_LBUTTONUP, {false, false, true}, 0.06},  // letting go does not
        {0, {false, false, false}, 0.08},
    };
    for (const Frame& f : frames)
    {
        if (f.message)
            mouse.OnMessage(f.message, 0, 0);
        mouse.Update(dt);
        EXPECT_EQ(See(mouse, IMouse::Left), f.left) << "after message 0x" << std::hex << f.message;
        // Repeatedly adding 0.02 is not exact in binary, hence the tolerance.
        EXPECT_NEAR(mouse.GetIdleTime(), f.idle, 1e-9);
        EXPECT_EQ(See(mouse, IMouse::Right), (ButtonSeen{false, false, false}));
    }
}

TEST(WindowsMouse, TapWithinOneFrameIsStillAPress)
{
    WindowsMouse mouse;
    mouse.Update(dt);
    // Both messages arrive before a single Update. The press is shown first and the release is
    // held back for the next frame; keeping only the latest state would lose the click.
    mouse.OnMessage(WM_RBUTTONDOWN, 0, 0);
    mouse.OnMessage(WM_RBUTTONUP, 0, 0);
    mouse.Update(dt);
    EXPECT_EQ(See(mouse, IMouse::Right), (ButtonSeen{true, true, false}));
    mouse.Update(dt);
    EXPECT_EQ(See(mouse, IMouse::Right), (ButtonSeen{false, false, true}));
}

TEST(WindowsMouse, MovementDeltaIdleTimeAndFixedParts)
{
    WindowsMouse mouse;
    mouse.SetScale(Point2DF(1024, 768), Point2DF(1024, 768));
    Move(mouse, 30, 40);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetDelta(), Point2DF(30, 40)) << "the first movement counts from (0, 0)";
    EXPECT_TRUE(mouse.IsMoved());
    EXPECT_EQ(mouse.GetIdleTime(), 0.0);
    mouse.Update(dt);
    mouse.Update(dt);
    EXPECT_FALSE(mouse.IsMoved());
    EXPECT_NEAR(mouse.GetIdleTime(), 0.04, 1e-9);
    // A single pixel of movement is enough to reset the idle time.
    Move(mouse, 31, 40);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetIdleTime(), 0.0);

    // The middle button, unknown buttons, the sensitivity and the two points.
    mouse.OnMessage(0x0207 /* middle button down */, 0, 0);
    mouse.Update(dt);
    EXPECT_FALSE(mouse.IsButtonDown(IMouse::Middle));
    // Button numbers outside the known ones, above or below, answer false.
    EXPECT_FALSE(mouse.IsButtonDown(3));
    EXPECT_FALSE(mouse.IsButtonPressed(-1));
    // The setter has no effect on this mouse, whose position comes ready-made from the window,
    // whereas MouseDevice multiplies its motion by the sensitivity.
    mouse.SetSensitivity(4.0);
    EXPECT_EQ(mouse.GetSensitivity(), 1.0);
    EXPECT_EQ(mouse.GetPointA(), Point2DF());
    EXPECT_EQ(mouse.GetPointB(), Point2DF());
    EXPECT_EQ(mouse.GetPointALength(), 0.0f);
    EXPECT_EQ(mouse.GetPointBLength(), 0.0f);
}

class MouseDeviceTest : public windowtest::WindowTest
{
protected:
    // Declared before the mouse and therefore destroyed after it.
    platform::MouseFeed feed;
    MouseDevice mouse;
};

TEST_F(MouseDeviceTest, InitFailuresThrowTheirTexts)
{
    // Each call gets one step further: the null instance stops at creating the device, the null
    // window at the cooperative level, and the missing mouse at acquiring it.
    EXPECT_EQ(ThrownText([&] { mouse.Init(nullptr, window); }), "Can't create mouse device");
    EXPECT_EQ(ThrownText([&] { mouse.Init(GetModuleHandle(nullptr), nullptr); }),
              "Can't set cooperative level for mouse");
    feed.SetNoMouse(true);
    EXPECT_EQ(ThrownText([&] { mouse.Init(GetModuleHandle(nullptr), window); }), "Can't acquire mouse");
    feed.SetNoMouse(false);
    // Init succeeds on the same object after the failures and puts the sensitivity back to 1.0, so
    // callers must set theirs afterwards.
    mouse.SetSensitivity(3.0);
    mouse.Init(GetModuleHandle(nullptr), window);
    EXPECT_EQ(mouse.GetSensitivity(), 1.0);
}

// The window's focus arrives some time after it is shown (X11): a mouse held
// elsewhere at the start is waited for a while, and taken by a later frame
// when the wait was not long enough.
TEST_F(MouseDeviceTest, TheStartWaitsForTheMouseAndALaterFrameTakesIt)
{
    using namespace std::chrono;
    feed.SetAcquireFails(true);
    // Init blocks this thread while it waits, so another one has to free the mouse.
    std::thread letGo([this] {
        std::this_thread::sleep_for(milliseconds(150));
        feed.SetAcquireFails(false);
    });
    auto start = steady_clock::now();
    std::string thrown = ThrownText([&] { mouse.Init(GetModuleHandle(nullptr), window); });
    auto waited = steady_clock::now() - start;
    // Joined before any check, because destroying a thread that is still joinable ends the
    // process.
    letGo.join();
    EXPECT_EQ(thrown, "(nothing thrown)");
    EXPECT_GE(waited, milliseconds(150));
    EXPECT_LT(waited, milliseconds(1500)) << "acquired as soon as it was free";
    // Motion that arrives proves the device was really acquired and that Init did not merely
    // return.
    feed.Move(2, 1);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetPosition(), Point2DF(2, 1));

    feed.SetAcquireFails(true);
    start = steady_clock::now();
    // This time nobody frees the mouse. Init gives up after 1.5 seconds or more but does not
    // throw, unlike when there is no mouse at all.
    thrown = ThrownText([&] { mouse.Init(GetModuleHandle(nullptr), window); });
    waited = steady_clock::now() - start;
    EXPECT_EQ(thrown, "(nothing thrown)") << "the game starts without the mouse";
    EXPECT_GE(waited, milliseconds(1500));
    EXPECT_LT(waited, seconds(10));
    feed.Move(3, 3);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetPosition(), Point2DF(2, 1));
    feed.SetAcquireFails(false);
    // This update takes the device but leaves out the motion (3, 3) made before; only the (4, -2)
    // that follows counts, giving (6, -1).
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetPosition(), Point2DF(2, 1)) << "motion from before the device was ours is dropped";
    feed.Move(4, -2);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetPosition(), Point2DF(6, -1));
}

TEST_F(MouseDeviceTest, MotionTimesSensitivityAddsUp)
{
    mouse.Update(dt);  // before Init: nothing, no crash
    EXPECT_EQ(mouse.GetIdleTime(), 0.0);
    mouse.Init(GetModuleHandle(nullptr), window);
    // Set after Init, which would reset it.
    mouse.SetSensitivity(2.0);
    feed.Move(10, -4);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetPosition(), Point2DF(20, -8));
    // Two motions before one update add up to (-5, 1); doubled, that is (-10, 2), which takes (20,
    // -8) to (10, -6).
    feed.Move(-3, 1);
    feed.Move(-2, 0);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetPosition(), Point2DF(10, -6));
    EXPECT_EQ(mouse.GetDelta(), Point2DF(-10, 2));
    // Far beyond any canvas: the cursor clamps, the mouse does not.
    feed.Move(100000, 0);
    mouse.Update(dt);
    // The 100000 steps are doubled and added to the 10 already there.
    EXPECT_EQ(mouse.GetPosition().x, 200010.0f);
}

TEST_F(MouseDeviceTest, ButtonsFromTheStateBytes)
{
    mouse.Init(GetModuleHandle(nullptr), window);
    // The bytes are ordered left, right, middle, so index 2 is the middle button and index 1 the
    // right one.
    feed.SetButton(0, true);
    feed.SetButton(2, true);
    mouse.Update(dt);
    EXPECT_EQ(See(mouse, IMouse::Left), (ButtonSeen{true, true, false}));
    EXPECT_EQ(See(mouse, IMouse::Middle), (ButtonSeen{true, true, false}));
    EXPECT_EQ(See(mouse, IMouse::Right), (ButtonSeen{false, false, false}));
    feed.SetButton(0, false);
    mouse.Update(dt);
    EXPECT_EQ(See(mouse, IMouse::Left), (ButtonSeen{false, false, true}));
    // Still held, but pressed lasts only for the first frame.
    EXPECT_EQ(See(mouse, IMouse::Middle), (ButtonSeen{true, false, false}));
}

TEST_F(MouseDeviceTest, FailedAcquireLeavesTheFrameAsItWas)
{
    mouse.Init(GetModuleHandle(nullptr), window);
    feed.Move(5, 5);
    feed.SetButton(1, true);
    mouse.Update(dt);
    ASSERT_TRUE(mouse.IsButtonPressed(IMouse::Right));

    // While the device cannot be acquired, Update changes nothing: the last delta and the pressed
    // flag stay too, so a press can be read as new for several frames.
    feed.SetAcquireFails(true);
    feed.Move(7, 7);
    mouse.Update(dt);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetPosition(), Point2DF(5, 5));
    EXPECT_EQ(mouse.GetDelta(), Point2DF(5, 5));
    EXPECT_TRUE(mouse.IsButtonPressed(IMouse::Right)) << "buttons keep their state";
    EXPECT_EQ(mouse.GetIdleTime(), 0.0);

    feed.SetAcquireFails(false);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetPosition(), Point2DF(5, 5)) << "motion while the device was away is not handed over";
    feed.Move(1, 1);
    mouse.Update(dt);
    EXPECT_EQ(mouse.GetPosition(), Point2DF(6, 6));
}
