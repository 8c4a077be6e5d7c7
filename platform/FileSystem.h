#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Paths keep '\' as the engine writes them; this turns them into the
// operating system's form just before they reach it.
std::string ToNativePath(const std::string& path);

// The path on disk that an engine path names. The game's data was made on a
// file system that ignores letter case, so where a name does not exist as
// written, each part of the path is matched against its folder without
// regard to (ASCII) case. A path that exists as written comes back in native
// form at the cost of one check; parts that match nothing are kept as
// written. Folder listings are kept between calls and read again when the
// folder changed.
std::string ResolvePath(const std::string& path);

// fopen of an engine path, its name resolved as by ResolvePath. Only regular
// files open: a folder, a device or a pipe fails as a missing file does (null)
// and never blocks. A mode that creates a file writes into an existing file
// whose name differs only in case.
FILE* OpenFile(const std::string& path, const char* mode);

// The current directory, false when it cannot be read or is longer than
// maxLength characters.
bool GetCurrentDir(std::string& dir, size_t maxLength);

// The folder holding the running executable, with a trailing '/'.
std::string ExecutableFolder();

}  // namespace platform
