/*
 * Packs a folder into one data file and an XML description that says where each entry's bytes lie.
 * ReadFolder loads the files whole into memory, and WritePack appends them without gaps, so the
 * offsets in the description depend on the entries being written in the same order.
 */
#include "tools/pack/PackWriter.h"

#include <tinyxml.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace tools {

void WritePack(const std::string& descriptionPath, const std::string& dataFileName,
               const std::vector<PackEntry>& entries)
{
    fs::path dataPath = fs::path(descriptionPath).parent_path() / dataFileName;
    std::ofstream data(dataPath.string(), std::ios::binary | std::ios::trunc);
    if (!data)
        throw std::runtime_error("cannot write " + dataPath.string());

    TiXmlDocument document;
    // The document takes ownership of linked nodes, so nothing here is deleted by hand.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto* root = new TiXmlElement("PackDescription");
    root->SetAttribute("res_file_name", dataFileName.c_str());
    document.LinkEndChild(root);

    long long offset = 0;
    for (const PackEntry& entry : entries)
    {
        auto* file = new TiXmlElement("File");
        file->SetAttribute("name", entry.name.c_str());
        // The offset is the sum of the sizes before it: entries of 10 and 4 bytes start at 0 and
        // 10.
        file->SetAttribute("offset", std::to_string(offset).c_str());
        file->SetAttribute("size", std::to_string(entry.bytes.size()).c_str());
        root->LinkEndChild(file);
        data.write(entry.bytes.data(), static_cast<std::streamsize>(entry.bytes.size()));
        offset += static_cast<long long>(entry.bytes.size());
    }
    // Closing flushes the buffer, so a late write error shows in the test below.
    data.close();
    if (!data || !document.SaveFile(descriptionPath.c_str()))
        throw std::runtime_error("cannot write " + descriptionPath);
}

std::vector<PackEntry> ReadFolder(const std::string& folder)
{
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it)
        if (fs::is_regular_file(it->path()))
            files.push_back(it->path());
    // Directory iteration has no fixed order; sorting keeps the pack's layout repeatable.
    std::sort(files.begin(), files.end());

    std::vector<PackEntry> entries;
    for (const fs::path& file : files)
    {
        std::string name = fs::relative(file, folder).string();
        std::replace(name.begin(), name.end(), '/', '\\');
        std::ifstream in(file.string(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        entries.push_back({name, bytes.str()});
    }
    return entries;
}

}  // namespace tools
