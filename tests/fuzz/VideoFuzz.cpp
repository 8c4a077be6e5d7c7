// The media file reader of the video player: the input is a whole file,
// read from memory, then asked for pictures forward, backward and past its
// end, as playing, seeking and repeating ask.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/MediaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::video::MediaFile file;
    std::string error;
    if (!file.OpenBytes(std::vector<uint8_t>(data, data + size), error))
    {
        if (error.empty() || file.HasVideo())
            __builtin_trap();
        return 0;
    }
    if (file.Duration() < 0)
        __builtin_trap();
    if (!file.HasVideo())
        return 0;
    if (file.Width() <= 0 || file.Height() <= 0 || file.Width() > platform::video::MediaFile::MaxSide ||
        file.Height() > platform::video::MediaFile::MaxSide)
        __builtin_trap();
    const platform::video::ReferenceTime length = file.Duration();
    for (platform::video::ReferenceTime at : {platform::video::ReferenceTime(0), length / 2, length, length / 4,
                                               platform::video::ReferenceTime(0)})
    {
        platform::video::ReferenceTime stamp = 0;
        const uint8_t* picture = file.PictureAt(at, stamp);
        // The whole picture is readable.
        if (picture)
        {
            volatile uint8_t last = picture[size_t(file.Width()) * file.Height() * 3 - 1];
            (void)last;
        }
    }
    return 0;
}
