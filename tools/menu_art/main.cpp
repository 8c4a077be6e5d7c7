// Draws the pictures of the game's screens into a runtime "res" folder:
//   make_menu_art <res folder>
#include <cstdio>
#include <exception>

#include "tools/menu_art/MenuArt.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <res folder>\n", argv[0]);
        return 2;
    }
    try
    {
        tools::menu_art::WriteMenuArt(argv[1]);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make_menu_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
