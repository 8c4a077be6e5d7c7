#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Point2D.h"
#include "engine/graphics/Graphics.h"
#include "platform/d3d9/D3D9.h"

class Texture;

// The frame's draw list and the Direct3D device that turns it into a
// picture. The layer manager gathers every layer into it once a frame;
// EndFrame sends the items out in runs of one kind and one texture, each run
// one draw call, through a vertex buffer refilled every frame.
//
// Device loss never throws: frames are skipped ("Device lost" logged once per
// loss) until the device can be reset ("Device reset"); the frame after the
// reset is the first drawn again.
class MainGraphics final : public Graphics
{
public:
    // Vertices of the vertex buffer; a longer run is drawn in several calls.
    static constexpr uint32_t kBufferVertices = 10000;

    MainGraphics() = default;
    explicit MainGraphics(const Point2DF& listSize) : Graphics(listSize) {}
    // Releases what Release has not.
    ~MainGraphics();
    MainGraphics(const MainGraphics&) = delete;
    MainGraphics& operator=(const MainGraphics&) = delete;

    // Creates the Direct3D object, the device (up to `attempts` tries, 2 s
    // apart; one try always) and the vertex buffer, and makes the device the
    // one textures are created on. The list takes the canvas size. Throws
    // "Can't create d3d object", "Can't get adapter display mode", "Can't
    // create device" or "Creation of VertexBuffer for Renderer object failed "
    // + the DirectX error text.
    void InitDevice(bool fullScreen, SDL_Window* window, const IntSize& backBufferSize, const IntSize& canvasSize,
                    bool vsync, int attempts);

    IDirect3DDevice9* GetDevice() const { return device; }
    bool IsDeviceLost() const { return deviceLost; }

    // Releases the vertex buffer, the device, then the Direct3D object; safe
    // to call again.
    void Release();

    // False while the device is lost and for the frame of its reset;
    // otherwise begins the scene with the frame's states and transform.
    bool BeginFrame() override;
    // Draws the list and presents it; nothing when the device is lost. Throws
    // "d3D_device->SetTexture ", "d3D_device->DrawPrimitive " or, when the
    // vertex buffer will not lock, "VertexBuffer->Lock " + the DirectX error
    // text, after closing the frame so that the next one can be drawn.
    void EndFrame() override;

    // What waits (milliseconds): 2000 between device-creation tries, 20
    // between asks whether the video textures are gone, 4 before each
    // present. The thread's sleep unless a test puts in another; null
    // restores it.
    using Sleep = std::function<void(int milliseconds)>;
    void SetSleep(Sleep sleep);

    // Answers whether every video texture (the default pool) is released: a
    // reset must wait for that. The video player manager installs its own;
    // until then (and after null) the answer is yes.
    static void SetVideoTexturesReleased(std::function<bool()> released);

private:
    void SetTexture(Texture* texture);
    // Locks the whole buffer for a new run of vertices.
    void LockVertices();
    // Unlocks and draws what was written since the lock.
    void FlushVertices();
    void WriteItem(DrawItem item);
    void Append(const DrawVertex& vertex) { lockedVertices[vertexCount++] = vertex; }
    void DrawItems();
    void Pause(int milliseconds) const;

    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexBuffer9* vertexBuffer = nullptr;
    D3DPRESENT_PARAMETERS presentParameters{};  // kept for a reset
    DrawVertex* lockedVertices = nullptr;       // while the buffer is locked
    uint32_t vertexCount = 0;                   // written since the lock
    int runKind = DrawItem::Quad;
    Texture* currentTexture = nullptr;  // identity only: the one set on the device
    bool deviceLost = false;
    Sleep sleep;
};
