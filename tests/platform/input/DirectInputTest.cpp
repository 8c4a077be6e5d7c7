/*
 * Tests the DirectInput 8 calls for the system mouse: creation, the order in which a device may be
 * set up and acquired, and what a read hands over. The fixture opens a window, creates the input
 * object and then the mouse device, and releases them in reverse. A device needs a data format and
 * a cooperative level before Acquire, and must be acquired before it is read. Most tests put a
 * MouseFeed in place of the real mouse; the last one goes without and pushes window events
 * instead.
 */
#include <gtest/gtest.h>

#include "platform/input/DirectInput.h"
#include "platform/input/MouseFeed.h"
#include "platform/window/EventInjector.h"
#include "tests/platform/window/WindowTestSupport.h"

namespace {

// One call of DirectInput8Create and the result it must give; the rows that fail have one wrong
// argument each.
struct Creation
{
    const char* name;
    HINSTANCE instance;
    DWORD version;
    const GUID* interfaceId;
    HRESULT expected;
};

class SystemMouseTest : public windowtest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        void* made = nullptr;
        ASSERT_EQ(DirectInput8Create(GetModuleHandle(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8, &made,
                                     nullptr),
                  DI_OK);
        input = static_cast<IDirectInput8*>(made);
        ASSERT_EQ(input->CreateDevice(GUID_SysMouse, &device, nullptr), DI_OK);
    }

    // Also runs when an ASSERT ended SetUp early, so either pointer may still be null. The device
    // goes before the object that made it, and both before the window.
    void TearDown() override
    {
        if (device)
            device->Release();
        if (input)
            input->Release();
        WindowTest::TearDown();
    }

    // The two settings Acquire insists on. An ASSERT in here leaves this helper but not the test
    // that called it.
    void Prepare(DWORD level = DISCL_EXCLUSIVE | DISCL_FOREGROUND)
    {
        ASSERT_EQ(device->SetDataFormat(&c_dfDIMouse), DI_OK);
        ASSERT_EQ(device->SetCooperativeLevel(window, level), DI_OK);
    }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failed
    // read the caller still gets a defined state.
    DIMOUSESTATE Read()
    {
        DIMOUSESTATE state{};
        EXPECT_EQ(device->GetDeviceState(sizeof(state), &state), DI_OK);
        return state;
    }

    IDirectInput8* input = nullptr;
    IDirectInputDevice8* device = nullptr;
};

}  // namespace

TEST(DirectInput, CreationChecksItsArguments)
{
    const Creation cases[] = {
        {"no instance", nullptr, DIRECTINPUT_VERSION, &IID_IDirectInput8, DIERR_INVALIDPARAM},
        {"older version", GetModuleHandle(nullptr), 0x0700, &IID_IDirectInput8, DIERR_OLDDIRECTINPUTVERSION},
        {"other interface", GetModuleHandle(nullptr), DIRECTINPUT_VERSION, &GUID_SysMouse, DIERR_NOINTERFACE},
        {"all well", GetModuleHandle(nullptr), DIRECTINPUT_VERSION, &IID_IDirectInput8, DI_OK},
    };
    for (const Creation& c : cases)
    {
        // Starts as some non-null address, so the check below proves that a failed call sets the
        // pointer to null.
        void* made = &made;
        EXPECT_EQ(DirectInput8Create(c.instance, c.version, *c.interfaceId, &made, nullptr), c.expected) << c.name;
        EXPECT_EQ(made != nullptr, c.expected == DI_OK) << c.name;
        if (made)
        {
            auto* input = static_cast<IDirectInput8*>(made);
            IDirectInputDevice8* device = nullptr;
            // A valid GUID that names an interface and not a device.
            EXPECT_EQ(input->CreateDevice(IID_IDirectInput8, &device, nullptr), DIERR_DEVICENOTREG);
            EXPECT_EQ(device, nullptr);
            // 0 references left: the refused CreateDevice must not have kept one.
            EXPECT_EQ(input->Release(), 0u);
        }
    }
}

