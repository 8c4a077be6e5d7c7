/*
 * Swings a scroll bar thumb's alpha in a straight line between 1 and 0.3, about 0.35 seconds each
 * way.
 */
#include "screens/states/AlphaPulse.h"

#include <CEGUI/CEGUI.h>

#include "screens/states/ScreenWindows.h"

void AlphaPulse::Start(const QFString& bar)
{
    // A thumb given up while it pulsed is not left half transparent.
    if (active && bar != scrollBar)
        SetThumbAlpha(1.0f);
    alpha = 1.0f;
    active = true;
    falling = true;
    scrollBar = bar;
}

void AlphaPulse::Update(double dt)
{
    if (!active)
        return;
    const float step = static_cast<float>(Speed * dt);
    if (falling)
    {
        alpha -= step;
        if (alpha < MinimumAlpha)
        {
            // Holding the value at the limit drops any overshoot: from 0.35, a dt of 0.05 steps by
            // 0.1 to 0.25, which becomes 0.3, and the next call rises.
            alpha = MinimumAlpha;
            falling = false;
        }
    }
    else
    {
        alpha += step;
        if (alpha > 1.0f)
        {
            alpha = 1.0f;
            falling = true;
        }
    }
    SetThumbAlpha(alpha);
}

void AlphaPulse::Stop()
{
    active = false;
    SetThumbAlpha(1.0f);
}

void AlphaPulse::SetThumbAlpha(float value) const
{
    if (scrollBar.IsEmpty())
        return;
    // A missing window or one of another kind is passed over.
    if (auto* bar = dynamic_cast<CEGUI::Scrollbar*>(screenwindows::Find(scrollBar.c_str())))
        if (CEGUI::Thumb* thumb = bar->getThumb())
            thumb->setAlpha(value);
}
