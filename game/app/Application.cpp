#include "game/app/Application.h"

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Timer.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringManager.h"
#include "game/app/EngineSettings.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/HiddenKeys.h"
#include "game/app/KeyboardState.h"
#include "game/app/StartLevel.h"
#include "screens/gui/GuiSetup.h"

namespace {

const Point2DF layerSize(1024, 768);

}  // namespace

void Application::Init()
{
    InitGui();

    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    layers.CreateLayer(GameNames::Game, 0, layerSize, true, true);
    layers.CreateLayer("MiniMap", 1, layerSize, true, true);
    layers.CreateLayer("GuiThird", 9, layerSize, true, true);

    LoadResourceDescriptions("cursor_resourse_description");

    // Kept for the loading screen, which will keep the current numbers.
    StartLevel::GI().Load("bag");

    Game::GI().LoadCommonSettings();

    StringManager::GI().GetOrCreateGroup(GameNames::Game)->Load("strings");
    StringManager::GI().SetErrorMode(0);

    ResourceGroupManager::GI().CreateGroup("StatusBar");

    SoundManager::GI().Init();

    LogWrite("Start Init State");
    // The screens build their windows here, once they exist.
    LogWrite("End Init State");
    // And the start screen is pushed here.
    LogWrite("Start main loop");
}

void Application::Update(double dt)
{
    if (EngineSettings::GI().IsUseHiddenControlKey())
        UpdateTimeScaleKeys();
    KeyboardState::GI().Update();
    InjectGuiMouse();
    Game::GI().Update(dt);
}

void Application::Draw(GraphicsLayerManager* /*layers*/)
{
    Game::GI().Draw();
    RenderGui();
    const EngineSettings& settings = EngineSettings::GI();
    if (settings.IsShowFps())
        DrawGuiText(QFString("f ") + Timer::GI().GetFps(), Point2DF(0, 0));
    if (settings.IsShowVersion())
        DrawGuiText("beta 1", Point2DF(970, 0));
    DrawHiddenImages();
}

void Application::OnPause(bool paused)
{
    SoundManager& sound = SoundManager::GI();
    if (paused)
    {
        sound.PauseSounds();
        sound.MuteMusic();
    }
    else
    {
        sound.ResumeSounds();
        sound.UnmuteMusic();
    }
}

void Application::Quit() { Kernel::GI().Stop(); }

void Application::UpdateTimeScaleKeys()
{
    if (std::optional<double> speed = HeldTimeScale())
        Timer::GI().SetSpeed(*speed);
}

void Application::DrawHiddenImages()
{
    QFString picture = HeldHiddenImage();
    if (picture.IsEmpty())
        return;
    GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer("GuiThird");
    if (!layer)
        return;
    // A picture that cannot be loaded shows the texture loader's fallback.
    CommonImage image(TextureLoader::GI().Get(picture));
    layer->DrawImage(&image, layer->GetSize() * 0.5f, CENTER, 0);
}
