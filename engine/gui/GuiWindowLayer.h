#pragma once

class GraphicsLayer;
namespace CEGUI {
class Window;
}

// Draws one GUI window with its children into the layer at once, where the
// GUI library itself only queues them for its own drawing: the window's
// geometry is brought up to date, drawn through the renderer into the layer
// and taken back out of the library's queue, so the GUI's own pass does not
// draw it a second time. A window that is not effectively visible draws
// nothing; a null window or layer does nothing. The renderer's layer and
// queueing are as they were afterwards.
void DrawGuiWindowIntoLayer(CEGUI::Window* window, GraphicsLayer* layer);
