#pragma once

#include <CEGUI/Event.h>

#include <vector>

#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "game/app/GameState.h"

class Game;
class GraphicsLayer;
namespace CEGUI {
class Window;
}

// The in-game menu over the paused level: resume, restart and quit (the
// last two after a question), with the level's picture and description.
// Esc resumes. One lasting instance; the state stack never deletes it.
class StateGameMenu : public GameState<Game>, public SimpleSingleton<StateGameMenu>
{
public:
    // What the pending question is about; the dialog's answer is read in
    // the first update after it has popped.
    enum Question
    {
        NoQuestion = 0,
        QuitAsked = 1,
        RestartAsked = 2,
    };

    // Once, after the layout is loaded: finds "Root/GameMenu" and its
    // windows, connects the buttons, hides the menu and shows the scroll
    // bar of the description. Calling it again connects the windows of the
    // current GUI afresh.
    void Init();

    // The menu for the status bar's link (Esc and its menu button): null,
    // so no request, while the layout has no menu window.
    static GameState<Game>* ForStatusBar();

    // Esc resumes; a yes to the pending question quits or restarts.
    void Update(double dt) override;
    // The state below draws.
    void Draw(GraphicsLayer* layer) override;
    // Shows the bar again and hides the menu.
    void Exit() override;
    // The level's picture and description, the normal cursor, the bar
    // hidden, the menu shown in front.
    void Enter() override;

    int GetPendingQuestion() const { return pendingQuestion; }

    // The picture of the level in the imageset the level choice makes,
    // "MainMenuChange_level_screen" + season + level, made here from its
    // definition when the level was started without the level choice. The
    // property value of the "Image" window property, or empty when there is
    // no such picture (logged).
    static CEGUI::String LevelPicture(int season, int level);

private:
    friend class SimpleSingleton<StateGameMenu>;
    StateGameMenu();

    void OnResume();
    void OnQuit();
    void OnRestart();

    CEGUI::Window* window = nullptr;
    int pendingQuestion = NoQuestion;
    std::vector<CEGUI::Event::Connection> connections;
};
