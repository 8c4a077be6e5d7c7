/*
 * Follows draw items from a layer's own list to the frame that the layer manager draws. Tests draw
 * into a GraphicsLayer and then either inspect its list, flush it into another one, or let the
 * manager's Draw pass the layers on to the Graphics given to SetGraphics. Probe classes record
 * what reaches them, and a recording device takes the place of a real one where device loss
 * matters. The manager is a single shared instance, so its tests use a fixture that discards it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/QFString.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/Transform.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/engine/graphics/RecordingAnimation.h"
#include "tests/support/TestSupport.h"

namespace {

// For an upright quad, vertex 0 is the top left corner and vertex 2 the opposite one; a line has
// its ends at 0 and 1.
Point2DF At(const DrawItem& item, int i) { return Point2DF(item.vertices[i].x, item.vertices[i].y); }

// A frame list without a device: begins as told and keeps what every
// finished frame held.
class ProbeFrame : public Graphics
{
public:
    bool BeginFrame() override { return drawable; }
    // Stores a copy, so later frames cannot change an earlier record. A frame without items is
    // stored too, which the cases expecting 0 items rely on.
    void EndFrame() override { frames.emplace_back(items.begin(), items.end()); }

    // The x of the first vertex of every item of frame i: the tests' layers
    // mark their items with it.
    std::vector<float> Marks(size_t i) const
    {
        std::vector<float> marks;
        // at() throws for a frame that was never finished, so the test fails instead of reading
        // past the end.
        for (const DrawItem& item : frames.at(i))
            marks.push_back(item.vertices[0].x);
        return marks;
    }

    bool drawable = true;
    std::vector<std::vector<DrawItem>> frames;
};

// A one-frame animation whose frame is a 16 x 8 quad at its origin.
class QuadAnimation : public RecordingAnimation
{
public:
    QuadAnimation() : RecordingAnimation({1.0}) {}
    void DrawFrame(int, Graphics* list) const override
    {
        // The list takes the animation's size, which the layer needs to place the frame by its
        // anchor.
        list->SetSize(GetDimention());
        list->AddItem(DrawItem(Rect2D(0, 0, 16, 8), 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080), Point2DF(),
                      Transform(), Color());
    }
};

// Remembers how it was asked to draw and adds one quad at the position.
class ProbeImage : public Image
{
public:
    Point2DF GetSize() const override { return Point2DF(4, 4); }
    void Draw(const Point2DF& position, int anchor, int mirror, const Transform& transform, Color color,
              Graphics* list) const override
    {
        calls.push_back({position, anchor, mirror, transform.matrix, color[0], list});
        list->AddItem(DrawItem(Rect2D(position, position + GetSize()), 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF),
                      Point2DF(), Transform(), Color());
    }
    using Image::Draw;

    struct Call
    {
        Point2DF position;
        int anchor;
        int mirror;
        Matrix2x2 matrix;
        // Only the tint of the first corner is kept, enough to tell a half transparent colour from
        // the default.
        uint32_t corner0;
        Graphics* list;
    };
    // Mutable because Draw is const but has to record its call.
    mutable std::vector<Call> calls;
};

// A fresh layer manager for every test.
class GraphicsLayerManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetManager(); }
    void TearDown() override { ResetManager(); }

    static void ResetManager()
    {
        // GI() makes the manager on demand, so asking it without this check would create one just
        // to delete it.
        if (!GraphicsLayerManager::HasInstance())
            return;
        // The delete comes first: after the reset GI() no longer leads to the old object.
        delete &GraphicsLayerManager::GI();
        GraphicsLayerManager::ResetInstance();
    }
    static GraphicsLayerManager& Manager() { return GraphicsLayerManager::GI(); }

    // A registered canvas-sized layer with one line marked at x = mark.
    static GraphicsLayer* Layer(const char* name, int priority, float mark, bool visible = true,
                                bool autoClear = true)
    {
        // Null when the name is taken. The helper then draws nothing, and a layer that already
        // exists gets no new mark.
        GraphicsLayer* layer = Manager().CreateLayer(name, priority, Point2DF(1024, 768), visible, autoClear);
        if (layer)
            layer->DrawLine(Point2DF(mark, 0), Point2DF(mark, 1), 0xFFFFFF);
        return layer;
    }
};

TEST_F(GraphicsLayerManagerTest, LayersAreDrawnLowestPriorityFirstWhateverTheirCreationOrder)
{
    ProbeFrame frame;
    Manager().SetGraphics(&frame);
    Layer("Interface", 10, 10);
    Layer("GuiThird", 9, 9);
    Layer("Game", 0, 0);
    Layer("GuiFirst", 5, 5.3f);
    Layer("b", 5, 5.2f);  // equal priorities: all drawn, in name order
    Layer("A", 5, 5.1f);
    Layer("MiniMap", 1, 1);
    Manager().Draw();
    ASSERT_EQ(frame.frames.size(), 1u);
    // The three layers of priority 5 come out as A, b, GuiFirst, so names are ordered without
    // regard to case; by character code GuiFirst would come before b.
    EXPECT_EQ(frame.Marks(0), (std::vector<float>{0, 1, 5.1f, 5.2f, 5.3f, 9, 10}));

    // The order is rebuilt every frame: a layer made later takes its place.
    Layer("Background", -1, -1);
    // The first Draw emptied Interface, so it needs a new line to show up. The other older layers
    // stay empty and leave no mark in the second frame.
    Manager().GetLayer("Interface")->DrawLine(Point2DF(10, 0), Point2DF(10, 1), 0);
    Manager().Draw();
    EXPECT_EQ(frame.Marks(1), (std::vector<float>{-1, 10}));
}

TEST_F(GraphicsLayerManagerTest, TheFlagsDecideWhatIsDrawnAndWhatIsKept)
{
    // The layer is filled once and drawn twice. Auto-clear empties a layer only when it is drawn,
    // so the hidden one still holds its item after the first frame; without auto-clear the same
    // item is drawn again in the second.
    const struct
    {
        const char* name;
        bool visible;
        bool autoClear;
        size_t drawnFirst, keptItems, drawnSecond;
    } cases[] = {
        {"visible, auto-clear", true, true, 1, 0, 0},
        {"visible, kept", true, false, 1, 1, 1},
        {"invisible, auto-clear", false, true, 0, 1, 0},
        {"invisible, kept", false, false, 0, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Frees the name "Layer" as well: with the old manager CreateLayer would return null, and
        // the layer is used below without a check.
        ResetManager();
        ProbeFrame frame;
        Manager().SetGraphics(&frame);
        GraphicsLayer* layer = Layer("Layer", 0, 7, c.visible, c.autoClear);
        Manager().Draw();
        EXPECT_EQ(frame.frames.at(0).size(), c.drawnFirst);
        EXPECT_EQ(layer->GetGraphics()->GetItemCount(), c.keptItems);
        Manager().Draw();
        EXPECT_EQ(frame.frames.at(1).size(), c.drawnSecond);
    }
}

TEST_F(GraphicsLayerManagerTest, AFrameThatCannotBeDrawnEmptiesEveryLayer)
{
    // Must stand before InitDevice, so that the graphics gets the recording device.
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics graphics;
    // Replaces the wait with one that returns at once.
    graphics.SetSleep([](int) {});
    graphics.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
    Manager().SetGraphics(&graphics);
    auto& device = *recording.Log().Device();

    auto drawAll = [] {
        // In the second round these four layers already exist, so the helper draws nothing and
        // only the loop below fills them.
        Layer("Interface", 10, 10);
        Layer("Game", 0, 0);
        Layer("Kept", 1, 1, true, false);
        Layer("Hidden", 2, 2, false, false);
        for (const char* name : {"Interface", "Game", "Kept", "Hidden"})
            Manager().GetLayer(name)->DrawLine(Point2DF(0, 0), Point2DF(1, 1), 0);
    };
    for (auto state : {platform::d3d9::DeviceState::Lost, platform::d3d9::DeviceState::NotReset})
    {
        drawAll();
        device.SetDeviceState(state);
        // A failed frame ignores the flags: even the layer without auto-clear and the hidden one
        // end up empty, unlike after a frame that was drawn.
        Manager().Draw();
        for (const char* name : {"Interface", "Game", "Kept", "Hidden"})
            EXPECT_TRUE(Manager().GetLayer(name)->GetGraphics()->IsEmpty()) << name;
    }
    EXPECT_TRUE(recording.Log().Draws().empty());

    // Drawn again: only what this frame drew, Interface above Game.
    Manager().GetLayer("Interface")->FillRect(Rect2D(10, 0, 20, 10), 0);
    // The device state is not set back by hand: the Draw that met NotReset leaves the device
    // usable for the next one.
    Manager().GetLayer("Game")->FillRect(Rect2D(0, 0, 5, 5), 0);
    Manager().Draw();
    auto draws = recording.Log().Draws();
    // Both rectangles go out in one draw call with six vertices each. Vertex 0 therefore belongs
    // to Game, at x = 0, and vertex 6 to Interface, at x = 10.
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 12u);
    EXPECT_EQ(draws[0].vertices[0].x, 0.0f);
    EXPECT_EQ(draws[0].vertices[6].x, 10.0f);
}

TEST_F(GraphicsLayerManagerTest, RegistryOfLayers)
{
    testsupport::LogCapture capture;
    GraphicsLayer* game = Manager().CreateLayer("Game", 3, Point2DF(640, 480), false, false);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetName(), "Game");
    EXPECT_EQ(game->GetPriority(), 3);
    EXPECT_EQ(game->GetSize(), Point2DF(640, 480));
    EXPECT_FALSE(game->IsVisible());
    EXPECT_FALSE(game->IsAutoClear());
    EXPECT_EQ(game->GetPosition(), Point2DF(0, 0));

    // Names are compared without regard to case. A duplicate gives null, leaves the first layer
    // registered and logs nothing.
    EXPECT_EQ(Manager().CreateLayer("game", 0, Point2DF(1, 1), true, true), nullptr);
    EXPECT_EQ(Manager().GetLayer("GAME"), game);
    EXPECT_EQ(Manager().GetLayer("Missing"), nullptr);
    EXPECT_TRUE(capture.Lines().empty());

    try
    {
        // SetGraphics has not been called on this fresh manager, so Draw throws.
        Manager().Draw();
        ADD_FAILURE() << "drawn without a frame list";
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "GraphicsLayerManager Not initialized");
    }
    try
    {
        // The fixture's manager is alive at this point, and the constructor refuses a second one.
        GraphicsLayerManager second;
        ADD_FAILURE() << "a second manager";
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Cannot create instance of ResourceGroupManager");
    }
}

TEST(GraphicsLayer, DrawGraphicsPlacesTheListAsOneBlock)
{
    Graphics block(Point2DF(100, 50));
    block.AddItem(DrawItem(Rect2D(0, 0, 100, 50), 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080), Point2DF(),
                  Transform(), Color());
    // A diagonal from corner 0 to corner 2 of the quad, so both items must land on the same points
    // if they move as one block.
    block.AddItem(DrawItem(Point2DF(0, 0), 0xFF808080, Point2DF(100, 50), 0xFF808080), Point2DF(), Transform(),
                  Color());

    Transform doubled;
    doubled.Scale(Point2DF(2, 2));
    Transform mirrored;
    mirrored.Mirror(1);
    // The anchor point of the 100 x 50 block lands on (400, 300), and the transform works about
    // it. Bottom centre is (50, 50) in the block, so corner 0 goes to (350, 250). Doubled about
    // the centre, the half size (50, 25) becomes (100, 50), giving (300, 250). Top right spans x
    // from 300 to 400, and the mirror turns that into 500 to 400.
    const struct
    {
        const char* name;
        int anchor;
        Transform transform;
        Point2DF corner0, corner2;  // of the quad
    } cases[] = {
        {"bottom centre", BOTTOM_WCENTER, Transform(), {350, 250}, {450, 300}},
        {"no anchor", ANCHER_NONE, Transform(), {400, 300}, {500, 350}},
        {"centre, doubled about the anchor", CENTER, doubled, {300, 250}, {500, 350}},
        {"top right, mirrored", TOP_RIGHT, mirrored, {500, 300}, {400, 350}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GraphicsLayer layer("Scratch");
        layer.DrawGraphics(&block, Point2DF(400, 300), c.anchor, c.transform, Color(0.5f));
        const Graphics& drawn = *layer.GetGraphics();
        ASSERT_EQ(drawn.GetItemCount(), 2u);
        EXPECT_EQ(At(drawn.GetItem(0), 0), c.corner0);
        EXPECT_EQ(At(drawn.GetItem(0), 2), c.corner2);
        EXPECT_EQ(drawn.GetItem(1).GetKind(), DrawItem::Line);
        EXPECT_EQ(At(drawn.GetItem(1), 0), c.corner0);
        // Color(0.5f) is white with alpha 0x7F: 0.5 * 255 with the fraction dropped.
        EXPECT_EQ(drawn.GetItem(0).vertices[0].color, MultiplyColors(block.GetItem(0).vertices[0].color, 0x7FFFFFFF));
    }
    EXPECT_EQ(At(block.GetItem(0), 2), Point2DF(100, 50));  // the source stays as it was
}

TEST(GraphicsLayer, AnAnimationFrameIsPlacedAsABlockOfTheAnimationsSize)
{
    QuadAnimation animation;
    AnimPlayer player;
    player.SetObject(&animation);
    GraphicsLayer layer("Scratch");
    layer.DrawAnimPlayer(&player, Point2DF(100, 100), CENTER);
    layer.DrawAnimPlayer(&player, Point2DF(0, 0), ANCHER_NONE);
    const Graphics& drawn = *layer.GetGraphics();
    ASSERT_EQ(drawn.GetItemCount(), 2u);  // each call draws one frame, not the ones before
    // Half of 16 x 8 is (8, 4), so the centred frame starts at (100 - 8, 100 - 4).
    EXPECT_EQ(At(drawn.GetItem(0), 0), Point2DF(92, 96));
    EXPECT_EQ(At(drawn.GetItem(0), 2), Point2DF(108, 104));
    EXPECT_EQ(At(drawn.GetItem(1), 0), Point2DF(0, 0));

    AnimPlayer empty;
    // A player without an animation adds nothing and does not fail.
    layer.DrawAnimPlayer(&empty, Point2DF(0, 0), CENTER);
    EXPECT_EQ(drawn.GetItemCount(), 2u);
}

TEST(GraphicsLayer, AnImageDrawsItselfIntoTheLayer)
{
    ProbeImage image;
    GraphicsLayer layer("Scratch");
    Transform turned;
    turned.Mirror(2);
    // Unlike a block, an image gets position, anchor, mirror and transform untouched and does the
    // placing itself. The mirror argument (1) differs from the one inside the transform (2), so
    // mixing them up would show.
    layer.DrawImage(&image, Point2DF(5, 6), CENTER, 1, turned, Color(0.5f));
    // Without the last two arguments the image gets the identity matrix and opaque white.
    layer.DrawImage(&image, Point2DF(7, 8), TOP_RIGHT, 2);
    ASSERT_EQ(image.calls.size(), 2u);
    EXPECT_EQ(image.calls[0].position, Point2DF(5, 6));
    EXPECT_EQ(image.calls[0].anchor, CENTER);
    EXPECT_EQ(image.calls[0].mirror, 1);
    EXPECT_EQ(image.calls[0].matrix, turned.matrix);
    EXPECT_EQ(image.calls[0].corner0, 0x7FFFFFFFu);
    EXPECT_EQ(image.calls[0].list, layer.GetGraphics());
    EXPECT_EQ(image.calls[1].matrix, Matrix2x2::Identity());
    EXPECT_EQ(image.calls[1].corner0, 0xFFFFFFFFu);
    EXPECT_EQ(layer.GetGraphics()->GetItemCount(), 2u);
}

TEST(GraphicsLayer, PrimitivesAreOpaqueAndAnOutlineIsFourLines)
{
    GraphicsLayer layer("Scratch");
    Transform moved(Point2DF(1, 2));
    // The alpha byte of the fill colour is replaced by FF, so 0x00123456 is drawn as 0xFF123456.
    // Transparency comes from the Color argument alone, here at corner 0 only.
    layer.FillRect(Rect2D(10, 20, 30, 40), 0x00123456, moved, Color(0x80FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF));
    layer.DrawRect(Rect2D(0, 0, 8, 4), 0x10ABCDEF);
    const Graphics& drawn = *layer.GetGraphics();
    ASSERT_EQ(drawn.GetItemCount(), 5u);

    const DrawItem& fill = drawn.GetItem(0);
    EXPECT_EQ(fill.texture, nullptr);
    EXPECT_EQ(At(fill, 0), Point2DF(11, 22));
    EXPECT_EQ(At(fill, 2), Point2DF(31, 42));
    EXPECT_EQ(fill.vertices[0].color, MultiplyColors(0xFF123456, 0x80FFFFFF));
    EXPECT_EQ(fill.vertices[1].color, MultiplyColors(0xFF123456, 0xFFFFFFFF));

    const Point2DF corners[] = {{0, 0}, {8, 0}, {8, 4}, {0, 4}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const DrawItem& line = drawn.GetItem(1 + i);
        EXPECT_EQ(line.GetKind(), DrawItem::Line);
        EXPECT_EQ(At(line, 0), corners[i]);
        // The remainder closes the outline: the fourth line runs from (0, 4) back to (0, 0).
        EXPECT_EQ(At(line, 1), corners[(i + 1) % 4]);
        EXPECT_EQ(line.vertices[0].color, MultiplyColors(0xFFABCDEF, 0xFFFFFFFF));
    }
}

TEST(GraphicsLayer, AFlushMovesTheItemsByThePositionAndKeepsTheirColours)
{
    GraphicsLayer layer("Scratch");
    // The position is applied at the flush, not while drawing: corner (4, 4) arrives at (14, 24),
    // and the line's end (2, 3) at (12, 23).
    layer.SetPosition(Point2DF(10, 20));
    layer.FillRect(Rect2D(0, 0, 4, 4), 0x80808080);
    layer.DrawLine(Point2DF(1, 1), Point2DF(2, 3), 0x123456);
    Graphics target;
    // Moves the items rather than copying them, so the layer's own list is empty afterwards.
    layer.Flush(&target);
    ASSERT_EQ(target.GetItemCount(), 2u);
    EXPECT_TRUE(layer.GetGraphics()->IsEmpty());
    EXPECT_EQ(At(target.GetItem(0), 2), Point2DF(14, 24));
    EXPECT_EQ(At(target.GetItem(1), 1), Point2DF(12, 23));
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(target.GetItem(i).vertices[0].color, MultiplyColors(i ? 0xFF123456 : 0xFF808080, 0xFFFFFFFF));
}

}  // namespace
