// Pack reader: the input is a pack description, a 0 byte, then the data
// file's bytes. Every stored file named by a description that opens is read.
#include <cstring>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/files/Unpacker.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    size_t descriptionSize = split ? static_cast<size_t>(split - data) : size;
    fuzzsupport::WriteFile("res.xml", data, descriptionSize);
    size_t dataOffset = split ? descriptionSize + 1 : size;
    fuzzsupport::WriteFile("res.dat", data + dataOffset, size - dataOffset);
    try
    {
        FileLoader::GI().OpenPack("res.xml");
        std::vector<QFString> names;
        Unpacker::GI().ListNames(names);
        for (const QFString& name : names)
        {
            std::vector<char> bytes;
            FileLoader::GI().Load(name, bytes);
            char* buffer = nullptr;
            int n = 0;
            FileLoader::GI().Load(name, buffer, n);
            delete[] buffer;
            FileLoader::GI().GetExtension(name);
        }
    }
    catch (const QFString&)
    {
    }
    return 0;
}
