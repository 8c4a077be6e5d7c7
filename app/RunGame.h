#pragma once

#include "engine/kernel/KernelParams.h"
#include "platform/window/WinTypes.h"

class EngineSettings;
class IApplication;

// The log switches of the settings: no file output without write_log_in_file,
// reopen per line in safe mode, console with show_log_window. Never append
// and never the error box, so the log starts empty at every run.
int MakeLogSwitches(const EngineSettings& settings);

// The kernel's start parameters: 1024 x 768 for window, canvas and back
// buffer, the pack or the folder, the title, 200 frames a second at most. In
// full screen the DirectInput mouse and pausing on deactivation; in a window
// the window-message mouse and no pausing.
KernelParams MakeKernelParams(const EngineSettings& settings, HINSTANCE instance, IApplication* application);

// The program: reads the settings, sets the code page, starts the log
// "z_log.log" and runs the kernel with the game's application until the main
// loop ends. Returns the process's exit code, 0.
int RunGame(HINSTANCE instance);
