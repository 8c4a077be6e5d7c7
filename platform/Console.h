#pragma once

namespace platform {

// The log's console: the process's standard error. Lines are 8-bit text of
// code page 1251, converted to UTF-8 on the way out.
void OpenConsole();
void ConsoleWriteLine(const char* text);

}  // namespace platform
