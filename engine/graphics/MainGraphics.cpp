/*
 * Sets up a Direct3D 9 device with one vertex buffer and draws the frame's item list through it in
 * batches. BeginFrame checks the device and sets its states; EndFrame draws the list and presents
 * the picture. In between, DrawItems walks the items in list order, WriteItem appends their
 * vertices to the locked buffer, and FlushVertices unlocks it and draws. These steps share
 * lockedVertices, vertexCount, runKind and currentTexture, so a flush has to come before the kind
 * or the texture changes, and a new lock before the next vertex is written.
 */
#include "engine/graphics/MainGraphics.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/QFString.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureDevice.h"
#include "engine/kernel/Log.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/DxErr.h"

namespace {

// Has to match DrawVertex in memory: x, y, z, a 32-bit colour, then one pair of texture
// coordinates.
constexpr uint32_t kVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr D3DCOLOR kClearColor = 0xFF000055;
constexpr int kCreateRetryMs = 2000;
constexpr int kVideoPollMs = 20;
constexpr int kPresentPauseMs = 4;
// A lock of our own managed buffer fails only when something is badly wrong;
// past this many tries the frame is abandoned instead of hanging the program.
constexpr int kLockAttempts = 100;

std::function<bool()>& VideoTexturesReleased()
{
    // Built on first use, so it can be set even while other globals are still being initialised.
    static std::function<bool()> released;
    return released;
}

}  // namespace

void MainGraphics::SetVideoTexturesReleased(std::function<bool()> released)
{
    VideoTexturesReleased() = std::move(released);
}

MainGraphics::~MainGraphics() { Release(); }

void MainGraphics::SetSleep(Sleep newSleep) { sleep = std::move(newSleep); }

void MainGraphics::Pause(int milliseconds) const
{
    if (sleep)
        sleep(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void MainGraphics::InitDevice(bool fullScreen, SDL_Window* window, const IntSize& backBufferSize,
                              const IntSize& canvasSize, bool vsync, int attempts)
{
    // Drops what an earlier call made, even one that threw halfway, so the device can be set up
    // again.
    Release();
    SetSize(Point2DF(static_cast<float>(canvasSize.width), static_cast<float>(canvasSize.height)));

    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!d3d)
        throw QFString("Can't create d3d object");

    D3DDISPLAYMODE mode{};
    if (FAILED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)))
        throw QFString("Can't get adapter display mode");

    presentParameters = D3DPRESENT_PARAMETERS{};
    presentParameters.BackBufferWidth = static_cast<uint32_t>(backBufferSize.width);
    presentParameters.BackBufferHeight = static_cast<uint32_t>(backBufferSize.height);
    presentParameters.BackBufferFormat = mode.Format;
    // D3DSWAPEFFECT_COPY, chosen below for vsync, allows no more than one back buffer.
    presentParameters.BackBufferCount = 1;
    presentParameters.Windowed = !fullScreen;
    presentParameters.hDeviceWindow = window;
    presentParameters.SwapEffect = vsync ? D3DSWAPEFFECT_COPY : D3DSWAPEFFECT_DISCARD;
    presentParameters.PresentationInterval = vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;

    // The limit is checked after a failure, so 0 attempts still gives one try. With 3 attempts
    // there are two pauses, 4 s of waiting in all.
    for (int tries = 1;; ++tries)
    {
        // D3DCREATE_MULTITHREADED is needed because the level loader thread creates textures on
        // this device too.
        HRESULT created = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                            D3DCREATE_MULTITHREADED | D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                            &presentParameters, &device);
        if (SUCCEEDED(created) && device)
            break;
        device = nullptr;
        if (tries >= attempts)
            throw QFString("Can't create device");
        Pause(kCreateRetryMs);
    }
    SetTextureDevice(device);

    // The managed pool survives a device reset, which is why BeginFrame can reset without making
    // the buffer again.
    HRESULT made = device->CreateVertexBuffer(kBufferVertices * sizeof(DrawVertex), D3DUSAGE_WRITEONLY,
                                              kVertexFormat, D3DPOOL_MANAGED, &vertexBuffer, nullptr);
    if (FAILED(made))
    {
        vertexBuffer = nullptr;
        throw QFString("Creation of VertexBuffer for Renderer object failed ") + DXGetErrorString(made);
    }

    deviceLost = false;
    vertexCount = 0;
}

