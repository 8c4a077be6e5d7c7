#pragma once

// Media files read by us and handed to libavformat as bytes, so that none
// of its protocols is ever asked to open anything.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The read and seek callbacks of a custom AVIOContext over bytes in memory.
struct MemoryReader
{
    const std::vector<uint8_t>* bytes = nullptr;
    size_t position = 0;

    static int Read(void* opaque, uint8_t* buffer, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);
};

enum class WholeFile
{
    Read,
    NotFound,    // the file or a folder on its way does not exist
    Unreadable,  // it cannot be opened or read, or is larger than allowed
};

// The whole file into bytes, at most maxSize of them; error says why not:
// "\"<path>\": cannot open the file", "... the file is too large",
// "... cannot read the file".
WholeFile ReadWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes, std::string& error);

// libavutil's text for an error code.
std::string AvError(int code);

}  // namespace platform
