#pragma once

#include <vector>

#include "engine/core/Point2D.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/RecycledBuffers.h"

class Transform;

// A draw list: primitives in canvas coordinates, in the order they are drawn,
// and the size of its content. Layers, images and the GUI fill such lists;
// the frame's list (MainGraphics) turns one into a picture.
// There is no virtual destructor: lists are never deleted through the base.
class Graphics
{
public:
    Graphics() = default;
    explicit Graphics(const Point2DF& listSize) : size(listSize) {}

    // Begins a frame; false when it may not be drawn.
    virtual bool BeginFrame() { return true; }
    virtual void EndFrame() {}

    const Point2DF& GetSize() const { return size; }
    void SetSize(const Point2DF& newSize) { size = newSize; }

    void Clear() { items.clear(); }
    // Appends a copy coloured, then transformed, then moved by offset.
    void AddItem(const DrawItem& item, const Point2DF& offset, const Transform& transform, const Color& color);
    // Appends a copy moved by offset, colours untouched (multiplying by white
    // would not be neutral: 255 * 255 >> 8 = 254).
    void AddItem(const DrawItem& item, const Point2DF& offset);

    size_t GetItemCount() const { return items.size(); }
    const DrawItem& GetItem(size_t index) const { return items[index]; }
    bool IsEmpty() const { return items.empty(); }

    // Clear, then BeginFrame.
    bool StartFrame();
    void FinishFrame() { EndFrame(); }

protected:
    // Lists made and dropped within a frame reuse their storage.
    std::vector<DrawItem, RecyclingAllocator<DrawItem>> items;
    Point2DF size;
};
