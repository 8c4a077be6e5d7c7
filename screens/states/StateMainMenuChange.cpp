/*
 * Lets the player choose a level, see what is stored for it and start it. Init binds the layout's
 * windows to handlers; after that selectedSeason and selectedLevel carry the choice, which
 * SelectLevel sets while filling the panels and StartLevel reads. The progress itself lives in the
 * document held by Game, so RefreshProgress brings buttons and marks up to date on entry and after
 * a clearing. A clearing takes two steps: the click raises pendingQuestion and pushes the dialog,
 * and a later Update reads the answer. Init has to run before the first Enter, which shows the
 * window found there.
 */
#include "screens/states/StateMainMenuChange.h"

#include <CEGUI/CEGUI.h>
#include <tinyxml.h>

#include <vector>

#include "engine/core/XmlUtils.h"
#include "engine/gui/GuiSetup.h"
#include "engine/kernel/Log.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/StringManager.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/KeyboardState.h"
#include "game/app/Progress.h"
#include "game/world/LevelNumbers.h"
#include "screens/states/LevelLoad.h"
#include "screens/states/ScreenWindows.h"
#include "screens/states/YesOrNoState.h"

namespace {

const char* const Owner = "StateMainMenuChange";
const char* const ScreenWindow = "Root/MainMenuChange";
const char* const BackWindow = "Root/MainMenuChange/BackToMain";
const char* const ClearWindow = "Root/MainMenuChange/ClearSave";
const char* const StartWindow = "Root/MainMenuChange/StartLevel";
const char* const PictureWindow = "Root/MainMenuChange/LevelScreen";
const char* const InfoWindow = "Root/MainMenuChange/LevelInfo";
const char* const TricksNeededWindow = "Root/MainMenuChange/PranksNeed";
const char* const PointsWindow = "Root/MainMenuChange/Points";
const char* const TricksMadeWindow = "Root/MainMenuChange/PranksMake";

constexpr int EscapeKey = 0x1B;

// The empty QFString comes first so that the numbers are joined as text and not added: season 1,
// level 3 gives "13". The names stay distinct while both numbers have one digit.
QFString LevelSuffix(int season, int level) { return QFString() + season + level; }
QFString LevelButton(int season, int level) { return "Root/MainMenuChange/ChangeLevel" + LevelSuffix(season, level); }
QFString CompletedMark(int season, int level) { return "Root/MainMenuChange/Completed" + LevelSuffix(season, level); }
QFString LevelPoints(int season, int level) { return "Root/MainMenuChange/Points" + LevelSuffix(season, level); }

CEGUI::Window* Find(const QFString& name) { return screenwindows::Find(name.c_str()); }

void SetText(const char* name, const QFString& text)
{
    if (CEGUI::Window* window = screenwindows::Find(name))
        window->setText(ToCeGuiString(text));
}

// A handler of a level button's event. Like the push buttons' handlers it
// runs inside the GUI's input injection: an exception is logged there
// rather than let through to end the program.
template <class Handler>
void SubscribeLevelButton(std::vector<CEGUI::Event::Connection>& connections, CEGUI::Window* button,
                          const CEGUI::String& event, Handler handler)
{
    // The handler is captured by value because the subscription outlives this call; a reference
    // would dangle at the first event.
    auto guarded = [handler](const CEGUI::EventArgs&) {
        try
        {
            handler();
        }
        catch (const CEGUI::Exception& e)
        {
            LogError(QFString(Owner) + ": " + e.getMessage().c_str());
        }
        catch (const QFString& e)
        {
            LogError(QFString(Owner) + ": " + e);
        }
        return true;
    };
    connections.push_back(button->subscribeEvent(event, CEGUI::Event::Subscriber(guarded)));
}

}  // namespace

// A further season needs its count here as well as a larger SeasonCount: with 0, Init connects no
// button for it.
int StateMainMenuChange::LevelCount(int season) { return season == 0 ? 8 : season == 1 ? 7 : 0; }

StateMainMenuChange::StateMainMenuChange() : GameState<Game>(NamedObj::NoName()) {}

StateMainMenuChange::~StateMainMenuChange() { screenwindows::Disconnect(connections); }

