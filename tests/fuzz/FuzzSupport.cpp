/*
 * Gives the fuzz targets one scratch folder per process and writes their input files, replacing
 * earlier contents.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cstdio>

namespace fuzzsupport {

const std::string& WorkDir()
{
    static const std::string dir = [] {
        auto path = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("fuzz-%%%%-%%%%");
        boost::filesystem::create_directories(path / "res");
        boost::filesystem::current_path(path);
        return path.string();
    }();
    return dir;
}

void WriteFile(const std::string& relativePath, const uint8_t* data, size_t size)
{
    // Called for its effect: the first call changes the current directory, against which the
    // relative path below is opened.
    WorkDir();
    FILE* f = std::fopen(relativePath.c_str(), "wb");
    if (!f)
        return;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace fuzzsupport
