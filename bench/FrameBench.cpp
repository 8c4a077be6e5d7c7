// A frame like a level's (a 1024x768 background, 200 alpha-blended 128x128
// images from 20 textures in depth order, 2000 small glyph quads from one
// texture), built by the engine's layers and frame device and drawn by SDL.
// Reports the engine's own CPU time per frame (layers, draw list, batching,
// vertex writing: measured on a device that draws nothing) against the time
// SDL_RenderGeometry takes for the same vertices on GL, and the draw calls.
// Needs an X display (xvfb-run).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureDevice.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/D3D9.h"

namespace {

const int spriteTextures = 20;
const int sprites = 200;
const int glyphs = 2000;

// ---- a device that takes every call and draws nothing ----

struct CapturedDraw
{
    int texture;  // creation index, -1 for none
    std::vector<DrawVertex> vertices;
};

class NullTexture : public IDirect3DTexture9
{
public:
    NullTexture(uint32_t w, uint32_t h, int index) : width(w), height(h), id(index), pixels(size_t(w) * h) {}
    uint32_t GetLevelCount() override { return 1; }
    HRESULT GetLevelDesc(uint32_t, D3DSURFACE_DESC* desc) override
    {
        std::memset(desc, 0, sizeof(*desc));
        desc->Format = D3DFMT_A8R8G8B8;
        desc->Width = width;
        desc->Height = height;
        desc->Pool = D3DPOOL_MANAGED;
        return D3D_OK;
    }
    HRESULT LockRect(uint32_t, D3DLOCKED_RECT* locked, const D3DRECT*, uint32_t) override
    {
        locked->Pitch = static_cast<int32_t>(width * 4);
        locked->pBits = pixels.data();
        return D3D_OK;
    }
    HRESULT UnlockRect(uint32_t) override { return D3D_OK; }

    uint32_t width, height;
    int id;

private:
    std::vector<uint32_t> pixels;
};

class NullBuffer : public IDirect3DVertexBuffer9
{
public:
    explicit NullBuffer(uint32_t length) : bytes(length) {}
    HRESULT Lock(uint32_t, uint32_t, void** data, uint32_t) override
    {
        *data = bytes.data();
        return D3D_OK;
    }
    HRESULT Unlock() override { return D3D_OK; }
    const DrawVertex* Vertices() const { return reinterpret_cast<const DrawVertex*>(bytes.data()); }

private:
    std::vector<uint8_t> bytes;
};

class NullDevice : public IDirect3DDevice9
{
public:
    HRESULT TestCooperativeLevel() override { return D3D_OK; }
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return D3D_OK; }
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t, uint32_t, D3DPOOL, IDirect3DVertexBuffer9** out,
                               void**) override
    {
        buffer = new NullBuffer(length);
        *out = buffer;
        return D3D_OK;
    }
    HRESULT CreateTexture(uint32_t w, uint32_t h, uint32_t, uint32_t, D3DFORMAT, D3DPOOL, IDirect3DTexture9** out,
                          void**) override
    {
        *out = new NullTexture(w, h, textures++);
        return D3D_OK;
    }
    HRESULT BeginScene() override { return D3D_OK; }
    HRESULT EndScene() override { return D3D_OK; }
    HRESULT Clear(uint32_t, const D3DRECT*, uint32_t, D3DCOLOR, float, uint32_t) override { return D3D_OK; }
    HRESULT SetStreamSource(uint32_t, IDirect3DVertexBuffer9*, uint32_t, uint32_t) override { return D3D_OK; }
    HRESULT SetFVF(uint32_t) override { return D3D_OK; }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, uint32_t) override { return D3D_OK; }
    HRESULT SetSamplerState(uint32_t, D3DSAMPLERSTATETYPE, uint32_t) override { return D3D_OK; }
    HRESULT SetTextureStageState(uint32_t, D3DTEXTURESTAGESTATETYPE, uint32_t) override { return D3D_OK; }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) override { return D3D_OK; }
    HRESULT SetTexture(uint32_t, IDirect3DBaseTexture9* texture) override
    {
        current = static_cast<NullTexture*>(texture);
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t, uint32_t count) override
    {
        ++draws;
        if (capture && type == D3DPT_TRIANGLELIST)
        {
            const DrawVertex* v = buffer->Vertices();
            captured.push_back({current ? current->id : -1, std::vector<DrawVertex>(v, v + 3 * count)});
        }
        return D3D_OK;
    }
    HRESULT Present(const D3DRECT*, const D3DRECT*, SDL_Window*, const void*) override { return D3D_OK; }

    int draws = 0;
    bool capture = false;
    std::vector<CapturedDraw> captured;

