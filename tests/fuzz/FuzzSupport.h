#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// A scratch folder made once per process and made the current directory, so
// the readers find their files by relative name as the game does.
const std::string& WorkDir();

void WriteFile(const std::string& relativePath, const uint8_t* data, size_t size);

}  // namespace fuzzsupport
