#pragma once

#include <string>
#include <vector>

namespace tools {

// Writes every generated picture of the game below resFolder (the "res"
// folder of the runtime data), making folders on the way. Returns the paths
// written, relative to resFolder; throws std::runtime_error on a failure.
std::vector<std::string> WritePictures(const std::string& resFolder);

}  // namespace tools
