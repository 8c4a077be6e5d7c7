#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/window/WinApi.h"

namespace windowtest {

// The messages a test window's procedure received.
inline std::vector<MSG>& Received()
{
    static std::vector<MSG> messages;
    return messages;
}

inline LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    Received().push_back(MSG{window, message, wparam, lparam, 0});
    return 0;
}

// Takes and dispatches every pending message, as the kernel's frame does.
inline void PumpMessages()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

inline WNDCLASSEX GameClass(WNDPROC procedure = RecordingProcedure)
{
    WNDCLASSEX windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "GameWndClass";
    return windowClass;
}

// A registered "GameWndClass" and one popup window of it on SDL (the dummy
// driver unless the environment names another), its messages recorded.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        WNDCLASSEX windowClass = GameClass();
        ASSERT_NE(RegisterClassEx(&windowClass), 0);
        window = CreateWindowEx(0, "GameWndClass", "test", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                nullptr, GetModuleHandle(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        PumpMessages();
        Received().clear();
    }

    void TearDown() override
    {
        if (window)
            DestroyWindow(window);
        UnregisterClass("GameWndClass", GetModuleHandle(nullptr));
        platform::ReleaseAllKeys();
        Received().clear();
    }

    HWND window = nullptr;
};

}  // namespace windowtest