void StateMainMenuChange::Init()
{
    // Old connections go first: otherwise a second Init on the same windows would leave two
    // handlers on a button, and one click would act twice.
    screenwindows::Disconnect(connections);

    window = screenwindows::FindLogged(Owner, ScreenWindow);

    screenwindows::SubscribeClick(connections, Owner, BackWindow, [this] {
        Game::PlayClickSound();
        BackToMainMenu();
    });
    screenwindows::SubscribeClick(connections, Owner, ClearWindow, [this] {
        // The dialog's own buttons click.
        pendingQuestion = 1;
        YesOrNoState::GI().SetMessage("clear_save");
        Game::GI().PushState(&YesOrNoState::GI());
    });
    screenwindows::SubscribeClick(connections, Owner, StartWindow, [this] { StartLevel(); });

    for (int s = 0; s < SeasonCount; ++s)
        for (int l = 0; l < LevelCount(s); ++l)
        {
            CEGUI::Window* button = screenwindows::FindLogged(Owner, LevelButton(s, l).c_str());
            if (!button)
                continue;
            // The double click starts the remembered selection, not this button's own numbers; it
            // relies on the first click having selected the level.
            SubscribeLevelButton(connections, button, CEGUI::Window::EventMouseDoubleClick, [this] { StartLevel(); });
            // Both the button deselected and the one selected report it.
            SubscribeLevelButton(connections, button, CEGUI::RadioButton::EventSelectStateChanged,
                                 [this, s, l] { SelectLevel(s, l); });
        }

    if (auto* info = dynamic_cast<CEGUI::MultiLineEditbox*>(screenwindows::Find(InfoWindow)))
        info->setShowVertScrollbar(false);

    screenwindows::SetVisible(window, false);
}

void StateMainMenuChange::SetLinks(Links newLinks) { links = std::move(newLinks); }

void StateMainMenuChange::Update(double /*dt*/)
{
    // Without a main menu BackToMainMenu gives false and the update carries on. After a change
    // nothing more is touched here; a pendingQuestion still standing is dropped by the next Enter.
    if (KeyboardState::GI().IsDown(EscapeKey) && BackToMainMenu())
        return;
    // The flag lasts for one update, so this counts on the screen getting none while the dialog
    // stands over it: the first update after the push must already find the answer. A no just
    // drops the flag.
    if (pendingQuestion == 1 && YesOrNoState::GI().GetResult())
        ClearSave();
    pendingQuestion = 0;
}

void StateMainMenuChange::Exit() { screenwindows::SetVisible(window, false); }

void StateMainMenuChange::Enter()
{
    // Buttons and panels are filled before the window is shown. The selection of the last visit is
    // kept; on the first entry it is season 0, level 0.
    RefreshProgress();
    SoundManager::GI().PlayMusic(Game::GetResPath("Music\\main.wav").str());
    SelectLevel(selectedSeason, selectedLevel);
    screenwindows::SetVisible(window, true);
    pendingQuestion = 0;
}

// A change of choice makes this run once for the button left and once for the button taken; the
// call that comes last decides what is selected and shown.
void StateMainMenuChange::SelectLevel(int season, int level)
{
    Game::PlayClickSound();
    selectedLevel = level;
    selectedSeason = season;
    ShowPicture(season, level);
    SetText(InfoWindow, StringManager::GI().GetString(GameNames::Game, "level_info" + LevelSuffix(season, level)));
    ShowTricksNeeded(season, level);
    ShowStoredResults(season, level);
}

void StateMainMenuChange::ShowPicture(int season, int level)
{
    CEGUI::Window* picture = screenwindows::Find(PictureWindow);
    // For season 1, level 3 the image is "MainMenuChange_level_screen13/Full" and the file
    // "MainMenuChange\level_screen13". The imageset in the file must carry the first name, or the
    // image stays unknown after loading. Once defined, it is not loaded again.
    const CEGUI::String imageset = ("MainMenuChange_level_screen" + LevelSuffix(season, level)).c_str();
    const CEGUI::String image = imageset + "/Full";
    try
    {
        CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
        if (!images.isDefined(image))
            images.loadImageset(("MainMenuChange\\level_screen" + LevelSuffix(season, level)).c_str(), "imagesets");
        if (picture)
            picture->setProperty("Image", image);
    }
    catch (const CEGUI::Exception& e)
    {
        // A level without its picture shows none rather than the last
        // level's.
        LogError(QFString(Owner) + ": " + e.getMessage().c_str());
        if (picture)
            picture->setProperty("Image", "");
    }
}

