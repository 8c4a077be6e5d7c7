#pragma once

#include <string>
#include <vector>

namespace tools {

struct PackEntry
{
    std::string name;  // stored name with its extension, '\' between folders
    std::string bytes;
};

// Writes a resource pack: the description (root "PackDescription" naming the
// data file in "res_file_name", one "File" per entry with "name", "offset"
// and "size") and the data file holding every entry's bytes in order.
// dataFileName is written into the description as given and is created
// beside the description. Throws std::runtime_error on a write failure.
void WritePack(const std::string& descriptionPath, const std::string& dataFileName,
               const std::vector<PackEntry>& entries);

// Every file below folder, in name order, with names relative to it.
std::vector<PackEntry> ReadFolder(const std::string& folder);

}  // namespace tools
