#pragma once

#include <CEGUI/Event.h>
#include <CEGUI/String.h>

#include <functional>
#include <vector>

#include "engine/core/QFString.h"

namespace CEGUI {
class Window;
}

// Window helpers of the screens over the level and of the question dialog:
// windows found by their full names below the GUI sheet, and button
// handlers that cannot take the program down.
namespace screenwindows {

// The window of that full name ("Root/GameMenu/Quit"), or null.
CEGUI::Window* Find(const char* name);

// The window, or null with the line owner + ": no window " + name logged.
CEGUI::Window* FindLogged(const char* owner, const char* name);

// Sets kept to the window (or null, logged) and back to null when the GUI
// destroys the window, so that a screen never holds a destroyed window
// (the GUI is started afresh by the tests). The watch is kept in
// connections.
void Keep(std::vector<CEGUI::Event::Connection>& connections, const char* owner, const char* name,
          CEGUI::Window*& kept);

void SetVisible(CEGUI::Window* window, bool visible);

// The text of the string of group "Game", widened; a missing window is
// skipped.
void SetGameText(const char* windowName, const QFString& stringId);

// Subscribes a click handler to the push button of that name, the
// connection kept in connections; a missing window is logged. The handler
// reports the event as handled. A GUI library or engine exception thrown
// in it is logged as owner + ": " + its text: a button click never ends
// the program.
void SubscribeClick(std::vector<CEGUI::Event::Connection>& connections, const char* owner, const char* name,
                    std::function<void()> handler);

// Cuts every connection and empties the list.
void Disconnect(std::vector<CEGUI::Event::Connection>& connections);

}  // namespace screenwindows