void StateMainMenuChange::ShowTricksNeeded(int season, int level)
{
    try
    {
        TiXmlDocument document;
        XmlUtils::LoadDocument(document, LevelNumbers::MakeLevelFolder(season, level) + "level.xml");
        const TiXmlElement* root = document.FirstChildElement("Level");
        if (!root)
            return;
        // QueryIntAttribute leaves its target alone when the attribute is missing, so such a level
        // shows 0.
        int tricks = 0;
        root->QueryIntAttribute("num_tricks", &tricks);
        SetText(TricksNeededWindow, QFString() + tricks);
    }
    catch (const QFString& e)
    {
        LogError(e);
    }
}

void StateMainMenuChange::ShowStoredResults(int season, int level)
{
    const TiXmlElement* element = Progress::FindLevelElement(Game::GI().GetProgressDocument(), season, level);
    if (!element)
    {
        LogError("cannot find level xml element");
        return;
    }
    SetText(PointsWindow, QFString() + Progress::ReadCount(*element, "points"));
    SetText(TricksMadeWindow, QFString() + Progress::ReadCount(*element, "tricks"));
}

void StateMainMenuChange::RefreshProgress()
{
    // Only the levels the progress document holds are switched; every other
    // button keeps the state the layout gives it, so that a level added
    // without a progress element is played as the layout offers it.
    for (const Progress::LevelMark& mark : Progress::ApplyOpeningRule(Game::GI().GetProgressDocument()))
    {
        if (CEGUI::Window* button = Find(LevelButton(mark.season, mark.level)))
            button->setEnabled(mark.open);
        screenwindows::SetVisible(Find(CompletedMark(mark.season, mark.level)), mark.completed);
        if (CEGUI::Window* points = Find(LevelPoints(mark.season, mark.level)))
            points->setText(ToCeGuiString(QFString() + mark.points));
    }
}

void StateMainMenuChange::ClearSave()
{
    Game& game = Game::GI();
    // Clearing comes before the refresh and the selection because both read this document. A
    // failed save is only logged, and the screen goes on with the cleared progress.
    Progress::Clear(game.GetProgressDocument());
    if (!game.SaveProgressDocument())
        LogError("StateMainMenuChange: the progress could not be saved to Game.xml");
    RefreshProgress();
    if (auto* first = dynamic_cast<CEGUI::RadioButton*>(Find(LevelButton(0, 0))))
        first->setSelected(true);
    // setSelected reports a change only when the first button was not selected yet. This call
    // covers the other case, where the panels would go on showing the results from before the
    // clearing.
    SelectLevel(0, 0);
}

void StateMainMenuChange::StartLevel()
{
    // Whether the level may be played is the buttons' business: the
    // selected level starts as it is.
    const int season = selectedSeason;
    const int level = selectedLevel;
    LevelLoad& loading = LevelLoad::GI();
    LevelNumbers::GI().SetSeason(season);
    LevelNumbers::GI().SetLevel(level);
    Game::PlayClickSound();

    GameState<Game>* next = &loading;
    // insert gives true only for a level not yet in the set, so the movie is tried on the first
    // start and left out later. The level counts as started even when no movie screen is found.
    // The set lives in memory, so a new run of the program tries the movies again.
    if (startedLevels[season].insert(level).second)
    {
        GameState<Game>* intro = links.intro ? links.intro(IntroMoviePath(season, level), &loading) : nullptr;
        if (intro)
            next = intro;
        else
            LogError(QFString(Owner) + ": no movie screen for " + IntroMoviePath(season, level));
    }
    Game::GI().RequestChangeState(next);
}

bool StateMainMenuChange::BackToMainMenu()
{
    GameState<Game>* mainMenu = links.mainMenu ? links.mainMenu() : nullptr;
    if (!mainMenu)
        return false;
    // Last thing done: the change may leave this screen.
    Game::GI().ChangeState(mainMenu);
    return true;
}

void StateMainMenuChange::RecordLevelResult(int season, int level, int points, int tricksDone, bool won)
{
    // Touches only the document; the marks and points on the screen follow at the next Enter,
    // through RefreshProgress.
    Progress::RecordResult(Game::GI().GetProgressDocument(), season, level, points, tricksDone, won);
}

QFString StateMainMenuChange::IntroMoviePath(int season, int level)
{
    return Game::GetResPath(QFString("Video\\Season") + season + "\\" + level + ".swf");
}

bool StateMainMenuChange::WasStarted(int season, int level) const
{
    // find is used because the [] of StartLevel would add an empty set for an unknown season,
    // which a const method cannot do.
    auto found = startedLevels.find(season);
    return found != startedLevels.end() && found->second.count(level) != 0;
}
