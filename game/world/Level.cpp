/*
 * Builds a level's world from its XML file and answers the small orders and questions that scripts
 * put to the level. Load drops the previous world, then reads locations and doors, the rules, the
 * opened places, the string groups, and last the things and characters. It assigns no roles: hero
 * and enemy stay null until SetMan and SetManEnemy look them up by name. Folders and the script's
 * level and season numbers come from LevelNumbers, while the progress lookup uses the numbers
 * stored in this record, so the two sources can differ.
 */
#include "game/world/Level.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/kernel/Log.h"
#include "engine/resources/StringManager.h"
#include "game/app/Game.h"
#include "game/app/GameNames.h"
#include "game/app/LevelBalance.h"
#include "game/characters/MansManager.h"
#include "game/characters/ScriptRunner.h"
#include "game/world/DoorsManager.h"
#include "game/world/LevelNumbers.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "script/ProcessManager.h"

namespace {

// Kept outside the Level object, so restoring the level's snapshot leaves the registered screens
// alone.
Level::ResultScreens resultScreens;

void MissingAttribute(const char* name) { LogError(QFString("ellement->Attribute(") + name + ")"); }

// The attribute's text; empty and the error line when it is missing.
QFString ReadText(const TiXmlElement* element, const char* name, const char* reportedName = nullptr)
{
    // Attribute gives null only when the attribute is absent; one that is present but empty passes
    // as empty text and is not reported.
    if (const char* text = element->Attribute(name))
        return text;
    // The logged name can differ from the one read: a missing "init_script" is reported as
    // "start_script".
    MissingAttribute(reportedName ? reportedName : name);
    return QFString();
}

// A value that is missing or not a number keeps its default and is reported.
int ReadInt(const TiXmlElement* element, const char* name, int byDefault)
{
    int value = byDefault;
    if (element->QueryIntAttribute(name, &value) != TIXML_SUCCESS)
    {
        MissingAttribute(name);
        return byDefault;
    }
    return value;
}

double ReadDouble(const TiXmlElement* element, const char* name, double byDefault)
{
    double value = byDefault;
    if (element->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS)
    {
        MissingAttribute(name);
        return byDefault;
    }
    return value;
}

// The "name" attributes of a list: from its first child element of that
// name on, that element and every following sibling element, whatever its
// name. An entry without a name is reported and gives the empty name.
std::vector<QFString> ReadNameList(const TiXmlElement* list, const char* entryName)
{
    // A null list gives an empty result without a log line, so a level file may leave out
    // "Locations" or "Doors" and nothing is opened.
    std::vector<QFString> names;
    if (!list)
        return names;
    for (const TiXmlElement* entry = list->FirstChildElement(entryName); entry; entry = entry->NextSiblingElement())
        names.push_back(ReadText(entry, "name"));
    return names;
}

// Where a character's arrival shows a text: the level's thing-info window.
class LevelThingInfo : public ThingInfoDisplay
{
public:
    void ShowThingInfo(const QFString& text, const Point2DF& levelPoint) override
    {
        // The pointer refers to the caller's point and is good only for the length of this call.
        Level::GI().ShowThingInfo(text, &levelPoint);
    }
};

// Load hands out this object's address, so it has static lifetime and outlives every level.
LevelThingInfo thingInfoDisplay;

}  // namespace

Level::Level() : GameState<Game>("Level") {}

// Replaces all four screens at once. To register just one, start from GetResultScreens, change
// that field and pass the whole set back, or the others are lost.
void Level::SetResultScreens(const ResultScreens& screens) { resultScreens = screens; }

const Level::ResultScreens& Level::GetResultScreens() { return resultScreens; }

void Level::Trace(const QFString& text) { LogInfo("FsL->" + text); }

// Only stores the numbers that GetProgressElement uses; it loads nothing and does not change
// LevelNumbers.
void Level::SetSeasonLevel(int newSeason, int newLevel)
{
    season = newSeason;
    level = newLevel;
}

