// A room of a level with 200 things, each looping an animation of 128x128
// alpha-blended frames from 20 textures, over a 1024x768 background: one
// frame is the level's part of it (the things updated, appended to the draw
// list, sorted by depth and drawn into the layer) and the layers gathered
// into the frame device. The engine's own CPU time per frame (measured on a
// device that draws nothing) against the time SDL_RenderGeometry takes for
// the same vertices on GL. Needs an X display (xvfb-run).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/NullDevice.h"
#include "bench/SdlRaster.h"
#include "bench/WorldBench.h"
#include "engine/core/Creater.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/Transform.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/world/DrawList.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/D3D9.h"

namespace {

namespace fs = boost::filesystem;

// Things take the sprites in turn, so 200 things over 20 textures put ten things on each.
const int spriteTextures = 20;
const int things = 200;
const int framesPerAnimation = 4;

// The frames of one sprite animation: the same 128x128 picture, 0.1 s each.
class SpriteAnimation : public Animation
{
public:
    // The image is borrowed and has to outlive the animation; Room::images owns it.
    SpriteAnimation(const ResourceCP& description, const CommonImage* image) : Animation(description), image(image) {}

    Point2DF GetDimention() const override { return Point2DF(128, 128); }
    // Frames lie end to end: frame 2 runs from 0.2 to 0.3 s and the loop of four lasts 0.4 s. An
    // index outside 0 to 3 gives -1 in all three time methods.
    double GetFrameDuration(int i) const override { return IsValidFrame(i) ? 0.1 : -1; }
    double GetFrameStart(int i) const override { return IsValidFrame(i) ? 0.1 * i : -1; }
    double GetFrameEnd(int i) const override { return IsValidFrame(i) ? 0.1 * (i + 1) : -1; }
    int GetFrameCount() const override { return framesPerAnimation; }
    int GetLastFrame() const override { return framesPerAnimation - 1; }
    TransformImage GetFrameImage(int) const override { return TransformImage(); }
    bool IsValidFrame(int i) const override { return i >= 0 && i < framesPerAnimation; }
    // The frame index is ignored, so advancing the animation costs its usual bookkeeping while the
    // picture drawn stays the same.
    void DrawFrame(int, Graphics* list) const override
    {
        list->SetSize(GetDimention());
        image->Draw(Point2DF(0, 0), TOP_LEFT, 0, Transform(), Color(), list);
    }

private:
    const CommonImage* image;
};

// Makes "sprite<i>" over the i-th picture.
class SpriteCreater : public Creater<Animation, ResourceCP>
{
public:
    Animation* Create(const ResourceCP& description) override
    {
        const std::string name = description.GetName().str();
        // Drops the six letters of "sprite": "sprite7" gives 7. A name without a number there
        // makes stoi throw, and a number with no picture makes at throw.
        const int i = std::stoi(name.substr(6));
        return new SpriteAnimation(description, images->at(static_cast<size_t>(i)).get());
    }
    // Has to be set before the first Create; Room does so before it registers the creater.
    const std::vector<std::unique_ptr<CommonImage>>* images = nullptr;
};

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is written out before
    // anything scans the folder.
    std::ofstream(path.string(), std::ios::binary) << text;
}

