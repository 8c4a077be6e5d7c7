// Frames drawn by the SDL device on a real GL driver (Mesa's llvmpipe under
// Xvfb in CI) and read back. Skipped without an X display.

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/SdlDevice.h"
#include "tests/platform/d3d9/D3D9TestSupport.h"

using platform::d3d9::BufferVertex;

namespace {

// Checks, pixel by pixel, what the device draws: clears, blending, culling, texture wrapping,
// partly filled textures, textures from another thread, device loss and scaling. The fixture gives
// each test its own window, device and one shared vertex buffer. A test calls BeginFrame, then
// Draw as often as it needs, then EndFrame, and examines the pixels that EndFrame returns. The
// free functions build vertices and compare colours, while MakeTexture and Checker supply textures
// whose texels are known beforehand. Tests release the textures they make before the fixture lets
// the device go.
constexpr int kWidth = 128, kHeight = 96;
// Opaque dark blue. Red and green are 0, so whatever a draw adds to those channels shows up
// against it.
constexpr D3DCOLOR kClear = 0xFF000055;

BufferVertex V(float x, float y, D3DCOLOR colour, float u, float v)
{
    return BufferVertex{x, y, 0, colour, u, v};
}

// Corners run top left, top right, bottom right, bottom left, and the two triangles share the
// diagonal c[0] to c[2]. Both are clockwise on a screen whose y grows downwards, which keeps them
// from being culled.
std::vector<BufferVertex> Quad(float x0, float y0, float x1, float y1, D3DCOLOR colour = 0xFFFFFFFF)
{
    BufferVertex c[4] = {V(x0, y0, colour, 0, 0), V(x1, y0, colour, 1, 0), V(x1, y1, colour, 1, 1),
                         V(x0, y1, colour, 0, 1)};
    return {c[0], c[1], c[2], c[0], c[2], c[3]};
}

// A quad whose texture coordinates run from (u0, v0) to (u1, v1).
std::vector<BufferVertex> QuadUv(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
{
    const D3DCOLOR white = 0xFFFFFFFF;
    BufferVertex c[4] = {V(x0, y0, white, u0, v0), V(x1, y0, white, u1, v0), V(x1, y1, white, u1, v1),
                         V(x0, y1, white, u0, v1)};
    return {c[0], c[1], c[2], c[0], c[2], c[3]};
}

uint32_t Channel(uint32_t argb, int shift)
{
    return (argb >> shift) & 0xFF;
}

// Each channel within tolerance of the expected colour's.
::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance)
{
    // Shifts 0, 8, 16 and 24 pick blue, green, red and alpha, so alpha has to match as well. The
    // casts to int let a difference go below zero; unsigned subtraction would wrap to a huge
    // value.
    for (int shift = 0; shift < 32; shift += 8)
    {
        if (std::abs(int(Channel(got, shift)) - int(Channel(want, shift))) > tolerance)
        {
            char text[64];
            std::snprintf(text, sizeof text, "got %08X, want %08X", got, want);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// A failed assertion or a skip in SetUp leaves the later members null, and GoogleTest still calls
// TearDown, so every pointer starts as null and is tested before its release.
class SdlPixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!platform::HasDisplay())
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("pixels", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DDISPLAYMODE mode{};
        ASSERT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
        params = d3d9test::WindowedParameters(kWidth, kHeight);
        // A windowed device takes the desktop's current format for its back buffer, so the format
        // comes from the adapter and is not fixed here.
        params.BackBufferFormat = mode.Format;
        params.hDeviceWindow = window;
        // The multithreaded flag matters to the test that creates and releases textures on a
        // loader thread while this thread draws.
        ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                    D3DCREATE_MULTITHREADED | D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params,
                                    &device),
                  D3D_OK);
        // The tests need RendererName and ReadBackBuffer, which IDirect3DDevice9 lacks. The cast
        // adds no reference, so only device is released.
        sdl = dynamic_cast<platform::d3d9::SdlDevice*>(device);
        ASSERT_NE(sdl, nullptr);
        ASSERT_TRUE(sdl->RendererName() == "opengl" || sdl->RendererName() == "opengles2")
            << sdl->RendererName();
        // Room for 10000 vertices, which bounds what a single Draw may copy in; a quad takes 6.
        ASSERT_EQ(device->CreateVertexBuffer(10000 * sizeof(BufferVertex), D3DUSAGE_WRITEONLY,
                                             platform::d3d9::kBufferVertexFvf, D3DPOOL_MANAGED, &buffer,
                                             nullptr),
                  D3D_OK);
    }

