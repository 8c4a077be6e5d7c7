// Writes the game's movies into a runtime "res_" folder:
//   make_movies <res_ folder>
//   make_movies --list          the names of the movies it makes
//   make_movies --frames <movie name> <folder>   a PNG of every 10th frame
#include <cstdio>
#include <exception>
#include <string>

#include "tools/movies/Movies.h"

int main(int argc, char** argv)
{
    std::string first = argc > 1 ? argv[1] : "";
    if (!(argc == 2 || (argc == 4 && first == "--frames")))
    {
        std::fprintf(stderr, "usage: %s <res_ folder> | --list | --frames <movie> <folder>\n", argv[0]);
        return 2;
    }
    try
    {
        if (first == "--list")
        {
            for (const std::string& name : tools::movies::ListMovies())
                std::printf("%s\n", name.c_str());
        }
        else if (first == "--frames")
        {
            tools::movies::MovieSpec spec = tools::movies::MakeMovie(argv[2]);
            tools::art::CairoCanvas canvas(spec.width, spec.height);
            for (int f = 0; f < spec.frames; f += 10)
            {
                canvas.Clear(tools::art::Colour{0, 0, 0, 1});
                spec.draw(canvas, f);
                canvas.SavePng(std::string(argv[3]) + "/frame" + std::to_string(f) + ".png");
            }
        }
        else
        {
            tools::movies::WriteMovies(first);
        }
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make_movies: %s\n", e.what());
        return 1;
    }
    return 0;
}