// The room on disk (a temp folder made the current directory): one location,
// 200 thing files, the sprite animations' descriptions.
struct Room
{
    // The order matters: the files are written and the folder made current before the scan, and
    // the pictures and the creater are ready before the things are given their animations.
    explicit Room(MainGraphics& frame)
    {
        // The random part of the name keeps runs at the same time out of each other's folder.
        folder = fs::temp_directory_path() / fs::unique_path("things-bench-%%%%-%%%%");
        previous = fs::current_path();
        for (int i = 0; i < spriteTextures; ++i)
            WriteFile(folder / "res" / ("sprite" + std::to_string(i) + ".benchsprite"), "<Sprite/>");
        std::string list = "<Things>";
        for (int i = 0; i < things; ++i)
        {
            // The multipliers share no factor with their moduli, so the 200 things get 200
            // different depths, in mixed order. Thing 30 lands at x 274, y 374, z 330.
            const std::string name = "Thing" + std::to_string(i);
            // Positions and depth keys mixed, as a level's things are.
            const int x = (i * 37) % 900 + 64, y = (i * 53) % 640 + 64, z = (i * 71) % 600;
            WriteFile(folder / "res/Season0/Levels/Level0/Things" / (name + ".xml"),
                      "<Thing loc=\"Room\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" +
                          std::to_string(z) + "\" dimention_x=\"128\" dimention_y=\"128\" show_name=\"n\" info=\"i\"/>");
            list += "<Thing>" + name + "</Thing>";
        }
        list += "</Things>";
        // The scan below uses the relative path "res", so the folder has to be current first.
        fs::current_path(folder);
        FileLoader::GI().ScanFolder("res");

        std::vector<uint32_t> pixels(1024 * 768, 0xFF336699);
        background = std::make_unique<Texture>(pixels.data(), 1024, 768, 21);
        backgroundImage = std::make_unique<CommonImage>(background.get());
        for (int i = 0; i < spriteTextures; ++i)
        {
            // Half-transparent, with a colour of its own per sprite. The largest factor, 20, gives
            // 0xC8DCF0, so no channel carries into the next or into the alpha.
            std::vector<uint32_t> sprite(128 * 128, 0x80000000u | (0x0A0B0Cu * (i + 1)));
            textures.push_back(std::make_unique<Texture>(sprite.data(), 128, 128, 21));
            images.push_back(std::make_unique<CommonImage>(textures.back().get()));
        }
        creater.images = &images;
        ResourceRegistry::GI().RegisterLoader("benchsprite", &AnimationLoader::GI());
        AnimationLoader::GI().RegisterCreater("benchsprite", &creater);
        ResourceGroupManager::GI().SetAutoCreate(true);

        TiXmlDocument locations;
        locations.Parse("<Locations><Location name=\"Room\" anchor_pos_x=\"0\" anchor_pos_y=\"0\" x=\"0\" y=\"0\""
                        " z=\"0\" dimention_x=\"1024\" dimention_y=\"768\" floor_height=\"400\""
                        " floor_offset_y=\"700\"/></Locations>");
        LocationManager::GI().LoadLocations(locations.FirstChild("Locations"));
        LocationManager::GI().Get("Room")->SetOpenFlag(true);
        TiXmlDocument level;
        level.Parse(list.c_str());
        ThingsManager::GI().LoadThings(level.FirstChild("Things"));
        // Counts in the order of the container, which need not follow the numbers in the things'
        // names.
        int i = 0;
        for (auto& entry : ThingsManager::GI().GetThings())
            entry.second->SetAnimationLoop(("sprite" + std::to_string(i++ % spriteTextures)).c_str());

        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        // The benchmark library may run the function several times to settle the iteration count,
        // and the destructor leaves the layer in place, so a later room takes up the existing one.
        game = layers.GetLayer("Game");
        if (!game)
            game = layers.CreateLayer("Game", 0, Point2DF(1024, 768), true, true);
        // Only the address is passed, so the frame has to outlive the drawing of this room.
        layers.SetGraphics(&frame);
    }

    ~Room()
    {
        // The body runs before the members are destroyed, so the pictures still exist while the
        // things, the locations and the cached resources are let go.
        ThingsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        // The group may not exist, in which case there is nothing to unload.
        if (ResourceGroup* cash = ResourceGroupManager::GI().GetGroup("LevelCash"))
            cash->UnloadAll();
        // The error code overloads do not throw, which a destructor must not do. The old folder is
        // made current again before the temporary one is removed.
        boost::system::error_code ec;
        fs::current_path(previous, ec);
        fs::remove_all(folder, ec);
    }