    void TearDown() override
    {
        // Released in the reverse of the order of creation: the buffer before its device, and the
        // window last, since the device draws into it.
        if (buffer)
            buffer->Release();
        if (device)
            device->Release();
        if (d3d)
            d3d->Release();
        if (window)
            SDL_DestroyWindow(window);
        // Without a display SetUp skipped before starting SDL's video, so there is nothing to shut
        // down.
        if (platform::HasDisplay())
        {
            // Events still queued, such as a reset event pushed by a test, would otherwise reach
            // the device of the next test.
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // The states the engine sets at the start of every frame.
    void BeginFrame(D3DCOLOR clear = kClear)
    {
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, clear, 1.0f, 0);
        device->SetStreamSource(0, buffer, 0, sizeof(BufferVertex));
        device->SetFVF(platform::d3d9::kBufferVertexFvf);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        // With a reference of 1 and GREATEREQUAL, only pixels of alpha 0 are dropped; anything
        // fainter than opaque still goes on to blending.
        device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        device->SetRenderState(D3DRS_ALPHAREF, 1);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        // Colour and alpha are both texture times vertex colour, so a white vertex shows the
        // texture unchanged and a vertex alpha of 0x80 halves its opacity.
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        D3DXMATRIX scaling, translation, ortho, world;
        D3DXMatrixScaling(&scaling, 1, -1, 1);
        // Flips y and moves everything half a pixel left and up, because Direct3D 9 puts pixel
        // centres on whole coordinates. A quad from 8 to 12 then spans 7.5 to 11.5 and covers
        // exactly pixels 8 to 11, with texel centres on pixel centres when drawn one to one.
        D3DXMatrixTranslation(&translation, -0.5f, kHeight + 0.5f, 0);
        D3DXMatrixOrthoOffCenterLH(&ortho, 0, kWidth, 0, kHeight, 0, 1);
        // Vectors are rows here, so the leftmost matrix applies first: flip, shift, then
        // projection. The world matrix carries the whole mapping to clip space.
        D3DXMatrixMultiply(&world, &scaling, &translation);
        D3DXMatrixMultiply(&world, &world, &ortho);
        device->SetTransform(D3DTS_WORLD, &world);
    }

    void Draw(const std::vector<BufferVertex>& vertices, IDirect3DTexture9* texture,
              D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST)
    {
        // Each call writes from the start of the same buffer, so the vertices of one draw are
        // overwritten by the next within the same frame. A size of 0 locks the whole buffer.
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
        std::memcpy(data, vertices.data(), vertices.size() * sizeof(BufferVertex));
        buffer->Unlock();
        ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
        // Two vertices make a line and three a triangle, so a quad's 6 vertices give a count of 2.
        uint32_t count = uint32_t(vertices.size() / (type == D3DPT_LINELIST ? 2 : 3));
        ASSERT_EQ(device->DrawPrimitive(type, 0, count), D3D_OK);
    }

    // Ends the frame and answers what it shows, width x height pixels.
    std::vector<uint32_t> EndFrame(int width = kWidth, int height = kHeight)
    {
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // vector can't do.
        EXPECT_EQ(device->EndScene(), D3D_OK);
        std::vector<uint32_t> pixels;
        int readWidth = 0, readHeight = 0;
        // Has to come before Present, after which the back buffer's contents can no longer be
        // relied on.
        EXPECT_TRUE(sdl->ReadBackBuffer(pixels, readWidth, readHeight)) << SDL_GetError();
        EXPECT_EQ(readWidth, width);
        EXPECT_EQ(readHeight, height);
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        // Brings the vector to the expected size even when the read failed, so that the caller's
        // indexing stays within bounds and the test ends in a failure, not a crash.
        pixels.resize(size_t(width) * height);
        return pixels;
    }

    // Rows are taken to be kWidth long, so this suits frames of the default size only; the scaled
    // frame is indexed by its own width.
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[y * kWidth + x]; }

