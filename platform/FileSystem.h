#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Paths keep '\' as the engine writes them; this turns them into the
// operating system's form just before they reach it.
std::string ToNativePath(const std::string& path);

// fopen of an engine path.
FILE* OpenFile(const std::string& path, const char* mode);

// The current directory, false when it cannot be read or is longer than
// maxLength characters.
bool GetCurrentDir(std::string& dir, size_t maxLength);

// The folder holding the running executable, with a trailing '/'.
std::string ExecutableFolder();

}  // namespace platform
