// Draws the game's generated pictures into a runtime "res" folder:
//   make_pictures <res folder>
#include <cstdio>
#include <exception>

#include "tools/pictures/Pictures.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <res folder>\n", argv[0]);
        return 2;
    }
    try
    {
        tools::WritePictures(argv[1]);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
