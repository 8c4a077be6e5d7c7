// A character's walk orders: they find the doors to pass and store them with
// the destination and what to do there; the states do the walking.
#include "engine/resources/StringManager.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/ManChangeLocation.h"
#include "game/characters/ManStates.h"
#include "game/world/Door.h"
#include "game/world/DoorsManager.h"
#include "game/world/Location.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"

namespace {

// Fills whichever target slot of FindWay is not in use: the door when the way leads to a location,
// the location when it leads to a door.
const char* const kNoDoor = "NoName";
// How near a point must lie to a thing's destination to address the thing.
const Point2DF kThingPointTolerance(2, 2);

}  // namespace

// Copies the doors and starts at the last one: three doors give index 2, one gives 0, none gives
// -1. An empty way is still an order, which is why wayActive is kept apart from the index. Do not
// pass the member way itself, as ClearWay empties it before the copy.
void Man::SetWay(const std::vector<Door*>& newWay, const LocationPoint& dest)
{
    ClearWay();
    wayActive = true;
    way = newWay;
    wayIndex = static_cast<int>(way.size()) - 1;
    destination = dest;
}

void Man::ClearWay()
{
    way.clear();
    wayIndex = 0;
    wayActive = false;
}

bool Man::GoToPoint(const LocationPoint& point, int newAction, bool interrupt)
{
    destinationKind = ToPoint;
    action = newAction;
    targetThing = nullptr;

    // Passing a door into the point's location: finish the passage, then
    // walk on.
    if (GameStateManager<Man>::GetStateName() == "ChangeLocation")
        if (auto* passage = dynamic_cast<ManChangeLocation*>(GetCurrentState()))
            if (passage->GetTargetLocation() == point.location)
            {
                // The way is only the door being passed, at index 0, so no search is made and the
                // passage is not broken off.
                SetWay(std::vector<Door*>{passage->GetDoor()}, point);
                return true;
            }

    std::vector<Door*> found;
    if (!DoorsManager::GI().FindWay(point.location, kNoDoor, position.location, found))
    {
        Error("0 cant find way");
        return false;
    }
    // Done only after a way is found, so an order that cannot be carried out leaves the animation
    // playing. Without interrupt the way is stored and the state stays as it is.
    if (interrupt && GameStateManager<Man>::GetStateName() == "PlayAnim")
        ChangeState(new ManStand());
    SetWay(found, point);
    return true;
}

bool Man::GoToThing(Thing* thing, int newAction, bool interrupt)
{
    if (!thing)
        return false;
    GoToPoint(thing->GetDestination(GetName()), NoAction, interrupt);
    // These three come after GoToPoint because it sets the kind to ToPoint, stores its own action
    // and clears the target.
    action = newAction;
    destinationKind = ToThing;
    targetThing = thing;
    return true;
}

// A point close enough to a thing's destination becomes an order to go and use that thing; any
// other point is a plain walk with no action at the end.
void Man::GoToPointOrThing(const LocationPoint& point, bool interrupt)
{
    if (Thing* thing = ThingsManager::GI().GetThingForManAt(GetName(), point, kThingPointTolerance))
        GoToThing(thing, Use, interrupt);
    else
        GoToPoint(point, NoAction, interrupt);
}

// Changes the caller's point: y becomes the floor height of its location and x is kept. When the
// location is not found, y stays as given.
void Man::GoToFloorPoint(LocationPoint& point, bool interrupt)
{
    if (const Location* location = point.GetLocation())
        point.y = static_cast<float>(location->GetFloorOffsetY());
    GoToPoint(point, NoAction, interrupt);
}

// True comes back only for a closed door whose approach was ordered. The open-door branches return
// false even after setting a way, so false does not tell the caller that nothing was ordered.
bool Man::GoThroughDoor(Door* door)
{
    if (!door)
        return false;
    const QFString doorLocation = door->position.location;

    if (!door->IsOpen())
    {
        // The text and its place are stored now for use on arrival; the walk ends at the door's in
        // point with Look as its action.
        message = StringManager::GI().GetString(GameNames::Game, "door_closed");
        messagePosition = LocationPoint(door->GetMousePoint(), doorLocation).ToScreen();
        return GoToPoint(LocationPoint(door->GetInPoint(GetName()), doorLocation), Look, false);
    }

    // The branches below call SetWay directly, so the target that GoToPoint would have cleared is
    // cleared here.
    targetThing = nullptr;
    DoorsManager& doors = DoorsManager::GI();
    std::vector<Door*> found;
    if (door->GetToLocation() == position.location)
    {
        // The door leads here: pass its pair and stand at the clicked door.
        if (doors.FindWay(kNoDoor, door->GetToDoor(), position.location, found))
        {
            ClearWay();
            SetWay(found, LocationPoint(GetDoorStandPoint(door), doorLocation));
        }
        else
            Error("1 cant find way");
        return false;
    }

    // The clicked door is tried first, ending beside its pair on the far side. If it cannot be
    // reached, the search below goes for the pair and ends beside the clicked door.
    if (doors.FindWay(kNoDoor, door->GetName(), position.location, found))
    {
        // A pair door that does not exist gives no place to stand: the
        // order is not given.
        if (Door* pair = doors.Get(door->GetToDoor()))
        {
            ClearWay();
            SetWay(found, LocationPoint(GetDoorStandPoint(pair), pair->position.location));
        }
        else
            Error("2 cant find way");
        return false;
    }
    // The vector is reused, so anything the failed search may have put there must not join the
    // second way.
    found.clear();
    if (doors.FindWay(kNoDoor, door->GetToDoor(), position.location, found))
    {
        ClearWay();
        SetWay(found, LocationPoint(GetDoorStandPoint(door), doorLocation));
    }
    else
        Error("2 cant find way");
    return false;
}

// The door's out point for this character, shifted by the door's direction when useRotation is
// set. Opposite directions use one offset with opposite signs: from (100, 50) with upDownDpos (0,
// 8), Up gives (100, 58) and Down (100, 42). A null door gives a default point.
Point2DF Man::GetDoorStandPoint(Door* door) const
{
    if (!door)
        return Point2DF();
    Point2DF point = door->GetOutPoint(GetName());
    if (!useRotation)
        return point;
    switch (door->GetDirection())
    {
    case Up:
        point += upDownDpos;
        break;
    case Down:
        point -= upDownDpos;
        break;
    case Left:
        point += leftRightDpos;
        break;
    case Right:
        point -= leftRightDpos;
        break;
    default:
        break;
    }
    return point;
}
