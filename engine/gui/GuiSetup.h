#pragma once

#include <CEGUI/String.h>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"

namespace CEGUI {
class Window;
}

// Starts the GUI library over the engine: the layer "GuiFirst", the system
// with our renderer and resource provider, the resource groups and their
// folders under "datafiles/", the fonts (the second, "Commonwealth-10", the
// default), the scheme and the root window. A library exception ends the
// set-up there; it is logged and InitGui returns. Every window made from then
// on shows its text as it is: the library's "[...]" markup is off unless a
// window's "TextParsingEnabled" is set again.
void InitGui();

// The GUI sheet: the default context's root window, an empty full-display
// window that holds "background_wnd" and every layout's root, so that a
// window's full name ("Root/StatusBar/Time") is its path below the sheet.
// Null before InitGui.
CEGUI::Window* GetGuiSheet();

// Ends the GUI library (windows, fonts, scheme, textures) so that InitGui
// may run again; the layer stays.
void ShutdownGui();

// Hands the cursor to the GUI once a frame: its position, then for buttons 0
// to 2 a press or a release.
void InjectGuiMouse();

// Has the GUI draw itself, through the renderer, into its layer.
void RenderGui();

// Draws text with the GUI's default font at a position of the display,
// clipped to the display (the frame-rate and version texts). The quads of
// the text last drawn at a position are kept until its text changes.
void DrawGuiText(const QFString& text, const Point2DF& position);

// The window of that full name below the GUI sheet, or null. Found windows
// are kept by name until they are destroyed, so asking every frame costs no
// lookup in the GUI. The queries below take a zero-terminated name as well,
// so that the code's own names are not made texts to be looked up.
CEGUI::Window* FindNamedWindow(const QFString& name);
CEGUI::Window* FindNamedWindow(const char* name);

// Whether the window (and every ancestor) is visible and the GUI's cursor is
// inside its inner rectangle. A window the GUI lacks throws
// "CursorInsideWindow illegal window name  = " + name.
bool CursorInsideWindow(const QFString& windowName);
bool CursorInsideWindow(const char* windowName);
// Width and height of the window's unclipped inner rectangle; throws
// "GetWindowDimention illegal window name  = " + name.
Point2DF GetWindowDimention(const QFString& windowName);
Point2DF GetWindowDimention(const char* windowName);
// Left and top of the window's unclipped inner rectangle; throws
// "GetWindowDrawPosition illegal window name  = " + name.
Point2DF GetWindowDrawPosition(const QFString& windowName);
Point2DF GetWindowDrawPosition(const char* windowName);

// Engine text widened through the engine's code page, one GUI character per
// wide character.
CEGUI::String ToCeGuiString(const QFString& text);