    // One frame of the level's drawing.
    void Frame()
    {
        // At 1/60 s a step, an animation moves on to its next 0.1 s frame about every sixth call.
        ThingsManager::GI().UpdateAll(1.0 / 60);
        // Drawn into the layer ahead of the things, because they are blended over it.
        game->DrawImage(backgroundImage.get(), Point2DF(0, 0), TOP_LEFT, 0);
        ThingsManager::GI().AddToDrawList();
        DrawList::GI().DrawObjectsByDepth(*game);
        GraphicsLayerManager::GI().Draw();
    }

    fs::path folder, previous;
    std::unique_ptr<Texture> background;
    std::unique_ptr<CommonImage> backgroundImage;
    // Declared before the images that point at them: members are destroyed in reverse order, so
    // the images go first.
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<CommonImage>> images;
    SpriteCreater creater;
    GraphicsLayer* game = nullptr;
};

// Filled by the engine benchmark and read by the raster one, which is registered after it and so
// runs later. If the first is filtered out or skipped, the second has no triangles to draw.
int drawCallsPerFrame = 0;
std::vector<bench::CapturedDraw> frameDraws;
std::map<int, bench::CapturedTexture> frameTextures;

void BM_EngineDrawsRoomOfThings(benchmark::State& state)
{
    if (!platform::HasDisplay())
    {
        state.SkipWithError("no display");
        return;
    }
    // The pointer is kept so that the device created inside InitDevice can be reached afterwards.
    auto* direct3D = new bench::NullDirect3D();
    platform::d3d9::SetDirect3DFactory([direct3D] { return direct3D; });
    {
        MainGraphics frame;
        // An empty sleep keeps waiting for the next frame out of the measured time.
        frame.SetSleep([](int) {});
        frame.InitDevice(false, bench::BenchWindow(), IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        {
            // The inner scope ends the room, and its textures with it, before the frame is
            // released.
            Room room(frame);
            bench::NullDevice* device = direct3D->device;
            for (auto _ : state)
                room.Frame();
            // One more frame after the timed loop, with the count starting from 0 and capture
            // switched on. Copying the vertices is thus not part of the measured time, and the
            // results hold a single frame.
            device->draws = 0;
            device->capture = true;
            room.Frame();
            drawCallsPerFrame = device->draws;
            frameDraws = device->captured;
            frameTextures = device->capturedTextures;
            state.counters["draw_calls"] = drawCallsPerFrame;
        }
        frame.Release();
    }
    // Takes away the factory that returns this run's object.
    platform::d3d9::SetDirect3DFactory(nullptr);
}
BENCHMARK(BM_EngineDrawsRoomOfThings)->Unit(benchmark::kMicrosecond);

// The same vertices straight through SDL_RenderGeometry, one call per engine
// draw call, on a GL renderer, with the textures as the device saw them.
void BM_RoomRasterAlone(benchmark::State& state)
{
    SDL_Renderer* renderer = platform::HasDisplay() ? bench::MakeSdlRenderer() : nullptr;
    if (!renderer)
    {
        state.SkipWithError("no GL renderer");
        return;
    }
    std::vector<SDL_Texture*> textures;
    for (const auto& entry : frameTextures)
    {
        // Turns the map into a table indexed by creation index, with null in the gaps: textures 3
        // and 5 alone give six entries, of which four are null.
        textures.resize(std::max(textures.size(), size_t(entry.first) + 1), nullptr);
        const bench::CapturedTexture& t = entry.second;
        textures[size_t(entry.first)] =
            bench::MakeSdlTexture(renderer, int(t.width), int(t.height), t.pixels.data());
    }
    // Converted once before the loop, so that only the drawing is timed.
    const std::vector<bench::SdlBatch> batches = bench::ToSdlBatches(frameDraws, textures);
    for (auto _ : state)
        bench::DrawSdlFrame(renderer, batches);
    // Textures go before their renderer, since destroying the renderer frees the textures that
    // belong to it.
    for (SDL_Texture* t : textures)
        if (t)
            SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_RoomRasterAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace worldbench {

// Gives the address, not the value, because the count is 0 until the engine benchmark has run;
// ShareReporter takes such a pointer and reads it in Finalize.
const int* RoomDrawCalls() { return &drawCallsPerFrame; }

}  // namespace worldbench
