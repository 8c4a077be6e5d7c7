/*
 * Draws quads through CEGUI geometry buffers and checks what reaches the device. A test appends a
 * quad to a buffer, draws it into the layer or the renderer's queue, and then has DrawFrame return
 * the recorded draw calls. Corners reduces such a call to four corners in the order top left, top
 * right, bottom right, bottom left, and every expectation on an index relies on that order.
 * Position, texture coordinates, colours, clipping, translation and queueing are each checked this
 * way.
 */
#include <gtest/gtest.h>

#include <CEGUI/ColourRect.h>
#include <CEGUI/GeometryBuffer.h>

#include <string>

#include "engine/graphics/Texture.h"
#include "engine/gui/CeGuiTexture.h"
#include "tests/engine/gui/GuiTestSupport.h"

using guitest::AppendQuad;
using guitest::Corners;

namespace {

// As large as the canvas, so a buffer cuts nothing until a test narrows its region.
const CEGUI::Rectf kDisplay(0, 0, 1024, 768);

class GuiRenderer : public guitest::GuiFrame
{
protected:
    // Names come from a counter because the renderer refuses a second texture under a taken name,
    // and the loops below make several. The cast gives access to GetEngineTexture, which the
    // library's own type lacks.
    CEGUI::CeGuiTexture& MakeTexture(float width, float height)
    {
        return static_cast<CEGUI::CeGuiTexture&>(
            renderer.createTexture(std::to_string(++made), CEGUI::Sizef(width, height)));
    }

    // The renderer owns the buffer. Tests that loop hand it back with destroyGeometryBuffer after
    // each case.
    CEGUI::GeometryBuffer& Buffer(CEGUI::Texture* texture)
    {
        CEGUI::GeometryBuffer& buffer = renderer.createGeometryBuffer();
        buffer.setClippingRegion(kDisplay);
        buffer.setActiveTexture(texture);
        return buffer;
    }

    int made = 0;
};

TEST_F(GuiRenderer, ATextureRectangleIsStretchedOverTheDestination)
{
    // The library's coordinates run from 0 to 1 over the requested size, the engine's over the
    // enlarged one. A 200 x 100 texture lies in 256 x 128, so u 0.25 is pixel 50 and becomes 50 /
    // 256, and v 1 is pixel 100 and becomes 100 / 128.
    const struct
    {
        float width, height;
        CEGUI::Rectf uv;
        Rect2D engineUv;  // against the power-of-two texture
    } cases[] = {
        {256, 128, CEGUI::Rectf(0, 0, 1, 1), Rect2D(0, 0, 1, 1)},
        {200, 100, CEGUI::Rectf(0, 0, 1, 1), Rect2D(0, 0, 200 / 256.f, 100 / 128.f)},
        {200, 100, CEGUI::Rectf(0.25f, 0.5f, 0.75f, 1), Rect2D(50 / 256.f, 50 / 128.f, 150 / 256.f, 100 / 128.f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " uv " << c.uv.left() << "," << c.uv.top());
        CEGUI::CeGuiTexture& texture = MakeTexture(c.width, c.height);
        CEGUI::GeometryBuffer& buffer = Buffer(&texture);
        AppendQuad(buffer, CEGUI::Rectf(10, 20, 522, 84), c.uv);
        buffer.draw();

        auto draws = DrawFrame();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].texture, texture.GetEngineTexture()->GetD3DTexture());
        // Two triangles without shared vertices.
        ASSERT_EQ(draws[0].vertices.size(), 6u);
        auto corners = Corners(draws[0]);
        EXPECT_EQ(corners[0].x, 10);
        EXPECT_EQ(corners[0].y, 20);
        EXPECT_EQ(corners[2].x, 522);
        EXPECT_EQ(corners[2].y, 84);
        EXPECT_FLOAT_EQ(corners[0].u, c.engineUv.x_s);
        EXPECT_FLOAT_EQ(corners[0].v, c.engineUv.y_s);
        EXPECT_FLOAT_EQ(corners[2].u, c.engineUv.x_e);
        EXPECT_FLOAT_EQ(corners[2].v, c.engineUv.y_e);
        // These two fix the order of the remaining corners: 1 is on the right edge, 3 on the
        // bottom edge.
        EXPECT_FLOAT_EQ(corners[1].u, c.engineUv.x_e);
        EXPECT_FLOAT_EQ(corners[3].v, c.engineUv.y_e);
        renderer.destroyGeometryBuffer(buffer);
    }
}

