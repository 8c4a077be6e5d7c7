#pragma once

#include <CEGUI/Event.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "game/app/GameState.h"

namespace CEGUI {
class Window;
}

class Game;

// The level-choice screen: one radio button per level of the two seasons;
// a level that has a progress element is enabled when it is open and marked
// when it is completed, the others stay as the layout has them. It shows
// the selected level's picture, description, the tricks it asks for and the
// best points and tricks stored. It clears the saved progress after a
// question and starts the selected level, the first start of a level in a
// run through the level's intro movie.
//
// Its windows come from the layout "MainMenu.layout"; a window the layout
// lacks is skipped with an error line.
class StateMainMenuChange : public GameState<Game>, public SimpleSingleton<StateMainMenuChange>
{
public:
    static constexpr int SeasonCount = 2;
    // Levels per season: 8 in season 0, 7 in season 1; 0 for others.
    static int LevelCount(int season);

    // The screens this one leads to that are set from outside. Unset ones
    // leave out that step: no main menu means Esc and the back button do
    // nothing; no intro means a level starts straight with its loading.
    struct Links
    {
        // The main menu (back button, Esc).
        std::function<GameState<Game>*()> mainMenu;
        // The movie screen set to play the movie and then go to next; the
        // state to change to.
        std::function<GameState<Game>*(const QFString& movie, GameState<Game>* next)> intro;
    };

    StateMainMenuChange();
    ~StateMainMenuChange() override;
    StateMainMenuChange(const StateMainMenuChange&) = delete;
    StateMainMenuChange& operator=(const StateMainMenuChange&) = delete;

    // Once, after the layout is loaded: finds the windows, connects the
    // buttons and hides the screen. Calling it again connects the windows of
    // the current GUI afresh.
    void Init();
    void SetLinks(Links links);

    void Update(double dt) override;
    void Exit() override;
    void Enter() override;

    // Shows the level's picture, description, tricks needed and stored
    // results, and remembers the selection; plays the click sound.
    void SelectLevel(int season, int level);
    // The opening rule over the progress document, then the buttons, the
    // completed marks and the points of every level it holds.
    void RefreshProgress();
    // Resets the progress, saves it, and selects the first level.
    void ClearSave();
    // Requests the selected level's intro movie (first start in this run)
    // or its loading screen.
    void StartLevel();

    // What the level end records of a finished level in the progress
    // document (best points, best tricks, completed when won); the level
    // end saves the document afterwards.
    static void RecordLevelResult(int season, int level, int points, int tricksDone, bool won);

    // "res_\Video\Season" + S + "\" + L + ".swf".
    static QFString IntroMoviePath(int season, int level);

    int GetSelectedSeason() const { return selectedSeason; }
    int GetSelectedLevel() const { return selectedLevel; }
    // Whether the level was started in this run (its intro has played).
    bool WasStarted(int season, int level) const;

private:
    // Changes at once to the main menu; false, doing nothing, without one.
    bool BackToMainMenu();
    void ShowPicture(int season, int level);
    void ShowTricksNeeded(int season, int level);
    void ShowStoredResults(int season, int level);

    CEGUI::Window* window = nullptr;
    int pendingQuestion = 0;
    std::map<int, std::set<int>> startedLevels;
    int selectedLevel = 0;
    int selectedSeason = 0;
    Links links;
    // The connections made by Init, cut when Init runs again.
    std::vector<CEGUI::Event::Connection> connections;
};
