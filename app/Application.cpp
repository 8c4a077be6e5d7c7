/*
 * Sets the game up in a fixed order, then passes the kernel's calls for each frame on to the
 * keyboard, the GUI and the Game's state machine. Init makes the layers and loads the data before
 * it builds the screens, links the screens through pointers and small functions, and pushes the
 * first state last. Update takes input ahead of the game, and Draw puts the GUI and the texts
 * after it. LevelLoad's worker constrains both ends: Quit stops it before the kernel, and the
 * hidden pictures leave the texture loader alone while it loads.
 */
#include "app/Application.h"

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/CommonImage.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/gui/GuiSetup.h"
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
#include "game/hud/StatusBar.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "screens/states/IntroState.h"
#include "screens/states/LevelLoad.h"
#include "screens/states/StateGameLose.h"
#include "screens/states/StateGameMenu.h"
#include "screens/states/StateGamePointsWin.h"
#include "screens/states/StateGameStart.h"
#include "screens/states/StateGameWin.h"
#include "screens/states/StateLevelEnd.h"
#include "screens/states/StateMainMenuChange.h"
#include "screens/states/StateMainMenuMain.h"
#include "screens/states/YesOrNoState.h"

namespace {

const Point2DF layerSize(1024, 768);

// The movie screen set to play the movie and go on to next afterwards.
GameState<Game>* MovieScreen(const QFString& movie, GameState<Game>* next)
{
    // There is one IntroState for all callers, so a second call before the movie has been shown
    // replaces both its movie and the state that follows.
    IntroState& intro = IntroState::GI();
    intro.Set(next, movie);
    return &intro;
}

// Each screen builds its windows from the layout (the main menu loads it
// first), then the screens are linked to those they lead to.
void InitScreens()
{
    StateMainMenuMain& mainMenu = StateMainMenuMain::GI();
    mainMenu.Init();
    mainMenu.SetLinks({MovieScreen});
    mainMenu.SetQuit([] { Application::GI().Quit(); });

    StateMainMenuChange& levelChoice = StateMainMenuChange::GI();
    levelChoice.Init();
    // The cast gives the lambda the same return type as MovieScreen, the base state pointer.
    levelChoice.SetLinks({[] { return static_cast<GameState<Game>*>(&StateMainMenuMain::GI()); }, MovieScreen});

    StatusBar& bar = StatusBar::GI();
    bar.Init();
    bar.SetLevel(&Level::GI());
    bar.SetLinks({[] { InfoWindow::GI()->Reset(); }, [] { InfoWindow::GI()->Hide(); }, StateGameMenu::ForStatusBar});
    InfoWindow::GI()->Reset();

    StateGameMenu::GI().Init();
    StateGameWin::GI().Init();
    StateGameLose::GI().Init();
    YesOrNoState::GI().Init();

    LevelLoad::GI().Init();
    StateLevelEnd::GI().SetMovieScreen(MovieScreen);
    // Level gets the addresses of these screens, so they have to outlive it.
    Level::SetResultScreens(
        {&StateGameWin::GI(), &StateGameLose::GI(), &StateGamePointsWin::GI(), &LevelLoad::GI()});
    Level::SetLoader([] { return LevelLoad::GI().LoadNow(); });
}

}  // namespace

void Application::Init()
{
    InitGui();

    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    layers.CreateLayer(GameNames::Game, 0, layerSize, true, true);
    layers.CreateLayer("MiniMap", 1, layerSize, true, true);
    // DrawHiddenImages finds this layer by its name and draws nothing when there is none.
    layers.CreateLayer("GuiThird", 9, layerSize, true, true);

    LoadResourceDescriptions("cursor_resourse_description");

    // Has to come first: the season and level handed to LevelNumbers below are read from what this
    // loads.
    StartLevel::GI().Load("bag");
    LevelNumbers::GI().SetSeason(StartLevel::GI().season);
    LevelNumbers::GI().SetLevel(StartLevel::GI().level);

    Game::GI().LoadCommonSettings();

    StringManager::GI().GetOrCreateGroup(GameNames::Game)->Load("strings");
    StringManager::GI().SetErrorMode(0);

    ResourceGroupManager::GI().CreateGroup("StatusBar");

    SoundManager::GI().Init();

    LogWrite("Start Init State");
    InitScreens();
    LogWrite("End Init State");
    // Pushed only after InitScreens, so that the states reached from here already have their
    // windows and links.
    Game::GI().PushState(&StateGameStart::GI());
    LogWrite("Start main loop");
}

void Application::Update(double dt)
{
    // The dt of this call is already fixed, so a speed set here cannot change the step the game
    // takes below.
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
    {
        // Made again only when the rate changes.
        static int shownFps = -1;
        static QFString fpsText;
        const int fps = Timer::GI().GetFps();
        // The starting value of -1 differs from a rate of 0 or more, so the first frame builds the
        // text. At a steady 60 it stays "f 60" until the rate reads 59, for example.
        if (fps != shownFps || fpsText.IsEmpty())
        {
            fpsText = QFString("f ") + fps;
            shownFps = fps;
        }
        DrawGuiText(fpsText, Point2DF(0, 0));
    }
    if (settings.IsShowVersion())
    {
        static const QFString version = QFString::Lasting("beta 1");
        DrawGuiText(version, Point2DF(970, 0));
    }
    DrawHiddenImages();
}

// Each branch undoes the two calls of the other, so a sound call added to one needs its
// counterpart in the other.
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

// The main menu reaches this through the function InitScreens gives to SetQuit.
void Application::Quit()
{
    // The device goes when the main loop ends: no load may still be making
    // textures then.
    LevelLoad::GI().StopWorker();
    Kernel::GI().Stop();
}

void Application::UpdateTimeScaleKeys()
{
    // No held keys give an empty optional and leave the timer alone, which is why a speed outlasts
    // the key press. The optional is tested, not the number in it.
    if (std::optional<double> speed = HeldTimeScale())
        Timer::GI().SetSpeed(*speed);
}

void Application::DrawHiddenImages()
{
    QFString picture = HeldHiddenImage();
    // The texture loader belongs to the loading screen's worker while it
    // loads.
    if (picture.IsEmpty() || LevelLoad::GI().IsLoading())
        return;
    GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer("GuiThird");
    if (!layer)
        return;
    // A picture that cannot be loaded shows the texture loader's fallback.
    CommonImage image(TextureLoader::GI().Get(picture));
    // For a layer of 1024 x 768 this is the point (512, 384), and CENTER puts the picture's middle
    // there.
    layer->DrawImage(&image, layer->GetSize() * 0.5f, CENTER, 0);
}