TEST_F(GuiRenderer, EachCornerKeepsItsColour)
{
    CEGUI::GeometryBuffer& buffer = Buffer(&MakeTexture(8, 8));
    // Four different colours, so that a swapped pair of corners shows. The last one also has an
    // alpha of its own.
    AppendQuad(buffer, CEGUI::Rectf(0, 0, 40, 20), CEGUI::Rectf(0, 0, 1, 1),
               {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF});
    buffer.draw();
    auto draws = DrawFrame();
    ASSERT_EQ(draws.size(), 1u);
    auto corners = Corners(draws[0]);
    EXPECT_EQ(corners[0].diffuse, 0xFFFF0000);
    EXPECT_EQ(corners[1].diffuse, 0xFF00FF00);
    EXPECT_EQ(corners[2].diffuse, 0xFF0000FF);
    EXPECT_EQ(corners[3].diffuse, 0x80FFFFFF);
}

TEST_F(GuiRenderer, ColoursReachTheDeviceAsTheLibraryGaveThem)
{
    // Straight into the layer, or queued and then copied into it: no colour
    // product on the way, so white stays white.
    const uint32_t colours[] = {0xFFFFFFFF, 0x80FFFFFF, 0xFF010203, 0x00000000, 0xFEFDFCFB};
    for (bool queued : {false, true})
    {
        for (uint32_t argb : colours)
        {
            SCOPED_TRACE(testing::Message() << (queued ? "queued " : "direct ") << std::hex << argb);
            CEGUI::GeometryBuffer& buffer = Buffer(&MakeTexture(8, 8));
            AppendQuad(buffer, CEGUI::Rectf(0, 0, 40, 20), CEGUI::Rectf(0, 0, 1, 1), {argb, argb, argb, argb});
            // Both ways run the same calls. With queueing off, draw has already filled the layer
            // and the queue has nothing to add; with it on, only doRender brings the quad there.
            renderer.setQueueingEnabled(queued);
            buffer.draw();
            renderer.doRender();
            // Emptied and switched off again, so that the next colour starts from the same state.
            renderer.clearRenderList();
            renderer.setQueueingEnabled(false);
            auto draws = DrawFrame();
            // This holds for 0x00000000 too: a fully transparent quad is still drawn.
            ASSERT_EQ(draws.size(), 1u);
            for (const auto& corner : Corners(draws[0]))
                EXPECT_EQ(corner.diffuse, argb);
            renderer.destroyGeometryBuffer(buffer);
        }
    }
}

TEST_F(GuiRenderer, ClippingCutsTheQuadWithItsUvAndColours)
{
    // Red, green, blue and white corners over a 128 x 128 texture.
    const std::array<uint32_t, 4> colours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // Colours at a cut are interpolated between the corners. In the top right quarter the new top
    // left corner lies halfway from red to green, giving 0x80 of each, and the new bottom left one
    // is the quad's centre, the mean of all four. In the bottom strip the left cut lies three
    // quarters of the way from red to white: green and blue become 0.75 * 255, which is 0xBF.
    const struct
    {
        const char* name;
        CEGUI::Rectf clip;
        bool clipping;
        Rect2D rect, uv;
        std::array<uint32_t, 4> colours;
    } cases[] = {
        {"inside", CEGUI::Rectf(0, 0, 1024, 768), true, Rect2D(0, 0, 100, 100), Rect2D(0, 0, 1, 1), colours},
        {"top right quarter", CEGUI::Rectf(50, -10, 200, 50), true, Rect2D(50, 0, 100, 50), Rect2D(0.5f, 0, 1, 0.5f),
         {0xFF808000, 0xFF00FF00, 0xFF008080, 0xFF808080}},
        {"bottom strip", CEGUI::Rectf(0, 75, 100, 100), true, Rect2D(0, 75, 100, 100), Rect2D(0, 0.75f, 1, 1),
         {0xFFFFBFBF, 0xFF0040BF, 0xFF0000FF, 0xFFFFFFFF}},
        {"clipping off", CEGUI::Rectf(50, 50, 60, 60), false, Rect2D(0, 0, 100, 100), Rect2D(0, 0, 1, 1), colours},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEGUI::GeometryBuffer& buffer = Buffer(&MakeTexture(128, 128));
        buffer.setClippingRegion(c.clip);
        // With clipping off the small region of the last case is ignored and the whole quad comes
        // out.
        buffer.setClippingActive(c.clipping);
        AppendQuad(buffer, CEGUI::Rectf(0, 0, 100, 100), CEGUI::Rectf(0, 0, 1, 1), colours);
        buffer.draw();
        auto draws = DrawFrame();
        ASSERT_EQ(draws.size(), 1u);
        auto corners = Corners(draws[0]);
        EXPECT_EQ(Rect2D(corners[0].x, corners[0].y, corners[2].x, corners[2].y).GetLeftTop(), c.rect.GetLeftTop());
        EXPECT_EQ(Point2DF(corners[2].x, corners[2].y), c.rect.GetRightBottom());
        EXPECT_FLOAT_EQ(corners[0].u, c.uv.x_s);
        EXPECT_FLOAT_EQ(corners[0].v, c.uv.y_s);
        EXPECT_FLOAT_EQ(corners[2].u, c.uv.x_e);
        EXPECT_FLOAT_EQ(corners[2].v, c.uv.y_e);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(corners[i].diffuse, c.colours[i]) << "corner " << i;
        renderer.destroyGeometryBuffer(buffer);
    }
}

