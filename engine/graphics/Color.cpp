#include "engine/graphics/Color.h"

void Color::SetAlpha(float alpha)
{
    // Out-of-range alphas are held to 0..1: the cast of a negative would be
    // undefined.
    float clamped = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
    uint32_t a = static_cast<uint32_t>(clamped * 255);
    SetAll((a << 24) | 0x00FFFFFF);
}

uint32_t MultiplyColors(uint32_t c1, uint32_t c2)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        uint32_t a = (c1 >> shift) & 0xFF;
        uint32_t b = (c2 >> shift) & 0xFF;
        result |= ((a * b) >> 8) << shift;
    }
    return result;
}
