// Character files: the input is a type file and a placement file, split at
// the first zero byte (without one, the placement is a plain one). The
// character is made as the manager makes him, then walked, drawn with the
// debug marks, sent through doors and to a thing, and restored.
#include <tinyxml.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <memory>
#include <string>

#include "engine/core/Creater.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "game/characters/Kelmo.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"
#include "game/world/DoorsManager.h"
#include "game/world/DrawList.h"
#include "game/world/LocationManager.h"
#include "game/world/ThingsManager.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/WorldFuzzSupport.h"

namespace {

// HallDoor and AtticDoor lead to each other and carry a ManInfo for "Fuzz", one with danger zones
// of 0 and the other of 1. Lost covers the sparse case: it has no ManInfo, animations or
// dimensions, and its to_door names a door that is not in the list.
const char* const kDoors =
    "<Doors>"
    "<Door name=\"HallDoor\" type=\"wood\" x=\"700\" y=\"500\" loc=\"Hall\" z=\"0\" mouse_x=\"0\" mouse_y=\"-50\""
    " dimention_x=\"40\" dimention_y=\"100\" to_loc=\"Attic\" to_door=\"AtticDoor\" anim_close=\"a\" anim_lock=\"a\""
    " direction=\"Right\"><ManInfo name=\"Fuzz\" in_pos_x=\"-20\" in_pos_y=\"0\" out_pos_x=\"-30\" out_pos_y=\"0\""
    " anim_in=\"a\" anim_out=\"a\" danger_zone_in=\"0\" danger_zone_out=\"0\"/></Door>"
    "<Door name=\"AtticDoor\" type=\"wood\" x=\"100\" y=\"500\" loc=\"Attic\" z=\"0\" mouse_x=\"0\" mouse_y=\"-50\""
    " dimention_x=\"40\" dimention_y=\"100\" to_loc=\"Hall\" to_door=\"HallDoor\" anim_close=\"a\" anim_lock=\"a\""
    " direction=\"Left\" is_rotate_man=\"true\"><ManInfo name=\"Fuzz\" in_pos_x=\"20\" in_pos_y=\"0\""
    " out_pos_x=\"30\" out_pos_y=\"0\" anim_in=\"a\" anim_out=\"a\" danger_zone_in=\"1\" danger_zone_out=\"1\"/></Door>"
    "<Door name=\"Lost\" type=\"wood\" x=\"300\" y=\"500\" loc=\"Attic\" z=\"0\" to_loc=\"Hall\" to_door=\"None\""
    " direction=\"Up\"/>"
    "</Doors>";

// The ManInfo is for the same "Fuzz", and its destination (320, 500) is the point Exercise sends
// him to.
const char* const kThing =
    "<Thing loc=\"Hall\" z=\"1\" x=\"300\" y=\"450\"><ManInfos><ManInfo man_name=\"Fuzz\" script_name=\"s\""
    " cursor_type=\"take\" dest_x=\"320\" dest_y=\"500\"/></ManInfos></Thing>";

// Puts him in the Hall at the height of HallDoor, 600 to its left.
const char* const kPlainPlacement = "<Man loc=\"Hall\" x=\"100\" y=\"500\"/>";

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Runs before the folders are made, since their paths are relative to the current directory;
    // the folders in turn must exist before a file can be written into them.
    fuzzsupport::StartWorld("<Settings show_debug_info=\"true\"/>", 4);
    boost::filesystem::create_directories("res/Season0/Mans");
    boost::filesystem::create_directories("res/Season0/Levels/Level0/Mans");
    boost::filesystem::create_directories("res/Season0/Levels/Level0/Things");
    fuzzsupport::WriteText("res/Season0/Levels/Level0/Things/Box.xml", kThing);
}

