// The movie screen's cost per frame: the demo's intro (800 x 600, 25 frames
// a second, generated into the staged runtime) played by the Flash texture
// as the movie screen plays it, at 1.28 over the canvas. Each iteration is
// one movie frame: the engine decodes the next picture, scales it into the
// player's picture and copies that into the power-of-two texture, then draws
// the image into its layer and the layers into a device that draws nothing;
// the same frame is then drawn by SDL on GL, its texture's new pixels
// uploaded first as the game's device does when they changed. The goal is
// the engine's share against that raster time, measured frame by frame in
// turn. The movie runs on a clock of its own that moves one movie frame per
// iteration, so that every iteration has a new picture to decode; a movie
// that ends is opened again outside the measured time. Needs an X display
// (xvfb-run).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/GoalReporter.h"
#include "bench/NullDevice.h"
#include "bench/SdlRaster.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/Texture.h"
#include "engine/media/FlashPlayer.h"
#include "engine/media/FlashTexture.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/D3D9.h"
#include "platform/flash/FlashControl.h"
#include "platform/flash/SwfHeader.h"

namespace {

const char* const movieName = "res_/Video/intro.swf";
const int movieWidth = 800, movieHeight = 600;
const float movieScale = 1.28f;

double movieSeconds = 0;
double MovieClock() { return movieSeconds; }

double MicrosSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Opens the movie from its start on the movie clock.
bool OpenMovie(FlashTexture& flash)
{
    movieSeconds = 0;
    if (!flash.Open(std::string(RUNTIME_DIR) + "/" + movieName, movieWidth, movieHeight))
        return false;
    flash.SetScale(movieScale);
    return flash.GetTotalFrames() > 0;
}

double MovieFrameRate(FlashTexture& flash)
{
    const double rate = flash.GetPlayer()->GetControl()->GetHeader().frameRate;
    return rate > 0 ? rate : 25;
}

void BM_MovieFrameAgainstRaster(benchmark::State& state)
{
    auto* direct3D = new bench::NullDirect3D();
    platform::d3d9::SetDirect3DFactory([direct3D] { return direct3D; });
    platform::flash::SetFlashClock(&MovieClock);
    SDL_Renderer* renderer = nullptr;
    {
        MainGraphics frame;
        frame.SetSleep([](int) {});
        frame.InitDevice(false, bench::BenchWindow(), IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        GraphicsLayer* layer = layers.GetLayer("Game");
        if (!layer)
            layer = layers.CreateLayer("Game", 0, Point2DF(1024, 768), true, true);
        layers.SetGraphics(&frame);
        bench::NullDevice* device = direct3D->device;

        FlashTexture flash;
        renderer = bench::MakeSdlRenderer();
        if (!renderer)
            state.SkipWithError("no GL renderer");
        else if (!OpenMovie(flash))
            state.SkipWithError("the intro movie cannot be played (is the runtime staged?)");
        else
        {
            const double movieFrame = 1.0 / MovieFrameRate(flash);
            // The movie screen's draw, captured once: the movie's texture is
            // the only one drawn.
            movieSeconds += movieFrame;
            flash.Update();
            device->capture = true;
            flash.Draw(0, 0, layer);
            layers.Draw();
            device->capture = false;
            const auto* movieTexture = static_cast<const bench::NullTexture*>(flash.GetTexture()->GetD3DTexture());
            std::vector<SDL_Texture*> textures(size_t(movieTexture->id) + 1, nullptr);
            SDL_Texture* sdlMovie = bench::MakeSdlTexture(renderer, int(movieTexture->width),
                                                          int(movieTexture->height), movieTexture->Pixels().data());
            textures[size_t(movieTexture->id)] = sdlMovie;
            const std::vector<bench::SdlBatch> batches = bench::ToSdlBatches(device->captured, textures);
            const int drawCalls = int(device->captured.size());
            device->captured.clear();
            device->capturedTextures.clear();

            double decodeMicros = 0, engineMicros = 0, uploadMicros = 0, rasterMicros = 0;
            int64_t reopened = 0, pictures = 0;
            for (auto _ : state)
            {
                movieSeconds += movieFrame;
                // Whether this frame has a new picture to decode (asking
                // moves the movie to the clock, as the update does first).
                flash.GetPlayer()->GetCurrentFrame();
                pictures += flash.GetPlayer()->NeedsRedraw() ? 1 : 0;
                const auto start = std::chrono::steady_clock::now();
                flash.Update();
                const auto updated = std::chrono::steady_clock::now();
                flash.Draw(0, 0, layer);
                layers.Draw();
                const auto drawn = std::chrono::steady_clock::now();
                SDL_UpdateTexture(sdlMovie, nullptr, movieTexture->Pixels().data(), int(movieTexture->width * 4));
                const auto uploaded = std::chrono::steady_clock::now();
                bench::DrawSdlFrame(renderer, batches);
                rasterMicros += MicrosSince(drawn);
                uploadMicros += std::chrono::duration<double, std::micro>(uploaded - drawn).count();
                decodeMicros += std::chrono::duration<double, std::micro>(updated - start).count();
                engineMicros += std::chrono::duration<double, std::micro>(drawn - start).count();
                if (!flash.IsPlaying())
                {
                    state.PauseTiming();
                    ++reopened;
                    if (!OpenMovie(flash))
                        state.SkipWithError("the intro movie cannot be opened again");
                    movieTexture = static_cast<const bench::NullTexture*>(flash.GetTexture()->GetD3DTexture());
                    state.ResumeTiming();
                }
            }
            const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
            state.counters["decode_copy_us"] = decodeMicros / n;
            state.counters["engine_us"] = engineMicros / n;
            state.counters["upload_us"] = uploadMicros / n;
            state.counters["raster_us"] = rasterMicros / n;
            state.counters["ratio"] = rasterMicros > 0 ? decodeMicros / rasterMicros : 0;
            // The movie's own budget: one frame of its frame rate.
            state.counters["share_of_movie_frame"] = decodeMicros / n / (movieFrame * 1e6);
            state.counters["new_picture_share"] = double(pictures) / n;
            state.counters["draw_calls"] = drawCalls;
            state.counters["reopened"] = double(reopened);
            SDL_DestroyTexture(sdlMovie);
        }
        flash.Release();
        frame.Release();
    }
    if (renderer)
        SDL_DestroyRenderer(renderer);
    platform::flash::SetFlashClock(nullptr);
    platform::d3d9::SetDirect3DFactory(nullptr);
}
BENCHMARK(BM_MovieFrameAgainstRaster)->Unit(benchmark::kMicrosecond);

// The goal's line after the console report.
void PrintGoal(const bench::RunCounters& runs)
{
    const auto* c = bench::GoalReporter::Find(runs, "BM_MovieFrameAgainstRaster");
    if (!c || !c->count("ratio"))
        return;
    auto v = [c](const char* name) { return bench::GoalReporter::Value(*c, name); };
    std::printf("movie frame: decode and copy %.0f us against raster %.0f us (upload %.0f us), ratio %.2f; "
                "%.0f%% of a movie frame\n",
                v("decode_copy_us"), v("raster_us"), v("upload_us"), v("ratio"), 100 * v("share_of_movie_frame"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (!platform::HasDisplay())
    {
        std::puts("movie_bench: no display, skipped");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    bench::GoalReporter reporter(PrintGoal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
