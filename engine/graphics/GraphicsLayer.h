#pragma once

#include <cstdint>

#include "engine/core/NamedObj.h"
#include "engine/core/Point2D.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Graphics.h"

class AnimPlayer;
class Image;
class Transform;

// A named layer that code draws into during the frame: primitives in canvas
// coordinates, collected in the layer's own list and copied into the frame
// list by the layer manager, lowest priority first. Nothing here draws at
// once. The visible and auto-clear flags are fixed at creation.
//
// Layers made with a name alone also serve as unregistered scratch space.
class GraphicsLayer : public NamedObj
{
public:
    // 1024 x 768, priority 0, visible, auto-clear.
    explicit GraphicsLayer(const QFString& name);
    // The same; an empty name (a scratch layer of a frame) costs no text.
    explicit GraphicsLayer(const char* name);
    GraphicsLayer(const QFString& name, const Point2DF& size, int priority, bool visible, bool autoClear);

    // The image draws itself into the layer's list. Without a colour: white;
    // without a transform: the identity.
    void DrawImage(const Image* image, const Point2DF& position, int anchor, int mirror, const Transform& transform,
                   const Color& color);
    void DrawImage(const Image* image, const Point2DF& position, int anchor, int mirror, const Transform& transform);
    void DrawImage(const Image* image, const Point2DF& position, int anchor, int mirror);

    // The player's current frame, placed like DrawGraphics as a block of the
    // animation's size.
    void DrawAnimPlayer(const AnimPlayer* player, const Point2DF& position, int anchor, const Transform& transform,
                        const Color& color);
    void DrawAnimPlayer(const AnimPlayer* player, const Point2DF& position, int anchor, const Transform& transform);
    void DrawAnimPlayer(const AnimPlayer* player, const Point2DF& position, int anchor);

    // Copies of every item of list, placed as one block of the list's size:
    // each vertex p becomes (p + AncherPointOffset(size, anchor)) transformed,
    // plus position; colours are multiplied by color.
    void DrawGraphics(const Graphics* list, const Point2DF& position, int anchor, const Transform& transform,
                      const Color& color);
    void DrawGraphics(const Graphics* list, const Point2DF& position, int anchor, const Transform& transform);
    void DrawGraphics(const Graphics* list, const Point2DF& position, int anchor);

    // An untextured quad over rect, opaque in argb's colour, through the
    // transform and the corner colours.
    void FillRect(const Rect2D& rect, uint32_t argb, const Transform& transform, const Color& colors);
    void FillRect(const Rect2D& rect, uint32_t argb, const Transform& transform);
    void FillRect(const Rect2D& rect, uint32_t argb);
    // Opaque lines in argb's colour.
    void DrawLine(const Point2DF& from, const Point2DF& to, uint32_t argb);
    void DrawRect(const Rect2D& rect, uint32_t argb);

    void SetPosition(const Point2DF& newPosition) { position = newPosition; }
    const Point2DF& GetPosition() const { return position; }
    const Point2DF& GetSize() const { return graphics.GetSize(); }
    Graphics* GetGraphics() { return &graphics; }
    int GetPriority() const { return priority; }
    bool IsVisible() const { return visible; }
    bool IsAutoClear() const { return autoClear; }

    void Clear() { graphics.Clear(); }
    // Adds the items, moved by the position, to target; then empties the
    // list when auto-clear. An invisible layer is neither drawn nor emptied.
    void Flush(Graphics* target);

private:
    Graphics graphics;
    Graphics scratch;  // the frame of DrawAnimPlayer
    Point2DF position;
    int priority = 0;
    bool visible = true;
    bool autoClear = true;
};
