// The level's score: points and anger for every trick the scripts count,
// the series of quick tricks, the anger's decay and the points target.

#include <algorithm>
#include <string>

#include "engine/core/NameCompare.h"
#include "engine/kernel/Log.h"
#include "engine/resources/StringManager.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/world/InfoWindow.h"
#include "game/world/Level.h"

void Level::UpdateTrickBonus(double dt)
{
    timeSinceLastTrick += dt;
    // Scripts count a trick by lowering tricks left; several counted within
    // one update make one award.
    if (tricksLeft != tricksLeftLastSeen)
    {
        tricksLeftLastSeen = tricksLeft;
        series = timeSinceLastTrick < bonusTime ? series + 1 : 0;
        timeSinceLastTrick = 0;
        // The last bonus repeats for longer series. With no bonus at all the
        // series is -1 and the trick adds no anger.
        const int bonuses = static_cast<int>(bonusList.size());
        if (series >= bonuses)
            series = bonuses - 1;
        AddPoints(static_cast<int>((maxPoints - minPoints) * anger + minPoints));
        if (series >= 0)
            anger = std::min(anger + bonusList[series], 1.0f);
    }
    if (timeSinceLastTrick > waitTime)
        anger = static_cast<float>(std::max(anger - angerDecay * dt, 0.0));
}

void Level::AddPoints(int n)
{
    StringManager& strings = StringManager::GI();
    const QFString message = strings.GetString(GameNames::Game, "add_points_1") + std::to_string(n) +
                             strings.GetString(GameNames::Game, "add_points_2_" + PluralSuffix(n));
    InfoWindow::GI()->Show(message);
    points += n;
    if (!automaticEnd || points <= completedPoints)
        return;
    won = true;
    if (tricksLeft <= 0)
        return;
    if (!GetResultScreens().pointsWin)
    {
        LogError("Level->AddPoints-> no points-win screen");
        return;
    }
    Game::GI().RequestPushState(GetResultScreens().pointsWin);
}