void Level::CommonLoad(const TiXmlElement* levelSettings)
{
    // The reader appends to the list it is given, so the level's own list
    // keeps growing as the call is repeated, as it always did.
    LevelBalance balance;
    // Starting from the current list keeps the earlier entries: reading three bonuses twice leaves
    // six.
    balance.bonuses = bonusList;
    // The reader is called even for null settings; the return after it then leaves the record's
    // own values untouched.
    balance.Load(levelSettings);
    if (!levelSettings)
        return;
    minPoints = balance.min_points;
    maxPoints = balance.max_points;
    waitTime = balance.wait_time;
    bonusTime = balance.bonus_time;
    angerDecay = balance.angry_speed;
    bonusList = balance.bonuses;
}

// The reverse of the copying in CommonLoad. A new balance field has to be added in both, or it is
// lost one way.
LevelBalance Level::GetBalance() const
{
    LevelBalance balance;
    balance.min_points = minPoints;
    balance.max_points = maxPoints;
    balance.wait_time = waitTime;
    balance.bonus_time = bonusTime;
    balance.angry_speed = angerDecay;
    balance.bonuses = bonusList;
    return balance;
}

void Level::DropWorld()
{
    // The managers of the last load go with everything they own (the
    // scripts first, which point at characters); each new one registers
    // itself as the instance.
    ProcessManager::DeleteInstance();
    ProcessManager::GI();
    LocationManager::DeleteInstance();
    LocationManager::GI();
    DoorsManager::DeleteInstance();
    DoorsManager::GI();
    ThingsManager::DeleteInstance();
    ThingsManager::GI();
    MansManager::DeleteInstance();
    MansManager::GI();
    // Both pointed at characters of the manager just deleted. While hero is null, GetBackpack
    // gives null and Draw stops before the status bar.
    hero = nullptr;
    enemy = nullptr;
    thingInfoShown = false;
    background.SetObject(nullptr);
}

void Level::Load(const QFString& fileName)
{
    // The old world goes before the file is opened, so a load that throws leaves an empty world,
    // not the previous one.
    DropWorld();
    // Characters arriving at a thing or a locked door show their text here.
    ThingInfoDisplay::Set(&thingInfoDisplay);

    TiXmlDocument document;
    XmlUtils::LoadDocument(document, fileName);
    // Without this element the world stays empty, while the time limit, tricks and other rules
    // keep the values of the previous load.
    const TiXmlElement* root = document.FirstChildElement("Level");
    if (!root)
        return;

    // Locations and doors have to be loaded before the open lists further down, which look them up
    // by name.
    if (const char* locations = root->Attribute("location"))
    {
        LogWrite("Load Location");
        LocationManager::GI().Load(locations);
    }
    else
        MissingAttribute("location");

    if (const char* doors = root->Attribute("doors"))
    {
        LogWrite("Load Doors");
        DoorsManager::GI().Load(doors);
    }
    else
        MissingAttribute("doors");

    info = ReadText(root, "info");
    maxTime = ReadDouble(root, "max_time", 180.0);
    trickCount = ReadInt(root, "num_tricks", 4);
    completedPoints = ReadInt(root, "completed_points", 10);
    // Both counters start full. With neither attribute given, that is 180 seconds and 4 tricks
    // left, so the number of tricks done starts at 4 - 4 = 0.
    timeLeft = maxTime;
    tricksLeft = trickCount;

    // The lookup is by exact name, so level files have to use this spelling. When it is missing,
    // the background stays without an animation, as DropWorld left it.
    if (const char* animation = root->Attribute("backgraund_anim"))
        background.SetAnimation(animation, GameNames::LevelCash);
    else
        MissingAttribute("backgraund_anim");

    initScript = ReadText(root, "init_script", "start_script");

    LogWrite("Load Open Location");
    // The list only opens: a location that is not named here is not touched. An unknown name is
    // logged and the rest still go through.
    for (const QFString& name : ReadNameList(root->FirstChildElement("Locations"), "Location"))
    {
        if (Location* location = LocationManager::GI().Get(name))
            location->SetOpenFlag(true);
        else
            LogError("illegal location name");
    }

    LogWrite("Load Open Doors");
    for (const QFString& name : ReadNameList(root->FirstChildElement("Doors"), "Door"))
    {
        if (Door* door = DoorsManager::GI().Get(name))
            door->SetOpen(true);
        else
            LogError("illegal door name");
    }

    // These folders follow LevelNumbers, not this record's season and level, so LevelNumbers must
    // already hold the level being loaded.
    const LevelNumbers& folders = LevelNumbers::GI();
    StringManager::GI().RecreateGroup(GameNames::GameSeason)->Load(folders.GetSeasonFolder() + "strings.xml");
    StringManager::GI().RecreateGroup(GameNames::GameLevel)->Load(folders.GetLevelFolder() + "strings.xml");

    LogWrite("Load Things");
    ThingsManager::GI().LoadThings(root->FirstChild("Things"));

    LogWrite("Load Mans");
    MansManager::GI().Load(root->FirstChild("Mans"));
}

