// DDS reader: the input is a picture file as a texture file would hold it.
#include <string>

#include "platform/d3d9/DdsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::d3d9::DdsImage image;
    std::string error;
    if (platform::d3d9::LooksLikeDds(data, size) && platform::d3d9::ReadDds(data, size, image, error))
    {
        // Every decoded pixel is there.
        volatile uint32_t sum = 0;
        for (uint32_t p : image.picture.argb)
            sum = sum + p;
        if (image.picture.argb.size() != size_t(image.picture.width) * image.picture.height)
            __builtin_trap();
    }
    return 0;
}
