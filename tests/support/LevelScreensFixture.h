#pragma once

// What the tests of the playing level stand on: a view of a staged runtime
// folder, the log, the recording device and the frame, the game's screens
// started as the application starts them, result screens that count their
// entries, and the test's mouse as the cursor's. A fixture adds what is its
// own (the level it enters) after SetUp and before TearDown.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Point2D.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/input/Cursor.h"
#include "game/world/Level.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/support/GameScreens.h"
#include "tests/support/TestMouse.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

template <class Base = ::testing::Test>
class LevelScreensFixture : public Base
{
protected:
    explicit LevelScreensFixture(const std::string& runtimeFolder) : runtime(runtimeFolder) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartScreens(frame, log));
        StartLevelScreen();
        Level::SetResultScreens({&win, &lose, &pointsWin, nullptr});
        Cursor::GI().Init(&mouse, Screen(), true);
        Cursor::GI().Update(0);
    }

    void TearDown() override
    {
        Cursor::GI().Init(nullptr, Screen(), true);
        StopLevelScreen();
        StopScreens(frame);
    }

    static Rect2D Screen() { return Rect2D(0, 0, 1024, 768); }

    RuntimeView runtime;
    LogCapture log;
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    TestMouse mouse;
    CountingState win{"Win"};
    CountingState lose{"Lose"};
    CountingState pointsWin{"PointsWin"};
};

}  // namespace testsupport