void MainGraphics::Release()
{
    if (vertexBuffer)
    {
        if (lockedVertices)
            vertexBuffer->Unlock();
        vertexBuffer->Release();
    }
    vertexBuffer = nullptr;
    lockedVertices = nullptr;
    vertexCount = 0;
    currentTexture = nullptr;
    if (device)
    {
        // Withdraws the texture device only if it is still this one; another device installed
        // since then stays in place.
        if (GetTextureDevice() == device)
            SetTextureDevice(nullptr);
        device->Release();
        device = nullptr;
    }
    if (d3d)
    {
        d3d->Release();
        d3d = nullptr;
    }
}

bool MainGraphics::BeginFrame()
{
    if (!device)
        return false;
    HRESULT level = device->TestCooperativeLevel();
    if (level == D3DERR_DEVICELOST || level == D3DERR_DRIVERINTERNALERROR)
    {
        if (!deviceLost)
        {
            deviceLost = true;
            LogWrite("Device lost");
        }
        return false;
    }
    if (level == D3DERR_DEVICENOTRESET)
    {
        // Default-pool textures (video frames) must be gone before a reset.
        for (;;)
        {
            // No function installed counts as yes. Otherwise this thread blocks, asking every 20
            // ms without a limit, until the answer is yes.
            const std::function<bool()>& released = VideoTexturesReleased();
            if (!released || released())
                break;
            Pause(kVideoPollMs);
        }
        device->Reset(&presentParameters);
        deviceLost = false;
        LogWrite("Device reset");
        return false;
    }
    if (deviceLost)
        return false;

    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, kClearColor, 1.0f, 0);
    // A reset puts device states back to their defaults, so everything drawing relies on is set
    // again each frame.
    device->SetStreamSource(0, vertexBuffer, 0, sizeof(DrawVertex));
    device->SetFVF(kVertexFormat);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    // Fully transparent texels write nothing.
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    // The tested alpha is the texture's times the vertex's, so an item faded to 0 is dropped as
    // well.
    device->SetRenderState(D3DRS_ALPHAREF, 1);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // Texture times vertex colour: 0xFFFFFFFF leaves a texel as it is, 0x80FFFFFF about halves its
    // alpha.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);

    // Canvas y runs downwards: flip it, move the origin to the top with
    // Direct3D 9's half-pixel correction, then project the canvas.
    const float width = GetSize().x;
    const float height = GetSize().y;
    D3DXMATRIX scaling, translation, projection, world;
    // With a height of 600, canvas y 0 becomes 600.5 and y 600 becomes 0.5, while x moves left by
    // 0.5.
    D3DXMatrixScaling(&scaling, 1, -1, 1);
    D3DXMatrixTranslation(&translation, -0.5f, height + 0.5f, 0);
    D3DXMatrixOrthoOffCenterLH(&projection, 0, width, 0, height, 0, 1);
    // Direct3D multiplies row vectors, so the left matrix acts first: flip, then move, then
    // project. The result goes in as the world matrix and is right only while the view and
    // projection transforms keep their identity defaults.
    D3DXMatrixMultiply(&world, &scaling, &translation);
    D3DXMatrixMultiply(&world, &world, &projection);
    device->SetTransform(D3DTS_WORLD, &world);
    return true;
}

