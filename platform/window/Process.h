#pragma once

// Process services of the kernel: the instance handle, sleeping, ending.

#include "platform/window/WinTypes.h"

// The program's instance for a null name (the only one asked for); null for
// any other module name.
HINSTANCE GetModuleHandle(const char* moduleName);

// Blocks the calling thread for at least ms milliseconds.
void Sleep(DWORD ms);

// Ends the process at once with the code: C streams are flushed (the log's
// lines reach its file) but no static object is destroyed, so nothing tears
// down a window, device or sound that is still in use.
[[noreturn]] void ExitProcess(UINT code);