    // Counts unequal pixels and adds any difference in length, so 0 means the same size and the
    // same content. Sizes 10 and 12 with equal common pixels give 2.
    static size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        size_t count = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            count += a[i] != b[i];
        return count + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
    }

    // Makes a square texture of one level and hands its reference to the caller, or returns null
    // if creation fails. argb must hold side * side texels, copied as 4 bytes each whatever format
    // is asked for.
    IDirect3DTexture9* MakeTexture(const std::vector<uint32_t>& argb, uint32_t side,
                                   D3DFORMAT format = D3DFMT_A8R8G8B8, D3DPOOL pool = D3DPOOL_MANAGED,
                                   uint32_t usage = 0)
    {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(D3DXCreateTexture(device, side, side, 1, usage, format, pool, &texture), D3D_OK);
        if (!texture)
            return nullptr;
        D3DLOCKED_RECT locked;
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        // Copied row by row because Pitch, the distance between rows in the locked memory, may be
        // larger than side * 4.
        for (uint32_t y = 0; y < side; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, &argb[y * side], side * 4);
        texture->UnlockRect(0);
        return texture;
    }

    // Sixteen different opaque colours, so that any filtering between
    // neighbours shows.
    static std::vector<uint32_t> Checker()
    {
        std::vector<uint32_t> texels(16);
        // Red rises and green falls with i, and blue alternates. Texel 5 gets red 0x50, green 0xA0
        // and blue 0xF0, so 0xFF50A0F0; the largest value, 15 * 16 = 240, still fits a byte.
        for (uint32_t i = 0; i < 16; ++i)
            texels[i] = 0xFF000000 | ((i * 16) << 16) | (((15 - i) * 16) << 8) | ((i % 2) * 0xF0);
        return texels;
    }

    SDL_Window* window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    platform::d3d9::SdlDevice* sdl = nullptr;
    IDirect3DVertexBuffer9* buffer = nullptr;
    // Kept after SetUp because the device loss tests pass the same parameters to Reset.
    D3DPRESENT_PARAMETERS params{};
};


}  // namespace

TEST_F(SdlPixelTest, AClearedFrameIsTheClearColourOnAGlRenderer)
{
    using GetString = const unsigned char* (*)(unsigned);
    // Works only once SetUp has made the device, since GL calls need a current context.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* glRenderer = getString ? reinterpret_cast<const char*>(getString(0x1F01)) : "?";
    std::printf("SDL renderer %s, GL renderer %s\n", sdl->RendererName().c_str(), glRenderer);
    RecordProperty("gl_renderer", glRenderer);

    BeginFrame();
    std::vector<uint32_t> pixels = EndFrame();
    // A clear involves no filtering or blending, so the match is exact. ASSERT stops at the first
    // wrong pixel rather than reporting up to 12288 of them.
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i], kClear) << "pixel " << i;
}

