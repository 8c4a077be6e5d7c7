/*
 * Runs a message window that fades out with time, and chooses and fills the window that describes
 * a thing near a point. Reset looks up the message window and has to come before Show, Update and
 * Hide, which do nothing without it. Show restarts the clock, and Update derives the window's
 * alpha from it. ShowThingInfo belongs to Level and shares just the lookup helpers.
 */
#include "game/world/InfoWindow.h"

#include <CEGUI/CEGUI.h>

#include "engine/gui/GuiSetup.h"
#include "engine/kernel/Log.h"
#include "game/world/Level.h"

// "Дорник забыл написать информацию о этой вещи" in code page 1251.
const char* const DefaultThingInfo =
    "\xC4\xEE\xF0\xED\xE8\xEA \xE7\xE0\xE1\xFB\xEB \xED\xE0\xEF\xE8\xF1\xE0\xF2\xFC "
    "\xE8\xED\xF4\xEE\xF0\xEC\xE0\xF6\xE8\xFE \xEE \xFD\xF2\xEE\xE9 \xE2\xE5\xF9\xE8";

namespace {

const char* const MessageWindow = "Root/Info";
const char* const MessageText = "Root/Info/Text";
const char* const ThingInfoWindow = "Root/ThingInfoWindow";
const char* const ThingInfoWindowLeft = "Root/ThingInfoWindowLeft";
const char* const ThingInfoWindowUp = "Root/ThingInfoWindowUp";

// Forgets the message window when the GUI destroys it (a GUI shut down and
// started again), so that a later call finds no window instead of a freed one.
CEGUI::Event::Connection windowWatch;

// The window of that full name below the GUI sheet; null without the GUI
// or without the window.
CEGUI::Window* FindWindow(const QFString& name)
{
    CEGUI::Window* sheet = GetGuiSheet();
    if (!sheet)
        return nullptr;
    const CEGUI::String path(name.c_str());
    // CEGUI's getChild throws for an unknown name, so isChild is asked first.
    return sheet->isChild(path) ? sheet->getChild(path) : nullptr;
}

CEGUI::Window* FindReported(const char* caller, const QFString& name)
{
    CEGUI::Window* window = FindWindow(name);
    if (!window)
        LogError(QFString(caller) + "-> cannot find window " + name);
    return window;
}

}  // namespace

InfoWindow* InfoWindow::GI()
{
    static InfoWindow instance;
    return &instance;
}

void InfoWindow::Reset()
{
    alpha = 0.8;
    text = QFString();
    missingReported = false;
    // Overwriting a connection does not end its subscription; left connected, the old window's
    // destruction would clear the pointer to the new one. Before the first Reset the connection is
    // empty, hence the validity check.
    if (windowWatch.isValid())
        windowWatch->disconnect();
    window = FindReported("InfoWindow->Reset", MessageWindow);
    if (!window)
        return;
    windowWatch = window->subscribeEvent(CEGUI::Window::EventDestructionStarted,
                                         CEGUI::Event::Subscriber([this](const CEGUI::EventArgs&) {
                                             window = nullptr;
                                             return false;
                                         }));
    window->hide();
}

bool InfoWindow::HasWindow(const char* operation)
{
    if (window)
        return true;
    // Update runs every frame: one line until the next Reset is enough.
    if (!missingReported)
        LogError(QFString("InfoWindow->") + operation + "-> no window " + MessageWindow + " (not reset?)");
    missingReported = true;
    return false;
}

void InfoWindow::Show(const QFString& newText)
{
    if (!HasWindow("Show"))
        return;
    // A message shown during the fade of an earlier one gets its full time again.
    time = 0;
    window->show();
    window->setAlpha(static_cast<float>(alpha));
    text = newText;
    if (CEGUI::Window* textWindow = FindReported("InfoWindow->Show", MessageText))
        textWindow->setText(ToCeGuiString(text));
}

void InfoWindow::Update(double dt)
{
    if (!HasWindow("Update"))
        return;
    time += dt;
    // Full alpha up to FullTime, then a straight line down to 0 at FadeEndTime: halfway between
    // them an alpha of 0.8 has become 0.4.
    if (time < FullTime)
        window->setAlpha(static_cast<float>(alpha));
    else if (time < FadeEndTime)
        window->setAlpha(static_cast<float>(alpha * (FadeEndTime - time) / (FadeEndTime - FullTime)));
    else
        window->hide();
}

void InfoWindow::Hide()
{
    if (!HasWindow("Hide"))
        return;
    window->hide();
    time = HiddenTime;
}

void Level::ShowThingInfo(const QFString& infoText, const Point2DF* point)
{
    CEGUI::Window* chosen = FindReported("Level->ShowThingInfo", ThingInfoWindow);
    // The main variant is needed even when another one is used in the end, since its size decides
    // the placement. This early return leaves the previous thing info state as it was.
    if (!chosen || !point)
        return;
    thingInfoShown = true;
    // Every placement uses the size of the main variant.
    const float w = chosen->getWidth().d_offset;
    const float h = chosen->getHeight().d_offset;
    const char* chosenName = ThingInfoWindow;
    // Puts the window's lower right corner on the point: point (500, 300) and size 200 by 100 give
    // (300, 200).
    Point2DF position = *point - Point2DF(w, h);
    if (position.x < 0)
    {
        position = Point2DF(point->x, point->y - h);
        chosenName = ThingInfoWindowLeft;
    }
    // Tested last, so it overrides the left variant: point (150, 60) with that size first gives x
    // = -50, then (150, -40), and ends at the point itself with the up variant.
    if (position.y < 0)
    {
        position = *point;
        chosenName = ThingInfoWindowUp;
    }
    // Comparing pointers is enough, because chosenName is only ever set from these constants.
    if (chosenName != ThingInfoWindow)
        chosen = FindReported("Level->ShowThingInfo", chosenName);
    if (!chosen)
    {
        thingInfoShown = false;
        return;
    }
    // The window and its place are only recorded; this method neither moves nor shows it.
    thingInfoWindow = chosen;
    thingInfoPosition = position;
    if (CEGUI::Window* textWindow = FindReported("Level->ShowThingInfo", QFString(chosenName) + "/Text"))
        textWindow->setText(ToCeGuiString(infoText.str().empty() ? QFString(DefaultThingInfo) : infoText));
    chosen->setEnabled(false);
}
