#pragma once

// The start of a test program that opens the game's window under a display
// (xvfb in the tests).

#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "platform/MessageBox.h"
#include "platform/window/Process.h"

namespace testsupport {

// The exit code that tells ctest the program was skipped.
constexpr int SkippedExitCode = 77;

// False, with a line saying the program is skipped, when there is no display.
// Otherwise keeps Mesa's GL driver loaded to the end (see the pixel tests)
// and answers every message box with "yes", printing it, so that no dialog
// waits for a person.
inline bool StartWindowProgram(const char* name)
{
    if (!platform::HasDisplay())
    {
        std::printf("%s: no display, skipped\n", name);
        return false;
    }
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    static std::string programName;
    programName = name;
    platform::SetMessageBoxHook([](const std::string& caption, const std::string& text, platform::MessageBoxButtons) {
        std::fprintf(stderr, "%s: %s: %s\n", programName.c_str(), caption.c_str(), text.c_str());
        return platform::MessageBoxAnswer::Yes;
    });
    return true;
}

// Runs the kernel with the application in a 1024 by 768 window that keeps
// running without the focus, at up to 200 frames a second, on the res
// folder or the pack.
inline void RunInWindow(IApplication* application, const char* title, bool usePack)
{
    KernelParams params(GetModuleHandle(nullptr), application, Point2DF(1024, 768), false);
    params.SetPauseWhenInactive(false);
    params.SetFps(200);
    params.SetTitle(title);
    params.SetUsePack(usePack);
    Kernel::GI().Run(params);
}

}  // namespace testsupport
