// A program of the tests' own: starts the kernel in the current folder (which
// must hold the runtime "res" folder or pack) with the demo's first level
// loaded as the level loader leaves it (resource lists, string tables,
// locations, doors and things, and the characters by the character
// manager), and lets the characters walk, a fixed 1/60 s a frame:
//
//   - the hero, in the bedroom, is sent into the hall: he walks to the
//     bedroom's door, passes it (the way in shown on that door, the way out
//     on its pair in the hall, both doors busy meanwhile, no room seeing him
//     half way), comes out at the hall door's out point and walks on to the
//     point; then he is sent to the telephone and uses it on arrival (its
//     script handed over for him);
//   - the neighbour walks his route through the kitchen and back into the
//     hall, point after point.
//
// Positions, locations and states are checked along the way; every few
// frames the screen (the camera on the one being watched) goes into a strip
// of small frames, saved as one picture (a few world frames pass between two
// frames drawn). Exit code 0 when all is right, 1
// when not, 77 without a display.
//
//   characters_walk [--pack] [--strip file.png]

#include <SDL.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringGroup.h"
#include "engine/resources/StringManager.h"
#include "game/characters/Man.h"
#include "game/characters/MansManager.h"
#include "game/characters/ScriptRunner.h"
#include "game/world/Door.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/LevelNumbers.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"
#include "platform/MessageBox.h"
#include "platform/d3d9/SdlDevice.h"
#include "platform/window/Process.h"
#include "tests/support/DemoLevelResources.h"
#include "tests/support/PixelFrame.h"
#include "tests/support/WindowProgram.h"

