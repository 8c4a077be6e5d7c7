#pragma once

// The GUI bridge on a recording device: a frame list whose device textures
// are made on, a layer the renderer draws into, and helpers that send quads
// the way the library does and read them back as the device drew them.

#include <gtest/gtest.h>

#include <CEGUI/GeometryBuffer.h>
#include <CEGUI/Rect.h>
#include <CEGUI/Vertex.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/CeGuiRender.h"
#include "platform/d3d9/RecordingDevice.h"

namespace guitest {

// A rectangle as the library sends it: six vertices, triangles (TL, BL, BR)
// and (BR, TR, TL). Colours 0xAARRGGBB in the order TL, TR, BR, BL.
inline void AppendQuad(CEGUI::GeometryBuffer& buffer, const CEGUI::Rectf& dest, const CEGUI::Rectf& uv,
                       const std::array<uint32_t, 4>& colours = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF})
{
    auto vertex = [](float x, float y, float u, float v, uint32_t argb) {
        CEGUI::Vertex out;
        out.position = CEGUI::Vector3f(x, y, 0);
        out.tex_coords = CEGUI::Vector2f(u, v);
        out.colour_val = CEGUI::Colour(argb);
        return out;
    };
    const CEGUI::Vertex tl = vertex(dest.left(), dest.top(), uv.left(), uv.top(), colours[0]);
    const CEGUI::Vertex tr = vertex(dest.right(), dest.top(), uv.right(), uv.top(), colours[1]);
    const CEGUI::Vertex br = vertex(dest.right(), dest.bottom(), uv.right(), uv.bottom(), colours[2]);
    const CEGUI::Vertex bl = vertex(dest.left(), dest.bottom(), uv.left(), uv.bottom(), colours[3]);
    const CEGUI::Vertex run[6] = {tl, bl, br, br, tr, tl};
    buffer.appendGeometry(run, 6);
}

// The four corners of one drawn quad (six vertices from `first`), ordered
// top-left, top-right, bottom-right, bottom-left by position.
inline std::array<platform::d3d9::BufferVertex, 4> Corners(const platform::d3d9::RecordedDraw& draw, size_t first = 0)
{
    float left = draw.vertices[first].x, top = draw.vertices[first].y;
    for (size_t i = first; i < first + 6; ++i)
    {
        left = std::min(left, draw.vertices[i].x);
        top = std::min(top, draw.vertices[i].y);
    }
    std::array<platform::d3d9::BufferVertex, 4> corners{};
    for (size_t i = first; i < first + 6; ++i)
    {
        const auto& v = draw.vertices[i];
        const bool atLeft = v.x == left, atTop = v.y == top;
        corners[atTop ? (atLeft ? 0 : 1) : (atLeft ? 3 : 2)] = v;
    }
    return corners;
}

// The renderer drawing into a scratch layer; the layer is drawn as a frame
// on a recording device, on which the textures are made too.
class GuiFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.SetSleep([](int) {});
        frame.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        renderer.SetGraphicsLayer(&layer);
    }

    void TearDown() override
    {
        renderer.destroyAllGeometryBuffers();
        renderer.destroyAllTextures();
        renderer.clearRenderList();
        renderer.setQueueingEnabled(false);
        renderer.SetGraphicsLayer(nullptr);
        frame.Release();
    }

    // The layer drawn as one frame: what the device drew.
    std::vector<platform::d3d9::RecordedDraw> DrawFrame()
    {
        recording.Log().ClearLog();
        EXPECT_TRUE(frame.StartFrame());
        layer.Flush(&frame);
        frame.FinishFrame();
        return recording.Log().Draws();
    }

    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    GraphicsLayer layer{"GuiTest"};
    CEGUI::CeGuiRender& renderer = CEGUI::CeGuiRender::GI();
};

}  // namespace guitest
