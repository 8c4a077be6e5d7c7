#pragma once

// The GPU side of a frame benchmark: captured draw calls (NullDevice.h)
// drawn again straight through SDL_RenderGeometry on a GL renderer, and a
// reporter that puts the engine's CPU time beside that raster time.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/NullDevice.h"

namespace bench {

// One borderless 1024 x 768 GL window for the whole run.
inline SDL_Window* BenchWindow()
{
    static SDL_Window* window = [] {
        SDL_Init(SDL_INIT_VIDEO);
        return SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
    }();
    return window;
}

// A GL texture for the frame, alpha-blended and linearly filtered.
inline SDL_Texture* MakeSdlTexture(SDL_Renderer* renderer, int width, int height, const uint32_t* argb)
{
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(t, nullptr, argb, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

using SdlBatch = std::pair<SDL_Texture*, std::vector<SDL_Vertex>>;

// One batch per captured draw call, its texture looked up by creation index.
inline std::vector<SdlBatch> ToSdlBatches(const std::vector<CapturedDraw>& draws,
                                          const std::vector<SDL_Texture*>& textures)
{
    std::vector<SdlBatch> batches;
    for (const CapturedDraw& d : draws)
    {
        std::vector<SDL_Vertex> v;
        for (const DrawVertex& e : d.vertices)
            v.push_back({{e.x, e.y},
                         {Uint8(e.color >> 16), Uint8(e.color >> 8), Uint8(e.color), Uint8(e.color >> 24)},
                         {e.u, e.v}});
        SDL_Texture* t = d.texture >= 0 && d.texture < int(textures.size()) ? textures[d.texture] : nullptr;
        batches.emplace_back(t, std::move(v));
    }
    return batches;
}

// A whole frame of the batches, finished on the GPU inside the call.
inline void DrawSdlFrame(SDL_Renderer* renderer, const std::vector<SdlBatch>& batches)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0x55, 0xFF);
    SDL_RenderClear(renderer);
    for (const SdlBatch& b : batches)
        SDL_RenderGeometry(renderer, b.first, b.second.data(), int(b.second.size()), nullptr, 0);
    SDL_RenderFlush(renderer);
    // Read one pixel so the GL work of the frame is finished inside it.
    uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_RenderPresent(renderer);
}

inline SDL_Renderer* MakeSdlRenderer()
{
    SDL_Renderer* renderer = SDL_CreateRenderer(BenchWindow(), -1, SDL_RENDERER_ACCELERATED);
    if (renderer)
    {
        SDL_RenderSetLogicalSize(renderer, 1024, 768);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    return renderer;
}

// The console report, then one line: the engine's time beside the raster
// time of the same vertices, and engine / raster. These frames are the
// engine's own work on a device that draws nothing (no device layer, no GL)
// against a raster taken with a read-back each frame; the level benchmark
// measures the game's frames on its own device.
class ShareReporter : public benchmark::ConsoleReporter
{
public:
    ShareReporter(std::string engineRun, std::string rasterRun, std::string what, const int* drawCalls)
        : engineName(std::move(engineRun)), rasterName(std::move(rasterRun)), label(std::move(what)), calls(drawCalls)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.benchmark_name() == engineName)
                engine = run.GetAdjustedRealTime();
            if (run.benchmark_name() == rasterName)
                sdl = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (engine > 0 && sdl > 0)
            std::printf("%s: %.0f us against SDL_RenderGeometry's %.0f us a frame, engine / raster %.3f; %d draw "
                        "calls a frame\n",
                        label.c_str(), engine, sdl, engine / sdl, *calls);
    }

private:
    std::string engineName, rasterName, label;
    const int* calls;
    double engine = 0, sdl = 0;
};

}  // namespace bench
