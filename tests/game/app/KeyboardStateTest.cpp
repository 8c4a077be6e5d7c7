/*
 * Checks that keys marked down by scancode reach the game's polled keyboard, its time scale keys
 * and its hidden picture keys. Tests write the window's key table and then ask the game code what
 * it makes of it. KeyboardState is one object shared by the tests and sees the table through
 * Update, so its tests call Update once per simulated frame. HeldTimeScale and HeldHiddenImage are
 * asked straight after the table is filled, with no Update between.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "game/app/HiddenKeys.h"
#include "game/app/KeyboardState.h"
#include "platform/window/KeyState.h"

namespace {

// The window's key table, emptied before and after each test.
class Keys : public ::testing::Test
{
protected:
    void SetUp() override { platform::ReleaseAllKeys(); }
    void TearDown() override { platform::ReleaseAllKeys(); }

    static void Hold(std::initializer_list<SDL_Scancode> keys, bool down = true)
    {
        for (SDL_Scancode key : keys)
            platform::SetScancodeDown(key, down);
    }
};

}  // namespace

TEST_F(Keys, EscapeIsPressedInTheFirstFrameOfAPressOnly)
{
    KeyboardState& keyboard = KeyboardState::GI();
    // The keyboard outlives each test and may remember keys from an earlier one. Two updates on
    // the emptied table make both the current and the previous frame empty, so the press below
    // counts as new.
    keyboard.Update();
    keyboard.Update();
    ASSERT_FALSE(keyboard.IsDown(VK_ESCAPE));

    Hold({SDL_SCANCODE_ESCAPE});
    std::vector<bool> pressed, down;
    for (int frame = 0; frame < 3; ++frame)
    {
        keyboard.Update();
        pressed.push_back(keyboard.IsPressed(VK_ESCAPE));
        down.push_back(keyboard.IsDown(VK_ESCAPE));
    }
    // The key stays held for three updates: IsPressed is true for the first alone, where the key
    // was up one update earlier, while IsDown stays true throughout.
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(down, (std::vector<bool>{true, true, true}));

    Hold({SDL_SCANCODE_ESCAPE}, false);
    keyboard.Update();
    EXPECT_FALSE(keyboard.IsDown(VK_ESCAPE));
    EXPECT_FALSE(keyboard.IsPressed(VK_ESCAPE));
}

TEST_F(Keys, APressBetweenTwoUpdatesIsNotSeen)
{
    KeyboardState& keyboard = KeyboardState::GI();
    keyboard.Update();
    Hold({SDL_SCANCODE_ESCAPE});
    Hold({SDL_SCANCODE_ESCAPE}, false);
    keyboard.Update();
    EXPECT_FALSE(keyboard.IsPressed(VK_ESCAPE));
    EXPECT_FALSE(keyboard.IsDown(VK_ESCAPE));
}

TEST_F(Keys, TimeScaleOfTheHighestNumPadKeyWithCtrl)
{
    struct Case
    {
        std::vector<SDL_Scancode> held;
        double speed;  // 0: none
    };
    // Either Ctrl key counts. With keypad 3 and 6 both held the higher one wins, giving 5.0 and
    // not 0.5. The last three cases give no scale: no Ctrl, keypad keys outside 1 to 7, and the 3
    // of the main row.
    const Case cases[] = {
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_KP_1}, 0.1},
        {{SDL_SCANCODE_RCTRL, SDL_SCANCODE_KP_2}, 0.2},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_KP_3}, 0.5},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_KP_4}, 1.0},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_KP_5}, 2.0},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_KP_6}, 5.0},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_KP_7}, 10.0},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_6}, 5.0},
        {{SDL_SCANCODE_KP_3}, 0},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_8}, 0},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_3}, 0},
    };
    for (const Case& c : cases)
    {
        // SetUp runs once per test, not per case. Without this, keypad 7 from one case would still
        // be down in the next and give 10.0 where 5.0 is expected.
        platform::ReleaseAllKeys();
        for (SDL_Scancode key : c.held)
            platform::SetScancodeDown(key, true);
        std::optional<double> speed = HeldTimeScale();
        SCOPED_TRACE(::testing::PrintToString(c.held));
        if (c.speed == 0)
            EXPECT_FALSE(speed.has_value());
        else
        {
            // Stops here when there is no value, because the next line dereferences the optional.
            ASSERT_TRUE(speed.has_value());
            EXPECT_DOUBLE_EQ(*speed, c.speed);
        }
    }
}

TEST_F(Keys, HiddenPictureOfTheLastNumPadKeyWithF1AndF8)
{
    struct Case
    {
        std::vector<SDL_Scancode> held;
        const char* picture;
    };
    // F1 and F8 must both be held; with one of them missing, or with keypad 6, the result is an
    // empty name. Keypad 0 and 5 together give the picture of 5.
    const Case cases[] = {
        {{SDL_SCANCODE_F1, SDL_SCANCODE_F8, SDL_SCANCODE_KP_0}, "Image\\Hidden\\bird"},
        {{SDL_SCANCODE_F1, SDL_SCANCODE_F8, SDL_SCANCODE_KP_1}, "Image\\Hidden\\oswy"},
        {{SDL_SCANCODE_F1, SDL_SCANCODE_F8, SDL_SCANCODE_KP_2}, "Image\\Hidden\\dornik"},
        {{SDL_SCANCODE_F1, SDL_SCANCODE_F8, SDL_SCANCODE_KP_3}, "Image\\Hidden\\tapsel"},
        {{SDL_SCANCODE_F1, SDL_SCANCODE_F8, SDL_SCANCODE_KP_4}, "Image\\Hidden\\me"},
        {{SDL_SCANCODE_F1, SDL_SCANCODE_F8, SDL_SCANCODE_KP_5}, "Image\\Hidden\\beware"},
        {{SDL_SCANCODE_F1, SDL_SCANCODE_F8, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_5}, "Image\\Hidden\\beware"},
        {{SDL_SCANCODE_F1, SDL_SCANCODE_F8, SDL_SCANCODE_KP_6}, ""},
        {{SDL_SCANCODE_F1, SDL_SCANCODE_KP_0}, ""},
        {{SDL_SCANCODE_F8, SDL_SCANCODE_KP_0}, ""},
    };
    for (const Case& c : cases)
    {
        platform::ReleaseAllKeys();
        for (SDL_Scancode key : c.held)
            platform::SetScancodeDown(key, true);
        SCOPED_TRACE(::testing::PrintToString(c.held));
        EXPECT_EQ(HeldHiddenImage(), c.picture);
    }
}