private:
    NullBuffer* buffer = nullptr;
    NullTexture* current = nullptr;
    int textures = 0;
};

class NullDirect3D : public IDirect3D9
{
public:
    HRESULT GetAdapterDisplayMode(uint32_t, D3DDISPLAYMODE* mode) override
    {
        std::memset(mode, 0, sizeof(*mode));
        mode->Width = 1024;
        mode->Height = 768;
        mode->Format = D3DFMT_X8R8G8B8;
        return D3D_OK;
    }
    HRESULT CreateDevice(uint32_t, D3DDEVTYPE, SDL_Window*, uint32_t, D3DPRESENT_PARAMETERS*,
                         IDirect3DDevice9** out) override
    {
        device = new NullDevice();
        *out = device;
        return D3D_OK;
    }
    NullDevice* device = nullptr;
};

// ---- the scene ----

struct Scene
{
    explicit Scene(MainGraphics& frame) : frame(frame)
    {
        std::vector<uint32_t> pixels(1024 * 768, 0xFF336699);
        background = std::make_unique<Texture>(pixels.data(), 1024, 768, 21);
        for (int i = 0; i < spriteTextures; ++i)
        {
            std::vector<uint32_t> sprite(128 * 128, 0x80000000u | (0x0A0B0Cu * (i + 1)));
            textures.push_back(std::make_unique<Texture>(sprite.data(), 128, 128, 21));
        }
        std::vector<uint32_t> font(256 * 256, 0xFFFFFFFF);
        glyphTexture = std::make_unique<Texture>(font.data(), 256, 256, 21);

        backgroundImage = std::make_unique<CommonImage>(background.get());
        for (auto& t : textures)
            images.push_back(std::make_unique<CommonImage>(t.get()));
        glyph = std::make_unique<CommonImage>(glyphTexture.get(), Rect2D(0, 0, 8, 12), Point2DF(0, 0),
                                              Point2DF(8, 12));
        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        game = layers.GetLayer("Game");
        if (!game)
            game = layers.CreateLayer("Game", 0, Point2DF(1024, 768), true, true);
        gui = layers.GetLayer("GuiFirst");
        if (!gui)
            gui = layers.CreateLayer("GuiFirst", 5, Point2DF(1024, 768), true, true);
        layers.SetGraphics(&frame);
    }

    // One frame: everything drawn into the layers, then the layers into the
    // frame device.
    void Frame(int n)
    {
        game->DrawImage(backgroundImage.get(), Point2DF(0, 0), TOP_LEFT, 0);
        for (int i = 0; i < sprites; ++i)
        {
            // Depth order mixes the textures, as a level's things do.
            float x = static_cast<float>((i * 37 + n) % 900), y = static_cast<float>((i * 53) % 640);
            game->DrawImage(images[i % spriteTextures].get(), Point2DF(x, y), TOP_LEFT, 0);
        }
        for (int i = 0; i < glyphs; ++i)
            gui->DrawImage(glyph.get(), Point2DF(static_cast<float>(8 * (i % 120)), static_cast<float>(12 * (i / 120))),
                           TOP_LEFT, 0);
        GraphicsLayerManager::GI().Draw();
    }

