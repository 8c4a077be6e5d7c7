// The demo's first level (its three rooms, doors and things, from the staged
// runtime data) with 1, 10 and 100 characters walking their routes in the
// rooms, half of them the hero's kind (with turns), half the neighbour's:
// one frame is the characters' and things' update, every door, thing and
// character appended to the draw list, sorted by depth and drawn into the
// level's layer, and the layers gathered into the frame device. The engine's
// own CPU time per frame (on a device that draws nothing) against the time
// SDL_RenderGeometry takes for the same vertices on GL; the engine's time
// should grow by a like amount for every character added. Needs an X
// display (xvfb-run).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/NullDevice.h"
#include "bench/SdlRaster.h"
#include "engine/core/XmlUtils.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/characters/Kelmo.h"
#include "game/characters/ManStates.h"
#include "game/characters/MansManager.h"
#include "game/characters/Pilko.h"
#include "game/world/Door.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/LevelNumbers.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/D3D9.h"
#include "tests/support/DemoLevelResources.h"

namespace {

const double frameTime = 1.0 / 60;
const char* const rooms[] = {"Kitchen", "Hall", "Bedroom"};
const float floorLine = 560;

// The demo's level on the null device: resources, rooms, doors and things
// as the level loads them, and the walkers.
class WalkersLevel
{
public:
    WalkersLevel(MainGraphics& frame, int walkers)
    {
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(RUNTIME_DIR);
        FileLoader::GI().ScanFolder("res");
        ResourceRegistry::GI().SetUseGuarantee(true);
        ResourceRegistry::GI().ReadDescriptionFile("InternalEngineResources\\resourse_description");
        RegisterGraphicsLoaders();
        ResourceGroupManager::GI().SetAutoCreate(true);
        GraphicsLayerManager& layers = GraphicsLayerManager::GI();
        game = layers.GetLayer("Game");
        if (!game)
            game = layers.CreateLayer("Game", 0, Point2DF(1024, 768), true, true);
        layers.SetGraphics(&frame);

        // The level's lists and string tables, as the level loader reads them.
        testsupport::LoadDemoLevelResources();
        const QFString level = LevelNumbers::GI().GetLevelFolder();

        TiXmlDocument document;
        XmlUtils::LoadDocument(document, level + "level.xml");
        const TiXmlElement* root = document.FirstChildElement("Level");
        if (!root || !root->Attribute("location") || !root->Attribute("doors") || !root->Attribute("backgraund_anim"))
            return;
        LocationManager::GI().Load(root->Attribute("location"));
        DoorsManager::GI().Load(root->Attribute("doors"));
        for (auto& entry : LocationManager::GI())
            entry.second->SetOpenFlag(true);
        for (auto& entry : DoorsManager::GI())
            entry.second->SetOpen(true);
        background.PlayAnimation(root->Attribute("backgraund_anim"), "LevelCash", 1);
        ThingsManager::GI().LoadThings(root->FirstChild("Things"));
        for (auto& entry : ThingsManager::GI().GetThings())
            entry.second->SetAnimationLoop(QFString("Season0\\Levels\\Level0\\Anim\\Things\\") + entry.first);

        MansManager::DeleteInstance();
        for (int i = 0; i < walkers; ++i)
            AddWalker(i);
        // Past the first steps and turns.
        for (int i = 0; i < 120; ++i)
            Frame();
        // Every one of them on his way.
        size_t walking = 0;
        for (auto& entry : MansManager::GI())
            if (entry.second->position != entry.second->GetSnapshot()->position)
                ++walking;
        ready = MansManager::GI().Size() == static_cast<size_t>(walkers) && walking == MansManager::GI().Size();
    }

    ~WalkersLevel()
    {
        MansManager::DeleteInstance();
        ThingsManager::DeleteInstance();
        DoorsManager::DeleteInstance();
        LocationManager::DeleteInstance();
        background.SetObject(nullptr);
        for (const char* group : {"LevelCash", "GameLevel", "GameSeason", "Game"})
            if (ResourceGroup* g = ResourceGroupManager::GI().GetGroup(group))
                g->UnloadAll();
        std::error_code ec;
        std::filesystem::current_path(previousDir, ec);
    }

    // One frame of the level: update, then the depth-ordered draw with the
    // camera on the hall.
    void Frame()
    {
        MansManager::GI().UpdateAll(frameTime);
        ThingsManager::GI().UpdateAll(frameTime);
        game->DrawAnimPlayer(&background, Point2DF(0, 0), TOP_LEFT);
        DoorsManager::GI().AddToDrawList();
        ThingsManager::GI().AddToDrawList();
        MansManager::GI().AddToDrawList();
        DrawList::GI().DrawObjectsByDepth(*game);
        game->SetPosition(Point2DF(-1024, 0));
        GraphicsLayerManager::GI().Draw();
    }