Backpack* Level::GetBackpack() { return hero ? &hero->GetBackpack() : nullptr; }

TiXmlElement* Level::GetProgressElement() const { return FindLevelProgressElement(season, level); }

// For season 1, level 3 the path is "Game", "Season1", "Level3". Each step is taken only if the
// one before was found.
TiXmlElement* FindLevelProgressElement(int season, int level)
{
    TiXmlElement* game = Game::GI().GetProgressDocument().FirstChildElement("Game");
    TiXmlElement* seasonElement =
        game ? game->FirstChildElement(("Season" + std::to_string(season)).c_str()) : nullptr;
    return seasonElement ? seasonElement->FirstChildElement(("Level" + std::to_string(level)).c_str()) : nullptr;
}

void Level::SetMan(const std::string& name)
{
    Man* man = MansManager::GI().Get(name);
    if (!man)
    {
        // The old hero keeps his mark, as he always did.
        hero = nullptr;
        return;
    }
    // The old mark is cleared before the new one is set, so naming the current hero again leaves
    // him marked.
    if (hero)
        hero->controlled = false;
    hero = man;
    hero->controlled = true;
}

void Level::SetManEnemy(const std::string& name) { enemy = MansManager::GI().Get(name); }

void Level::FinishGame(bool hasWon, const std::string& /*text*/)
{
    if (hasWon)
    {
        // Only starts the sequence; no screen is needed yet. A loss, by contrast, needs its screen
        // now, and without one play simply goes on.
        winStage = 1;
        return;
    }
    if (!resultScreens.lose)
    {
        LogError("Level->FinishGame-> no lose screen");
        return;
    }
    Game::GI().PushState(resultScreens.lose);
}

void Level::EnableCommonLevelEndBehavior(bool on)
{
    Trace(QFString("ScriptEnableCommonLevelEndBehavior ") + (on ? "1" : "0"));
    // Enter switches this on before it runs the init script, so a script that switches it off
    // there has the last word.
    automaticEnd = on;
}

int Level::GetNumTricks()
{
    Trace("ScriptGetNumTricks");
    return tricksLeft;
}

void Level::SubNumTricks()
{
    Trace("ScriptSubNumTricks");
    // The tricks done are derived from this count: with 4 in total, one call leaves 3 and reports
    // 1 done.
    --tricksLeft;
}

int Level::GetLevel()
{
    Trace("ScriptGetLevel");
    return LevelNumbers::GI().GetLevel();
}

int Level::GetSeason()
{
    Trace("ScriptGetSeason");
    return LevelNumbers::GI().GetSeason();
}

std::string Level::GetLevelFolder() { return LevelNumbers::GI().GetLevelFolder().str(); }

std::string Level::GetSeasonFolder() { return LevelNumbers::GI().GetSeasonFolder().str(); }

void Level::SetManControl(bool on)
{
    Trace("SetManControl");
    control = on;
}

void Level::SetEnemySeeHero(bool on)
{
    Trace("ScriptSetEnemySeeHero");
    enemySeesHero = on;
}
