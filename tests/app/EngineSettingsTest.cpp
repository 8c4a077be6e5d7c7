/*
 * Checks how a settings file turns into start parameters and log switches. Each case writes its
 * text as EngineSettings.xml in a temporary folder, makes that folder current, loads it and hands
 * the result to the code under test. The first test compares the outcome of MakeKernelParams and
 * MakeLogSwitches for good, partial and broken files. The second flips one attribute at a time and
 * reads back the getters in its table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RunGame.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Log.h"
#include "game/app/EngineSettings.h"
#include "tests/support/TestSupport.h"

namespace {

class NoApplication : public IApplication
{
public:
    void Init() override {}
    void Update(double) override {}
    void Draw(GraphicsLayerManager*) override {}
    void OnPause(bool) override {}
};

// The settings read from a file in a folder of their own; null: no file.
EngineSettings Read(const char* file)
{
    testsupport::TempDir dir;
    if (file)
        dir.Write("EngineSettings.xml", file);
    // Locals are destroyed in reverse order, so this one ends before the folder in dir does.
    testsupport::ScopedCurrentDir here(dir.Path());
    EngineSettings settings;
    // The name passed here is not the file written above, yet the cases expect that file's values:
    // the argument does not choose what is read.
    settings.Load("ignored.xml");
    return settings;
}

struct Start
{
    const char* what;
    const char* file;
    bool fullScreen;
    const char* mouseType;
    bool pauseWhenInactive;
    bool usePack;
    const char* title;
    int codePage;
    int logSwitches;
};

}  // namespace

TEST(EngineSettings, StartParametersAndLogSwitches)
{
    const int noFile = Log::NoFile, safe = Log::SafeMode, console = Log::Console;
    // The first three rows have no usable Settings root and expect everything off. An empty
    // Settings element switches to other defaults: full screen, pack, safe log and a title. Mouse
    // type and pausing follow full screen in every row.
    const Start starts[] = {
        {"no file", nullptr, false, "WindowsMouse", false, false, "", 0, noFile},
        {"root not Settings", "<Config full_screen_mode=\"1\" write_log_in_file=\"1\"/>", false, "WindowsMouse",
         false, false, "", 0, noFile},
        {"unparsable", "<Settings full_screen_mode=", false, "WindowsMouse", false, false, "", 0, noFile},
        {"empty Settings", "<Settings/>", true, "MouseDevice", true, true, "Kelmo", 0, safe},
        {"TRUE is no truth word", "<Settings full_screen_mode=\"TRUE\"/>", true, "MouseDevice", true, true, "Kelmo",
         0, safe},
        {"nor is yes", "<Settings full_screen_mode=\"yes\"/>", true, "MouseDevice", true, true, "Kelmo", 0, safe},
        {"windowed", "<Settings full_screen_mode=\"False\"/>", false, "WindowsMouse", false, true, "Kelmo", 0, safe},
        {"no file output, console", "<Settings write_log_in_file=\"0\" show_log_window=\"1\"/>", true, "MouseDevice",
         true, true, "Kelmo", 0, noFile + safe + console},
        {"demo", "<Settings full_screen_mode=\"0\" use_log_safe_mode=\"true\" write_log_in_file=\"1\""
                 " load_resources_from_pack=\"false\" code_page_id=\"1251\" window_name=\"Demo\"/>",
         false, "WindowsMouse", false, false, "Demo", 1251, safe},
        {"empty title, bad code page", "<Settings use_log_safe_mode=\"0\" code_page_id=\"x\" window_name=\"\"/>",
         true, "MouseDevice", true, true, "", 0, 0},
    };
    NoApplication app;
    // A made-up handle: it is only compared, to show that it comes through unchanged.
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x1234);
    for (const Start& start : starts)
    {
        SCOPED_TRACE(start.what);
        EngineSettings settings = Read(start.file);
        EXPECT_EQ(settings.GetCodePageId(), start.codePage);
        EXPECT_EQ(MakeLogSwitches(settings), start.logSwitches);

        KernelParams params = MakeKernelParams(settings, instance, &app);
        EXPECT_EQ(params.fullScreen, start.fullScreen);
        EXPECT_EQ(params.mouseType, start.mouseType);
        EXPECT_EQ(params.pauseWhenInactive, start.pauseWhenInactive);
        EXPECT_EQ(params.usePack, start.usePack);
        EXPECT_EQ(params.title, start.title);
        // Frame rate and sizes are the same for every row, with or without a file.
        EXPECT_EQ(params.fps, 200);
        EXPECT_EQ(params.instance, instance);
        EXPECT_EQ(params.application, &app);
        for (const Point2DF& size : {params.windowSize, params.canvasSize, params.backBufferSize})
            EXPECT_EQ(size, Point2DF(1024, 768));
    }
}

TEST(EngineSettings, EachAttributeSetsItsOwnSwitch)
{
    struct Switch
    {
        const char* attribute;
        bool (EngineSettings::*get)() const;
        // The value when Settings is present but lacks the attribute, not the value when there is
        // no file.
        bool byDefault;
    };
    const Switch switches[] = {
        {"full_screen_mode", &EngineSettings::IsFullScreenMode, true},
        {"show_fps", &EngineSettings::IsShowFps, false},
        {"show_version", &EngineSettings::IsShowVersion, false},
        {"show_debug_info", &EngineSettings::IsShowDebugInfo, false},
        {"use_hidden_control_key", &EngineSettings::IsUseHiddenControlKey, false},
        {"show_log_window", &EngineSettings::IsShowLogWindow, false},
        {"use_log_safe_mode", &EngineSettings::IsUseLogSafeMode, true},
        {"write_log_in_file", &EngineSettings::IsWriteLogInFile, true},
        {"load_resources_from_pack", &EngineSettings::IsLoadResourcesFromPack, true},
    };
    for (const Switch& flipped : switches)
    {
        SCOPED_TRACE(flipped.attribute);
        // Writes the opposite of the default, so an ignored attribute shows up: show_fps, false by
        // default, is written as "1".
        std::string file = std::string("<Settings ") + flipped.attribute + "=\"" + (flipped.byDefault ? "0" : "1") +
                           "\"/>";
        EngineSettings settings = Read(file.c_str());
        // Rows are told apart by address, so both loops must bind references into the table. Each
        // file is checked against all nine getters, which catches an attribute that also changes a
        // neighbour.
        for (const Switch& other : switches)
            EXPECT_EQ((settings.*other.get)(), &other == &flipped ? !other.byDefault : other.byDefault)
                << other.attribute;
    }
}