    bool ready = false;

private:
    // Walker i in one of the rooms, going to and fro between a point on the
    // floor line and one nearer the viewer, with the type file of the hero
    // (even i) or of the neighbour.
    void AddWalker(int i)
    {
        const bool hero = i % 2 == 0;
        const QFString name = QFString(hero ? "Walker" : "Neighbour") + i;
        std::unique_ptr<Man> man;
        if (hero)
            man = std::make_unique<Pilko>(name);
        else
            man = std::make_unique<Kelmo>(name);
        man->LoadInfo(hero ? "Season0\\Mans\\Pilko" : "Season0\\Mans\\Kelmo");
        const QFString room = rooms[i % 3];
        const float from = 180 + static_cast<float>((i * 53) % 300);
        const float to = from + 250 + static_cast<float>((i * 29) % 200);
        man->position = LocationPoint(Point2DF(from, floorLine), room);
        man->controlPoints = {ControlPoint(Point2DF(to, floorLine + 20 + static_cast<float>(i % 5) * 8), room),
                              ControlPoint(Point2DF(from, floorLine), room)};
        man->SetMoveType(Man::Walk);
        man->GoToPointOrThing(man->controlPoints[0], false);
        man->Save();
        man->PushState(new ManStand());
        if (MansManager::GI().GetMans().Add(man.get()))
            man.release();
    }

    std::filesystem::path previousDir;
    GraphicsLayer* game = nullptr;
    AnimPlayer background;
};

struct Captured
{
    int drawCalls = 0;
    double engineMicros = 0;
    std::vector<bench::CapturedDraw> draws;
    std::map<int, bench::CapturedTexture> textures;
};
std::map<int, Captured> frames;

void BM_EngineWalkers(benchmark::State& state)
{
    const int walkers = static_cast<int>(state.range(0));
    if (!platform::HasDisplay())
    {
        state.SkipWithError("no display");
        return;
    }
    auto* direct3D = new bench::NullDirect3D();
    platform::d3d9::SetDirect3DFactory([direct3D] { return direct3D; });
    {
        MainGraphics frame;
        frame.SetSleep([](int) {});
        frame.InitDevice(false, bench::BenchWindow(), IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        {
            WalkersLevel level(frame, walkers);
            if (!level.ready)
                state.SkipWithError("the demo's level did not load");
            else
            {
                bench::NullDevice* device = direct3D->device;
                const auto start = std::chrono::steady_clock::now();
                for (auto _ : state)
                    level.Frame();
                const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
                Captured& captured = frames[walkers];
                captured.engineMicros = spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(
                                                            state.iterations(), 1));
                device->draws = 0;
                device->capture = true;
                level.Frame();
                captured.drawCalls = device->draws;
                captured.draws = device->captured;
                captured.textures = device->capturedTextures;
                device->capture = false;
                device->captured.clear();
                device->capturedTextures.clear();
                state.counters["walkers"] = walkers;
                state.counters["draw_calls"] = captured.drawCalls;
            }
        }
        frame.Release();
    }
    platform::d3d9::SetDirect3DFactory(nullptr);
}
BENCHMARK(BM_EngineWalkers)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same vertices of the frame with that many walkers straight through
// SDL_RenderGeometry on GL; the counters set the engine's time beside it.
void BM_WalkersRasterAlone(benchmark::State& state)
{
    const int walkers = static_cast<int>(state.range(0));
    auto found = frames.find(walkers);
    SDL_Renderer* renderer = platform::HasDisplay() ? bench::MakeSdlRenderer() : nullptr;
    if (!renderer || found == frames.end())
    {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        state.SkipWithError(renderer ? "no engine frame" : "no GL renderer");
        return;
    }
    const Captured& captured = found->second;
    std::vector<SDL_Texture*> textures;
    for (const auto& entry : captured.textures)
    {
        textures.resize(std::max(textures.size(), size_t(entry.first) + 1), nullptr);
        const bench::CapturedTexture& t = entry.second;
        textures[size_t(entry.first)] = bench::MakeSdlTexture(renderer, int(t.width), int(t.height), t.pixels.data());
    }
    const std::vector<bench::SdlBatch> batches = bench::ToSdlBatches(captured.draws, textures);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        bench::DrawSdlFrame(renderer, batches);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    const double rasterMicros =
        spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["engine_us"] = captured.engineMicros;
    state.counters["engine_over_raster"] = rasterMicros > 0 ? captured.engineMicros / rasterMicros : 0;
    // What each walker adds to the engine's frame, from the one-walker
    // frame on.
    auto one = frames.find(1);
    if (walkers > 1 && one != frames.end())
        state.counters["engine_us_per_added_walker"] =
            (captured.engineMicros - one->second.engineMicros) / static_cast<double>(walkers - 1);
    for (SDL_Texture* t : textures)
        if (t)
            SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_WalkersRasterAlone)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
