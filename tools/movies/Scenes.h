#pragma once

#include "tools/art/CairoCanvas.h"

namespace tools::movies {

// The pictures of the movies, one call per frame: t is the frame's time in
// seconds into a movie of length seconds, drawn over the whole canvas.
void DrawStudioLogo(art::CairoCanvas& canvas, double t, double length);     // a tent under the stars
void DrawPublisherLogo(art::CairoCanvas& canvas, double t, double length);  // a moon passing into shadow
void DrawIntro(art::CairoCanvas& canvas, double t, double length);
void DrawCredits(art::CairoCanvas& canvas, double t, double length);
// A level's opening and its ending once won.
void DrawLevelIntro(art::CairoCanvas& canvas, double t, double length, int season, int level);
void DrawLevelEnd(art::CairoCanvas& canvas, double t, double length, int season, int level);

}  // namespace tools::movies
