// Way finding between the two farthest rooms of a generated house of 10, 100
// and 1,000 open doors: floors of four rooms off a corridor, the corridors
// joined by stairs, every passage a pair of doors. The search keeps no
// visited set, so in a large house it ends at its node limit; the counters
// say whether a way was found, its length and the nodes searched.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/resources/ResourceCP.h"
#include "game/world/DoorsManager.h"

namespace {

const int roomsPerFloor = 4;

// The one animation of every door, held by the loader under its name so
// that no file is read.
class StillAnimation : public Animation
{
public:
    StillAnimation() : Animation(Description()) {}
    Point2DF GetDimention() const override { return Point2DF(16, 16); }
    double GetFrameDuration(int i) const override { return IsValidFrame(i) ? 1.0 : -1; }
    double GetFrameStart(int i) const override { return IsValidFrame(i) ? 0.0 : -1; }
    double GetFrameEnd(int i) const override { return IsValidFrame(i) ? 1.0 : -1; }
    int GetFrameCount() const override { return 1; }
    int GetLastFrame() const override { return 0; }
    TransformImage GetFrameImage(int) const override { return TransformImage(); }
    void DrawFrame(int, Graphics*) const override {}
    bool IsValidFrame(int i) const override { return i == 0; }

private:
    // A type of its own: the description names no file.
    static ResourceCP Description()
    {
        ResourceCP description("bench_door");
        description.SetLoaderType("bench");
        return description;
    }
};

struct House
{
    std::string xml = "<Doors>";
    int doors = 0;
    std::string firstRoom;
    std::string farthest;

    // A passage both ways: a door in each location, each the other's pair.
    void Join(const std::string& a, const std::string& b)
    {
        const std::string ab = a + "_" + b;
        const std::string ba = b + "_" + a;
        Door(ab, a, b, ba);
        Door(ba, b, a, ab);
    }

    void Door(const std::string& name, const std::string& location, const std::string& to, const std::string& pair)
    {
        xml += "<Door name=\"" + name + "\" type=\"wood\" x=\"0\" y=\"0\" loc=\"" + location +
               "\" z=\"0\" mouse_x=\"0\" mouse_y=\"0\" dimention_x=\"10\" dimention_y=\"10\" to_loc=\"" + to +
               "\" to_door=\"" + pair + "\" anim_close=\"bench_door\" anim_lock=\"bench_door\" direction=\"Right\"/>";
        ++doors;
    }
};

// Rooms are joined to their floor's corridor, and each corridor to the one
// below, until the house has that many doors (an even number).
House MakeHouse(int doorCount)
{
    House house;
    for (int floor = 0; house.doors < doorCount; ++floor)
    {
        const std::string corridor = "Floor" + std::to_string(floor);
        if (floor > 0)
        {
            house.Join("Floor" + std::to_string(floor - 1), corridor);
            house.farthest = corridor;
        }
        for (int room = 0; room < roomsPerFloor && house.doors < doorCount; ++room)
        {
            const std::string name = "Room" + std::to_string(floor) + "_" + std::to_string(room);
            house.Join(corridor, name);
            if (house.firstRoom.empty())
                house.firstRoom = name;
            house.farthest = name;
        }
    }
    house.xml += "</Doors>";
    return house;
}

void BM_FindWayAcrossHouse(benchmark::State& state)
{
    static StillAnimation* animation = [] {
        auto* a = new StillAnimation();
        AnimationLoader::GI().Add(a);
        return a;
    }();
    benchmark::DoNotOptimize(animation);

    const House house = MakeHouse(static_cast<int>(state.range(0)));
    DoorsManager::DeleteInstance();
    TiXmlDocument document;
    document.Parse(house.xml.c_str());
    DoorsManager& doors = DoorsManager::GI();
    doors.LoadDoors(document.FirstChildElement("Doors"));
    for (auto& entry : doors)
        entry.second->SetOpen(true);

    std::vector<Door*> way;
    bool found = false;
    for (auto _ : state)
    {
        found = doors.FindWay(house.farthest.c_str(), "NoName", house.firstRoom.c_str(), way);
        benchmark::DoNotOptimize(way.data());
    }
    state.counters["doors"] = static_cast<double>(doors.Size());
    state.counters["found"] = found ? 1 : 0;
    state.counters["way"] = static_cast<double>(way.size());
    state.counters["nodes"] = static_cast<double>(doors.GetWayNodes().size());
    DoorsManager::DeleteInstance();
}
BENCHMARK(BM_FindWayAcrossHouse)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