TEST_F(GuiRenderer, AQuadOutsideTheClipRegionIsNotDrawn)
{
    CEGUI::GeometryBuffer& buffer = Buffer(&MakeTexture(8, 8));
    // The quad ends at x 200, where the region begins, and lies wholly above it.
    buffer.setClippingRegion(CEGUI::Rectf(200, 200, 300, 300));
    AppendQuad(buffer, CEGUI::Rectf(0, 0, 200, 100), CEGUI::Rectf(0, 0, 1, 1));
    buffer.draw();
    // Asked of the layer itself: the quad is dropped by draw, before any frame is made.
    EXPECT_TRUE(layer.GetGraphics()->IsEmpty());
}

TEST_F(GuiRenderer, TranslationAndClipRegionApplyWhenDrawn)
{
    CEGUI::GeometryBuffer& buffer = Buffer(&MakeTexture(8, 8));
    AppendQuad(buffer, CEGUI::Rectf(0, 0, 10, 10), CEGUI::Rectf(0, 0, 1, 1));
    buffer.draw();
    auto first = DrawFrame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(Corners(first[0])[0].x, 0);

    // The same geometry, moved and then cut in display pixels.
    buffer.setTranslation(CEGUI::Vector3f(30, 40, 0));
    buffer.setClippingRegion(CEGUI::Rectf(0, 0, 35, 768));
    // Nothing is appended again. The buffer keeps its vertices after a draw, and the translation
    // and region are applied to them at each draw.
    buffer.draw();
    auto moved = DrawFrame();
    ASSERT_EQ(moved.size(), 1u);
    auto corners = Corners(moved[0]);
    EXPECT_EQ(corners[0].x, 30);
    EXPECT_EQ(corners[0].y, 40);
    EXPECT_EQ(corners[2].x, 35);
    EXPECT_EQ(corners[2].y, 50);
    // The moved quad spans x 30 to 40 and is cut at 35, so 5 of its 10 pixels remain. The texture
    // is 8 wide, already a power of two, so no further scaling enters.
    EXPECT_FLOAT_EQ(corners[2].u, 0.5f);
}

TEST_F(GuiRenderer, QueuedQuadsReachTheLayerOnlyWhenTheQueueIsDrawn)
{
    CEGUI::GeometryBuffer& buffer = Buffer(&MakeTexture(8, 8));
    AppendQuad(buffer, CEGUI::Rectf(5, 5, 15, 15), CEGUI::Rectf(0, 0, 1, 1), {0xFF102030, 0xFF102030, 0xFF102030,
                                                                               0xFF102030});

    renderer.setQueueingEnabled(true);
    buffer.draw();
    EXPECT_TRUE(layer.GetGraphics()->IsEmpty());
    // The quad waits in the queue and the layer has not seen it.
    EXPECT_EQ(renderer.GetQueue().GetItemCount(), 1u);
    renderer.doRender();
    renderer.clearRenderList();
    EXPECT_TRUE(renderer.GetQueue().IsEmpty());
    auto draws = DrawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(Corners(draws[0])[0].x, 5);
    EXPECT_EQ(Corners(draws[0])[0].diffuse, 0xFF102030u);

    // The library's own rendering queues and draws at its end.
    renderer.beginRendering();
    // beginRendering switches queueing on by itself, without setQueueingEnabled.
    EXPECT_TRUE(renderer.isQueueingEnabled());
    buffer.draw();
    // Still empty because DrawFrame above used up what the layer held.
    EXPECT_TRUE(layer.GetGraphics()->IsEmpty());
    // endRendering does three things in one call: it draws the queue into the layer, empties it
    // and switches queueing off.
    renderer.endRendering();
    EXPECT_FALSE(renderer.isQueueingEnabled());
    EXPECT_TRUE(renderer.GetQueue().IsEmpty());
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 1u);

    // Outside it, straight into the layer.
    layer.Clear();
    // The layer was cleared first, as the item from endRendering would otherwise be counted along
    // with this one.
    buffer.draw();
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 1u);
}

}  // namespace