TEST_F(SdlPixelTest, PrimitivesLandOnTheirPixelsBlendedAndCulled)
{
    IDirect3DTexture9* checker = MakeTexture(Checker(), 4);
    IDirect3DTexture9* halfRed = MakeTexture(std::vector<uint32_t>(16, 0x80FF0000), 4);
    // A video frame: X8R8G8B8 whose unused byte is 0 must still be opaque.
    IDirect3DTexture9* video =
        MakeTexture(std::vector<uint32_t>(16, 0x00FFFF00), 4, D3DFMT_R8G8B8, D3DPOOL_DEFAULT, D3DUSAGE_DYNAMIC);
    ASSERT_TRUE(checker && halfRed && video);

    BeginFrame();
    Draw(Quad(8, 8, 12, 12), checker);                 // one texel to one pixel
    Draw(Quad(40, 40, 72, 72), halfRed);               // stretched, half transparent
    Draw(Quad(80, 8, 100, 28, 0x80FFFFFF), nullptr);   // untextured, vertex alpha
    Draw(Quad(104, 40, 120, 56), video);
    Draw({V(10, 80, 0xFF00FF00, 0, 0), V(60, 80, 0xFF00FF00, 0, 0)}, nullptr, D3DPT_LINELIST);
    std::vector<BufferVertex> mirrored = Quad(104, 70, 120, 86, 0xFFFF0000);
    // Swapping the first and third corner of one triangle and the first two of the other turns
    // both counter-clockwise while they cover the same area.
    std::swap(mirrored[0], mirrored[2]);
    std::swap(mirrored[3], mirrored[4]);
    Draw(mirrored, nullptr);  // counter-clockwise on screen: culled
    std::vector<uint32_t> pixels = EndFrame();

    const std::vector<uint32_t> texels = Checker();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(Near(At(pixels, 8 + x, 8 + y), texels[y * 4 + x], 1)) << x << "," << y;
    // The pixels diagonally next to the quad's corners must be untouched; a half pixel error in
    // the transform would spill into one of them.
    EXPECT_EQ(At(pixels, 7, 7), kClear);
    EXPECT_EQ(At(pixels, 12, 12), kClear);

    // Source alpha 0x80 is 128 of 255: red becomes 255 * 128 / 255 = 0x80, and the clear colour's
    // blue keeps 0x55 * 127 / 255 = 42, giving 0xFF80002A.
    const uint32_t blended = 0xFF800000 | (0x55 * 127 / 255);
    for (auto [x, y] : {std::pair{40, 40}, {56, 56}, {71, 71}})
        EXPECT_TRUE(Near(At(pixels, x, y), blended, 2)) << x << "," << y;
    EXPECT_EQ(At(pixels, 39, 39), kClear);
    EXPECT_EQ(At(pixels, 72, 72), kClear);

    // White at alpha 0x80 over the clear colour: red and green 128, blue 128 + 42 = 170, which is
    // 0xAA.
    EXPECT_TRUE(Near(At(pixels, 90, 18), 0xFF8080AA, 2));
    EXPECT_EQ(At(pixels, 112, 48), 0xFFFFFF00u);
    EXPECT_EQ(At(pixels, 30, 80), 0xFF00FF00u);
    // The middle of the culled quad still shows the clear colour.
    EXPECT_EQ(At(pixels, 112, 78), kClear);

    // Stage 0 still refers to the texture drawn last, so it is unbound before the textures are
    // released.
    device->SetTexture(0, nullptr);
    video->Release();
    halfRed->Release();
    checker->Release();
}

TEST_F(SdlPixelTest, TextureCoordinatesPastTheTextureWrapAsDirect3DsDo)
{
    IDirect3DTexture9* checker = MakeTexture(Checker(), 4);
    ASSERT_TRUE(checker);
    BeginFrame();
    // One texel to one pixel: the texture twice each way, from 0 to 2 and
    // from -1 to 1; then coordinates far out, which draw at least.
    Draw(QuadUv(8, 8, 16, 16, 0, 0, 2, 2), checker);
    Draw(QuadUv(24, 8, 32, 16, -1, -1, 1, 1), checker);
    // Far too many repeats for a pixel to have a predictable colour, so the check below asks only
    // that something was drawn.
    Draw(QuadUv(40, 8, 48, 16, 0, 0, 50000, 50000), checker);
    std::vector<uint32_t> pixels = EndFrame();

    const std::vector<uint32_t> texels = Checker();
    // Both quads start at a whole number of repeats, so they must look alike. Pixel x = 5, y = 2
    // shows texel (2 % 4) * 4 + 5 % 4 = 9.
    for (int left : {8, 24})
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_TRUE(Near(At(pixels, left + x, 8 + y), texels[(y % 4) * 4 + x % 4], 1))
                    << left << ": " << x << "," << y;
    EXPECT_EQ(At(pixels, 7, 7), kClear);
    EXPECT_EQ(At(pixels, 16, 16), kClear);
    EXPECT_NE(At(pixels, 44, 12), kClear);
    device->SetTexture(0, nullptr);
    checker->Release();
}

