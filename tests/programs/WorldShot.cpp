// A program of the tests' own: starts the kernel in the current folder (which
// must hold the runtime "res" folder or pack) and shows the demo's first level as
// the level loader would leave it: the season's and level's resource lists
// loaded, the string tables, locations, doors and things read from the
// level's files, the things' animations set as the level's first script
// sets them, a backpack holding two things. The world is drawn in depth
// order, one room after the other; each view is saved as a screenshot and a
// few of its pixels are checked. Exit code 0 when all are right, 1 when not,
// 77 without a display.
//
//   world_shot [--pack] [--screenshots prefix]
//
// --pack reads the resource pack, as the game does, instead of the "res"
// folder; the screenshots are prefix_kitchen.png and so on.

#include <SDL.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/graphics/Transform.h"
#include "engine/kernel/IApplication.h"
#include "engine/kernel/Kernel.h"
#include "engine/kernel/Log.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/resources/StringGroup.h"
#include "engine/resources/StringManager.h"
#include "game/world/Backpack.h"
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

const char* const ThingAnimations = "Season0\\Levels\\Level0\\Anim\\Things\\";
const char* const BackpackAnimations = "Season0\\Levels\\Level0\\Anim\\Backpack\\";

// A pixel of a view and what it should show.
struct Probe
{
    int x, y;
    const char* what;
    bool (*holds)(const testsupport::Rgb&);
};

