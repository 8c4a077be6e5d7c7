#pragma once

#include <string>
#include <vector>

#include "tools/movies/SwfWriter.h"

namespace tools::movies {

// The names of every movie the generator makes, below the "res_" folder
// with backslashes as the game names them ("Video\intro.swf"), in the order
// it makes them: the two logos, the intro, the credits, and the opening and
// ending of each demo level ("Video\Season0\0.swf", "Video\Season0\0_end.swf").
std::vector<std::string> ListMovies();

// The movie of that name at 800 x 600, 25 frames a second, with its
// pictures and its synthesised sound; throws std::runtime_error for a name
// the generator does not know.
MovieSpec MakeMovie(const std::string& name);

// Writes every movie below resFolder (the runtime's "res_" folder), making
// folders on the way. Returns the paths written, relative to resFolder, with
// forward slashes; throws std::runtime_error on a failure.
std::vector<std::string> WriteMovies(const std::string& resFolder);

}  // namespace tools::movies
