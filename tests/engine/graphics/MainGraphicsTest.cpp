/*
 * Runs MainGraphics against a recording Direct3D 9 device and checks the calls that come out, so
 * no window or graphics card is involved. Fixture tests start with a device already created and
 * its creation calls cleared from the log; they pass items through StartFrame, AddItem and
 * FinishFrame, then read draws, states and waits back from the recording. Failures and lost
 * devices are injected on the recording side before or during a frame. The MainGraphicsDevice
 * tests build their own recording instead, because they check creation and release themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/QFString.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureDevice.h"
#include "engine/graphics/Transform.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/support/TestSupport.h"

using platform::d3d9::DeviceCall;
using platform::d3d9::DeviceOp;
using platform::d3d9::DeviceState;
using platform::d3d9::RecordedDraw;

namespace {

// With a texture the quad shows the texture rectangle from (0, 0) to (1, 1); without one it is a
// flat grey with the same colour at the four corners. Either way it goes out as two triangles,
// which is why the expected primitive counts below are twice the number of quads.
DrawItem Quad(float x0, float y0, float x1, float y1, Texture* texture = nullptr)
{
    if (texture)
        return DrawItem(texture, Rect2D(0, 0, 1, 1), Rect2D(x0, y0, x1, y1), 0, Color());
    return DrawItem(Rect2D(x0, y0, x1, y1), 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080);
}

DrawItem Line(float x0, float y0, float x1, float y1)
{
    return DrawItem(Point2DF(x0, y0), 0xFF00FF00, Point2DF(x1, y1), 0xFF00FF00);
}

// A 1024 x 768 frame list on a recording device, windowed, without vsync,
// with waits recorded instead of slept.
class MainGraphicsTest : public ::testing::Test
{
protected:
    // The sleep replacement goes in before InitDevice, so waits during creation are recorded too.
    // Clearing the log last makes the counts in each test start at zero, without the calls that
    // created the device and its vertex buffer.
    void SetUp() override
    {
        graphics = std::make_unique<MainGraphics>();
        graphics->SetSleep([this](int ms) { sleeps.push_back(ms); });
        graphics->InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        Log().ClearLog();
    }
    // Textures go first, while the device they were made on still exists. The video texture
    // callback is static and may hold references to a finished test's locals, so it must be
    // cleared here or a later reset could call it.
    void TearDown() override
    {
        textures.clear();
        graphics.reset();
        MainGraphics::SetVideoTexturesReleased(nullptr);
    }

    platform::d3d9::Recording& Log() { return recording.Log(); }
    platform::d3d9::RecordingDevice& Device() { return *Log().Device(); }

    // The fixture owns the texture and the returned pointer stays good until TearDown: the vector
    // may move its unique_ptrs when it grows, but not the textures they point to.
    Texture* MakeTexture()
    {
        textures.push_back(std::make_unique<Texture>(nullptr, 8, 8, D3DFMT_A8R8G8B8));
        return textures.back().get();
    }

    // One frame of the given items; false when it was skipped.
    bool Frame(const std::vector<DrawItem>& items, const Transform& transform = Transform())
    {
        // A false return means that no frame was begun, so neither AddItem nor FinishFrame may
        // follow.
        if (!graphics->StartFrame())
            return false;
        for (const DrawItem& item : items)
            graphics->AddItem(item, Point2DF(), transform, Color());
        graphics->FinishFrame();
        return true;
    }

    // Declared first, so it is built before the graphics object and destroyed after it; the device
    // calls made during release still have a recording to go to.
    platform::d3d9::ScopedRecordingDirect3D recording;
    std::unique_ptr<MainGraphics> graphics;
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<int> sleeps;
};

// An empty item list must still clear and present, or the previous picture would stay on screen,
// but it must not touch the vertex buffer. Present has to be the last call, after the scene has
// ended.
TEST_F(MainGraphicsTest, AnEmptyFrameIsClearedAndPresentedWithoutDrawing)
{
    ASSERT_TRUE(Frame({}));
    auto clears = Log().Calls(DeviceOp::Clear);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].args[0], 0u);  // no rectangles
    EXPECT_EQ(clears[0].args[1], D3DCLEAR_TARGET);
    EXPECT_EQ(clears[0].args[2], 0xFF000055u);
    EXPECT_EQ(clears[0].z, 1.0f);
    EXPECT_EQ(Log().Count(DeviceOp::DrawPrimitive), 0u);
    EXPECT_EQ(Log().Count(DeviceOp::LockVertexBuffer), 0u);
    EXPECT_EQ(Log().Count(DeviceOp::EndScene), 1u);
    ASSERT_EQ(Log().Count(DeviceOp::Present), 1u);
    EXPECT_EQ(Log().Calls().back().op, DeviceOp::Present);
    EXPECT_EQ(Log().Calls(DeviceOp::Present)[0].result, D3D_OK);
    // A presented frame ends with one wait of 4 ms; the frames lost midway further down expect
    // none.
    EXPECT_EQ(sleeps, std::vector<int>{4});
}

// States are read back from the device after the frame rather than from the call log, so a value
// counts whether it was set or was already the default. One quad and one line are drawn, so the
// position check covers both primitive kinds.
TEST_F(MainGraphicsTest, TheFrameStatesPutCanvasPointsOnTheirPixels)
{
    ASSERT_TRUE(Frame({Quad(10, 20, 110, 70), Line(5, 700, 50, 700)}));
    const struct
    {
        D3DRENDERSTATETYPE state;
        uint32_t value;
    } renderStates[] = {
        {D3DRS_LIGHTING, 0},
        {D3DRS_ALPHABLENDENABLE, 1},
        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {D3DRS_BLENDOP, D3DBLENDOP_ADD},
        {D3DRS_ALPHATESTENABLE, 1},
        {D3DRS_ALPHAREF, 1},
        {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
        {D3DRS_CULLMODE, D3DCULL_CCW},  // the device's default stays
    };
    for (const auto& s : renderStates)
        EXPECT_EQ(Device().GetRenderState(s.state), s.value) << s.state;
    EXPECT_EQ(Device().GetSamplerState(D3DSAMP_MIPFILTER), uint32_t(D3DTEXF_POINT));
    EXPECT_EQ(Device().GetSamplerState(D3DSAMP_MAGFILTER), uint32_t(D3DTEXF_LINEAR));
    EXPECT_EQ(Device().GetSamplerState(D3DSAMP_MINFILTER), uint32_t(D3DTEXF_LINEAR));
    const struct
    {
        D3DTEXTURESTAGESTATETYPE type;
        uint32_t value;
    } stageStates[] = {
        {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
        {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    };
    for (const auto& s : stageStates)
        EXPECT_EQ(Device().GetTextureStageState(s.type), s.value) << s.type;

    // Only the world transform is set; canvas (x, y) lands on pixel (x, y).
    auto transforms = Log().Calls(DeviceOp::SetTransform);
    // View and projection keep Direct3D's identity default, so this single matrix has to carry the
    // whole mapping from canvas units, with y pointing down, to clip space, with y pointing up.
    ASSERT_EQ(transforms.size(), 1u);
    EXPECT_EQ(transforms[0].args[0], uint32_t(D3DTS_WORLD));
    auto draws = Log().Draws();
    ASSERT_EQ(draws.size(), 2u);
    for (const RecordedDraw& draw : draws)
        for (size_t i = 0; i < draw.vertices.size(); ++i)
        {
            EXPECT_NEAR(draw.screen[i].x, draw.vertices[i].x, 1e-3);
            EXPECT_NEAR(draw.screen[i].y, draw.vertices[i].y, 1e-3);
        }
    // One flag for each of the quad's two triangles. Counter-clockwise culling is left on, so a
    // mapping that turned the winding round would make quads vanish even with their corners in the
    // right place.
    EXPECT_EQ(draws[0].culled, std::vector<bool>(2, false));
}

// Items may only be merged with their direct neighbours, since later items paint over earlier
// ones. Sorting by texture would save draw calls but change the picture, so a, b, a, b must stay
// four draws.
TEST_F(MainGraphicsTest, RunsOfOneKindAndTextureGoOutAsOneDrawCall)
{
    Texture* a = MakeTexture();
    Texture* b = MakeTexture();
    struct Expected
    {
        D3DPRIMITIVETYPE type;
        uint32_t primitives;
        Texture* texture;
    };
    const struct
    {
        const char* name;
        std::vector<DrawItem> items;
        std::vector<Expected> draws;
        // Counts texture changes, not draws. The untextured case has four draws but one selection,
        // as nothing changes between them; the last case needs four, because the line switches to
        // no texture: a, none, a, b.
        size_t textureSets;
    } cases[] = {
        {"one run", {Quad(0, 0, 1, 1, a), Quad(2, 2, 3, 3, a)}, {{D3DPT_TRIANGLELIST, 4, a}}, 1},
        {"kinds interleaved, no texture",
         {Quad(0, 0, 1, 1), Quad(0, 0, 1, 1), Line(0, 0, 1, 1), Quad(0, 0, 1, 1), Line(0, 0, 1, 1),
          Line(2, 2, 3, 3)},
         {{D3DPT_TRIANGLELIST, 4, nullptr},
          {D3DPT_LINELIST, 1, nullptr},
          {D3DPT_TRIANGLELIST, 2, nullptr},
          {D3DPT_LINELIST, 2, nullptr}},
         1},
        {"textures alternating",
         {Quad(0, 0, 1, 1, a), Quad(0, 0, 1, 1, b), Quad(0, 0, 1, 1, a), Quad(0, 0, 1, 1, b)},
         {{D3DPT_TRIANGLELIST, 2, a}, {D3DPT_TRIANGLELIST, 2, b}, {D3DPT_TRIANGLELIST, 2, a},
          {D3DPT_TRIANGLELIST, 2, b}},
         4},
        {"textured quads around lines",
         {Quad(0, 0, 1, 1, a), Line(0, 0, 1, 1), Quad(0, 0, 1, 1, a), Quad(0, 0, 1, 1, b)},
         {{D3DPT_TRIANGLELIST, 2, a}, {D3DPT_LINELIST, 1, nullptr}, {D3DPT_TRIANGLELIST, 2, a},
          {D3DPT_TRIANGLELIST, 2, b}},
         4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().ClearLog();
        ASSERT_TRUE(Frame(c.items));
        auto draws = Log().Draws();
        ASSERT_EQ(draws.size(), c.draws.size());
        for (size_t i = 0; i < draws.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(draws[i].type, c.draws[i].type);
            EXPECT_EQ(draws[i].primitiveCount, c.draws[i].primitives);
            EXPECT_EQ(draws[i].texture, c.draws[i].texture ? c.draws[i].texture->GetD3DTexture() : nullptr);
        }
        EXPECT_EQ(Log().Count(DeviceOp::SetTexture), c.textureSets);
        EXPECT_EQ(Log().Count(DeviceOp::Present), 1u);
    }
}

// A single mirroring reverses the winding of a quad, and the culling mode would then drop it. The
// vertices must therefore be written in reverse: triangles 0 1 2 and 0 2 3 become 2 1 0 and 2 0 3.
// Two mirrorings amount to a half turn and cancel out, so the plain order returns.
TEST_F(MainGraphicsTest, QuadsMirroredByTheirTransformKeepTheirWinding)
{
    // Distinct corners, so that the written order shows.
    DrawItem quad = Quad(10, 20, 110, 70, MakeTexture());
    const uint32_t corners[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
    for (int i = 0; i < 4; ++i)
        quad.vertices[i].color = corners[i];
    const struct
    {
        const char* name;
        std::vector<int> mirrors;
        std::vector<int> order;
    } cases[] = {
        {"not mirrored", {}, {0, 1, 2, 0, 2, 3}},
        {"mirrored horizontally", {1}, {2, 1, 0, 2, 0, 3}},
        {"mirrored vertically", {2}, {2, 1, 0, 2, 0, 3}},
        {"both: turned, not mirrored", {1, 2}, {0, 1, 2, 0, 2, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().ClearLog();
        Transform transform;
        for (int kind : c.mirrors)
            transform.Mirror(kind);
        transform.Translate(Transform(Point2DF(500, 400)));
        ASSERT_TRUE(Frame({quad}, transform));
        // The item list can still be read after FinishFrame. Comparing with the stored item leaves
        // the transform arithmetic out of this test, so only the order of the written vertices is
        // judged.
        const DrawItem& added = graphics->GetItem(0);  // coloured and placed, as listed
        auto draws = Log().Draws();
        ASSERT_EQ(draws.size(), 1u);
        ASSERT_EQ(draws[0].vertices.size(), 6u);
        for (size_t i = 0; i < 6; ++i)
        {
            SCOPED_TRACE(i);
            const DrawVertex& want = added.vertices[c.order[i]];
            const auto& got = draws[0].vertices[i];
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.z, 0.0f);
            EXPECT_EQ(got.diffuse, want.color);
            EXPECT_EQ(got.u, want.u);
            EXPECT_EQ(got.v, want.v);
        }
        EXPECT_EQ(draws[0].culled, std::vector<bool>(2, false));
    }
}

// The vertex buffer holds 10000 vertices, and a run that exceeds it must be split between whole
// items. A quad takes 6 vertices, so 1666 fit (9996) and 1700 quads give 3332 triangles and then
// 34 * 2 = 68. A line takes 2, so 5000 fit and the 5001st goes out alone. The exact fit guards
// against an extra empty draw at the end.
TEST_F(MainGraphicsTest, ARunLongerThanTheBufferIsDrawnWhole)
{
    const struct
    {
        const char* name;
        DrawItem item;
        size_t count;
        D3DPRIMITIVETYPE type;
        std::vector<uint32_t> primitives;
    } cases[] = {
        {"quads", Quad(0, 0, 10, 10), 1700, D3DPT_TRIANGLELIST, {3332, 68}},  // 1666 quads fill 9996
        {"lines", Line(0, 0, 10, 10), 5001, D3DPT_LINELIST, {5000, 1}},
        {"quads filling it exactly", Quad(0, 0, 10, 10), 1666, D3DPT_TRIANGLELIST, {3332}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().ClearLog();
        ASSERT_TRUE(Frame(std::vector<DrawItem>(c.count, c.item)));
        auto draws = Log().Draws();
        ASSERT_EQ(draws.size(), c.primitives.size());
        for (size_t i = 0; i < draws.size(); ++i)
        {
            EXPECT_EQ(draws[i].type, c.type);
            EXPECT_EQ(draws[i].primitiveCount, c.primitives[i]);
            // Vertices not written after the discard would read as NaN.
            EXPECT_TRUE(std::none_of(draws[i].vertices.begin(), draws[i].vertices.end(),
                                     [](const auto& v) { return std::isnan(v.x); }));
        }
    }
}

// Follows a device through loss, reset and a second loss. The log text is counted anew at each
// step, because the messages must appear once per change of state and not once per skipped frame.
TEST_F(MainGraphicsTest, ALostDeviceSkipsFramesUntilTheFrameAfterItsReset)
{
    testsupport::LogCapture capture;
    auto linesOf = [&](const std::string& text) {
        auto lines = capture.Lines();
        return std::count(lines.begin(), lines.end(), text);
    };
    ASSERT_TRUE(Frame({Quad(0, 0, 10, 10)}));

    // Going from one failing state to another is still the same loss, so the three skipped frames
    // share one log line and none of them attempts a reset.
    for (DeviceState lost : {DeviceState::Lost, DeviceState::DriverError, DeviceState::Lost})
    {
        Device().SetDeviceState(lost);
        EXPECT_FALSE(Frame({Quad(0, 0, 10, 10)}));
        EXPECT_TRUE(graphics->IsDeviceLost());
    }
    EXPECT_EQ(linesOf("Device lost"), 1);
    EXPECT_EQ(Log().Count(DeviceOp::Reset), 0u);

    Device().SetDeviceState(DeviceState::NotReset);
    Log().ClearLog();
    EXPECT_FALSE(Frame({Quad(0, 0, 10, 10)}));  // the reset's frame is skipped too
    auto resets = Log().Calls(DeviceOp::Reset);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].result, D3D_OK);
    EXPECT_EQ(resets[0].present.BackBufferWidth, 1024u);
    EXPECT_EQ(resets[0].present.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_FALSE(graphics->IsDeviceLost());
    EXPECT_EQ(linesOf("Device reset"), 1);
    EXPECT_TRUE(Log().Draws().empty());
    EXPECT_EQ(Log().Count(DeviceOp::Present), 0u);

    // The first frame after the reset draws as usual, with no further setup by the caller.
    ASSERT_TRUE(Frame({Quad(0, 0, 10, 10)}));
    EXPECT_EQ(Log().Draws().size(), 1u);
    EXPECT_EQ(Log().Count(DeviceOp::Present), 1u);

    // A second loss is logged again.
    Device().SetDeviceState(DeviceState::Lost);
    EXPECT_FALSE(Frame({}));
    EXPECT_EQ(linesOf("Device lost"), 2);
}

// The loss comes between StartFrame and FinishFrame, so the check made at the start is not enough:
// FinishFrame has to look at the device again before it locks the buffer. The listed item is
// simply not drawn, and nothing is thrown.
TEST_F(MainGraphicsTest, ADeviceLostDuringTheFrameDrawsAndPresentsNothing)
{
    ASSERT_TRUE(graphics->StartFrame());
    graphics->AddItem(Quad(0, 0, 10, 10), Point2DF(), Transform(), Color());
    Device().SetDeviceState(DeviceState::Lost);
    graphics->FinishFrame();
    EXPECT_EQ(Log().Count(DeviceOp::LockVertexBuffer), 0u);
    EXPECT_EQ(Log().Count(DeviceOp::EndScene), 0u);
    EXPECT_EQ(Log().Count(DeviceOp::Present), 0u);
    EXPECT_TRUE(sleeps.empty());
}

// The callback answers false, false, true: each false costs a 20 ms wait, and the reset follows
// the third question. The check inside the callback proves the order, since a reset made too early
// would already be in the log.
TEST_F(MainGraphicsTest, AResetWaitsUntilTheVideoTexturesAreReleased)
{
    int asked = 0;
    MainGraphics::SetVideoTexturesReleased([&] {
        EXPECT_EQ(Log().Count(DeviceOp::Reset), 0u);
        return ++asked == 3;
    });
    Device().SetDeviceState(DeviceState::NotReset);
    EXPECT_FALSE(Frame({}));
    EXPECT_EQ(asked, 3);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(sleeps, (std::vector<int>{20, 20}));
    EXPECT_EQ(Log().Count(DeviceOp::Reset), 1u);
}

// Failures differ in weight: a refused texture or triangle draw throws, a refused line draw is
// ignored, and a refused lock is tried again, though not without end. An empty expected text means
// that nothing is thrown. After each case a normal frame must work, so an exception halfway
// through may not leave state behind that spoils the next one.
TEST_F(MainGraphicsTest, AFailedDrawThrowsAndLeavesTheNextFrameDrawable)
{
    Texture* texture = MakeTexture();
    const struct
    {
        const char* name;
        DeviceOp op;
        int times;
        DrawItem item;
        std::string thrown;
    } cases[] = {
        {"texture selection", DeviceOp::SetTexture, 1, Quad(0, 0, 1, 1, texture),
         "d3D_device->SetTexture D3DERR_INVALIDCALL"},
        {"triangles", DeviceOp::DrawPrimitive, 1, Quad(0, 0, 1, 1), "d3D_device->DrawPrimitive D3DERR_INVALIDCALL"},
        {"lines: ignored", DeviceOp::DrawPrimitive, 1, Line(0, 0, 1, 1), ""},
        {"a few lock failures: retried", DeviceOp::LockVertexBuffer, 3, Quad(0, 0, 1, 1), ""},
        {"a lock that never succeeds", DeviceOp::LockVertexBuffer, 1000000, Quad(0, 0, 1, 1),
         "VertexBuffer->Lock D3DERR_INVALIDCALL"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().FailNext(c.op, D3DERR_INVALIDCALL, c.times);
        EXPECT_EQ(testsupport::ThrownText([&] { Frame({c.item, c.item}); }), c.thrown);
        Log().FailNext(c.op, D3D_OK, 1);  // no failure left over

        Log().ClearLog();
        // Uses the same texture whose selection failed in the first case. If it were remembered as
        // current despite the failure, this frame would skip selecting it and draw without it.
        ASSERT_TRUE(Frame({Quad(0, 0, 1, 1, texture)}));
        auto draws = Log().Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].texture, texture->GetD3DTexture());
        EXPECT_EQ(Log().Calls(DeviceOp::Present).at(0).result, D3D_OK);
    }
}

// The first size becomes the back buffer and the second is the canvas size that GetSize reports;
// they differ here so that a mix-up shows. The swap effect and interval follow vsync alone, while
// full screen only turns off the windowed flag.
TEST(MainGraphicsDevice, CreationFollowsTheWindowAndTheSwapSettings)
{
    const struct
    {
        bool fullScreen;
        bool vsync;
        D3DSWAPEFFECT swap;
        uint32_t interval;
    } cases[] = {
        {false, false, D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_IMMEDIATE},
        {false, true, D3DSWAPEFFECT_COPY, D3DPRESENT_INTERVAL_ONE},
        {true, true, D3DSWAPEFFECT_COPY, D3DPRESENT_INTERVAL_ONE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "full screen " << c.fullScreen << ", vsync " << c.vsync);
        platform::d3d9::ScopedRecordingDirect3D recording;
        auto& log = recording.Log();
        // The mode must be in place before InitDevice, which asks for it ahead of creating the
        // device.
        log.SetDisplayMode({1920, 1080, 60, D3DFMT_A8R8G8B8});
        MainGraphics graphics;
        graphics.InitDevice(c.fullScreen, nullptr, IntSize{2048, 1536}, IntSize{1024, 768}, c.vsync, 1);
        EXPECT_EQ(graphics.GetSize(), Point2DF(1024, 768));
        ASSERT_NE(graphics.GetDevice(), nullptr);
        EXPECT_EQ(GetTextureDevice(), graphics.GetDevice());
        EXPECT_FALSE(graphics.IsDeviceLost());

        auto creates = log.Calls(DeviceOp::CreateDevice);
        ASSERT_EQ(creates.size(), 1u);
        EXPECT_EQ(creates[0].args[0], D3DADAPTER_DEFAULT);
        EXPECT_EQ(creates[0].args[1], uint32_t(D3DDEVTYPE_HAL));
        EXPECT_EQ(creates[0].args[2], 0x24u);
        const D3DPRESENT_PARAMETERS& p = creates[0].present;
        EXPECT_EQ(p.BackBufferWidth, 2048u);
        EXPECT_EQ(p.BackBufferHeight, 1536u);
        EXPECT_EQ(p.BackBufferFormat, D3DFMT_A8R8G8B8);
        EXPECT_EQ(p.BackBufferCount, 1u);
        EXPECT_EQ(p.Windowed, !c.fullScreen);
        EXPECT_EQ(p.SwapEffect, c.swap);
        EXPECT_EQ(p.PresentationInterval, c.interval);
        EXPECT_FALSE(p.EnableAutoDepthStencil);

        auto buffers = log.Calls(DeviceOp::CreateVertexBuffer);
        ASSERT_EQ(buffers.size(), 1u);
        // The size in bytes: 24 for each of the 10000 vertices that the long-run test above relies
        // on. Changing the vertex layout or the capacity changes the split points there as well.
        EXPECT_EQ(buffers[0].args[0], 240000u);
        EXPECT_EQ(buffers[0].args[1], D3DUSAGE_WRITEONLY);
        EXPECT_EQ(buffers[0].args[2], 0x142u);
        // Direct3D keeps managed resources across a Reset, so this buffer need not be released
        // before one.
        EXPECT_EQ(buffers[0].args[3], uint32_t(D3DPOOL_MANAGED));

        log.ClearLog();
        graphics.Release();
        EXPECT_EQ(GetTextureDevice(), nullptr);
        EXPECT_EQ(graphics.GetDevice(), nullptr);
        // Only the tail of the log is fixed: the device must go before the Direct3D object that
        // created it, and whatever else is released has to come earlier.
        auto calls = log.Calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2].op, DeviceOp::DestroyDevice);
        EXPECT_EQ(calls.back().op, DeviceOp::DestroyDirect3D);
        graphics.Release();  // a second release does nothing
        EXPECT_EQ(log.Calls().size(), calls.size());
    }
}

// Only device creation is retried. With three attempts and two failures, the third try succeeds
// after two waits; with three failures there are still two waits, as none follows the last try.
// Asking for zero attempts still makes one. The display mode is read before any device try, so its
// failure leaves that count at zero even though three attempts were allowed.
TEST(MainGraphicsDevice, CreationFailuresThrowAfterTheirTries)
{
    const struct
    {
        const char* name;
        DeviceOp op;
        HRESULT result;
        int failures;
        int attempts;
        std::string thrown;
        size_t deviceTries;
        size_t waits;  // of 2 s, between tries
    } cases[] = {
        {"display mode", DeviceOp::GetAdapterDisplayMode, D3DERR_NOTAVAILABLE, 1, 3,
         "Can't get adapter display mode", 0, 0},
        {"device, then a success", DeviceOp::CreateDevice, D3DERR_NOTAVAILABLE, 2, 3, "", 3, 2},
        {"device, every try", DeviceOp::CreateDevice, D3DERR_NOTAVAILABLE, 3, 3, "Can't create device", 3, 2},
        {"device, no tries asked", DeviceOp::CreateDevice, D3DERR_NOTAVAILABLE, 1, 0, "Can't create device", 1, 0},
        {"vertex buffer", DeviceOp::CreateVertexBuffer, D3DERR_OUTOFVIDEOMEMORY, 1, 1,
         "Creation of VertexBuffer for Renderer object failed D3DERR_OUTOFVIDEOMEMORY", 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        platform::d3d9::ScopedRecordingDirect3D recording;
        recording.Log().FailNext(c.op, c.result, c.failures);
        std::vector<int> sleeps;
        MainGraphics graphics;
        graphics.SetSleep([&](int ms) { sleeps.push_back(ms); });
        EXPECT_EQ(testsupport::ThrownText([&] {
                      graphics.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, true,
                                          c.attempts);
                  }),
                  c.thrown);
        EXPECT_EQ(recording.Log().Count(DeviceOp::CreateDevice), c.deviceTries);
        // Parentheses matter here: they give as many entries of 2000 as there are waits, where
        // braces would give a list of two numbers.
        EXPECT_EQ(sleeps, std::vector<int>(c.waits, 2000));
    }

    // Covers the step before all the others, where no Direct3D object can be had at all. The cast
    // gives the lambda the pointer return type that a bare nullptr would not.
    platform::d3d9::SetDirect3DFactory([] { return static_cast<IDirect3D9*>(nullptr); });
    MainGraphics graphics;
    EXPECT_EQ(testsupport::ThrownText([&] { graphics.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, true, 1); }),
              "Can't create d3d object");
    // The factory outlives this test, so the one returning null must not stay installed.
    platform::d3d9::SetDirect3DFactory(nullptr);
}

}  // namespace
