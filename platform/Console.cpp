/*
 * Builds each log line whole, newline included, before one fwrite; null text prints an empty line.
 */
#include "platform/Console.h"

#include <cstdio>
#include <string>

#include "platform/CodePage.h"

namespace platform {

void OpenConsole() {}

void ConsoleWriteLine(const char* text)
{
    std::string line = ToUtf8(1251, text ? text : "");
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace platform
