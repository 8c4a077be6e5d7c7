#pragma once

#include <cstdint>

// One ARGB colour per quad corner (corner i colours vertex i); it multiplies
// the colours of what is drawn, per channel. White by default.
class Color
{
public:
    Color() : corners{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF} {}
    Color(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3) : corners{c0, c1, c2, c3} {}
    // Every corner 0x00FFFFFF with the alpha byte trunc(alpha * 255).
    explicit Color(float alpha) { SetAlpha(alpha); }

    void SetAlpha(float alpha);
    void SetAll(uint32_t argb) { corners[0] = corners[1] = corners[2] = corners[3] = argb; }

    uint32_t operator[](int corner) const { return corners[corner]; }
    uint32_t& operator[](int corner) { return corners[corner]; }

private:
    uint32_t corners[4];
};

// Per channel (c1 * c2) >> 8: white does not leave a colour unchanged.
uint32_t MultiplyColors(uint32_t c1, uint32_t c2);
