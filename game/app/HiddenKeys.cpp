/*
 * Asks the keyboard at the moment of the call and turns a held combination of keys into a speed or
 * a picture name. Neither function keeps anything between calls.
 */
#include "game/app/HiddenKeys.h"

#include "game/app/KeyboardState.h"
#include "platform/window/KeyState.h"

namespace {

constexpr int VK_NUMPAD1 = VK_NUMPAD0 + 1;
// The codes of the function keys follow one another, so F8 lies seven after F1.
constexpr int VK_F8 = VK_F1 + 7;

}  // namespace

std::optional<double> HeldTimeScale()
{
    if (!IsKeyDown(VK_CONTROL))
        return std::nullopt;
    // The index is the key's distance from NumPad1: NumPad4 gives speeds[3], which is 1.0.
    static const double speeds[] = {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0};
    std::optional<double> speed;
    // Every key is asked in turn, so the highest one held wins.
    for (int i = 0; i < 7; ++i)
        if (IsKeyDown(VK_NUMPAD1 + i))
            speed = speeds[i];
    return speed;
}

QFString HeldHiddenImage()
{
    if (!IsKeyDown(VK_F1) || !IsKeyDown(VK_F8))
        return QFString();
    static const char* const pictures[] = {"Image\\Hidden\\bird",   "Image\\Hidden\\oswy", "Image\\Hidden\\dornik",
                                           "Image\\Hidden\\tapsel", "Image\\Hidden\\me",   "Image\\Hidden\\beware"};
    QFString picked;
    for (int i = 0; i < 6; ++i)
        if (IsKeyDown(VK_NUMPAD0 + i))
            picked = pictures[i];
    return picked;
}
