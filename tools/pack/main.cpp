// Builds a resource pack from a folder:
//   make_pack <folder> <description.xml> <data file name>
#include <cstdio>
#include <exception>

#include "tools/pack/PackWriter.h"

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s <folder> <description.xml> <data file name>\n", argv[0]);
        return 2;
    }
    try
    {
        tools::WritePack(argv[2], argv[3], tools::ReadFolder(argv[1]));
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make_pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
