#pragma once

#include "engine/core/QFString.h"

namespace CEGUI {
class Window;
}

// The message window of the playing screen ("Root/Info", its text in
// "Root/Info/Text"): a text shown fully for 3 s, faded out linearly until
// 6 s, then hidden. One instance for the run (GI); Reset finds the window
// and must run before the window is used: until then, or when the GUI lacks
// the window, Show, Update and Hide log and do nothing. A window that the GUI
// destroys (a GUI shut down) is forgotten until the next Reset.
class InfoWindow
{
public:
    static constexpr double FullTime = 3.0;
    static constexpr double FadeEndTime = 6.0;
    // The time that Hide sets: far past the fade, so updates keep it hidden.
    static constexpr double HiddenTime = 100.0;

    static InfoWindow* GI();

    // Full opacity 0.8, no text, the window found and hidden. A window the
    // GUI lacks is logged and leaves the message window unusable.
    void Reset();
    // Shows the text at full opacity and starts its time from 0.
    void Show(const QFString& text);
    // Advances the time: full opacity before 3 s, fading until 6 s, then
    // hidden (again every update).
    void Update(double dt);
    void Hide();

    double GetTime() const { return time; }
    double GetAlpha() const { return alpha; }
    const QFString& GetText() const { return text; }
    CEGUI::Window* GetWindow() const { return window; }

private:
    InfoWindow() = default;
    // Logs that the window is not there once until the next Reset; false
    // then.
    bool HasWindow(const char* operation);

    double alpha = 0;
    CEGUI::Window* window = nullptr;
    double time = 0;
    QFString text;
    bool missingReported = false;
};

// Shown for a thing whose information text is empty (code page 1251).
extern const char* const DefaultThingInfo;
