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
#include <memory>
#include <vector>

#include "bench/NullDevice.h"
#include "bench/SdlRaster.h"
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

int drawCallsPerFrame = 0;
std::vector<bench::CapturedDraw> frameDraws;

void BM_EngineBuildsFrame(benchmark::State& state)
{
    auto* direct3D = new bench::NullDirect3D();
    platform::d3d9::SetDirect3DFactory([direct3D] { return direct3D; });
    {
        MainGraphics frame;
        frame.SetSleep([](int) {});
        frame.InitDevice(false, bench::BenchWindow(), IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        Scene scene(frame);
        bench::NullDevice* device = direct3D->device;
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
    SDL_Renderer* renderer = bench::MakeSdlRenderer();
    if (!renderer)
    {
        state.SkipWithError("no GL renderer");
        return;
    }
    std::vector<SDL_Texture*> textures;
    auto make = [&](int w, int h, uint32_t argb) {
        std::vector<uint32_t> pixels(size_t(w) * h, argb);
        textures.push_back(bench::MakeSdlTexture(renderer, w, h, pixels.data()));
    };
    // In the engine's creation order and sizes (powers of two).
    make(1024, 1024, 0xFF336699);
    for (int i = 0; i < spriteTextures; ++i)
        make(128, 128, 0x80000000u | (0x0A0B0Cu * (i + 1)));
    make(256, 256, 0xFFFFFFFF);

    const std::vector<bench::SdlBatch> batches = bench::ToSdlBatches(frameDraws, textures);
    for (auto _ : state)
        bench::DrawSdlFrame(renderer, batches);
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_RenderGeometryAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!platform::HasDisplay())
    {
        std::puts("frame_bench: no display, skipped");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    bench::ShareReporter reporter("BM_EngineBuildsFrame", "BM_RenderGeometryAlone", "the engine's own work",
                                  &drawCallsPerFrame);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
