#include "screens/states/StateMainMenuChange.h"

#include "game/app/Game.h"
#include "game/app/Progress.h"

int StateMainMenuChange::LevelCount(int season) { return season == 0 ? 8 : season == 1 ? 7 : 0; }

StateMainMenuChange::StateMainMenuChange() : GameState<Game>(NamedObj::NoName()) {}

StateMainMenuChange::~StateMainMenuChange() = default;

void StateMainMenuChange::Init() {}

void StateMainMenuChange::SetLinks(Links newLinks) { links = std::move(newLinks); }

void StateMainMenuChange::Update(double /*dt*/) {}

void StateMainMenuChange::Exit() {}

void StateMainMenuChange::Enter() {}

void StateMainMenuChange::SelectLevel(int season, int level)
{
    selectedSeason = season;
    selectedLevel = level;
}

void StateMainMenuChange::RefreshProgress() {}

void StateMainMenuChange::ClearSave() {}

void StateMainMenuChange::StartLevel() {}

void StateMainMenuChange::RecordLevelResult(int season, int level, int points, int tricksDone, bool won)
{
    Progress::RecordResult(Game::GI().GetProgressDocument(), season, level, points, tricksDone, won);
}

QFString StateMainMenuChange::IntroMoviePath(int season, int level)
{
    return Game::GetResPath(QFString("Video\\Season") + season + "\\" + level + ".swf");
}

bool StateMainMenuChange::WasStarted(int season, int level) const
{
    auto found = startedLevels.find(season);
    return found != startedLevels.end() && found->second.count(level) != 0;
}