TEST_F(SdlPixelTest, ATextureStoredForItsPictureOnlyDrawsAsTheWholeTexture)
{
    // A 5 x 3 picture in an 8 x 4 texture, as a file's: the device keeps the
    // picture and a column and a row of zeros, and the texture's coordinates
    // still run over all 8 x 4 texels.
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTexture(device, 5, 3, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    // Declares the picture's size before any texel is written; the stored size checked below, 5 +
    // 1 by 3 + 1, follows from it.
    texture->SetContentSize(5, 3);
    auto* memory = dynamic_cast<platform::d3d9::MemoryTexture*>(texture);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->StoredWidth(), 6u);
    EXPECT_EQ(memory->StoredHeight(), 4u);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 8u);
    EXPECT_EQ(desc.Height, 4u);
    const std::vector<uint32_t> texels = Checker();
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // The lock covers all 8 x 4 texels. Each is first seen to be zero, then only those inside the
    // picture are filled, with row y starting at texel y * 5 of the checker.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 8; ++x)
        {
            uint32_t& texel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
            EXPECT_EQ(texel, 0u) << x << "," << y;
            if (x < 5 && y < 3)
                texel = texels[y * 5 + x];
        }
    texture->UnlockRect(0);

    BeginFrame();
    Draw(Quad(8, 8, 16, 12), texture);  // one texel to one pixel
    // Twice the texture across: the wrap and the part beyond the picture.
    Draw(QuadUv(40, 8, 56, 12, 0, 0, 2, 1), texture);
    std::vector<uint32_t> pixels = EndFrame();
    // 8 is the plain quad, 40 and 48 the two repeats of the wide one. Texels outside the picture
    // have alpha 0, so the clear colour shows through there.
    for (int left : {8, 40, 48})
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const uint32_t want = x < 5 && y < 3 ? texels[y * 5 + x] : kClear;
                EXPECT_TRUE(Near(At(pixels, left + x, 8 + y), want, 1)) << left << ": " << x << "," << y;
            }

    // Once drawn, the picture is held by the GL texture alone; a lock reads
    // it back from there, and a reset after device loss brings it back too.
    EXPECT_FALSE(memory->HoldsPixels());
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            EXPECT_EQ(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x],
                      x < 5 && y < 3 ? texels[y * 5 + x] : 0u)
                << x << "," << y;
    texture->UnlockRect(0);
    // Drawn again after the lock, to have a frame that the one after the reset can be compared
    // with.
    BeginFrame();
    Draw(Quad(8, 8, 16, 12), texture);
    const std::vector<uint32_t> before = EndFrame();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    // The first call takes in the pushed event and reports the loss; the next says that the device
    // is ready for Reset. The order of the two checks therefore matters.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    BeginFrame();
    Draw(Quad(8, 8, 16, 12), texture);
    EXPECT_EQ(Differences(EndFrame(), before), 0u);
    device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(SdlPixelTest, TexturesMadeAndReleasedOnAnotherThreadAreDrawnSafely)
{
    // Drawn here once, then released on the loader thread: its SDL_Texture
    // must be freed back on this thread.
    IDirect3DTexture9* old = MakeTexture(Checker(), 4);
    BeginFrame();
    Draw(Quad(0, 0, 4, 4), old);
    // Unbound here so that the loader thread's Release drops the last reference to it.
    device->SetTexture(0, nullptr);
    EndFrame();

    // Sized before the thread starts, so the loader only fills existing elements; this thread
    // reads them after the join.
    std::vector<IDirect3DTexture9*> made(20, nullptr);
    std::atomic<bool> done{false};
    std::thread loader([&] {
        old->Release();
        // The index goes into blue, so each of the 20 textures has its own colour and a mix-up
        // between them would show.
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = MakeTexture(std::vector<uint32_t>(64, 0xFF00FF00 | uint32_t(i)), 8);
        done = true;
    });
    // Whole frames run on this thread while the loader works, so that creation and release overlap
    // with drawing.
    while (!done)
    {
        BeginFrame();
        EndFrame();
    }
    loader.join();

    BeginFrame();
    // Quads 4 pixels wide, 6 apart: the last begins at 19 * 6 = 114 and ends at 118, inside the
    // frame's 128. The check below reads near each middle, such as x = 20 for quad 3.
    for (size_t i = 0; i < made.size(); ++i)
        Draw(Quad(float(i * 6), 50, float(i * 6 + 4), 54), made[i]);
    std::vector<uint32_t> pixels = EndFrame();
    for (size_t i = 0; i < made.size(); ++i)
    {
        EXPECT_EQ(At(pixels, int(i * 6 + 2), 52), 0xFF00FF00 | uint32_t(i)) << i;
        made[i]->Release();
    }
}

