// Draws the demo's characters into a runtime "res" folder:
//   make_figures <res folder>
//   make_figures --list               the animations, their sheets and frame counts
//   make_figures --contact <folder>   contact sheets of every frame, to look at
#include <cstdio>
#include <exception>
#include <string>

#include "tools/figures/Figures.h"

int main(int argc, char** argv)
{
    std::string first = argc > 1 ? argv[1] : "";
    if (!((argc == 2 && first != "--contact") || (argc == 3 && first == "--contact")))
    {
        std::fprintf(stderr, "usage: %s <res folder> | --list | --contact <folder>\n", argv[0]);
        return 2;
    }
    try
    {
        if (first == "--list")
        {
            for (const auto& a : tools::figures::ListAnimations())
                std::printf("%s\t%s\t%d\n", a.name.c_str(), a.texture.c_str(), a.frames);
        }
        else if (first == "--contact")
        {
            for (const std::string& path : tools::figures::WriteContactSheets(argv[2]))
                std::printf("%s\n", path.c_str());
        }
        else
        {
            tools::figures::WriteFigures(first);
        }
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make_figures: %s\n", e.what());
        return 1;
    }
    return 0;
}