namespace
{

const double Step = 1.0 / 60;
const int MaxFrames = 9000;
const int StepsPerDraw = 3;
const int FramesPerShot = 150;
const int MaxShots = 16;
const int ShotScale = 4;
const char* const ThingAnimations = "Season0\\Levels\\Level0\\Anim\\Things\\";

// The scripts handed over, by script and character.
class RecordingRunner : public ScriptRunner
{
public:
    void RunManScript(const QFString& scriptName, const QFString& manName) override
    {
        runs.emplace_back(scriptName.str(), manName.str());
    }
    std::vector<std::pair<std::string, std::string>> runs;
};

bool Near(const Point2DF& a, const Point2DF& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

std::string Text(const LocationPoint& p)
{
    return p.location.str() + " (" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

std::string AnimationOf(const AnimPlayer* player)
{
    return player && player->GetAnimation() ? player->GetAnimation()->GetName().str() : std::string();
}

class WalkApplication : public IApplication
{
public:
    explicit WalkApplication(std::string stripPath) : stripPath(std::move(stripPath)) {}

    void Init() override
    {
        GraphicsLayerManager::GI().CreateLayer("Game", 0, Point2DF(1024, 768), true, true);
        ScriptRunner::Set(&runner);
        try
        {
            LoadWorld();
        }
        catch (const QFString& e)
        {
            Fail("loading the world: " + e.str());
        }
    }

    void Update(double) override
    {
        if (!failure.empty() || done)
        {
            if (++framesAfterEnd > 3 || !failure.empty())
                Kernel::GI().Stop();
            return;
        }
        // A few world frames to every frame drawn.
        for (int i = 0; i < StepsPerDraw && failure.empty(); ++i)
        {
            background.Update(Step);
            MansManager::GI().UpdateAll(Step);
            ThingsManager::GI().UpdateAll(Step);
            ++frame;
            WatchHero();
            WatchNeighbour();
        }
        if (frame % FramesPerShot == 0 && shots < MaxShots)
            Capture();
        if (heroDone && neighbourDone && shotsTaken == shots)
            Finish();
        else if (frame > MaxFrames)
            Fail("the walks were not over after " + std::to_string(MaxFrames) + " frames: " + Progress());
    }

    void Draw(GraphicsLayerManager* layers) override
    {
        GraphicsLayer* game = layers->GetLayer("Game");
        if (!game || !hero || !neighbour)
            return;
        // As the level draws: the background, then doors, things and
        // characters by depth, in level coordinates, the layer placed by the
        // camera on the one watched.
        game->DrawAnimPlayer(&background, Point2DF(0, 0), TOP_LEFT);
        DoorsManager::GI().AddToDrawList();
        ThingsManager::GI().AddToDrawList();
        MansManager::GI().AddToDrawList();
        DrawList::GI().DrawObjectsByDepth(*game);
        Man* watched = heroDone ? neighbour : hero;
        const float cameraX = std::clamp(watched->position.ToScreen().x - 512, 0.0f, 2048.0f);
        game->SetPosition(Point2DF(-cameraX, 0));
    }

    void OnPause(bool) override {}

    std::string failure;
    bool done = false;

private:
    void Fail(const std::string& text)
    {
        if (failure.empty())
            failure = text;
    }

    void LoadWorld()
    {
        testsupport::LoadDemoLevelResources();
        const QFString level = LevelNumbers::GI().GetLevelFolder();

        TiXmlDocument document;
        XmlUtils::LoadDocument(document, level + "level.xml");
        const TiXmlElement* root = document.FirstChildElement("Level");
        if (!root || !root->Attribute("location") || !root->Attribute("doors") || !root->Attribute("backgraund_anim"))
            throw QFString("level.xml lacks its Level element or one of its files");
        LocationManager::GI().Load(root->Attribute("location"));
        DoorsManager::GI().Load(root->Attribute("doors"));
        background.PlayAnimation(root->Attribute("backgraund_anim"), "LevelCash", 1);
        // The rooms and doors that the level opens: the bedroom's door from
        // the hall stays shut, the one into the hall is open.
        for (const char* list : {"Locations", "Doors"})
            if (const TiXmlElement* e = root->FirstChildElement(list))
                for (const TiXmlElement* entry = e->FirstChildElement(); entry; entry = entry->NextSiblingElement())
                {
                    const QFString name = entry->Attribute("name") ? entry->Attribute("name") : "";
                    if (std::strcmp(list, "Locations") == 0)
                    {
                        if (Location* location = LocationManager::GI().Get(name))
                            location->SetOpenFlag(true);
                    }
                    else if (Door* door = DoorsManager::GI().Get(name))
                        door->SetOpen(true);
                }
        ThingsManager::GI().LoadThings(root->FirstChild("Things"));
        for (auto& entry : ThingsManager::GI().GetThings())
            entry.second->SetAnimationLoop(ThingAnimations + entry.first);

        // The characters, as the level load makes them.
        MansManager::DeleteInstance();
        MansManager::GI().Load(root->FirstChild("Mans"));
        hero = MansManager::GI().Get("Pilko");
        neighbour = MansManager::GI().Get("Kelmo");
        if (!hero || !neighbour)
            throw QFString("the level's characters were not made");
        if (hero->position != LocationPoint(Point2DF(300, 560), "Bedroom"))
            throw "the hero does not start in the bedroom but at " + QFString(Text(hero->position));
        if (neighbour->position != LocationPoint(Point2DF(520, 560), "Hall") || neighbour->controlPoints.size() != 4)
            throw QFString("the neighbour does not start in the hall with his route of four points");

        inDoor = DoorsManager::GI().Get("bedroom_to_hall");
        outDoor = DoorsManager::GI().Get("hall_to_bedroom");
        if (!inDoor || !outDoor)
            throw QFString("the bedroom's doors are missing");
        // Into the hall, as a script sends him.
        if (hero->GoPoint(560, 560, "Hall") != 1 || !hero->wayActive || hero->way.size() != 1 || hero->way[0] != inDoor)
            throw QFString("the hero's way into the hall is not the bedroom's door");
        hallPoint = LocationPoint(Point2DF(560, 560), "Hall");
    }

    void WatchHero()
    {
        const QFString state = hero->GameStateManager<Man>::GetStateName();
        seenHeroStates.insert(state.str());
        if (heroStage == 0)
        {
            if (state == "ChangeLocation")
            {
                passed = true;
                if (!inDoor->IsBusy() || !outDoor->IsBusy())
                    Fail("the doors are not busy while the hero passes");
                const std::string in = AnimationOf(inDoor->GetPassPlayer());
                const std::string out = AnimationOf(outDoor->GetPassPlayer());
                if (!in.empty())
                    inAnimations.insert(in);
                if (!out.empty())
                    outAnimations.insert(out);
                seenVirtual.insert(hero->virtualLocation.str());
            }
            else if (passed && !passEnded)
            {
                passEnded = true;
                // He comes out at the hall door's out point, faced into
                // the hall, the doors free and empty again.
                const Point2DF outPoint = outDoor->GetOutPoint("Pilko");
                if (hero->position.location != "Hall" || !Near(hero->position.GetPoint(), outPoint, 12))
                    Fail("the hero came out at " + Text(hero->position) + ", not at the hall door's out point " +
                         Text(LocationPoint(outPoint, "Hall")));
                if (hero->direction != Man::Left)
                    Fail("the hero does not face into the hall after the passage");
                if (inDoor->IsBusy() || outDoor->IsBusy() || !AnimationOf(inDoor->GetPassPlayer()).empty() ||
                    !AnimationOf(outDoor->GetPassPlayer()).empty())
                    Fail("the doors still hold the hero after his passage");
                if (inAnimations != std::set<std::string>{"Season0\\Mans\\Pilko\\wood_door_along_in"} ||
                    outAnimations != std::set<std::string>{"Season0\\Mans\\Pilko\\wood_door_along_out"})
                    Fail("the passage did not show the hero's way in and out on the two doors");
                if (!seenVirtual.count("Bedroom") || !seenVirtual.count("None") || !seenVirtual.count("Hall"))
                    Fail("the hero was not seen in the bedroom, in no room, then in the hall while passing");
                std::printf("characters_walk: frame %d: the hero passed into the hall at %s\n", frame,
                            Text(hero->position).c_str());
            }
            if (passEnded && state == "Stand" && !hero->wayActive)
            {
                if (!(hero->position == hallPoint))
                    Fail("the hero stopped at " + Text(hero->position) + ", not at " + Text(hallPoint));
                std::printf("characters_walk: frame %d: the hero stands at %s\n", frame, Text(hero->position).c_str());
                heroStage = 1;
                if (hero->GoThing("telephone") != 1 || hero->targetThing != ThingsManager::GI().Get("telephone"))
                    Fail("the hero was not sent to the telephone");
            }
        }
        else if (heroStage == 1 && state == "Stand" && !hero->wayActive)
        {
            // At the telephone's place for him, its use handled and its
            // script handed over.
            const LocationPoint at(Point2DF(300, 500), "Hall");
            if (!(hero->position == at))
                Fail("the hero stopped at " + Text(hero->position) + ", not at the telephone's " + Text(at));
            if (hero->destinationKind != Man::Handled || hero->action != Man::ActionHandled || hero->targetThing)
                Fail("the hero's arrival at the telephone was not handled");
            const std::pair<std::string, std::string> run("Season0\\Levels\\Level0\\Scripts\\telephone", "Pilko");
            if (std::count(runner.runs.begin(), runner.runs.end(), run) != 1)
                Fail("the telephone's script was not handed over once for the hero");
            if (!seenHeroStates.count("Move") || !seenHeroStates.count("ChangeDirection"))
                Fail("the hero neither walked nor turned");
            std::printf("characters_walk: frame %d: the hero used the telephone at %s\n", frame,
                        Text(hero->position).c_str());
            heroStage = 2;
            heroDone = true;
        }
    }

    void WatchNeighbour()
    {
        const QFString state = neighbour->GameStateManager<Man>::GetStateName();
        if (state == "ChangeLocation")
            neighbourPassages += neighbourPassing ? 0 : 1;
        neighbourPassing = state == "ChangeLocation";
        // Each control point reached in turn: the next one becomes his
        // destination the moment he stands on it, and he makes his first
        // step toward it in the same frame.
        if (neighbour->currentControlPoint != lastPoint)
        {
            const ControlPoint& reached = neighbour->controlPoints[static_cast<size_t>(lastPoint)];
            const Point2DF step(neighbour->speed.x + 0.01f, neighbour->speed.y + 0.01f);
            if (neighbour->position.location != reached.location ||
                std::fabs(neighbour->position.x - reached.x) > step.x ||
                std::fabs(neighbour->position.y - reached.y) > step.y)
                Fail("the neighbour went on from " + Text(neighbour->position) + " before reaching route point " +
                     std::to_string(lastPoint) + " " + Text(reached));
            if (neighbour->currentControlPoint != (lastPoint + 1) % 4)
                Fail("the neighbour skipped a route point");
            std::printf("characters_walk: frame %d: the neighbour reached route point %d at %s\n", frame, lastPoint,
                        Text(reached).c_str());
            reachedPoints.push_back(lastPoint);
            lastPoint = neighbour->currentControlPoint;
        }
        if (!neighbourDone && reachedPoints.size() >= 4)
        {
            if (reachedPoints != std::vector<int>{0, 1, 2, 3})
                Fail("the neighbour's route was not walked in order");
            if (neighbourPassages != 2)
                Fail("the neighbour passed " + std::to_string(neighbourPassages) + " doors on his round, not 2");
            if (neighbour->position.location != "Hall" || state == "Stand" || !neighbour->wayActive ||
                !(neighbour->destination == neighbour->controlPoints[0]))
                Fail("the neighbour does not set off again from the hall after his round");
            neighbourDone = true;
        }
    }

    std::string Progress() const
    {
        return "hero at " + Text(hero->position) + " (" + hero->GameStateManager<Man>::GetStateName().str() +
               "), neighbour at " + Text(neighbour->position) + " (" +
               neighbour->GameStateManager<Man>::GetStateName().str() + ", route point " +
               std::to_string(neighbour->currentControlPoint) + ")";
    }

    void Capture()
    {
        auto* device = dynamic_cast<platform::d3d9::SdlDevice*>(Kernel::GI().GetGraphics()->GetDevice());
        if (!device)
        {
            Fail("the frame is not drawn by the SDL device");
            return;
        }
        const int index = shots++;
        device->CaptureNextPresent(
            [this, index](const std::vector<uint32_t>& pixels, int w, int h)
            {
                ++shotsTaken;
                const int sw = w / ShotScale, sh = h / ShotScale;
                if (strip.width == 0)
                {
                    strip.width = sw * MaxShots;
                    strip.height = sh;
                    strip.pixels.assign(static_cast<size_t>(strip.width) * strip.height, 0xFF000000u);
                }
                // Every ShotScale-th pixel of every ShotScale-th row.
                for (int y = 0; y < sh && y < strip.height; ++y)
                    for (int x = 0; x < sw; ++x)
                        strip.pixels[static_cast<size_t>(y) * strip.width + static_cast<size_t>(index * sw + x)] =
                            pixels[static_cast<size_t>(y * ShotScale) * w + static_cast<size_t>(x * ShotScale)];
            });
    }

    void Finish()
    {
        done = true;
        if (strip.width > 0)
        {
            // Only the frames taken.
            testsupport::Frame used;
            const int sw = strip.width / MaxShots;
            used.width = sw * shotsTaken;
            used.height = strip.height;
            for (int y = 0; y < strip.height; ++y)
                used.pixels.insert(used.pixels.end(), strip.pixels.begin() + static_cast<long>(y) * strip.width,
                                   strip.pixels.begin() + static_cast<long>(y) * strip.width + used.width);
            if (!used.Save(stripPath))
                Fail("the strip could not be saved to " + stripPath);
            else
                std::printf("characters_walk: %d frames in %s\n", shotsTaken, stripPath.c_str());
        }
        else
            Fail("no frame was captured");
    }

    std::string stripPath;
    RecordingRunner runner;
    AnimPlayer background;
    Man* hero = nullptr;
    Man* neighbour = nullptr;
    Door* inDoor = nullptr;
    Door* outDoor = nullptr;
    LocationPoint hallPoint;
    int frame = 0;
    int framesAfterEnd = 0;

    int heroStage = 0;
    bool passed = false;
    bool passEnded = false;
    bool heroDone = false;
    std::set<std::string> inAnimations, outAnimations, seenVirtual, seenHeroStates;

    int lastPoint = 0;
    int neighbourPassages = 0;
    bool neighbourPassing = false;
    bool neighbourDone = false;
    std::vector<int> reachedPoints;

    int shots = 0;
    int shotsTaken = 0;
    testsupport::Frame strip;
};

}  // namespace

int main(int argc, char** argv)
{
    std::string stripPath = "characters_walk.png";
    bool usePack = false;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--strip") && i + 1 < argc)
            stripPath = argv[++i];
        else if (!std::strcmp(argv[i], "--pack"))
            usePack = true;
    if (!testsupport::StartWindowProgram("characters_walk"))
        return testsupport::SkippedExitCode;
    // A log of this run only: it is read back at the end.
    std::remove("z_log.log");
    static Log log("z_log.log", 2, Log::SafeMode);
    int status = 0;
    {
        WalkApplication application(stripPath);
        testsupport::RunInWindow(&application, "characters walk", usePack);
        if (!application.done && application.failure.empty())
            application.failure = "the run ended before the walks were over";
        if (!application.failure.empty())
        {
            std::fprintf(stderr, "characters_walk: %s\n", application.failure.c_str());
            status = 1;
        }
        ScriptRunner::Set(nullptr);
    }
    // The world's managers go before the resources they hold.
    MansManager::DeleteInstance();
    ThingsManager::DeleteInstance();
    DoorsManager::DeleteInstance();
    LocationManager::DeleteInstance();
    // Every file read and every animation found without a complaint. A walk
    // order's way search looks its target door "NoName" up, which no door
    // has: that line is expected.
    std::ifstream logFile("z_log.log");
    for (std::string line; std::getline(logFile, line);)
        if (line.rfind("Err->", 0) == 0 && line != "Err->DoorsManager->Get-> cannot find obj name = NoName")
        {
            std::fprintf(stderr, "characters_walk: the log has an error: %s\n", line.c_str());
            status = 1;
        }
    return status;
}