TEST_F(SdlPixelTest, AResetAfterDeviceLossBringsManagedTexturesBack)
{
    IDirect3DTexture9* checker = MakeTexture(Checker(), 4);
    BeginFrame();
    Draw(Quad(20, 20, 28, 28), checker);
    std::vector<uint32_t> before = EndFrame();

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // While the device is lost, Present reports it too, and doesn't move the device on to the
    // state that allows a reset.
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);

    // The same texture pointer is drawn without being filled again, so equal frames prove that
    // Reset restored its texels.
    BeginFrame();
    Draw(Quad(20, 20, 28, 28), checker);
    EXPECT_EQ(Differences(EndFrame(), before), 0u);

    // Losing only the render targets goes straight to D3DERR_DEVICENOTRESET, with no lost state
    // reported first.
    reset.type = SDL_RENDER_TARGETS_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    BeginFrame();
    Draw(Quad(20, 20, 28, 28), checker);
    EXPECT_EQ(Differences(EndFrame(), before), 0u);
    checker->Release();
}

TEST_F(SdlPixelTest, AWindowOfAnotherSizeShowsTheWholeCanvasScaled)
{
    // As when full screen gives the window the desktop's size: the canvas is
    // scaled by 1.5 to fit 256 x 144 and centred between bars.
    SDL_SetWindowSize(window, 256, 144);
    // The window system may apply the new size late, so this polls for up to 50 * 10 ms, half a
    // second. If the size never arrives, the size checks in EndFrame fail.
    for (int i = 0; i < 50; ++i)
    {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h);
        if (w == 256 && h == 144)
            break;
        SDL_Delay(10);
    }
    // GL picks up the new drawable size at a swap.
    BeginFrame();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);

    IDirect3DTexture9* checker = MakeTexture(Checker(), 4);
    BeginFrame();
    Draw(Quad(0, 0, kWidth, kHeight, 0xFFFFFFFF), nullptr);
    // Covers the canvas's last 4 x 4 pixels, so the checker's final texel marks the bottom right
    // corner after scaling.
    Draw(Quad(kWidth - 4, kHeight - 4, kWidth, kHeight), checker);
    // The scale is the smaller of 256 / 128 = 2 and 144 / 96 = 1.5, so the canvas becomes 192 x
    // 144. The pixels read back are the canvas alone, without the 32 pixel bar on either side.
    std::vector<uint32_t> pixels = EndFrame(192, 144);
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[100 * 192 + 100], 0xFFFFFFFFu);
    // The last texel of the checker ends the canvas at the viewport's corner.
    EXPECT_TRUE(Near(pixels.back(), Checker().back(), 1));
    checker->Release();
}