TEST_F(SystemMouseTest, CallsInTheirOrder)
{
    DIMOUSESTATE state;
    EXPECT_EQ(device->GetDeviceState(sizeof(state), &state), DIERR_NOTACQUIRED);
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM) << "no data format, no level";
    EXPECT_EQ(device->SetDataFormat(nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DIERR_INVALIDPARAM);
    // A level needs exactly one of exclusive and non-exclusive, and one of foreground and
    // background. These have neither, both of the first pair, none of the first pair, and both of
    // the second.
    for (DWORD bad : {DWORD(0), DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DWORD(DISCL_FOREGROUND),
                      DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_EXCLUSIVE})
        EXPECT_EQ(device->SetCooperativeLevel(window, bad), DIERR_INVALIDPARAM) << bad;
    // Well formed, unlike the levels above, hence a different error.
    EXPECT_EQ(device->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DIERR_UNSUPPORTED);

    // Stands in for the system mouse, so Acquire does not depend on the window having the focus.
    platform::MouseFeed feed;
    Prepare();
    EXPECT_EQ(device->Acquire(), DI_OK);
    // A success code too, but one that tells the caller the device was already held.
    EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIMouse), DIERR_ACQUIRED);
    // The mouse state takes 16 bytes, three 4-byte axes and four buttons; 12 would leave no room
    // for the buttons.
    EXPECT_EQ(device->GetDeviceState(12, &state), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->GetDeviceState(sizeof(state), nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->Unacquire(), DI_OK);
    EXPECT_EQ(device->GetDeviceState(sizeof(state), &state), DIERR_NOTACQUIRED);
}

TEST_F(SystemMouseTest, ReadsHandOverWhatHappenedSinceThePreviousRead)
{
    platform::MouseFeed feed;
    feed.Move(7, 7);  // before the device is acquired: never handed over
    Prepare();
    ASSERT_EQ(device->Acquire(), DI_OK);
    feed.Move(3, -4);
    feed.Move(1, 1, 120);
    feed.SetButton(1, true);
    // Movement adds up between reads: 3 + 1 = 4 and -4 + 1 = -3. A button reports its state, 0x80
    // for down.
    DIMOUSESTATE state = Read();
    EXPECT_EQ(state.lX, 4);
    EXPECT_EQ(state.lY, -3);
    EXPECT_EQ(state.lZ, 120);
    EXPECT_EQ(state.rgbButtons[0], 0);
    EXPECT_EQ(state.rgbButtons[1], 0x80);

    // Reading used up the movement, while a held button goes on being reported.
    state = Read();
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 0);
    EXPECT_EQ(state.lZ, 0);
    EXPECT_EQ(state.rgbButtons[1], 0x80) << "still held";

    feed.SetButton(1, false);
    feed.SetButton(0, true);  // a tap within one read
    feed.SetButton(0, false);
    state = Read();
    EXPECT_EQ(state.rgbButtons[0], 0x80);
    EXPECT_EQ(state.rgbButtons[1], 0);
    // The tap was handed over by the read before, so it must not show twice.
    EXPECT_EQ(Read().rgbButtons[0], 0);
}

TEST_F(SystemMouseTest, AnotherOwnerTakesTheDeviceAway)
{
    platform::MouseFeed feed;
    Prepare();
    feed.SetAcquireFails(true);
    EXPECT_EQ(device->Acquire(), DIERR_OTHERAPPHASPRIO);
    feed.SetAcquireFails(false);
    ASSERT_EQ(device->Acquire(), DI_OK);
    feed.SetAcquireFails(true);
    DIMOUSESTATE state;
    // The read itself finds the loss and drops the device. That is why the next Acquire answers
    // DI_OK and not DI_NOEFFECT.
    EXPECT_EQ(device->GetDeviceState(sizeof(state), &state), DIERR_NOTACQUIRED);
    feed.SetAcquireFails(false);
    EXPECT_EQ(device->Acquire(), DI_OK) << "acquired anew, not already held";
}

TEST_F(SystemMouseTest, SystemMouseNeedsTheFocusInTheForeground)
{
    // No feed: SDL's mouse. The window of the dummy driver never has the
    // focus; one on X11 may.
    Prepare();
    bool focused = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    EXPECT_EQ(device->Acquire(), focused ? DI_OK : DIERR_OTHERAPPHASPRIO);
    // Lets go in case Acquire succeeded, before the level is changed.
    device->Unacquire();
    // A background level does not ask for the focus, so from here on the test runs alike on both
    // drivers.
    ASSERT_EQ(device->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    ASSERT_EQ(device->Acquire(), DI_OK);
    DIMOUSESTATE state = Read();
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 0);
    EXPECT_EQ(state.rgbButtons[0], 0);

    // A click that starts and ends between two reads is still seen once.
    ASSERT_TRUE(platform::PushMouseButton(window, SDL_BUTTON_LEFT, true, 0, 0));
    ASSERT_TRUE(platform::PushMouseButton(window, SDL_BUTTON_LEFT, false, 0, 0));
    // The pushed events wait in the queue until the messages are pumped; the read comes after
    // that.
    windowtest::PumpMessages();
    EXPECT_EQ(Read().rgbButtons[0], 0x80);
    EXPECT_EQ(Read().rgbButtons[0], 0);
}
