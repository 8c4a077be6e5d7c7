/*
 * Runs the in-game menu on top of the level, which it keeps drawing through the state below. A
 * click on quit or restart only notes the question and pushes the yes or no dialog; Update acts on
 * the answer once this screen is updated again. Init must have found the menu window first, and
 * while there is none ForStatusBar offers no menu.
 */
#include "screens/states/StateGameMenu.h"

#include <CEGUI/CEGUI.h>

#include "engine/input/Cursor.h"
#include "engine/kernel/Log.h"
#include "game/app/Game.h"
#include "game/app/KeyboardState.h"
#include "game/hud/StatusBar.h"
#include "game/world/Level.h"
#include "game/world/LevelNumbers.h"
#include "screens/states/ScreenWindows.h"
#include "screens/states/StateLevelEnd.h"
#include "screens/states/YesOrNoState.h"

namespace {

const char* const Owner = "StateGameMenu";
const char* const MenuWindow = "Root/GameMenu";
const char* const LevelInfoWindow = "Root/GameMenu/LevelInfo";
const char* const LevelScreenWindow = "Root/GameMenu/LevelScreen";
constexpr int EscapeKey = 0x1B;

}  // namespace

StateGameMenu::StateGameMenu() : GameState<Game>("StateGameMenu") {}

void StateGameMenu::Init()
{
    // Cutting the old connections first keeps a repeated Init from running each click handler
    // twice.
    screenwindows::Disconnect(connections);
    screenwindows::Keep(connections, Owner, MenuWindow, window);
    screenwindows::SubscribeClick(connections, Owner, "Root/GameMenu/Quit", [this] { OnQuit(); });
    screenwindows::SubscribeClick(connections, Owner, "Root/GameMenu/Restart", [this] { OnRestart(); });
    screenwindows::SubscribeClick(connections, Owner, "Root/GameMenu/Resume", [this] { OnResume(); });
    screenwindows::SetVisible(window, false);
    // The cast gives null both for a missing window and for one of another type, and either is
    // skipped. False lets CEGUI show the bar only when the text needs it.
    if (auto* info = dynamic_cast<CEGUI::MultiLineEditbox*>(screenwindows::FindLogged(Owner, LevelInfoWindow)))
        info->setShowVertScrollbar(false);
}

GameState<Game>* StateGameMenu::ForStatusBar()
{
    StateGameMenu& menu = GI();
    return menu.window ? &menu : nullptr;
}

CEGUI::String StateGameMenu::LevelPicture(int season, int level)
{
    // Season 1 level 2 gives the image "MainMenuChange_level_screen12/Full", while the definition
    // to load is named "MainMenuChange\level_screen12", with a backslash.
    const QFString imageset = QFString("MainMenuChange_level_screen") + season + level;
    const CEGUI::String image = CEGUI::String(imageset.c_str()) + "/Full";
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    if (images.isDefined(image))
        return image;
    // The level choice makes the imageset when its level is selected; a
    // level started from "bag.xml" or a hidden key comes here without it.
    const QFString definition = QFString("MainMenuChange\\level_screen") + season + level;
    try
    {
        images.loadImageset(definition.c_str(), "imagesets");
    }
    catch (const CEGUI::Exception& e)
    {
        LogError(QFString(Owner) + ": no level picture " + definition + ": " + e.getMessage().c_str());
        return CEGUI::String();
    }
    // Loading can succeed without defining this image, so the name is tested again before it is
    // handed out.
    if (images.isDefined(image))
        return image;
    LogError(QFString(Owner) + ": the level picture " + definition + " has no image " + image.c_str());
    return CEGUI::String();
}

void StateGameMenu::Enter()
{
    // A question left over from an earlier showing must not be acted on in this one.
    pendingQuestion = NoQuestion;
    const int season = LevelNumbers::GI().GetSeason();
    const int level = LevelNumbers::GI().GetLevel();
    if (CEGUI::Window* screen = screenwindows::Find(LevelScreenWindow))
        screen->setProperty("Image", LevelPicture(season, level));
    screenwindows::SetGameText(LevelInfoWindow, QFString("level_info") + season + level);
    Cursor::GI().SetAnimation("cursor_normal", "Cursor");
    StatusBar::GI().HideForMenu();
    if (window)
    {
        window->setVisible(true);
        window->moveToFront();
    }
}

void StateGameMenu::Exit()
{
    StatusBar::GI().Show();
    if (window)
    {
        window->setVisible(false);
        window->setModalState(false);
    }
}

void StateGameMenu::Update(double /*dt*/)
{
    // Taken before any PopState, so the calls after it do not read the member of a state that has
    // already left the stack.
    GameStateManager<Game>* stack = manager;
    if (KeyboardState::GI().IsPressed(EscapeKey))
    {
        stack->PopState();
        return;
    }
    // Cleared whatever the answer, so one answer acts once: a yes still held by the dialog finds
    // NoQuestion at the next update. A no leaves the menu open.
    const int asked = pendingQuestion;
    pendingQuestion = NoQuestion;
    if (!YesOrNoState::GI().GetResult())
        return;
    if (asked == QuitAsked)
    {
        // The menu is popped before the change, so it is no longer on the stack when StateLevelEnd
        // comes in.
        stack->PopState();
        stack->ChangeState(&StateLevelEnd::GI());
    }
    else if (asked == RestartAsked)
    {
        // Reloaded while the menu is still on the stack, so play resumes on the fresh level.
        Level::GI().Reload();
        stack->PopState();
    }
}

void StateGameMenu::Draw(GraphicsLayer* layer)
{
    if (previous)
        previous->Draw(layer);
}

void StateGameMenu::OnResume()
{
    Game::PlayClickSound();
    Game::GI().PopState();
}

void StateGameMenu::OnQuit()
{
    Game::PlayClickSound();
    // The question and its message are set before the push, so both are in place when the dialog
    // opens.
    pendingQuestion = QuitAsked;
    YesOrNoState::GI().SetMessage("quit_level");
    Game::GI().PushState(&YesOrNoState::GI());
}

void StateGameMenu::OnRestart()
{
    Game::PlayClickSound();
    pendingQuestion = RestartAsked;
    YesOrNoState::GI().SetMessage("restart_level");
    Game::GI().PushState(&YesOrNoState::GI());
}
