#pragma once

#include <vector>

#include "platform/d3d9/DeviceCore.h"

namespace platform::d3d9 {

// Direct3D's default texture addressing wraps coordinates outside 0..1 (the
// texture repeats); SDL's geometry call refuses them. Appends to out one
// textured triangle as triangles whose coordinates all lie in 0..1 and that
// show what wrapping shows: the triangle is cut along the whole-number lines
// of u and v, and each piece is moved back into the texture. A triangle that
// would need more than maxPieces cells of the texture (coordinates far out),
// or whose coordinates are not numbers, is appended with them clamped
// instead: drawn, if not as wrapped.
void AppendWrapped(const ScreenVertex (&triangle)[3], std::vector<ScreenVertex>& out, int maxPieces = 1024);

// For a texture of which only a part is stored (MemoryTexture): appends one
// triangle whose coordinates lie in 0..1 of the whole texture with them
// turned into those of the stored part (times scaleU, scaleV), cut at the
// stored part's far edges; what lies beyond, zeros that draw nothing, is
// left out.
void AppendInsideStored(const ScreenVertex (&triangle)[3], float scaleU, float scaleV, std::vector<ScreenVertex>& out);

// Whether a vertex's coordinates lie in 0..1, where SDL takes them.
inline bool InsideTexture(const ScreenVertex& v)
{
    return v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1;
}

}  // namespace platform::d3d9
