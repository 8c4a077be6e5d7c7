/*
 * Feeds synthetic SDL events into the platform's Win32-style window layer and checks the messages
 * that reach a window procedure. A message test pushes events, pumps the queue so that the
 * fixture's recording procedure stores what is dispatched, then compares the stored list, order
 * included, with the expected one. The key tests pump too, but then ask for the key state. The
 * store is one static vector shared by all these tests, so the fixture empties it around each of
 * them. The class registration and process exit tests run without the fixture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/window/EventInjector.h"
#include "tests/platform/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"

using windowtest::GameClass;
using windowtest::PumpMessages;
using windowtest::Received;
using windowtest::WindowTest;

namespace {

// The parts of a message that the tests compare. The window is left out because TakeReceived
// checks it on its own.
struct Seen
{
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    bool operator==(const Seen& o) const { return message == o.message && wparam == o.wparam && lparam == o.lparam; }
};

// GoogleTest finds this by its name and argument type, so a failed list comparison shows hex
// fields instead of raw bytes.
void PrintTo(const Seen& s, std::ostream* out)
{
    *out << "{0x" << std::hex << s.message << ", 0x" << s.wparam << ", 0x" << s.lparam << "}";
}

// Empties the store as it reads, so a second call would return only messages dispatched since the
// first.
std::vector<Seen> TakeReceived(HWND window)
{
    std::vector<Seen> seen;
    for (const MSG& m : Received())
    {
        EXPECT_EQ(m.hwnd, window);
        seen.push_back(Seen{m.message, m.wParam, m.lParam});
    }
    Received().clear();
    return seen;
}

// The top bit means "down now". The mask drops the other bits, which say nothing about that.
bool Held(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

// Not a fixture test: WindowTest registers the same class name in its SetUp, and the first good
// registration here would then fail.
TEST(WindowClass, RegistrationRules)
{
    WNDCLASSEX noProcedure = GameClass(nullptr);
    WNDCLASSEX noName = GameClass();
    noName.lpszClassName = "";
    WNDCLASSEX wrongSize = GameClass();
    wrongSize.cbSize = 4;
    // Each of the three has a single defect in an otherwise valid class, so a refusal can only
    // come from that defect.
    for (const WNDCLASSEX* bad : {&noProcedure, &noName, &wrongSize})
        EXPECT_EQ(RegisterClassEx(bad), 0);

    WNDCLASSEX good = GameClass();
    ASSERT_NE(RegisterClassEx(&good), 0);
    WNDCLASSEX otherCase = GameClass();
    otherCase.lpszClassName = "gamewndclass";
    EXPECT_EQ(RegisterClassEx(&otherCase), 0) << "class names compare without case";
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);

    EXPECT_TRUE(UnregisterClass("GameWndClass", GetModuleHandle(nullptr)));
    EXPECT_NE(RegisterClassEx(&good), 0) << "the name is free again";
    // Leaves the name free again, since SetUp of the fixture tests asserts that registering it
    // succeeds.
    EXPECT_TRUE(UnregisterClass("GameWndClass", GetModuleHandle(nullptr)));
}

TEST_F(WindowTest, PopupAtOriginWithTitleAndNoCursor)
{
    Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN) << "full screen is the device's business";
    // Starting values that differ from the expected ones, so a call that writes nothing fails the
    // test.
    int x = -1, y = -1, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);

    // Titles are code page 1251 text.
    HWND titled = CreateWindowEx(0, "GameWndClass", "\xCF\xF0\xE8", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                                 GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(titled, nullptr);
    // SDL titles are UTF-8, so each single byte becomes a pair: CF turns into D0 9F.
    EXPECT_STREQ(SDL_GetWindowTitle(titled), "\xD0\x9F\xD1\x80\xD0\xB8");
    EXPECT_FALSE(SDL_GetWindowFlags(titled) & SDL_WINDOW_SHOWN) << "no WS_VISIBLE";
    // The result tells whether the window was visible before, so false is right here although the
    // call does show it.
    EXPECT_FALSE(ShowWindow(titled, SW_SHOWNORMAL));
    EXPECT_TRUE(SDL_GetWindowFlags(titled) & SDL_WINDOW_SHOWN);
    EXPECT_TRUE(DestroyWindow(titled));
    EXPECT_FALSE(DestroyWindow(titled));

    // ShowCursor moves a counter and returns it, and the cursor shows while it is 0 or more:
    // hiding gives -1, showing brings it back to 0.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowTest, MouseEventsBecomeMouseMessagesInOrder)
{
    ASSERT_TRUE(platform::PushMouseMotion(window, 5, 7));
    ASSERT_TRUE(platform::PushMouseButton(window, SDL_BUTTON_LEFT, true, 1023, 767));
    ASSERT_TRUE(platform::PushMouseButton(window, SDL_BUTTON_MIDDLE, true, 1, 1));
    ASSERT_TRUE(platform::PushMouseButton(window, SDL_BUTTON_RIGHT, true, 2, 3));
    ASSERT_TRUE(platform::PushMouseButton(window, SDL_BUTTON_LEFT, false, 4, 5));
    ASSERT_TRUE(platform::PushMouseButton(window, SDL_BUTTON_RIGHT, false, 6, 7));
    // Outside the window while a button is held (X11 reports these).
    ASSERT_TRUE(platform::PushMouseMotion(window, -3, 9));
    PumpMessages();

    // Seven events give six messages, as the middle button gives none. The first parameter holds
    // the buttons still down after the event: releasing the left one while the right is held
    // leaves MK_RBUTTON. The last motion's x of -3 is clamped to 0.
    std::vector<Seen> expected = {
        {WM_MOUSEMOVE, 0, MAKELPARAM(5, 7)},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1023, 767)},
        {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(2, 3)},
        {WM_LBUTTONUP, MK_RBUTTON, MAKELPARAM(4, 5)},
        {WM_RBUTTONUP, 0, MAKELPARAM(6, 7)},
        {WM_MOUSEMOVE, 0, MAKELPARAM(0, 9)},
    };
    EXPECT_EQ(TakeReceived(window), expected);
}

TEST_F(WindowTest, PeekWithoutRemovalKeepsTheMessage)
{
    ASSERT_TRUE(platform::PushMouseMotion(window, 1, 2));
    MSG first{}, again{};
    ASSERT_TRUE(PeekMessage(&first, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&again, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(again.message, WM_MOUSEMOVE);
    EXPECT_EQ(again.lParam, first.lParam);
    EXPECT_FALSE(PeekMessage(&again, nullptr, 0, 0, PM_REMOVE));
    // The peeked copy can still be dispatched after its message has left the queue. The other copy
    // is never dispatched, so the one message recorded comes from this call.
    EXPECT_EQ(DispatchMessage(&first), 0);
    EXPECT_EQ(Received().size(), 1u);
}

TEST_F(WindowTest, EventsOfOtherWindowsAreNotDelivered)
{
    SDL_Window* foreign = SDL_CreateWindow("foreign", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
    ASSERT_NE(foreign, nullptr);
    ASSERT_TRUE(platform::PushMouseMotion(foreign, 1, 1));
    ASSERT_TRUE(platform::PushWindowEvent(foreign, SDL_WINDOWEVENT_CLOSE));
    // Queued last, so it arrives only if pumping passes over the foreign events instead of
    // stopping at them.
    ASSERT_TRUE(platform::PushMouseMotion(window, 2, 2));
    PumpMessages();
    SDL_DestroyWindow(foreign);
    std::vector<Seen> expected = {{WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)}};
    EXPECT_EQ(TakeReceived(window), expected);
}

TEST_F(WindowTest, FocusAndMinimisingBecomeActivation)
{
    // An event, with the activation state and minimised flag expected once it is handled. Both go
    // into every message, so an event that changes one must repeat the other as it was: minimising
    // while active gives WA_ACTIVE with 1.
    struct Step
    {
        SDL_WindowEventID event;
        WORD state;
        WORD minimised;
    };
    // Focus always counts as activated by other means than a click.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, WA_ACTIVE, 0},   {SDL_WINDOWEVENT_MINIMIZED, WA_ACTIVE, 1},
        {SDL_WINDOWEVENT_FOCUS_LOST, WA_INACTIVE, 1},   {SDL_WINDOWEVENT_RESTORED, WA_INACTIVE, 0},
        {SDL_WINDOWEVENT_FOCUS_GAINED, WA_ACTIVE, 0},   {SDL_WINDOWEVENT_FOCUS_LOST, WA_INACTIVE, 0},
    };
    std::vector<Seen> expected;
    for (const Step& step : steps)
    {
        ASSERT_TRUE(platform::PushWindowEvent(window, step.event));
        expected.push_back(Seen{WM_ACTIVATE, MAKEWPARAM(step.state, step.minimised), 0});
    }
    // Events that say nothing about activation give no message.
    ASSERT_TRUE(platform::PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED));
    PumpMessages();
    EXPECT_EQ(TakeReceived(window), expected);
}

TEST_F(WindowTest, CloseAndQuitRequestsBecomeClose)
{
    ASSERT_TRUE(platform::PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE));
    // A quit request names no window, yet it must arrive as a close message for this one.
    ASSERT_TRUE(platform::PushQuit());
    PumpMessages();
    std::vector<Seen> expected = {{WM_CLOSE, 0, 0}, {WM_CLOSE, 0, 0}};
    EXPECT_EQ(TakeReceived(window), expected);
}

TEST_F(WindowTest, KeyEventsDriveTheKeyStateByVirtualKey)
{
    struct Key
    {
        SDL_Scancode scancode;
        int virtualKey;
    };
    // Each Ctrl key has two rows, as it must answer to the general code and to its own side's
    // code.
    const Key keys[] = {
        {SDL_SCANCODE_ESCAPE, VK_ESCAPE},  {SDL_SCANCODE_LEFT, VK_LEFT},       {SDL_SCANCODE_UP, VK_UP},
        {SDL_SCANCODE_RIGHT, VK_RIGHT},    {SDL_SCANCODE_DOWN, VK_DOWN},       {SDL_SCANCODE_LCTRL, VK_CONTROL},
        {SDL_SCANCODE_LCTRL, VK_LCONTROL}, {SDL_SCANCODE_RCTRL, VK_CONTROL},   {SDL_SCANCODE_RCTRL, VK_RCONTROL},
        {SDL_SCANCODE_KP_0, VK_NUMPAD0},   {SDL_SCANCODE_KP_1, 0x61},          {SDL_SCANCODE_KP_7, 0x67},
        {SDL_SCANCODE_KP_9, VK_NUMPAD9},   {SDL_SCANCODE_F1, VK_F1},           {SDL_SCANCODE_F8, 0x77},
        {SDL_SCANCODE_F12, VK_F12},        {SDL_SCANCODE_A, 'A'},              {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_0, '0'},             {SDL_SCANCODE_1, '1'},              {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_RETURN, VK_RETURN},  {SDL_SCANCODE_KP_ENTER, VK_RETURN}, {SDL_SCANCODE_SPACE, VK_SPACE},
    };
    // Every code asked about, so that a key answering for its neighbour shows.
    std::vector<int> allCodes;
    for (const Key& key : keys)
        allCodes.push_back(key.virtualKey);
    allCodes.insert(allCodes.end(), {0x60, 0x62, 0x66, 0x68, 0x70, 0x76, 0x78, 'B', 'Y', '2', '8'});

    for (const Key& key : keys)
    {
        ASSERT_TRUE(platform::PushKey(window, key.scancode, true));
        PumpMessages();
        for (int code : allCodes)
        {
            // True when some row pairs the pressed scancode with this code. With left Ctrl down,
            // VK_CONTROL and VK_LCONTROL must be held and VK_RCONTROL must not.
            bool sameKey = false;
            for (const Key& k : keys)
                sameKey = sameKey || (k.scancode == key.scancode && k.virtualKey == code);
            EXPECT_EQ(Held(code), sameKey) << "scancode " << key.scancode << ", virtual key 0x" << std::hex << code;
        }
        // Released and pumped before the next key, or this one would still read as held in the
        // next round.
        ASSERT_TRUE(platform::PushKey(window, key.scancode, false));
        PumpMessages();
        EXPECT_FALSE(Held(key.virtualKey));
    }
    EXPECT_TRUE(Received().empty()) << "keys give no messages";
}

TEST_F(WindowTest, LosingTheFocusLetsGoOfEveryKey)
{
    ASSERT_TRUE(platform::PushKey(window, SDL_SCANCODE_LCTRL, true));
    ASSERT_TRUE(platform::PushKey(window, SDL_SCANCODE_KP_7, true));
    PumpMessages();
    ASSERT_TRUE(Held(VK_CONTROL) && Held(0x67));
    // No key release is pushed, so the focus loss alone has to clear both keys.
    ASSERT_TRUE(platform::PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST));
    PumpMessages();
    EXPECT_FALSE(Held(VK_CONTROL));
    EXPECT_FALSE(Held(0x67));
}

TEST(Process, ExitProcessFlushesStreamsAndEndsWithTheCode)
{
    testsupport::TempDir dir;
    std::string path = dir.Path() + "/out.txt";
    // Runs in a child process. The stream is neither flushed nor closed by hand, so the text
    // reaches the file only if ExitProcess flushes it.
    EXPECT_EXIT(
        {
            FILE* out = std::fopen(path.c_str(), "w");
            std::fputs("buffered line", out);
            ExitProcess(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(testsupport::ReadFile(path), "buffered line");
}
