/*
 * Appends copies of primitives and changes only the copy, so the caller's item can be reused;
 * StartFrame empties the list even when BeginFrame then refuses the frame.
 */
#include "engine/graphics/Graphics.h"

#include "engine/graphics/Transform.h"

void Graphics::AddItem(const DrawItem& item, const Point2DF& offset, const Transform& transform, const Color& color)
{
    items.push_back(item);
    DrawItem& copy = items.back();
    copy.ApplyColor(color);
    copy.Transform(transform);
    copy.Translate(offset);
}

void Graphics::AddItem(const DrawItem& item, const Point2DF& offset)
{
    items.push_back(item);
    items.back().Translate(offset);
}

bool Graphics::StartFrame()
{
    Clear();
    return BeginFrame();
}