void MainGraphics::EndFrame()
{
    // Only this answer skips the frame: a device waiting for its reset
    // accepts the calls and draws nothing.
    if (!device || device->TestCooperativeLevel() == D3DERR_DEVICELOST)
        return;
    try
    {
        DrawItems();
    }
    catch (...)
    {
        // A buffer left locked would make every later frame fail its lock.
        if (lockedVertices)
            vertexBuffer->Unlock();
        lockedVertices = nullptr;
        vertexCount = 0;
        // The scene has to be closed before rethrowing, or the next BeginScene would fail.
        device->EndScene();
        throw;
    }
    device->EndScene();
    Pause(kPresentPauseMs);
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

// Items keep their list order and are never sorted, so each change of kind or texture costs a draw
// call. Quads with textures A, A, B followed by a line make three calls.
void MainGraphics::DrawItems()
{
    if (items.empty())
        return;
    LockVertices();
    // Taking kind and texture from the first item keeps the loop from flushing before anything is
    // written.
    runKind = items.front().GetKind();
    // Set without comparing, because currentTexture still names the last texture of an earlier
    // frame and the device may have been reset since.
    SetTexture(items.front().texture);
    for (const DrawItem& item : items)
    {
        if (item.GetKind() != runKind)
        {
            // FlushVertices reads runKind and draws with the texture now on the device, so it must
            // run before either is changed.
            FlushVertices();
            LockVertices();
            runKind = item.GetKind();
            if (item.texture != currentTexture)
                SetTexture(item.texture);
        }
        else if (item.texture != currentTexture)
        {
            FlushVertices();
            LockVertices();
            SetTexture(item.texture);
        }
        WriteItem(item);
    }
    // The last run has no following item to trigger its flush, so it is drawn here.
    FlushVertices();
}

// Takes the item by value, so FixWinding works on a copy and not on the list.
void MainGraphics::WriteItem(DrawItem item)
{
    const uint32_t needed = item.GetKind() == DrawItem::Line ? 2 : 6;
    // A quad needs 6 vertices, so 1666 quads fill 9996 of the 10000; the next would reach 10002
    // and starts a new batch. Kind and texture stay as they are across this split.
    if (vertexCount + needed > kBufferVertices)
    {
        FlushVertices();
        LockVertices();
    }
    if (item.GetKind() == DrawItem::Line)
    {
        Append(item.vertices[0]);
        Append(item.vertices[1]);
        return;
    }
    item.FixWinding();
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3})
        Append(item.vertices[i]);
}

void MainGraphics::LockVertices()
{
    HRESULT locked = D3D_OK;
    for (int tries = 0; tries < kLockAttempts; ++tries)
    {
        void* data = nullptr;
        locked = vertexBuffer->Lock(0, 0, &data, D3DLOCK_DISCARD);
        // Success with a null pointer also counts as a failed try. The tries follow each other
        // without a pause.
        if (SUCCEEDED(locked) && data)
        {
            lockedVertices = static_cast<DrawVertex*>(data);
            vertexCount = 0;
            return;
        }
    }
    throw QFString("VertexBuffer->Lock ") + DXGetErrorString(locked);
}

void MainGraphics::FlushVertices()
{
    // Returning here leaves the buffer locked. The callers flush only after at least one item has
    // been written, so a real run always gets unlocked below.
    if (vertexCount == 0)
        return;
    vertexBuffer->Unlock();
    lockedVertices = nullptr;
    // The count is cleared before drawing, so if the draw throws, the state already shows an
    // unlocked, empty buffer.
    const uint32_t count = vertexCount;
    vertexCount = 0;
    if (runKind == DrawItem::Line)
    {
        device->DrawPrimitive(D3DPT_LINELIST, 0, count / 2);
        return;
    }
    HRESULT drawn = device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, count / 3);
    if (FAILED(drawn))
        throw QFString("d3D_device->DrawPrimitive ") + DXGetErrorString(drawn);
}

void MainGraphics::SetTexture(Texture* texture)
{
    currentTexture = texture;
    HRESULT set = device->SetTexture(0, texture ? texture->GetD3DTexture() : nullptr);
    if (FAILED(set))
        throw QFString("d3D_device->SetTexture ") + DXGetErrorString(set);
}
