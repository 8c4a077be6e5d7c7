/*
 * Runs the whole kernel with a scripted application and compares the order of its calls, the
 * dialogs and the log. ScriptedApplication records each call and then hands control to the test's
 * onInit or onUpdate, which stops the kernel, throws, or pushes window events. Run sets up the
 * parameters and returns only when the kernel's loop has ended, so each script must lead to Stop
 * or to a failure answered with yes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Timer.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/window/EventInjector.h"
#include "platform/window/Process.h"
#include "tests/support/TestSupport.h"

namespace {

// An application whose frames run a script of the test's.
class ScriptedApplication : public IApplication
{
public:
    // The call is recorded before the script runs, so a script that throws still leaves its entry
    // in the list.
    void Init() override
    {
        calls.push_back("Init");
        if (onInit)
            onInit();
    }
    void Update(double dt) override
    {
        // Counted before the script is called, so the first frame is number 1.
        ++updates;
        lastDt = dt;
        calls.push_back("Update");
        if (onUpdate)
            onUpdate(updates);
    }
    void Draw(GraphicsLayerManager* layers) override
    {
        calls.push_back("Draw");
        // The layers handed in must be the one shared manager, hence the comparison of addresses.
        drewWithLayers = layers == &GraphicsLayerManager::GI();
    }
    void OnPause(bool paused) override { calls.push_back(paused ? "Pause" : "Resume"); }

    std::function<void()> onInit;
    std::function<void(int)> onUpdate;
    std::vector<std::string> calls;
    int updates = 0;
    // Negative until the first update, so a frame that never ran cannot pass for one with a valid
    // step.
    double lastDt = -1;
    bool drewWithLayers = false;
};

struct Dialog
{
    std::string caption;
    std::string text;
};

// The kernel on SDL's dummy video driver, drawing on the recording device, in
// the staged runtime folder (the engine's own resources and the cursor).
class KernelRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The kernel starts once a process (its resources stay with the first
        // device): ctest runs every test in a process of its own.
        if (ranInThisProcess)
            GTEST_SKIP() << "the kernel runs once a process; run this test on its own";
        platform::SetMessageBoxHook([this](const std::string& caption, const std::string& text,
                                           platform::MessageBoxButtons) {
            dialogs.push_back({caption, text});
            return answer;
        });
    }
    void TearDown() override { platform::SetMessageBoxHook(nullptr); }

    void Run(bool pauseWhenInactive = true)
    {
        // Set before the start, so that a run which fails counts as well.
        ranInThisProcess = true;
        testsupport::ScopedCurrentDir here(RUNTIME_DIR);
        KernelParams params(GetModuleHandle(nullptr), &app, Point2DF(1024, 768), false);
        params.SetPauseWhenInactive(pauseWhenInactive);
        params.SetFps(1000);
        params.SetTitle("kernel test");
        Kernel::GI().Run(params);
    }

    // Declared first and therefore destroyed last, after the log capture and the application.
    platform::d3d9::ScopedRecordingDirect3D direct3D;
    testsupport::LogCapture log;
    ScriptedApplication app;
    std::vector<Dialog> dialogs;
    // Yes by default, so an unexpected failure ends the run instead of being repeated frame after
    // frame.
    platform::MessageBoxAnswer answer = platform::MessageBoxAnswer::Yes;
    // Static because the test framework builds a new fixture object for every test.
    static inline bool ranInThisProcess = false;
};

}  // namespace

TEST_F(KernelRun, StartsTheServicesThenRunsFramesUntilStopped)
{
    app.onUpdate = [](int n) {
        if (n == 3)
            Kernel::GI().Stop();
    };
    Run();
    // The text after the check is evaluated only when it fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(dialogs.empty()) << dialogs.front().caption << ": " << dialogs.front().text;
    // The frame that asks to stop is finished: it draws too.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "Draw", "Update", "Draw", "Update", "Draw"}));
    EXPECT_TRUE(app.drewWithLayers);
    EXPECT_GT(app.lastDt, 0);
    // The step passed to the application must be positive and at most 0.05, however long the start
    // took.
    EXPECT_LE(app.lastDt, 0.05);

    std::vector<std::string> lines = log.Lines();
    // Gives the position of the first matching line, or the number of lines if there is none. As
    // the last message is checked to be present and the others must come before it, a missing line
    // fails its comparison.
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    ASSERT_LT(at("Kernel Init successfully"), static_cast<long>(lines.size()));
    EXPECT_LT(at(std::string(60, '-')), at("Kernel Start Init"));
    EXPECT_LT(at("Kernel Start Init"), at("Window created"));
    EXPECT_LT(at("Window created"), at("Kernel Init successfully"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // The interface layer drew the cursor's animation every frame.
    EXPECT_NE(GraphicsLayerManager::GI().GetLayer("Interface"), nullptr);
    EXPECT_NE(Cursor::GI().GetPlayer().GetAnimation(), nullptr);
    // At least one draw call for each of the three frames.
    EXPECT_GE(direct3D.Log().Draws().size(), 3u);
}

TEST_F(KernelRun, AFailedFrameAnsweredNoGoesOnAndYesEnds)
{
    // The first failure is answered with No and the loop goes on. The third update changes the
    // answer before it throws, so its own dialog already gets the Yes that ends the run.
    answer = platform::MessageBoxAnswer::No;
    app.onUpdate = [this](int n) {
        if (n == 2)
            throw QFString("bad frame");
        if (n == 3)
        {
            answer = platform::MessageBoxAnswer::Yes;
            throw std::string("worse frame");
        }
    };
    Run();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].caption, "Error   Application Update   C++   QFString");
    EXPECT_EQ(dialogs[0].text, "bad frame\n Terminate process ?");
    EXPECT_EQ(dialogs[1].caption, "Error   Application Update   C++   std::string");
    // The failed frames were abandoned: no draw after their updates.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "Draw", "Update", "Update"}));
    EXPECT_TRUE(log.HasError("Application Update   C++   QFString   bad frame"));
}

TEST_F(KernelRun, AFailedInitIsReportedWithItsStage)
{
    answer = platform::MessageBoxAnswer::Yes;
    // A thrown C string is reported with the type "char", and the caption names the application's
    // Init as the stage.
    app.onInit = [] { throw "no init"; };
    Run();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, "Error   Application Init   C++   char");
    // The Yes ends the run before its first frame.
    EXPECT_EQ(app.updates, 0);
}

TEST_F(KernelRun, WindowedNeverPauses)
{
    // The focus is lost during the first frame. With pausing switched off the second update must
    // still come, since it is the one that stops the kernel.
    app.onUpdate = [](int n) {
        if (n == 1)
            platform::PushWindowEvent(Kernel::GI().GetWindow(), SDL_WINDOWEVENT_FOCUS_LOST);
        if (n == 2)
            Kernel::GI().Stop();
    };
    Run(false);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "Draw", "Update", "Draw"}));
}

TEST_F(KernelRun, LosingFocusPausesAndRegainingItResumes)
{
    app.onUpdate = [](int n) {
        HWND window = Kernel::GI().GetWindow();
        // Both events are pushed in the same update: after the loss alone the kernel would stay
        // paused, and no further update would come to push the other.
        if (n == 1)
        {
            platform::PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
            platform::PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (n == 2)
            Kernel::GI().Stop();
    };
    Run(true);
    EXPECT_TRUE(dialogs.empty());
    // The frame that pushed the events still draws. Pause and resume are then delivered in order
    // before the next update.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "Draw", "Pause", "Resume", "Update", "Draw"}));
    EXPECT_FALSE(Kernel::GI().IsPaused());
    std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "is_pause = 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "is_pause = 0"), lines.end());
}
