// Draws the pictures of the demo's world into a runtime "res" folder:
//   make_world_art <res folder>
#include <cstdio>
#include <exception>

#include "tools/world_art/WorldArt.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <res folder>\n", argv[0]);
        return 2;
    }
    try
    {
        tools::world_art::WriteWorldArt(argv[1]);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make_world_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
