/*
 * Starts the game and passes the per-frame calls on. Init prepares the GUI, graphics layers,
 * descriptions, settings, texts and sound, then builds the playing screen and enters the first
 * level. After that Update refreshes input before it advances the Game, and Draw draws the Game,
 * then the GUI, then the optional texts and a picture chosen by a held key.
 */
#include "game/app/Application.h"

#include <CEGUI/Exceptions.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>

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
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "screens/gui/GuiSetup.h"
#include "screens/hud/StatusBar.h"
#include "screens/states/LevelLoad.h"

namespace {

const Point2DF layerSize(1024, 768);

// The playing screen's windows: the layout, the status bar and the message
// window.
void InitPlayingScreen()
{
    CEGUI::Window* sheet = GetGuiSheet();
    if (!sheet)
    {
        LogError("Application->Init-> no GUI for the playing screen");
        return;
    }
    try
    {
        // Checked so that a second call does not load and attach the layout again.
        if (!sheet->isChild("Root"))
            sheet->addChild(CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MainMenu.layout"));
    }
    catch (const CEGUI::Exception& e)
    {
        LogError(QFString("Application->Init-> MainMenu.layout: ") + e.getMessage().c_str());
        // Returning here leaves the status bar and message window untouched, yet Init goes on and
        // enters the level.
        return;
    }
    StatusBar& bar = StatusBar::GI();
    bar.Init();
    bar.SetLevel(&Level::GI());
    bar.SetLinks({[] { InfoWindow::GI()->Reset(); }, [] { InfoWindow::GI()->Hide(); }, {}});
    InfoWindow::GI()->Reset();
}

}  // namespace

void Application::Init()
{
    // Comes first because InitPlayingScreen later needs the sheet from GetGuiSheet and attaches
    // the layout to it.
    InitGui();

    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    layers.CreateLayer(GameNames::Game, 0, layerSize, true, true);
    layers.CreateLayer("MiniMap", 1, layerSize, true, true);
    layers.CreateLayer("GuiThird", 9, layerSize, true, true);

    LoadResourceDescriptions("cursor_resourse_description");

    // Kept for the loading screen, which will keep the current numbers.
    StartLevel::GI().Load("bag");

    Game::GI().LoadCommonSettings();

    // GetOrCreateGroup makes a missing group without a log line; Load throws if the file has no
    // Strings element.
    StringManager::GI().GetOrCreateGroup(GameNames::Game)->Load("strings");
    // Lenient mode: a missing string gives an empty text instead of stopping a frame with an
    // exception.
    StringManager::GI().SetErrorMode(0);

    ResourceGroupManager::GI().CreateGroup("StatusBar");

    SoundManager::GI().Init();

    LogWrite("Start Init State");
    InitPlayingScreen();
    LogWrite("End Init State");
    // Until the start screens exist the game starts in the level that
    // "bag.xml" names, loaded as the loading screen will load it.
    LevelLoad::GI().SetSeason(StartLevel::GI().season);
    LevelLoad::GI().SetLevel(StartLevel::GI().level);
    Level::GI().LoadAndEnterCurrentLevel();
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
        // Sounds are paused but music is only muted; the branch below must undo the same two
        // effects.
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
    // Update already has its dt when this runs, so a new speed cannot alter the current step; with
    // no key held the last speed stays.
    if (std::optional<double> speed = HeldTimeScale())
        Timer::GI().SetSpeed(*speed);
}

void Application::DrawHiddenImages()
{
    QFString picture = HeldHiddenImage();
    if (picture.IsEmpty())
        return;
    // This layer is created in Init; without it nothing is drawn and no texture is requested.
    GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer("GuiThird");
    if (!layer)
        return;
    // A picture that cannot be loaded shows the texture loader's fallback.
    CommonImage image(TextureLoader::GI().Get(picture));
    // Half the layer size is its middle: 1024 by 768 gives 512, 384, where the picture is centred.
    layer->DrawImage(&image, layer->GetSize() * 0.5f, CENTER, 0);
}