bool Near(const testsupport::Rgb& c, int r, int g, int b, int tolerance)
{
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// One room seen with the camera on it (the rooms are 1024 wide, side by
// side), and the pixels to check in screen coordinates.
struct View
{
    const char* name;
    float cameraX;
    std::vector<Probe> probes;
};

std::vector<View> Views()
{
    return {
        {"kitchen",
         0,
         {
             {150, 60, "the kitchen's painted wall",
              [](const testsupport::Rgb& c) { return Near(c, 246, 226, 160, 14); }},
             {230, 400, "the white fridge",
              [](const testsupport::Rgb& c) { return c.r > 185 && c.g > 185 && c.b > 185; }},
             {580, 289, "the cake's pink icing", [](const testsupport::Rgb& c) { return Near(c, 250, 170, 200, 24); }},
             // The passage of the door to the hall is shown wide open: the
             // dark room beyond.
             {964, 364, "the open doorway to the hall",
              [](const testsupport::Rgb& c) { return c.r < 90 && c.g < 90 && c.b < 90; }},
             // Things stand in front of the walls, the backpack in front of
             // everything: a bucket in slot 0 over the dark status bar.
             {390, 710, "the bucket in the backpack",
              [](const testsupport::Rgb& c) { return c.r > 140 && c.g > 140 && c.b > 140; }},
         }},
        {"hall",
         1024,
         {
             // The way out of the left door to the kitchen, open: the dark
             // room beyond where the right door's doorway is mirrored to.
             {60, 364, "the open doorway to the kitchen",
              [](const testsupport::Rgb& c) { return c.r < 90 && c.g < 90 && c.b < 90; }},
             {957, 421, "the padlock on the locked door to the bedroom",
              [](const testsupport::Rgb& c) { return c.r > 180 && c.g > 130 && c.b < 110; }},
             {280, 326, "the red telephone",
              [](const testsupport::Rgb& c) { return c.r > 140 && c.g < 90 && c.b < 90; }},
         }},
        {"bedroom",
         2048,
         {
             // The door to the hall is a left door: the right door's
             // picture mirrored, so its tall near edge is on the left and
             // its leaf reaches down to y 500 there.
             {36, 500, "the mirrored leaf of the door to the hall",
              [](const testsupport::Rgb& c) { return Near(c, 150, 95, 50, 16); }},
             {698, 264, "the wardrobe's panel", [](const testsupport::Rgb& c) { return Near(c, 115, 69, 37, 16); }},
             {409, 442, "the bed's blue blanket", [](const testsupport::Rgb& c) { return c.b > 130 && c.r < 110; }},
         }},
    };
}

class WorldApplication : public IApplication
{
public:
    explicit WorldApplication(std::string prefix) : prefix(std::move(prefix)) {}

    void Init() override
    {
        GraphicsLayerManager::GI().CreateLayer("Game", 0, Point2DF(1024, 768), true, true);
        GraphicsLayerManager::GI().CreateLayer("GuiThird", 1, Point2DF(1024, 768), true, true);
        try
        {
            LoadWorld();
        }
        catch (const QFString& e)
        {
            failure = "loading the world: " + e.str();
        }
    }

    void Update(double dt) override
    {
        background.Update(dt);
        ThingsManager::GI().UpdateAll(dt);
        if (backpack)
            backpack->Update(dt);
        ++frame;
        // Each view stays a few frames, so that the backpack's fade-in is
        // over by the first capture.
        const int framesPerView = 40;
        size_t view = static_cast<size_t>(frame / framesPerView);
        if (!failure.empty() || view >= views.size())
        {
            if (frame > framesPerView * static_cast<int>(views.size()) + 2 || !failure.empty())
                Kernel::GI().Stop();
            return;
        }
        current = view;
        if (frame % framesPerView == framesPerView - 1)
            Capture(views[view]);
    }

    void Draw(GraphicsLayerManager* layers) override
    {
        GraphicsLayer* game = layers->GetLayer("Game");
        GraphicsLayer* gui = layers->GetLayer("GuiThird");
        if (!game || !gui || views.empty() || !backpack)
            return;
        // As the level draws: the background, then doors and things by
        // depth, in level coordinates, the layer placed by the camera.
        game->DrawAnimPlayer(&background, Point2DF(0, 0), TOP_LEFT);
        DoorsManager::GI().AddToDrawList();
        ThingsManager::GI().AddToDrawList();
        DrawList::GI().DrawObjectsByDepth(*game);
        game->SetPosition(Point2DF(-views[current].cameraX, 0));
        // A plain stand-in for the status bar under the backpack.
        gui->FillRect(Rect2D(0, 640, 1024, 768), 0xFF3A2A1E);
        backpack->Draw(*gui);
    }

    void OnPause(bool) override {}

    bool captured = false;
    std::string failure;

private:
    void LoadWorld()
    {
        testsupport::LoadDemoLevelResources();
        const QFString level = LevelNumbers::GI().GetLevelFolder();

        // The level file's world, as the level reads it.
        TiXmlDocument document;
        XmlUtils::LoadDocument(document, level + "level.xml");
        const TiXmlElement* root = document.FirstChildElement("Level");
        if (!root || !root->Attribute("location") || !root->Attribute("doors") || !root->Attribute("backgraund_anim"))
            throw QFString("level.xml lacks its Level element or one of its files");
        LocationManager::GI().Load(root->Attribute("location"));
        DoorsManager::GI().Load(root->Attribute("doors"));
        background.PlayAnimation(root->Attribute("backgraund_anim"), "LevelCash", 1);
        for (const char* list : {"Locations", "Doors"})
            if (const TiXmlElement* e = root->FirstChildElement(list))
                for (const TiXmlElement* entry = e->FirstChildElement(); entry; entry = entry->NextSiblingElement())
                {
                    QFString name = entry->Attribute("name") ? entry->Attribute("name") : "";
                    if (std::strcmp(list, "Locations") == 0)
                    {
                        Location* location = LocationManager::GI().Get(name);
                        if (!location)
                            throw "no location " + name;
                        location->SetOpenFlag(true);
                    }
                    else
                    {
                        Door* door = DoorsManager::GI().Get(name);
                        if (!door)
                            throw "no door " + name;
                        door->SetOpen(true);
                    }
                }
        ThingsManager::GI().LoadThings(root->FirstChild("Things"));

        // What the level's first script does: every thing shows its
        // picture, the takeable ones have their backpack pictures.
        int things = 0;
        for (const TiXmlElement* e = root->FirstChildElement("Things")->FirstChildElement(); e;
             e = e->NextSiblingElement(), ++things)
        {
            QFString name = e->GetText() ? e->GetText() : "";
            Thing* thing = ThingsManager::GI().Get(name);
            if (!thing)
                throw "the thing " + name + " was not made";
            thing->SetAnimationLoop(ThingAnimations + name);
            if (thing->GetCursorType("Pilko") == "take")
                thing->SetBackpackAnimation(BackpackAnimations + name);
        }
        if (things < 5)
            throw QFString("fewer than five things");

        // The hero carries the bucket and the pepper.
        backpack = std::make_unique<Backpack>();
        if (backpack->AddThing("bucket") != 1 || backpack->AddThing("pepper") != 1)
            throw QFString("the backpack refused its things");

        // Someone passing from the kitchen to the hall, both doors stopped
        // wide open: the way in on the kitchen's right door, the way out on
        // the hall's left door, drawn mirrored as a passage draws it.
        Door* in = DoorsManager::GI().Get("kitchen_to_hall");
        in->GetPassPlayer()->PlayAnimation(in->GetAnimIn("Pilko"), "LevelCash");
        in->GetPassPlayer()->Update(0.3);
        Door* out = DoorsManager::GI().Get("hall_to_kitchen");
        Transform mirrored;
        mirrored.Mirror(1);
        out->SetPassTransform(mirrored);
        out->GetPassPlayer()->PlayAnimation(out->GetAnimOut("Pilko"), "LevelCash");
        out->GetPassPlayer()->Update(0.3);
        views = Views();
    }

    void Capture(const View& view)
    {
        auto* device = dynamic_cast<platform::d3d9::SdlDevice*>(Kernel::GI().GetGraphics()->GetDevice());
        if (!device)
        {
            failure = "the frame is not drawn by the SDL device";
            return;
        }
        std::string path = prefix + "_" + view.name + ".png";
        device->CaptureNextPresent(
            [this, view, path](const std::vector<uint32_t>& pixels, int w, int h)
            {
                captured = true;
                testsupport::Frame shot{pixels, w, h};
                shot.Save(path);
                for (const Probe& probe : view.probes)
                {
                    testsupport::Rgb c = shot.At(probe.x, probe.y);
                    if (!probe.holds(c) && failure.empty())
                        failure = std::string(view.name) + ": no " + probe.what + " at " + std::to_string(probe.x) +
                                  "," + std::to_string(probe.y) + " (" + std::to_string(c.r) + "," +
                                  std::to_string(c.g) + "," + std::to_string(c.b) + ")";
                }
                std::printf("world_shot: screenshot %s\n", path.c_str());
            });
    }

    std::string prefix;
    std::vector<View> views;
    size_t current = 0;
    int frame = 0;
    AnimPlayer background;
    // Made once the resource lists are loaded: its players start at once.
    std::unique_ptr<Backpack> backpack;
};

}  // namespace

