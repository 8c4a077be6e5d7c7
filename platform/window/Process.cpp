/*
 * Provides the program's instance handle, a thread sleep and an immediate exit.
 */
#include "platform/window/Process.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Empty because only the object's address is used.
struct ProgramInstance
{
};

namespace {
ProgramInstance theProgram;
}

HINSTANCE GetModuleHandle(const char* moduleName)
{
    return moduleName ? nullptr : &theProgram;
}

void Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void ExitProcess(UINT code)
{
    // Must come first, as _Exit need not flush streams.
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(code));
}
