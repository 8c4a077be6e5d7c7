// Synthesises the game's sounds and music into a runtime "res_" folder:
//   make_sounds <res_ folder>
//   make_sounds --list          the names of the sounds it makes
#include <cstdio>
#include <exception>
#include <string>

#include "tools/sounds/Sounds.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <res_ folder> | --list\n", argv[0]);
        return 2;
    }
    std::string first = argv[1];
    try
    {
        if (first == "--list")
        {
            for (const std::string& name : tools::sounds::ListSounds())
                std::printf("%s\n", name.c_str());
        }
        else
        {
            tools::sounds::WriteSounds(first);
        }
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
