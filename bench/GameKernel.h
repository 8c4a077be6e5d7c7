#pragma once

// The game's kernel run by a benchmark program in the staged runtime folder
// (RUNTIME_DIR, defined for each program that includes this), with the
// game's own settings and a log of the benchmark's own.

#include <filesystem>
#include <optional>

#include "app/RunGame.h"
#include "engine/core/NameCompare.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "game/app/EngineSettings.h"
#include "platform/window/Process.h"

namespace bench {

// usePack, when given, overrides the settings' choice between the pack and
// the res folder; vsync, when given, the kernel's waiting for the display.
inline void RunGameKernel(IApplication* application, const char* logName, std::optional<bool> usePack = std::nullopt,
                          std::optional<bool> vsync = std::nullopt)
{
    std::filesystem::current_path(RUNTIME_DIR);
    EngineSettings& settings = EngineSettings::GI();
    settings.Load("EngineSettings.xml");
    SetCodePage(settings.GetCodePageId());
    static Log log(logName, 2, MakeLogSwitches(settings));
    KernelParams params = MakeKernelParams(settings, GetModuleHandle(nullptr), application);
    if (usePack)
        params.SetUsePack(*usePack);
    if (vsync)
        params.vsync = *vsync;
    Kernel::GI().Run(params);
}

}  // namespace bench
