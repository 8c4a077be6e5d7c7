// SWF header reader: the input is the beginning of a movie file, plain or
// compressed.
#include <cstdint>
#include <string>

#include "platform/flash/SwfHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::flash::SwfHeader header;
    std::string error;
    if (platform::flash::ReadSwfHeader(data, size, header, error))
    {
        // What the control relies on: a stage of some size, a count it can
        // play through.
        if (header.Width() <= 0 || header.Height() <= 0 || header.frameCount < 0 || header.frameCount > 65535 ||
            header.frameRate < 0 || header.frameRate >= 256)
            __builtin_trap();
    }
    else if (error.empty())
    {
        __builtin_trap();
    }
    return 0;
}