int main(int argc, char** argv)
{
    std::string prefix = "world";
    bool usePack = false;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--screenshots") && i + 1 < argc)
            prefix = argv[++i];
        else if (!std::strcmp(argv[i], "--pack"))
            usePack = true;
    if (!testsupport::StartWindowProgram("world_shot"))
        return testsupport::SkippedExitCode;
    // A log of this run only: it is read back at the end.
    std::remove("z_log.log");
    static Log log("z_log.log", 2, Log::SafeMode);
    int status = 0;
    {
        WorldApplication application(prefix);
        testsupport::RunInWindow(&application, "world shot", usePack);
        if (!application.captured && application.failure.empty())
            application.failure = "no frame was captured";
        if (!application.failure.empty())
        {
            std::fprintf(stderr, "world_shot: %s\n", application.failure.c_str());
            status = 1;
        }
    }
    // The world's managers go before the resources they hold.
    ThingsManager::DeleteInstance();
    DoorsManager::DeleteInstance();
    LocationManager::DeleteInstance();
    // Every file of the level read without a complaint: a missing picture
    // or a misspelt name is an error line, even where a fallback hides it.
    std::ifstream logFile("z_log.log");
    for (std::string line; std::getline(logFile, line);)
        if (line.rfind("Err->", 0) == 0)
        {
            std::fprintf(stderr, "world_shot: the log has an error: %s\n", line.c_str());
            status = 1;
        }
    return status;
}
