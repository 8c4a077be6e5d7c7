/*
 * Runs the main menu and carries three settings between a document, the scroll bars, the sound
 * manager and the mouse. Enter loads the document into the bars; Update goes the other way, from
 * the bars to the volumes, the lamps and the mouse; Exit writes the values back and saves them.
 * Hover effects run beside this: Update polls the registry, whose listeners call back into methods
 * such as PlayHover and PlaySlider, and Draw shows the two players. Init has to come first, as it
 * makes the layout, the listeners and the resource groups the rest works on.
 */
#include "screens/states/StateMainMenuMain.h"

#include <CEGUI/CEGUI.h>
#include <tinyxml.h>

#include <algorithm>
#include <optional>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/gui/GuiSetup.h"
#include "engine/input/Cursor.h"
#include "engine/input/IMouse.h"
#include "engine/kernel/Log.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "game/app/Game.h"
#include "game/app/SettingsDocument.h"
#include "screens/states/MainMenuListeners.h"
#include "screens/states/ScreenWindows.h"
#include "screens/states/StateMainMenuChange.h"

namespace {

const char* const Owner = "StateMainMenuMain";
const char* const ScreenWindow = "Root/MainMenuMain";
const char* const NotePadWindow = "Root/MainMenuMain/NotePad";
const char* const QuitWindow = "Root/MainMenuMain/Quit";
const char* const AuthorsWindow = "Root/MainMenuMain/Authors";
// The right bar and lamp belong to the music, the left ones to the sound. The names have to match
// the layout letter for letter, or the lookup finds nothing.
const char* const MusicBar = "Root/MainMenuMain/ScrollkBarRight";
const char* const SoundBar = "Root/MainMenuMain/ScrollkBarLeft";
const char* const MouseBar = "Root/MainMenuMain/MouseSensitivity";
const char* const MusicLamp = "Root/MainMenuMain/LampRight";
const char* const SoundLamp = "Root/MainMenuMain/LampLeft";

const char* const MusicVolume = "music_volume";
const char* const SoundVolume = "sound_volume";
const char* const MouseSensitivity = "mouse_sensitivity";

const char* const HoverGroup = "MainInterface";
const char* const GuiThird = "GuiThird";

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

QFString MenuMusic() { return Game::GetResPath("Music\\main.wav"); }

void Show(const char* name, bool visible) { screenwindows::SetVisible(screenwindows::Find(name), visible); }

CEGUI::Scrollbar* Bar(const char* name) { return dynamic_cast<CEGUI::Scrollbar*>(screenwindows::Find(name)); }

// The scroll position of the bar; none when the layout lacks it, so that a
// setting without its bar keeps its value.
std::optional<float> ScrollPosition(const char* name)
{
    if (CEGUI::Scrollbar* bar = Bar(name))
        return bar->getScrollPosition();
    return std::nullopt;
}

void SetScrollPosition(const char* name, float position)
{
    if (CEGUI::Scrollbar* bar = Bar(name))
        bar->setScrollPosition(position);
    else
        LogError(QFString(Owner) + ": no scroll bar " + name);
}

void SetAlpha(const char* name, float alpha)
{
    if (CEGUI::Window* window = screenwindows::Find(name))
        window->setAlpha(alpha);
}

IMouse* TheMouse() { return Cursor::GI().GetMouse(); }

// The layout that holds every screen's windows, once under the GUI sheet.
void LoadLayout()
{
    CEGUI::Window* sheet = GetGuiSheet();
    if (!sheet)
    {
        LogError(QFString(Owner) + ": no GUI for MainMenu.layout");
        return;
    }
    try
    {
        // A second Init finds "Root" in place and keeps it, since a sheet cannot take two children
        // of one name. The layout's top window must be called "Root": otherwise getChild throws,
        // and the failure ends as a log line.
        if (!sheet->isChild("Root"))
            sheet->addChild(CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MainMenu.layout"));
        sheet->getChild("Root")->setVisible(true);
    }
    catch (const CEGUI::Exception& e)
    {
        LogError(QFString(Owner) + ": MainMenu.layout: " + e.getMessage().c_str());
    }
}

// A group made from its resource list and loaded whole; it lives to the end
// of the program.
void LoadInterfaceGroup(const char* name, const char* list)
{
    ResourceGroupManager& groups = ResourceGroupManager::GI();
    ResourceGroup* group = groups.GetGroup(name);
    if (!group)
        group = groups.CreateGroup(name);
    if (!group)
        return;
    try
    {
        std::vector<ResourceCP> descriptions;
        group->ReadResourceList(list, descriptions);
        group->LoadAll(descriptions, nullptr);
    }
    catch (const QFString& e)
    {
        LogError(QFString(Owner) + ": " + list + ": " + e);
    }
}

}  // namespace

StateMainMenuMain::StateMainMenuMain() : GameState<Game>(NamedObj::NoName()) {}

StateMainMenuMain::~StateMainMenuMain() { screenwindows::Disconnect(connections); }

// The bar runs downwards in value: position 0.425 is half of SliderEnd and gives volume 0.5, while
// 0.85 and 1.0 both give 0.
float StateMainMenuMain::VolumeFromSlider(float position) { return 1.0f - Clamp01(position / SliderEnd); }

// Half way, at 0.425, the sensitivity is 2.0 - 1.5 * 0.5 = 1.25.
float StateMainMenuMain::SensitivityFromSlider(float position) { return 2.0f - 1.5f * Clamp01(position / SliderEnd); }

float StateMainMenuMain::SliderFromVolume(float volume) { return Clamp01((1.0f - volume) * SliderEnd); }

// The inverse of SensitivityFromSlider within 0.5 to 2: sensitivity 1.0 gives 1.0 / 1.5 * 0.85,
// about 0.567. Positions beyond SliderEnd do not survive the round trip, as they come back as
// SliderEnd.
float StateMainMenuMain::SliderFromSensitivity(float sensitivity)
{
    return Clamp01((2.0f - sensitivity) / 1.5f * SliderEnd);
}

void StateMainMenuMain::Init()
{
    LogWrite("Start Init StateMainMenuMain");
    LogWrite("register magic start");
    // Emptied first so that a repeated Init does not register the items twice. The registry takes
    // over the listeners, which keep a pointer to this menu and call its hover methods.
    registry.Clear();
    registry.Add(NotePadWindow, std::make_unique<NotePadEventListener>(this));
    registry.Add(QuitWindow, std::make_unique<QuitEventListener>(this));
    registry.Add("Root/MainMenuMain/Sound", std::make_unique<SoundEventListener>(this));
    registry.Add("Root/MainMenuMain/Mouse", std::make_unique<MouseEventListener>(this));
    registry.Add(AuthorsWindow, std::make_unique<AuthorsEventListener>(this));
    registry.Add(MusicBar, std::make_unique<MusicEventListener>(this));
    registry.Add(SoundBar, std::make_unique<VolumeEventListener>(this));
    LogWrite("register magic end");

    SoundManager::GI().Load(MenuMusic().str());
    SoundManager::GI().Load(Game::GetResPath("Music\\back.wav").str());

    // The layout has to stand before the lines below: the window lookups, the click subscriptions
    // and the bars that LoadSettings fills all depend on it.
    LoadLayout();
    window = screenwindows::FindLogged(Owner, ScreenWindow);
    screenwindows::SetVisible(window, false);
    // The lookups serve only to log an item the layout lacks; their results are not kept.
    for (const MagicRegistry::Entry& entry : registry.GetEntries())
        screenwindows::FindLogged(Owner, entry.window.c_str());

    // The menu starts with no item lit, whatever the layout file shows at first.
    Show("Root/MainMenuMain/AuthorsLight", false);
    Show("Root/MainMenuMain/AuthorsCommon", true);
    Show("Root/MainMenuMain/MouseLight", false);
    Show("Root/MainMenuMain/MouseCommon", true);
    Show("Root/MainMenuMain/SoundLight", false);
    Show("Root/MainMenuMain/QuitLight", false);
    Show("Root/MainMenuMain/NotePadLight", false);

    screenwindows::Disconnect(connections);
    screenwindows::SubscribeClick(connections, Owner, QuitWindow, [this] { OnQuit(); });
    screenwindows::SubscribeClick(connections, Owner, AuthorsWindow, [this] { OnCredits(); });
    screenwindows::SubscribeClick(connections, Owner, NotePadWindow, [] {
        Game::PlayClickSound();
        Game::GI().ChangeState(&StateMainMenuChange::GI());
    });

    LoadInterfaceGroup("MainInterface", "Res\\MainInterface");
    LoadInterfaceGroup("GameInterface", "Res\\GameInterface");

    LoadSettings();
    LogWrite("End Init StateMainMenuMain");
}

void StateMainMenuMain::SetLinks(Links newLinks) { links = std::move(newLinks); }

void StateMainMenuMain::LoadSettings()
{
    const TiXmlDocument& document = Game::GI().GetSettingsDocument();
    // A value out of its range is held to it: the bars cannot show more, and
    // neither the sound nor the mouse should get what they cannot show.
    const float music = Clamp01(SettingsDocument::Read(document, MusicVolume));
    SetScrollPosition(MusicBar, SliderFromVolume(music));
    SoundManager::GI().SetMusicVolume(music);

    const float sound = Clamp01(SettingsDocument::Read(document, SoundVolume));
    SetScrollPosition(SoundBar, SliderFromVolume(sound));
    SoundManager::GI().SetSoundVolume(sound);

    // The limits are the values at the two ends of the bar, so a stored 3.0 becomes 2.0 and stands
    // at position 0.
    mouseSensitivity = std::clamp(SettingsDocument::Read(document, MouseSensitivity), 0.5f, 2.0f);
    SetScrollPosition(MouseBar, SliderFromSensitivity(mouseSensitivity));
    // Read back rather than taken from the value just set, because a scroll bar may limit or round
    // the position it is given. Compared with the computed number, an untouched bar could look
    // moved in Update, and the stored setting would be replaced.
    mouseBarPosition = ScrollPosition(MouseBar);
    ApplyMouseSensitivity();
}

void StateMainMenuMain::ApplyMouseSensitivity() const
{
    if (IMouse* mouse = TheMouse())
        mouse->SetSensitivity(mouseSensitivity);
}

void StateMainMenuMain::Enter()
{
    hoverPlayer.SetObject(nullptr);
    SoundManager::GI().PlayMusic(MenuMusic().str());
    screenwindows::SetVisible(window, true);
    try
    {
        Cursor::GI().PlayAnimation("cursor_normal", "Cursor");
    }
    catch (const QFString& e)
    {
        LogError(QFString(Owner) + ": " + e);
    }
    Show(MusicBar, true);
    // Loaded again on each entry, so the bars show what the document holds now. SaveSettings has
    // put the values of the last visit there.
    LoadSettings();
}

void StateMainMenuMain::Update(double dt)
{
    for (AlphaPulse& pulse : pulses)
        pulse.Update(dt);
    // Polling comes before the two players are advanced, because a listener may start or reverse
    // an animation, which then moves on in the same frame.
    registry.Poll();
    hoverPlayer.Update(dt);
    sliderPlayer.Update(dt);

    // A setting whose bar the layout lacks keeps its value.
    SoundManager& sound = SoundManager::GI();
    if (std::optional<float> position = ScrollPosition(MusicBar))
    {
        const float music = VolumeFromSlider(*position);
        sound.SetMusicVolume(music);
        // The lamp is as opaque as the music is loud: fully lit at volume 1, invisible at 0.
        SetAlpha(MusicLamp, music);
    }
    if (std::optional<float> position = ScrollPosition(SoundBar))
    {
        const float volume = VolumeFromSlider(*position);
        sound.SetSoundVolume(volume);
        SetAlpha(SoundLamp, volume);
    }
    if (std::optional<float> position = ScrollPosition(MouseBar))
    {
        // The setting follows the bar once the player moves it; until then
        // it stays exactly as stored.
        if (position != mouseBarPosition)
        {
            // Exact comparison is enough, as both sides were read from the same bar. A stored 1.0
            // puts the bar near 0.567, and converting that back could miss 1.0 by a rounding
            // error; this line therefore runs only after a real move.
            mouseSensitivity = SensitivityFromSlider(*position);
            mouseBarPosition = position;
        }
        // Given in each update, also for an unmoved bar, so that a mouse the cursor has received
        // since then gets the setting too.
        ApplyMouseSensitivity();
    }
}

void StateMainMenuMain::Draw(GraphicsLayer* /*layer*/)
{
    GraphicsLayer* layer = GraphicsLayerManager::GI().GetLayer(GuiThird);
    if (!layer)
        return;
    layer->DrawAnimPlayer(&sliderPlayer, sliderPosition, TOP_LEFT);
    layer->DrawAnimPlayer(&hoverPlayer, hoverPosition, TOP_LEFT);
}

void StateMainMenuMain::Exit()
{
    screenwindows::SetVisible(window, false);
    SaveSettings();
}

void StateMainMenuMain::SaveSettings()
{
    Game& game = Game::GI();
    TiXmlDocument& document = game.GetSettingsDocument();
    const SoundManager& sound = SoundManager::GI();
    // The volumes come from the sound manager, not the bars, so a volume whose bar is missing is
    // saved as well. The document is filled before the file is written: if saving fails, the next
    // Enter still finds these values.
    SettingsDocument::Write(document, MusicVolume, sound.GetMusicVolume());
    SettingsDocument::Write(document, SoundVolume, sound.GetSoundVolume());
    // The setting rather than the mouse's answer: the window-message mouse
    // takes no sensitivity and answers 1, which must not replace the value
    // the full-screen mouse is to use.
    SettingsDocument::Write(document, MouseSensitivity, mouseSensitivity);
    if (!game.SaveSettingsDocument())
        LogError(QFString(Owner) + ": the settings could not be saved to GameSettings.xml");
}

void StateMainMenuMain::PlayHover(const QFString& animation, const Point2DF& position)
{
    try
    {
        // Flag and speed are set again at each play, because ReverseHover clears the flag. If the
        // animation cannot be started, both are skipped and only the position below changes.
        hoverPlayer.PlayAnimation(animation, HoverGroup);
        hoverPlayer.SetFlag(IUnidirectionalPlayer::FlagDrawWhenFinished);
        hoverPlayer.SetSpeed(1.5);
    }
    catch (const QFString& e)
    {
        LogError(QFString(Owner) + ": " + e);
    }
    hoverPosition = position;
}

void StateMainMenuMain::ReverseHover()
{
    // The cursor can leave an item when nothing has been played, for instance after a failed
    // PlayHover on a fresh player; there is nothing to run back then.
    if (!hoverPlayer.GetAnimation())
        return;
    hoverPlayer.Play(-1);
    hoverPlayer.ClearFlag(IUnidirectionalPlayer::FlagDrawWhenFinished);
}

void StateMainMenuMain::PlaySlider(const QFString& animation, const Point2DF& position)
{
    try
    {
        // A player of its own lets a setting's animation run while hoverPlayer plays or reverses
        // another item's.
        sliderPlayer.PlayAnimation(animation, HoverGroup);
        sliderPlayer.SetFlag(IUnidirectionalPlayer::FlagDrawWhenFinished);
        sliderPlayer.SetSpeed(1.0);
    }
    catch (const QFString& e)
    {
        LogError(QFString(Owner) + ": " + e);
    }
    sliderPosition = position;
}

void StateMainMenuMain::ReverseSlider()
{
    if (!sliderPlayer.GetAnimation())
        return;
    sliderPlayer.Play(-1);
    sliderPlayer.ClearFlag(IUnidirectionalPlayer::FlagDrawWhenFinished);
}

void StateMainMenuMain::OnCredits()
{
    Game::PlayClickSound();
    const QFString movie = Game::GetResPath("Video\\credits.swf");
    // The menu hands itself over as the next state, so the credits lead back here and Enter sets
    // the menu up again. Without a movie screen the menu simply stays.
    GameState<Game>* intro = links.intro ? links.intro(movie, this) : nullptr;
    if (!intro)
    {
        LogError(QFString(Owner) + ": no movie screen for " + movie);
        return;
    }
    // The change comes before the music call, so that the menu music has the last word over
    // whatever the change does to the sound.
    Game::GI().ChangeState(intro);
    // The credits run over the menu music.
    SoundManager::GI().PlayMusic(MenuMusic().str());
}

void StateMainMenuMain::OnQuit()
{
    Game::PlayClickSound();
    // The loop is told to end first, so that a failure in leaving the menu
    // cannot keep the program running on an empty stack.
    if (quit)
        quit();
    // Leaving saves the settings.
    Game::GI().PopState();
}
