/*
 * Collects images, animation frames, other draw lists, filled rectangles and lines in the layer's
 * own draw list, then copies them to a target list on Flush. The shorter overloads fill in an
 * identity transform and white and end in the fullest one. Drawing calls use layer coordinates;
 * the layer's position is added only in Flush, so moving the layer before then moves everything
 * already drawn.
 */
#include "engine/graphics/GraphicsLayer.h"

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Transform.h"

namespace {

// OR-ed into a colour, it replaces any alpha given: 0x80FF0000 becomes 0xFFFF0000.
constexpr uint32_t kOpaque = 0xFF000000;

}  // namespace

GraphicsLayer::GraphicsLayer(const QFString& name) : GraphicsLayer(name, Point2DF(1024, 768), 0, true, true) {}

// A null pointer becomes an empty name here, before a QFString is made from it.
GraphicsLayer::GraphicsLayer(const char* name) : GraphicsLayer(name && *name ? QFString(name) : QFString()) {}

GraphicsLayer::GraphicsLayer(const QFString& name, const Point2DF& size, int layerPriority, bool isVisible,
                             bool isAutoClear)
    : NamedObj(name), graphics(size), priority(layerPriority), visible(isVisible), autoClear(isAutoClear)
{
}

void GraphicsLayer::DrawImage(const Image* image, const Point2DF& at, int anchor, int mirror,
                              const Transform& transform, const Color& color)
{
    if (image)
        image->Draw(at, anchor, mirror, transform, color, &graphics);
}

void GraphicsLayer::DrawImage(const Image* image, const Point2DF& at, int anchor, int mirror,
                              const Transform& transform)
{
    DrawImage(image, at, anchor, mirror, transform, Color());
}

void GraphicsLayer::DrawImage(const Image* image, const Point2DF& at, int anchor, int mirror)
{
    DrawImage(image, at, anchor, mirror, Transform(), Color());
}

void GraphicsLayer::DrawAnimPlayer(const AnimPlayer* player, const Point2DF& at, int anchor,
                                   const Transform& transform, const Color& color)
{
    if (!player)
        return;
    // The scratch list is shared by all calls, so without this the frame of the player drawn
    // before would appear again. A player with nothing to draw leaves it empty, and DrawGraphics
    // then adds nothing.
    scratch.Clear();
    player->DrawFrame(&scratch);
    DrawGraphics(&scratch, at, anchor, transform, color);
}

void GraphicsLayer::DrawAnimPlayer(const AnimPlayer* player, const Point2DF& at, int anchor,
                                   const Transform& transform)
{
    DrawAnimPlayer(player, at, anchor, transform, Color());
}

void GraphicsLayer::DrawAnimPlayer(const AnimPlayer* player, const Point2DF& at, int anchor)
{
    DrawAnimPlayer(player, at, anchor, Transform(), Color());
}

void GraphicsLayer::DrawGraphics(const Graphics* list, const Point2DF& at, int anchor, const Transform& transform,
                                 const Color& color)
{
    if (!list)
        return;
    // The anchor acts on the block's own coordinates, before the transform.
    Transform placement(AncherPointOffset(list->GetSize(), anchor));
    // The order matters: with CENTER, a 64 by 32 block is first moved by (-32, -16) and then
    // transformed, so its middle stays on the drawing position under scaling or rotation.
    // Multiplying the other way round would leave the anchor shift unscaled.
    placement.Multiply(transform);
    for (size_t i = 0; i < list->GetItemCount(); ++i)
        graphics.AddItem(list->GetItem(i), at, placement, color);
}

void GraphicsLayer::DrawGraphics(const Graphics* list, const Point2DF& at, int anchor, const Transform& transform)
{
    DrawGraphics(list, at, anchor, transform, Color());
}

void GraphicsLayer::DrawGraphics(const Graphics* list, const Point2DF& at, int anchor)
{
    DrawGraphics(list, at, anchor, Transform(), Color());
}

void GraphicsLayer::FillRect(const Rect2D& rect, uint32_t argb, const Transform& transform, const Color& colors)
{
    // Transparency can come only from the corner colours: an alpha of 0x80 there gives (255 * 128)
    // >> 8 = 127.
    const uint32_t opaque = argb | kOpaque;
    // With no offset to add, the transform acts about the layer's origin, not the rectangle's
    // corner: scaling by 2 takes a side at x = 10 to x = 20.
    graphics.AddItem(DrawItem(rect, opaque, opaque, opaque, opaque), Point2DF(), transform, colors);
}

void GraphicsLayer::FillRect(const Rect2D& rect, uint32_t argb, const Transform& transform)
{
    FillRect(rect, argb, transform, Color());
}

void GraphicsLayer::FillRect(const Rect2D& rect, uint32_t argb) { FillRect(rect, argb, Transform(), Color()); }

void GraphicsLayer::DrawLine(const Point2DF& from, const Point2DF& to, uint32_t argb)
{
    const uint32_t opaque = argb | kOpaque;
    graphics.AddItem(DrawItem(from, opaque, to, opaque), Point2DF(), Transform(), Color());
}

void GraphicsLayer::DrawRect(const Rect2D& rect, uint32_t argb)
{
    // Each line starts at the corner where the one before ended, which closes the outline.
    DrawLine(rect.GetLeftTop(), rect.GetRightTop(), argb);
    DrawLine(rect.GetRightTop(), rect.GetRightBottom(), argb);
    DrawLine(rect.GetRightBottom(), rect.GetLeftBottom(), argb);
    DrawLine(rect.GetLeftBottom(), rect.GetLeftTop(), argb);
}

void GraphicsLayer::Flush(Graphics* target)
{
    // Returning here also skips the clearing below, so a hidden layer keeps its items, and later
    // drawing is added behind them.
    if (!visible || !target)
        return;
    // The overload without a colour leaves the colours as they are, where a multiply by white
    // would darken them once more. An item vertex at (10, 20) in a layer at (100, 50) lands at
    // (110, 70).
    for (size_t i = 0; i < graphics.GetItemCount(); ++i)
        target->AddItem(graphics.GetItem(i), position);
    // Without automatic clearing the same items are handed over again by the next Flush.
    if (autoClear)
        graphics.Clear();
}