    MainGraphics& frame;
    std::unique_ptr<Texture> background, glyphTexture;
    std::vector<std::unique_ptr<Texture>> textures;
    std::unique_ptr<CommonImage> backgroundImage, glyph;
    std::vector<std::unique_ptr<CommonImage>> images;
    GraphicsLayer* game = nullptr;
    GraphicsLayer* gui = nullptr;
};

SDL_Window* BenchWindow()
{
    static SDL_Window* window = [] {
        SDL_Init(SDL_INIT_VIDEO);
        return SDL_CreateWindow("frame bench", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
    }();
    return window;
}

int drawCallsPerFrame = 0;
std::vector<CapturedDraw> frameDraws;

void BM_EngineBuildsFrame(benchmark::State& state)
{
    auto* direct3D = new NullDirect3D();
    platform::d3d9::SetDirect3DFactory([direct3D] { return direct3D; });
    {
        MainGraphics frame;
        frame.SetSleep([](int) {});
        frame.InitDevice(false, BenchWindow(), IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        Scene scene(frame);
        NullDevice* device = direct3D->device;
        int n = 0;
        for (auto _ : state)
            scene.Frame(n++);
        device->draws = 0;
        device->capture = true;
        scene.Frame(n);
        drawCallsPerFrame = device->draws;
        frameDraws = device->captured;
        state.counters["draw_calls"] = drawCallsPerFrame;
        frame.Release();
    }
    platform::d3d9::SetDirect3DFactory(nullptr);
}
BENCHMARK(BM_EngineBuildsFrame)->Unit(benchmark::kMicrosecond);

// The same vertices straight through SDL_RenderGeometry, one call per
// engine draw call, on a GL renderer.
void BM_RenderGeometryAlone(benchmark::State& state)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(BenchWindow(), -1, SDL_RENDERER_ACCELERATED);
    if (!renderer)
    {
        state.SkipWithError("no GL renderer");
        return;
    }
    SDL_RenderSetLogicalSize(renderer, 1024, 768);
    std::vector<SDL_Texture*> textures;
    auto make = [&](int w, int h, uint32_t argb) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<uint32_t> pixels(size_t(w) * h, argb);
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back(t);
    };
    // In the engine's creation order and sizes (powers of two).
    make(1024, 1024, 0xFF336699);
    for (int i = 0; i < spriteTextures; ++i)
        make(128, 128, 0x80000000u | (0x0A0B0Cu * (i + 1)));
    make(256, 256, 0xFFFFFFFF);

    std::vector<std::pair<SDL_Texture*, std::vector<SDL_Vertex>>> batches;
    for (const CapturedDraw& d : frameDraws)
    {
        std::vector<SDL_Vertex> v;
        for (const DrawVertex& e : d.vertices)
            v.push_back({{e.x, e.y},
                         {Uint8(e.color >> 16), Uint8(e.color >> 8), Uint8(e.color), Uint8(e.color >> 24)},
                         {e.u, e.v}});
        SDL_Texture* t = d.texture >= 0 && d.texture < int(textures.size()) ? textures[d.texture] : nullptr;
        batches.emplace_back(t, std::move(v));
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (auto _ : state)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0x55, 0xFF);
        SDL_RenderClear(renderer);
        for (auto& b : batches)
            SDL_RenderGeometry(renderer, b.first, b.second.data(), int(b.second.size()), nullptr, 0);
        SDL_RenderFlush(renderer);
        // Read one pixel so the GL work of the frame is finished inside it.
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(renderer);
    }
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_RenderGeometryAlone)->Unit(benchmark::kMicrosecond);

class ShareReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.benchmark_name() == "BM_EngineBuildsFrame")
                engine = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_RenderGeometryAlone")
                sdl = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (engine > 0 && sdl > 0)
            std::printf("engine %.0f us + SDL_RenderGeometry %.0f us a frame: the engine's own work is %.1f%% of "
                        "the frame; %d draw calls a frame\n",
                        engine, sdl, 100.0 * engine / (engine + sdl), drawCallsPerFrame);
    }

private:
    double engine = 0, sdl = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (!platform::HasDisplay())
    {
        std::puts("frame_bench: no display, skipped");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
