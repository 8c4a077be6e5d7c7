// Draws the head-up bar's pictures into a runtime "res" folder:
//   make_hud_art <res folder>
#include <cstdio>
#include <exception>

#include "tools/hud_art/HudArt.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <res folder>\n", argv[0]);
        return 2;
    }
    try
    {
        tools::hud_art::WriteHudArt(argv[1]);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make_hud_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
