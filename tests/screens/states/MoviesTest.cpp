// The movie screen and the start sequence on the staged movies, over a
// recording device; the movies play by a clock moved here by hand.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/TextureDevice.h"
#include "engine/input/Cursor.h"
#include "engine/input/IMouse.h"
#include "engine/media/FlashTexture.h"
#include "game/app/GameStateManager.h"
#include "game/app/KeyboardState.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/flash/FlashControl.h"
#include "platform/window/KeyState.h"
#include "screens/states/IntroState.h"
#include "screens/states/StateGameStart.h"
#include "screens/states/StateMainMenuMain.h"
#include "tests/platform/d3d9/D3D9TestSupport.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestMouse.h"
#include "tests/support/TestSupport.h"

namespace {

const Rect2D kScreen(0, 0, 1024, 768);

// Function-local static handed out by reference, so the tests and the captureless lambda given to
// SetFlashClock share one variable; adding to it is what moves the movie time.
double& Now()
{
    static double now = 0;
    return now;
}

class Movies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(1024, 768);
        ASSERT_EQ(platform::d3d9::RecordingDevice::Create(recording, params, &device), D3D_OK);
        SetTextureDevice(device);
        // The static outlives each test and may have been moved on by a minute, so it is put back
        // before the clock is installed.
        Now() = 100;
        platform::flash::SetFlashClock([] { return Now(); });
        Cursor::GI().Init(&mouse, kScreen, true);
    }
    void TearDown() override
    {
        // The states are left first, while device, mouse and clock still exist. The screens are
        // singletons that outlive the fixture, and next is a member of it, so none of them may
        // stay on the stack.
        while (stack.GetCurrentState())
            stack.PopState();
        // Init was given the address of the fixture's own mouse, which dies with the fixture.
        Cursor::GI().Init(nullptr, kScreen, true);
        // Releasing the keys is not enough: the keyboard singleton must read them once more, or an
        // Esc held in one test would still count in the next.
        platform::ReleaseAllKeys();
        KeyboardState::GI().Update();
        platform::flash::SetFlashClock(nullptr);
        SetTextureDevice(nullptr);
        if (device)
            device->Release();
    }

    // One frame of the screen on top, with the clock moved on first.
    void Frame(double seconds = 0.05)
    {
        // Time and keys are both current before the stack runs, so a key set down just before
        // Frame acts in that same frame.
        Now() += seconds;
        KeyboardState::GI().Update();
        stack.Update(seconds);
    }

    static std::string Staged(const char* movie) { return std::string(RUNTIME_DIR) + "/res_/Video/" + movie; }

    testsupport::LogCapture log;
    std::shared_ptr<platform::d3d9::Recording> recording = std::make_shared<platform::d3d9::Recording>();
    IDirect3DDevice9* device = nullptr;
    testsupport::TestMouse mouse;
    GameStateManager<Game> stack;
    testsupport::CountingState next{"Next"};
};

}  // namespace

