#pragma once

#include <string>

namespace platform {

// Widens 8-bit text of a Windows code page (1251, 1252, ...; 0 for the
// system's default, taken as 1251) into wide characters, one per byte for
// single-byte pages. Bytes that the page does not map become U+FFFD.
void MultiByteToWide(int codePage, const std::string& text, std::wstring& wide);

// Converts 8-bit text of a code page to UTF-8 for the console and dialogs.
std::string ToUtf8(int codePage, const std::string& text);

}  // namespace platform