// Takes the character through his uses in one fixed order, each step starting from whatever state
// the one before left. A QFString thrown on the way skips the rest and is caught by the caller.
void Exercise(Man* man)
{
    GraphicsLayer layer("Fuzz");
    // 40 steps of 0.1 advance him by 4 in all, with a draw after each, before he gets any order.
    for (int frame = 0; frame < 40; ++frame)
    {
        man->Update(0.1);
        man->Draw(layer);
    }
    man->DrawMapPointer(layer);
    man->GoToPointOrThing(LocationPoint(Point2DF(320, 500), "Hall"), false);
    man->GoThroughDoor(DoorsManager::GI().GetRegistry().Find("HallDoor"));
    man->GoThroughDoor(DoorsManager::GI().GetRegistry().Find("AtticDoor"));
    man->GoThroughDoor(DoorsManager::GI().GetRegistry().Find("Lost"));
    // HallDoor is tried both open and shut, then opened again so that the walk to the Attic below
    // can use it.
    DoorsManager::GI().GetRegistry().Find("HallDoor")->SetOpen(false);
    man->GoThroughDoor(DoorsManager::GI().GetRegistry().Find("HallDoor"));
    DoorsManager::GI().GetRegistry().Find("HallDoor")->SetOpen(true);
    man->GoToPoint(LocationPoint(Point2DF(400, 480), "Attic"), Man::Use, false);
    // Gives the walk 60 steps of 0.1, 6 in all, without drawing.
    for (int frame = 0; frame < 60; ++frame)
        man->Update(0.1);
    man->SetMoveType(Man::Run);
    man->PlayUnknownReaction();
    man->Update(0.1);
    DrawList::GI().Add(man);
    DrawList::GI().DrawObjectsByDepth(layer);
    man->Restore();
    // Update is run once more after the restore, with a standing state pushed first.
    man->PushState(new ManStand());
    man->Update(0.1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    // Only the first zero byte splits; later ones stay in the placement. For the five bytes "ab",
    // 0, "cd" the split is at 2, the type is "ab" and the placement has 5 - 2 - 1 = 2 bytes, "cd".
    // A zero at the very end gives an empty placement, not the plain one.
    const uint8_t* split = std::find(data, data + size, 0);
    const std::string type(reinterpret_cast<const char*>(data), static_cast<size_t>(split - data));
    const std::string placement =
        split == data + size ? std::string(kPlainPlacement)
                             : std::string(reinterpret_cast<const char*>(split + 1), static_cast<size_t>(data + size - split - 1));
    fuzzsupport::WriteText("res/Season0/Mans/Fuzz.Kelmo", type);
    fuzzsupport::WriteText("res/Season0/Levels/Level0/Mans/Fuzz.xml", placement);
    static bool scanned = false;
    if (!scanned)
    {
        // Waits until both character files are first written; later inputs only change the
        // contents under the same names.
        FileLoader::GI().ScanFolder("res");
        scanned = true;
    }

    LocationManager::DeleteInstance();
    DoorsManager::DeleteInstance();
    ThingsManager::DeleteInstance();
    TiXmlDocument locations;
    locations.Parse(fuzzsupport::TwoLocations);
    // Locations come first because the doors and the thing name them. All this is built from
    // constants, outside the try, so a QFString thrown here would end the run instead of passing
    // as bad input.
    LocationManager::GI().LoadLocations(locations.FirstChild("Locations"));
    LocationManager::GI().Get("Hall")->SetOpenFlag(true);
    TiXmlDocument doors;
    doors.Parse(kDoors);
    DoorsManager::GI().LoadDoors(doors.FirstChild("Doors"));
    for (const char* name : {"HallDoor", "AtticDoor", "Lost"})
        DoorsManager::GI().GetRegistry().Find(name)->SetOpen(true);
    TiXmlDocument things;
    things.Parse("<Things><Thing>Box</Thing></Things>");
    ThingsManager::GI().LoadThings(things.FirstChild("Things"));

    try
    {
        // The name "Fuzz" must match the ManInfo entries in kDoors and kThing. The pointer lives
        // inside the try block, so he is destroyed before the managers below, whether or not
        // something throws.
        std::unique_ptr<Man> man(Man::LoadNew(std::make_unique<Kelmo>("Fuzz"), "Season0\\Mans\\Fuzz",
                                              "Season0\\Levels\\Level0\\Mans\\Fuzz"));
        Exercise(man.get());
    }
    catch (const QFString&)
    {
    }
    DrawList::GI().Clear();
    // The managers go in the reverse of the order they were filled, and the animations are dropped
    // last, once the doors and things that name them are gone.
    ThingsManager::DeleteInstance();
    DoorsManager::DeleteInstance();
    LocationManager::DeleteInstance();
    fuzzsupport::DropAnimations();
    return 0;
}
