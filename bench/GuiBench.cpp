// A screen of 40 windows with text (buttons and framed texts, Latin and
// Cyrillic), drawn by the GUI library through the renderer bridge into its
// layer. Reports the CPU time per frame of the GUI's render into the layer,
// with the windows' geometry kept from frame to frame and with all of it
// rebuilt every frame, measured on a device that draws nothing, against the
// time SDL_RenderGeometry takes on GL for the same quads. Needs an X display
// (xvfb-run) and the staged runtime data.
#include <CEGUI/CEGUI.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/NullDevice.h"
#include "bench/SdlRaster.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/GuiSetup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "platform/MessageBox.h"

namespace {

const int columns = 5;
const int rows = 8;

// The GUI set up on the runtime data over a null device, with its screen.
class GuiScreen
{
public:
    GuiScreen()
    {
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(RUNTIME_DIR);
        platform::d3d9::SetDirect3DFactory([this] { return direct3D; });
        frame.SetSleep([](int) {});
        frame.InitDevice(false, bench::BenchWindow(), IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        device = direct3D->device;

        FileLoader::GI().ScanFolder("res");
        ResourceRegistry::GI().SetUseGuarantee(true);
        ResourceRegistry::GI().ReadDescriptionFile("InternalEngineResources\\resourse_description");
        RegisterGraphicsLoaders();
        ResourceGroupManager::GI().SetAutoCreate(true);
        GraphicsLayerManager::GI().SetGraphics(&frame);

        InitGui();
        sheet = GetGuiSheet();
        if (!sheet)
            return;
        CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
        for (int i = 0; i < columns * rows; ++i)
        {
            const bool button = i % 2 == 0;
            const std::string name = "Window" + std::to_string(i);
            CEGUI::Window* w = windows.createWindow(button ? "TaharezLook/Button" : "TaharezLook/StaticText", name);
            w->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 20.0f + 200 * (i % columns)),
                                           CEGUI::UDim(0, 20.0f + 92 * (i / columns))));
            w->setSize(CEGUI::USize(CEGUI::UDim(0, 180), CEGUI::UDim(0, 72)));
            // "Пункт " in code page 1251, then a number and some Latin.
            w->setText(ToCeGuiString(QFString("\xCF\xF3\xED\xEA\xF2 ") + i + " - item"));
            sheet->addChild(w);
        }
        layer = GraphicsLayerManager::GI().GetLayer("GuiFirst");
    }

    ~GuiScreen()
    {
        ShutdownGui();
        for (const char* group : {"Gui", "Guarante"})
            if (ResourceGroup* g = ResourceGroupManager::GI().GetGroup(group))
                g->UnloadAll();
        frame.Release();
        platform::d3d9::SetDirect3DFactory(nullptr);
        std::filesystem::current_path(previousDir);
    }

    bool Ready() const { return sheet && layer; }

    // The GUI's render into its layer, the layer emptied again.
    int Render()
    {
        RenderGui();
        const int quads = static_cast<int>(layer->GetGraphics()->GetItemCount());
        layer->Clear();
        return quads;
    }

    void Invalidate() { sheet->invalidate(true); }

    // One whole frame drawn on the null device, its draw calls kept.
    void Capture()
    {
        device->draws = 0;
        device->capture = true;
        RenderGui();
        GraphicsLayerManager::GI().Draw();
        device->capture = false;
    }

    bench::NullDevice* device = nullptr;

private:
    bench::NullDirect3D* direct3D = new bench::NullDirect3D();
    MainGraphics frame;
    CEGUI::Window* sheet = nullptr;
    GraphicsLayer* layer = nullptr;
    std::filesystem::path previousDir;
};

GuiScreen* screen = nullptr;
int drawCallsPerFrame = 0;

void BM_GuiRendersIntoLayer(benchmark::State& state)
{
    int quads = 0;
    for (auto _ : state)
        quads = screen->Render();
    state.counters["quads"] = quads;
}
BENCHMARK(BM_GuiRendersIntoLayer)->Unit(benchmark::kMicrosecond);

// Every window's geometry made again first, as after a change to all of them.
void BM_GuiRebuildsAndRendersIntoLayer(benchmark::State& state)
{
    int quads = 0;
    for (auto _ : state)
    {
        screen->Invalidate();
        quads = screen->Render();
    }
    state.counters["quads"] = quads;
}
BENCHMARK(BM_GuiRebuildsAndRendersIntoLayer)->Unit(benchmark::kMicrosecond);

// The frame's quads straight through SDL_RenderGeometry, one call per engine
// draw call, with the GUI's own textures, on a GL renderer.
void BM_RenderGeometryAlone(benchmark::State& state)
{
    SDL_Renderer* renderer = bench::MakeSdlRenderer();
    if (!renderer)
    {
        state.SkipWithError("no GL renderer");
        return;
    }
    std::vector<SDL_Texture*> textures;
    for (const auto& [id, texture] : screen->device->capturedTextures)
    {
        textures.resize(std::max(textures.size(), size_t(id) + 1), nullptr);
        textures[id] = bench::MakeSdlTexture(renderer, int(texture.width), int(texture.height), texture.pixels.data());
    }
    const std::vector<bench::SdlBatch> batches = bench::ToSdlBatches(screen->device->captured, textures);
    for (auto _ : state)
        bench::DrawSdlFrame(renderer, batches);
    state.counters["draw_calls"] = drawCallsPerFrame;
    for (SDL_Texture* t : textures)
        if (t)
            SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_RenderGeometryAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!platform::HasDisplay())
    {
        std::puts("gui_bench: no display, skipped");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    auto gui = std::make_unique<GuiScreen>();
    if (!gui->Ready())
    {
        std::puts("gui_bench: the GUI did not start (see CEGUI.log in the runtime folder)");
        return 1;
    }
    screen = gui.get();
    screen->Capture();
    drawCallsPerFrame = screen->device->draws;
    bench::ShareReporter reporter("BM_GuiRendersIntoLayer", "BM_RenderGeometryAlone",
                                  "the GUI's render into its layer", &drawCallsPerFrame);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    screen = nullptr;
    gui.reset();
    return 0;
}
