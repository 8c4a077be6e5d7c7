/*
 * Tests a Direct3D 9 device that records calls and draws instead of showing them, together with
 * the matrix and error-string helpers used with it. In the draw tests, vertices go into a locked
 * buffer, DrawPrimitive reads them through the world matrix, and the log hands them back as
 * RecordedDraw entries with raw vertices, screen positions and cull flags. The fixture leaves a
 * scene open with stream, vertex format and transform already set, so a test body can write and
 * draw at once. Later tests move the device through its lost and not-reset states, and the last
 * one covers creation through Direct3DCreate9.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/DxErr.h"
#include "tests/platform/d3d9/D3D9TestSupport.h"

using platform::d3d9::BufferVertex;
using platform::d3d9::DeviceOp;
using platform::d3d9::DeviceState;
using platform::d3d9::ProjectVertex;
using platform::d3d9::RecordedDraw;

namespace {

// The frame transform of the engine's canvas: y flipped, half a pixel of
// Direct3D 9 correction, orthographic over the canvas.
D3DXMATRIX CanvasTransform(float width, float height)
{
    D3DXMATRIX scaling, translation, ortho, world;
    D3DXMatrixScaling(&scaling, 1, -1, 1);
    // Flipped y values run from 0 down to -height, so adding height brings them back into the
    // projected range. The half pixels then shift the picture left and up: on a 768-high canvas
    // (0, 0) becomes (-0.5, 768.5). Direct3D 9 puts pixel centres on whole coordinates, so that
    // point is the outer corner of the first pixel.
    D3DXMatrixTranslation(&translation, -0.5f, height + 0.5f, 0);
    D3DXMatrixOrthoOffCenterLH(&ortho, 0, width, 0, height, 0, 1);
    D3DXMatrixMultiply(&world, &scaling, &translation);
    // The result is also an operand here, which relies on D3DXMatrixMultiply allowing its output
    // to alias an input; the multiply test below checks that.
    D3DXMatrixMultiply(&world, &world, &ortho);
    return world;
}

BufferVertex V(float x, float y, D3DCOLOR colour = 0xFFFFFFFF, float u = 0, float v = 0)
{
    return BufferVertex{x, y, 0, colour, u, v};
}

// Two triangles 0,1,2 and 0,2,3 over the corners (x0,y0) (x1,y0) (x1,y1) (x0,y1).
std::vector<BufferVertex> Quad(float x0, float y0, float x1, float y1, D3DCOLOR colour = 0xFFFFFFFF)
{
    // The corners run clockwise on screen, where y points down. The default culling keeps that
    // winding, so changing the order here would make these quads disappear from most draws.
    BufferVertex c[4] = {V(x0, y0, colour, 0, 0), V(x1, y0, colour, 1, 0), V(x1, y1, colour, 1, 1),
                         V(x0, y1, colour, 0, 1)};
    return {c[0], c[1], c[2], c[0], c[2], c[3]};
}

}  // namespace

TEST(D3DXMatrix, TheCanvasTransformPutsEachCanvasPointOnItsPixel)
{
    // The canvas and the back buffer have the same size here, so each projected point must come
    // back as the canvas coordinate it started from, fractions included.
    const D3DXMATRIX world = CanvasTransform(1024, 768);
    const float points[][2] = {{0, 0}, {1024, 768}, {1023, 0}, {0, 767}, {100.5f, 20.25f}, {512, 384}};
    for (const auto& p : points)
    {
        auto s = ProjectVertex(V(p[0], p[1]), world, 1024, 768);
        EXPECT_NEAR(s.x, p[0], 1e-3) << p[0] << "," << p[1];
        EXPECT_NEAR(s.y, p[1], 1e-3) << p[0] << "," << p[1];
    }
    // On a back buffer of twice the size the canvas is scaled, not moved.
    auto s = ProjectVertex(V(100, 50), world, 2048, 1536);
    // The half-pixel shift is in canvas units and doubles with the picture: x = 100 becomes 99.5
    // and then 199, not 200. The tolerance of 1.5 leaves room for that, yet would still catch a
    // canvas that was not scaled.
    EXPECT_NEAR(s.x, 200, 1.5);
    EXPECT_NEAR(s.y, 100, 1.5);
}

TEST(D3DXMatrix, MultiplyAppliesTheFirstMatrixFirst)
{
    // Vectors are rows multiplied from the left, so the x scale sits in m[0][0] and the x
    // translation in the fourth row, m[3][0].
    auto mapX = [](const D3DXMATRIX& m, float x) { return x * m.m[0][0] + m.m[3][0]; };
    D3DXMATRIX scale, move, product;
    D3DXMatrixScaling(&scale, 2, 2, 1);
    D3DXMatrixTranslation(&move, 1, 0, 0);
    // Scaling first gives 1 * 2 + 1 = 3, moving first gives (1 + 1) * 2 = 4, so the two results
    // tell the orders apart.
    EXPECT_FLOAT_EQ(mapX(*D3DXMatrixMultiply(&product, &scale, &move), 1), 3);
    EXPECT_FLOAT_EQ(mapX(*D3DXMatrixMultiply(&product, &move, &scale), 1), 4);
    EXPECT_FLOAT_EQ(mapX(*D3DXMatrixMultiply(&scale, &scale, &move), 1), 3);  // into an operand
}

TEST(DXGetErrorString, NamesKnownCodesAndShowsOthers)
{
    EXPECT_STREQ(DXGetErrorString(D3D_OK), "S_OK");
    EXPECT_STREQ(DXGetErrorString(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
    EXPECT_STREQ(DXGetErrorString(D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
    EXPECT_STREQ(DXGetErrorString(D3DXERR_INVALIDDATA), "D3DXERR_INVALIDDATA");
    // A code without a name must still produce readable text, with its full value in hexadecimal.
    EXPECT_STREQ(DXGetErrorString(MakeD3DResult(1)), "Unknown error 0x88760001");
}

// A scene begun the engine's way, with a 10,000-vertex buffer as stream 0.
class RecordingDrawTest : public d3d9test::RecordingDeviceTest
{
protected:
    // The base fixture has to run first, because everything after it uses the device it supplies.
    // The scene begun here stays open when the test body starts.
    void SetUp() override
    {
        RecordingDeviceTest::SetUp();
        // 240000 bytes hold 10,000 vertices of 24 bytes: three floats, a colour and two texture
        // coordinates. The range checks in later tests depend on exactly this size.
        ASSERT_EQ(device->CreateVertexBuffer(240000, D3DUSAGE_WRITEONLY, platform::d3d9::kBufferVertexFvf,
                                             D3DPOOL_MANAGED, &buffer, nullptr),
                  D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        device->SetStreamSource(0, buffer, 0, sizeof(BufferVertex));
        device->SetFVF(platform::d3d9::kBufferVertexFvf);
        D3DXMATRIX world = CanvasTransform(1024, 768);
        device->SetTransform(D3DTS_WORLD, &world);
    }
    void TearDown() override
    {
        // The test's own reference to the buffer goes before the base fixture takes down what it
        // set up.
        buffer->Release();
        RecordingDeviceTest::TearDown();
    }
    // Replaces the buffer's contents from its start and takes at most 10,000 vertices. Because the
    // lock discards, vertices beyond those written do not keep their earlier values.
    void Write(const std::vector<BufferVertex>& vertices)
    {
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
        std::memcpy(data, vertices.data(), vertices.size() * sizeof(BufferVertex));
        ASSERT_EQ(buffer->Unlock(), D3D_OK);
    }
    // The caller owns the returned reference and must release it. The managed pool matters to the
    // reset test, where such a texture may stay alive across a Reset.
    IDirect3DTexture9* MakeTexture()
    {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(D3DXCreateTexture(device, 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
        return texture;
    }

    IDirect3DVertexBuffer9* buffer = nullptr;
};

TEST_F(RecordingDrawTest, KeepsEveryCallAndEveryVertexDrawn)
{
    IDirect3DTexture9* texture = MakeTexture();
    // Drops the calls made by SetUp and by creating the texture, so the exact list compared below
    // starts with Clear.
    log->ClearLog();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000055, 1.0f, 0);
    std::vector<BufferVertex> quads = Quad(10, 20, 110, 70, 0x80FF0000);
    std::vector<BufferVertex> second = Quad(200, 0, 201, 1, 0xFF00FF00);
    quads.insert(quads.end(), second.begin(), second.end());
    Write(quads);
    ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 4), D3D_OK);
    // Overwrites the vertices of the first draw. The checks on draws[0] therefore pass only if the
    // log copied them when the draw was made.
    Write({V(5, 700, 0xFF0000FF), V(50, 700, 0xFF0000FF)});
    device->SetTexture(0, nullptr);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_LINELIST, 0, 1), D3D_OK);
    device->EndScene();
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    std::vector<DeviceOp> ops;
    for (const auto& call : log->Calls())
        ops.push_back(call.op);
    const std::vector<DeviceOp> expected = {
        DeviceOp::Clear,      DeviceOp::LockVertexBuffer, DeviceOp::UnlockVertexBuffer, DeviceOp::SetTexture,
        DeviceOp::DrawPrimitive, DeviceOp::LockVertexBuffer, DeviceOp::UnlockVertexBuffer,
        DeviceOp::SetTexture, DeviceOp::DrawPrimitive, DeviceOp::EndScene, DeviceOp::Present};
    EXPECT_EQ(ops, expected);
    auto clear = log->Calls(DeviceOp::Clear).at(0);
    EXPECT_EQ(clear.args[2], 0xFF000055u);
    EXPECT_EQ(clear.z, 1.0f);

    std::vector<RecordedDraw> draws = log->Draws();
    ASSERT_EQ(draws.size(), 2u);
    const RecordedDraw& triangles = draws[0];
    EXPECT_EQ(triangles.type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(triangles.primitiveCount, 4u);
    EXPECT_EQ(triangles.texture, texture);
    ASSERT_EQ(triangles.vertices.size(), 12u);
    ASSERT_EQ(triangles.screen.size(), 12u);
    for (size_t i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(triangles.vertices[i].x, quads[i].x);
        EXPECT_EQ(triangles.vertices[i].diffuse, quads[i].diffuse);
        EXPECT_NEAR(triangles.screen[i].x, quads[i].x, 1e-3);
        EXPECT_NEAR(triangles.screen[i].y, quads[i].y, 1e-3);
        EXPECT_EQ(triangles.screen[i].diffuse, quads[i].diffuse);
        EXPECT_EQ(triangles.screen[i].u, quads[i].u);
        EXPECT_EQ(triangles.screen[i].v, quads[i].v);
    }
    // There is one flag for each triangle, not for each vertex: 12 vertices make 4 flags. Lines
    // have no winding, so their list is expected to be empty.
    EXPECT_EQ(triangles.culled, std::vector<bool>(4, false));
    EXPECT_EQ(triangles.frame, 0u);

    const RecordedDraw& lines = draws[1];
    EXPECT_EQ(lines.type, D3DPT_LINELIST);
    EXPECT_EQ(lines.texture, nullptr);
    ASSERT_EQ(lines.screen.size(), 2u);
    EXPECT_NEAR(lines.screen[1].x, 50, 1e-3);
    EXPECT_NEAR(lines.screen[1].y, 700, 1e-3);
    EXPECT_TRUE(lines.culled.empty());

    // Present closes a frame in the log, so this draw counts as frame 1 while the two before it
    // belong to frame 0. It needs no new bindings, since the stream and vertex format outlast
    // Present.
    device->BeginScene();
    device->DrawPrimitive(D3DPT_LINELIST, 0, 1);
    EXPECT_EQ(log->Draws().back().frame, 1u);
    texture->Release();
}

TEST_F(RecordingDrawTest, CullsTrianglesByTheirWindingOnScreen)
{
    D3DXMATRIX mirror, world = CanvasTransform(1024, 768);
    D3DXMatrixScaling(&mirror, -1, 1, 1);
    // The mirror comes first in the product, so x is negated in canvas units before the flip and
    // projection. The quad from -100 to -10 then lands at 10 to 100 with its winding reversed.
    D3DXMatrixMultiply(&mirror, &mirror, &world);
    const struct
    {
        const char* name;
        uint32_t cullMode;  // 0: the device's default
        bool mirrored;
        bool culled;
    } cases[] = {
        {"clockwise on screen, default", 0, false, false},
        {"mirrored, default", 0, true, true},
        {"mirrored, no culling", D3DCULL_NONE, true, false},
        {"clockwise, culling clockwise", D3DCULL_CW, false, true},
        {"mirrored, culling clockwise", D3DCULL_CW, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A zero leaves the mode alone. The first case thus meets the device's untouched default,
        // and the second relies on the D3DCULL_CCW put back at the end of each round.
        if (c.cullMode)
            device->SetRenderState(D3DRS_CULLMODE, c.cullMode);
        device->SetTransform(D3DTS_WORLD, c.mirrored ? &mirror : &world);
        // Without the mirror this quad lies left of the screen. Its flags must still be right, as
        // culling is judged by winding and not by visibility.
        Write(Quad(-100, 10, -10, 50));
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
        EXPECT_EQ(log->Draws().back().culled, std::vector<bool>(2, c.culled));
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    }
}

TEST_F(RecordingDrawTest, VerticesNotWrittenAfterADiscardReadAsNaN)
{
    // Fills all six vertices first, so that vertex 3 would hold a valid old value if the
    // discarding lock left the contents in place.
    Write(Quad(0, 0, 10, 10));
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    std::vector<BufferVertex> half = Quad(0, 0, 10, 10);
    // Only the first triangle, vertices 0 to 2, is written. The draw still succeeds and reads the
    // second triangle as NaN, which makes forgotten vertices visible in the record.
    std::memcpy(data, half.data(), 3 * sizeof(BufferVertex));
    buffer->Unlock();
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    const RecordedDraw draw = log->Draws().back();
    EXPECT_FALSE(std::isnan(draw.vertices[2].x));
    EXPECT_TRUE(std::isnan(draw.vertices[3].x));
}

TEST_F(RecordingDrawTest, MisusedDrawsFailAndDrawNothing)
{
    Write(Quad(0, 0, 10, 10));
    const struct
    {
        const char* name;
        // Each case breaks one thing in before and mends it in after, so every failure has a
        // single cause and the state is good again for the next case.
        std::function<void()> before, after;
        D3DPRIMITIVETYPE type;
        uint32_t start, count;
    } cases[] = {
        {"outside a scene", [&] { device->EndScene(); }, [&] { device->BeginScene(); }, D3DPT_TRIANGLELIST, 0, 2},
        {"buffer still locked",
         [&] {
             void* data;
             buffer->Lock(0, 0, &data, 0);
         },
         [&] { buffer->Unlock(); }, D3DPT_TRIANGLELIST, 0, 2},
        {"another vertex format", [&] { device->SetFVF(D3DFVF_XYZ); },
         [&] { device->SetFVF(platform::d3d9::kBufferVertexFvf); }, D3DPT_TRIANGLELIST, 0, 2},
        {"no stream", [&] { device->SetStreamSource(0, nullptr, 0, 0); },
         [&] { device->SetStreamSource(0, buffer, 0, sizeof(BufferVertex)); }, D3DPT_TRIANGLELIST, 0, 2},
        {"no primitives", [] {}, [] {}, D3DPT_TRIANGLELIST, 0, 0},
        {"past the buffer's end", [] {}, [] {}, D3DPT_TRIANGLELIST, 9995, 2},
        {"triangle strips", [] {}, [] {}, D3DPT_TRIANGLESTRIP, 0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.before();
        EXPECT_EQ(device->DrawPrimitive(c.type, c.start, c.count), D3DERR_INVALIDCALL);
        c.after();
    }
    EXPECT_TRUE(log->Draws().empty());
    // Vertices 9994 to 9999 end exactly at the buffer's length, whereas a start of 9995 would need
    // 9995 + 6 = 10001. Success here also shows that the cases above restored the bindings, the
    // scene and the lock.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 9994, 2), D3D_OK);  // the last 6 vertices
}

TEST_F(RecordingDrawTest, VertexBufferLocksOneAtATimeWithinItsLength)
{
    void* data = nullptr;
    EXPECT_EQ(buffer->Unlock(), D3DERR_INVALIDCALL);
    // 239976 + 24 = 240000 is the last vertex, the furthest range that fits. Asking for 48 bytes
    // from there, or starting at 240000 itself, goes past the end even though the latter gives a
    // size of 0.
    EXPECT_EQ(buffer->Lock(239976, 24, &data, 0), D3D_OK);
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer->Unlock(), D3D_OK);
    EXPECT_EQ(buffer->Lock(239976, 48, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer->Lock(240000, 0, &data, 0), D3DERR_INVALIDCALL);
}

TEST_F(RecordingDrawTest, ASetTextureKeepsItAliveUntilReplaced)
{
    IDirect3DTexture9* texture = MakeTexture();
    device->SetTexture(0, texture);
    // Gives up the test's reference, leaving the device's binding as the only thing that keeps the
    // texture alive. Unbinding it below must then destroy it, exactly once.
    texture->Release();
    EXPECT_EQ(log->Count(DeviceOp::DestroyTexture), 0u);
    Write(Quad(0, 0, 10, 10));
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    device->SetTexture(0, nullptr);
    ASSERT_EQ(log->Calls(DeviceOp::DestroyTexture).size(), 1u);
    // The pointer serves only as an identity to compare; the texture is already gone and must not
    // be used.
    EXPECT_EQ(log->Calls(DeviceOp::DestroyTexture)[0].object, texture);

    // A texture of another device cannot be set.
    auto otherLog = std::make_shared<platform::d3d9::Recording>();
    D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(64, 64);
    IDirect3DDevice9* other = nullptr;
    ASSERT_EQ(platform::d3d9::RecordingDevice::Create(otherLog, params, &other), D3D_OK);
    IDirect3DTexture9* foreign = nullptr;
    ASSERT_EQ(D3DXCreateTexture(other, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &foreign), D3D_OK);
    EXPECT_EQ(device->SetTexture(0, foreign), D3DERR_INVALIDCALL);
    // The refused SetTexture leaves ownership with the test, which releases the texture before the
    // device that made it.
    foreign->Release();
    other->Release();
}

TEST_F(RecordingDrawTest, ALostDeviceDrawsNothingUntilReset)
{
    // Set to a value other than the default, so that the check after Reset can show it was put
    // back to 0.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    Write(Quad(0, 0, 10, 10));

    Twin().SetDeviceState(DeviceState::Lost);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // Drawing on a lost device reports success but records nothing. The loss shows only in
    // TestCooperativeLevel, Present and Reset, so callers must look there.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(1024, 768);
    // A lost device refuses even a Reset. It must first reach NotReset, where the same parameters
    // are accepted below.
    EXPECT_EQ(device->Reset(&params), D3DERR_DEVICELOST);
    EXPECT_TRUE(log->Draws().empty());

    Twin().SetDeviceState(DeviceState::DriverError);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DRIVERINTERNALERROR);

    Twin().SetDeviceState(DeviceState::NotReset);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(&params), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);

    // A reset restores the device's default states and unbinds everything.
    EXPECT_EQ(Twin().GetRenderState(D3DRS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(Twin().GetRenderState(D3DRS_CULLMODE), uint32_t(D3DCULL_CCW));
    EXPECT_EQ(Twin().GetSamplerState(D3DSAMP_MAGFILTER), uint32_t(D3DTEXF_POINT));
    // The scene must be open for the next check to mean anything: a draw outside a scene fails
    // with the same code, and here the missing stream and format should be the cause.
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);
}

TEST_F(RecordingDrawTest, ResetWaitsForDefaultPoolTexturesToGo)
{
    IDirect3DTexture9* video = nullptr;
    ASSERT_EQ(D3DXCreateTexture(device, 640, 480, 1, D3DUSAGE_DYNAMIC, D3DFMT_R8G8B8, D3DPOOL_DEFAULT, &video),
              D3D_OK);
    IDirect3DTexture9* managed = MakeTexture();
    Twin().SetDeviceState(DeviceState::NotReset);
    D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(1024, 768);
    EXPECT_EQ(device->Reset(&params), D3DERR_INVALIDCALL);
    // A refused Reset leaves the device waiting, so the caller can release the texture and try
    // again. The managed texture is still held when the second attempt succeeds.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    video->Release();
    EXPECT_EQ(device->Reset(&params), D3D_OK);
    managed->Release();
}

TEST(ScopedRecordingDirect3D, MakesRecordingObjectsAndFailsWhatTheTestAsks)
{
    platform::d3d9::ScopedRecordingDirect3D recording;
    auto& log = recording.Log();
    EXPECT_EQ(Direct3DCreate9(31), nullptr);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);

    D3DDISPLAYMODE mode{};
    ASSERT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, 1024u);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    // The failure is used up by the next matching call; without a count it applies once.
    log.FailNext(DeviceOp::GetAdapterDisplayMode, D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3DERR_NOTAVAILABLE);

    const uint32_t flags = D3DCREATE_MULTITHREADED | D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(1024, 768);
    IDirect3DDevice9* device = nullptr;
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MULTITHREADED, &params, &device),
              D3DERR_INVALIDCALL);  // no vertex processing chosen
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_REF, nullptr, flags, &params, &device), D3DERR_NOTAVAILABLE);
    D3DPRESENT_PARAMETERS fullScreenWithoutSize = params;
    fullScreenWithoutSize.Windowed = false;
    fullScreenWithoutSize.BackBufferWidth = 0;
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, flags, &fullScreenWithoutSize, &device),
              D3DERR_INVALIDCALL);

    // Removes the earlier attempts, so that exactly three creations are counted below: two made to
    // fail and one that succeeds. Failed calls are logged too.
    log.ClearLog();
    log.FailNext(DeviceOp::CreateDevice, D3DERR_NOTAVAILABLE, 2);
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, flags, &params, &device), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, flags, &params, &device), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(device, nullptr);
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, flags, &params, &device), D3D_OK);
    auto creates = log.Calls(DeviceOp::CreateDevice);
    ASSERT_EQ(creates.size(), 3u);
    EXPECT_EQ(creates[2].args[2], flags);
    EXPECT_EQ(creates[2].present.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(log.Device(), device);

    device->Release();
    d3d->Release();
    // The log's device pointer does not keep the device alive, and it returns to null once the
    // last reference is released.
    EXPECT_EQ(log.Device(), nullptr);
    auto calls = log.Calls();
    ASSERT_GE(calls.size(), 2u);
    // The device is released before the Direct3D object, and the log must end with their
    // destruction in that order.
    EXPECT_EQ(calls[calls.size() - 2].op, DeviceOp::DestroyDevice);
    EXPECT_EQ(calls.back().op, DeviceOp::DestroyDirect3D);
}