TEST_F(Movies, AMoviePlaysOverTheCanvasToItsEndThenTheNextStateFollows)
{
    IntroState& intro = IntroState::GI();
    // Set comes before the push, because entering the screen loads the movie at once: GetFlash is
    // already filled when PushState returns.
    intro.Set(&next, Staged("logo_zelt.swf").c_str());
    stack.PushState(&intro);
    ASSERT_EQ(stack.GetCurrentState(), &intro);
    FlashTexture* flash = intro.GetFlash();
    ASSERT_NE(flash, nullptr);
    EXPECT_GT(flash->GetTotalFrames(), 0);
    EXPECT_FLOAT_EQ(flash->GetScale(), IntroState::MovieScale);
    // Width and height share one scale, and together they fill the 1024 by 768 screen exactly.
    EXPECT_FLOAT_EQ(flash->GetWidth() * flash->GetScale(), 1024.0f);
    EXPECT_FLOAT_EQ(flash->GetHeight() * flash->GetScale(), 768.0f);

    // Ten frames of 0.05 move the clock from 100 to about 100.5; the long frame below takes it to
    // about 160.5.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(stack.GetCurrentState(), &intro) << "a playing movie stays on screen";
    // Long past the end of a logo of a few seconds.
    Frame(60);
    EXPECT_EQ(stack.GetCurrentState(), &next);
    EXPECT_EQ(next.entered, 1);
    EXPECT_EQ(intro.GetFlash(), nullptr) << "the movie goes with the screen";
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Movies, ALeftClickOrEscSkipsTheMovieAtOnce)
{
    struct Case
    {
        const char* what;
        bool click;
        bool esc;
    };
    for (const Case& c : {Case{"left click", true, false}, Case{"Esc held", false, true}})
    {
        SCOPED_TRACE(c.what);
        // Both rounds share next, and each expects exactly one entry.
        next.entered = 0;
        IntroState& intro = IntroState::GI();
        intro.Set(&next, Staged("intro.swf").c_str());
        // In the second round next is still on top from the first, so it is replaced instead of
        // covered.
        stack.ChangeState(&intro);
        // A frame without input first, to show that the movie would have stayed.
        Frame();
        ASSERT_EQ(stack.GetCurrentState(), &intro);
        mouse.pressed[IMouse::Left] = c.click;
        platform::SetScancodeDown(SDL_SCANCODE_ESCAPE, c.esc);
        Frame();
        EXPECT_EQ(stack.GetCurrentState(), &next);
        EXPECT_EQ(next.entered, 1);
        EXPECT_EQ(intro.GetFlash(), nullptr);
        // A button left down would skip the second round's movie already in its frame without
        // input.
        mouse.pressed[IMouse::Left] = false;
        platform::SetScancodeDown(SDL_SCANCODE_ESCAPE, false);
    }
}

TEST_F(Movies, AMissingMovieIsSkippedAtTheEndOfItsOwnEntry)
{
    IntroState& intro = IntroState::GI();
    intro.Set(&next, "res_\\Video\\Season0\\missing.swf");
    // No Frame follows: the change to next happens inside the push itself.
    stack.PushState(&intro);
    EXPECT_EQ(stack.GetCurrentState(), &next) << "nothing of the missing movie is shown";
    EXPECT_EQ(next.entered, 1);
    EXPECT_EQ(intro.GetFlash(), nullptr);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().front().find("missing.swf"), std::string::npos) << log.Errors().front();
}

TEST_F(Movies, TheStartShowsBothLogosThenTheIntroThenTheMainMenu)
{
    StateGameStart& start = StateGameStart::GI();
    // The counter belongs to the singleton and the fixture does not reset it, so a repeated run in
    // one process could not begin at the first logo.
    if (start.GetCounter() != 0)
        GTEST_SKIP() << "the start sequence runs once a process";
    IntroState& intro = IntroState::GI();
    stack.PushState(&start);
    ASSERT_EQ(stack.GetCurrentState(), &intro);
    EXPECT_EQ(intro.GetMovie(), StateGameStart::FirstLogo);
    // The logos name the start state as their successor, so control returns there after each one
    // and it picks the next movie.
    EXPECT_EQ(intro.GetNext(), &start);
    ASSERT_NE(intro.GetFlash(), nullptr);
    EXPECT_GT(intro.GetFlash()->GetTotalFrames(), 0) << "the staged logo is found beside the program";

    // The first logo watched to its end.
    Frame();
    Frame(60);
    ASSERT_EQ(stack.GetCurrentState(), &intro);
    EXPECT_EQ(intro.GetMovie(), StateGameStart::SecondLogo);
    EXPECT_EQ(intro.GetNext(), &start);

    // A click skips only the second logo: the intro starts normally.
    mouse.pressed[IMouse::Left] = true;
    Frame();
    // Released before the next frame, or the same press would skip the intro too.
    mouse.pressed[IMouse::Left] = false;
    ASSERT_EQ(stack.GetCurrentState(), &intro);
    EXPECT_EQ(intro.GetMovie(), StateGameStart::IntroMovie);
    EXPECT_EQ(intro.GetNext(), &StateMainMenuMain::GI());
    ASSERT_NE(intro.GetFlash(), nullptr);
    Frame();
    EXPECT_EQ(stack.GetCurrentState(), &intro) << "the intro plays";
    EXPECT_EQ(start.GetCounter(), 2);
    EXPECT_EQ(stack.GetStack().size(), 1u) << "each movie replaces the one before";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
