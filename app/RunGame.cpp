#include "app/RunGame.h"

#include "app/Application.h"
#include "engine/core/NameCompare.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "game/app/EngineSettings.h"

namespace {

const Point2DF screenSize(1024, 768);
const int frameRateCap = 200;
// Information and detail lines are written too.
const int logLevel = 2;

}  // namespace

int MakeLogSwitches(const EngineSettings& settings)
{
    int switches = 0;
    if (!settings.IsWriteLogInFile())
        switches += Log::NoFile;
    if (settings.IsUseLogSafeMode())
        switches += Log::SafeMode;
    if (settings.IsShowLogWindow())
        switches += Log::Console;
    return switches;
}

KernelParams MakeKernelParams(const EngineSettings& settings, HINSTANCE instance, IApplication* application)
{
    KernelParams params(instance, application, screenSize, settings.IsFullScreenMode());
    params.SetUsePack(settings.IsLoadResourcesFromPack());
    if (settings.IsFullScreenMode())
        params.SetMouseType("MouseDevice");
    else
        params.SetPauseWhenInactive(false);
    params.SetTitle(settings.GetWindowName());
    params.SetFps(frameRateCap);
    return params;
}

int RunGame(HINSTANCE instance)
{
    EngineSettings& settings = EngineSettings::GI();
    settings.Load("EngineSettings.xml");
    int switches = MakeLogSwitches(settings);
    SetCodePage(settings.GetCodePageId());
    // The first log made becomes the global one. It is never deleted: the
    // loader thread may still write while the process ends.
    new Log("z_log.log", logLevel, switches);
    Kernel::GI().Run(MakeKernelParams(settings, instance, &Application::GI()));
    return 0;
}
